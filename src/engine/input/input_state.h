#pragma once
// Private to the input sources: the queue and the per-finger bookkeeping
// behind Input.

#include <deque>
#include <map>
#include <set>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/input.h"

namespace engine {

// Where an event comes from; events of one source keep their order, and a
// source whose event had to wait for the next frame holds back its later ones.
struct InputSource {
    enum class Kind { Finger, Button, Key } kind;
    int id;
    auto operator<=>(const InputSource&) const = default;
};

struct Input::Impl {
    struct Finger {
        glm::vec2 position{0.f};
        glm::vec2 frameStart{0.f};
        bool began = false;
        bool ended = false;
        bool canceled = false;
    };
    struct Pinch {
        bool active = false;
        float pendingSteps = 0.f;
        float spread = 0.f;
        glm::vec2 center{0.f};
    };

    std::deque<InputEvent> queue;
    std::map<int, Finger> fingers;
    std::set<InputSource> pressed;   // went down this frame
    std::set<InputSource> released;  // went up this frame
    std::set<InputSource> waiting;   // has an event held back to the next frame
    Pinch pinch;
    glm::vec2 panAnchor{0.f};
    bool cancelAll = false;
    bool frameOpen = false;

    // SDL side.
    std::map<long long, int> sdlFingers;  // SDL finger id -> our finger id
    std::string localClipboard;           // when no window system holds one
    glm::vec2 fallbackScreen{0.f};
};

}  // namespace engine
