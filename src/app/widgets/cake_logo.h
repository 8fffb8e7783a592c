#pragma once
// The game's mark and its lockup: a three-tier cake with a cherry on a plate,
// and the mark above the name. The launch picture, the lobby's header, the
// loading windows and the house ads all draw this one mark, so the game
// shows one face wherever it appears. Colors come from palette keys and
// follow a scheme switch; only nodes and looks are made here.

#include <array>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Node;
class RectTransform;
class UiImage;
class Text;
}  // namespace engine

namespace widgets {

struct CakeLogoParts {
    engine::RectTransform* root = nullptr;
    // Bottom tier first; each tier's image, for a loading animation to light.
    std::array<engine::UiImage*, 3> tiers{};
    engine::UiImage* cherry = nullptr;
};

// The mark, `width` wide (its height is 0.8 of that), centred at `offset`.
CakeLogoParts CakeLogo(engine::Node& parent, const std::string& name, float width,
                       glm::vec2 offset = {});

// The lockup: the mark over the name, `width` wide. The name's size follows the width.
struct LockupParts {
    engine::RectTransform* root = nullptr;
    CakeLogoParts mark;
    engine::Text* name = nullptr;
};
LockupParts Lockup(engine::Node& parent, float width, glm::vec2 offset = {});

// The name alone in the lockup's type, for a header that has no room for the mark above it:
// the mark stands at its left instead.
LockupParts InlineLockup(engine::Node& parent, float height, glm::vec2 offset = {});

}  // namespace widgets
