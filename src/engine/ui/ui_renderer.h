#pragma once
// UiRenderer: draws canvases with OpenGL ES 3 over whatever is in the frame.
// Quads are gathered in draw order and flushed as one draw per run of equal
// material, texture and stencil state; RectMask2D clipping travels in the
// vertices, so it does not break runs. Masks write the stencil buffer.
// Private to the UI system, which owns it; it needs a current GL context.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Canvas;
class GlyphAtlas;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;

    void Draw(const std::vector<Canvas*>& canvases, GlyphAtlas& atlas, glm::vec2 screen);
    int drawCalls() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
