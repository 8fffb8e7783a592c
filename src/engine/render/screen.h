#pragma once
// Screen: the size of the drawable that cameras without a target texture draw
// to. The Display keeps it current; without a display it stays at the portrait
// default, so camera maths works in logic-only tests too.

#include <glm/glm.hpp>

namespace engine {

class Screen {
public:
    static int width() { return size_.x; }
    static int height() { return size_.y; }
    static glm::ivec2 size() { return size_; }
    static void SetSize(glm::ivec2 size) { size_ = size; }

private:
    static inline glm::ivec2 size_{540, 960};
};

}  // namespace engine
