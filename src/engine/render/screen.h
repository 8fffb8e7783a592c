#pragma once
// Screen: the size of the drawable that cameras without a target texture draw
// to. The Display keeps it current; without a display it stays at the portrait
// default, so camera maths works in logic-only tests too.

#include <functional>

#include <glm/glm.hpp>

namespace engine {

class Screen {
public:
    static int width() { return size_.x; }
    static int height() { return size_.y; }
    static glm::ivec2 size() { return size_; }
    static void SetSize(glm::ivec2 size) { size_ = size; }

    // Whether the window covers the whole monitor. The display applies a
    // change; with no display the flag is only remembered.
    static bool fullScreen() { return fullScreen_; }
    static void SetFullScreen(bool value) {
        if (fullScreenApplier_ && !fullScreenApplier_(value)) return;
        fullScreen_ = value;
    }
    // Set by the display while it lives; answers whether the change took.
    static void SetFullScreenApplier(std::function<bool(bool)> applier) {
        fullScreenApplier_ = std::move(applier);
    }

private:
    static inline glm::ivec2 size_{540, 960};
    static inline bool fullScreen_ = false;
    static inline std::function<bool(bool)> fullScreenApplier_;
};

}  // namespace engine
