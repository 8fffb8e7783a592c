#pragma once
// UiRenderer: draws canvases with OpenGL ES 3 over whatever is in the frame.
// Quads are gathered in draw order and flushed as one draw per run of equal
// material and texture. Clipping (RectMask2D, and Mask as a rectangle with
// the rounded corners of its image) travels in the vertices as an
// anti-aliased rounded rectangle, so it breaks no runs and needs no stencil.
// Private to the UI system, which owns it; it needs a current GL context.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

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
    // The GL context it was made in.
    std::uint32_t generation() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
