#pragma once
// UiRenderer: draws canvases with OpenGL ES 3 over whatever is in the frame.
// Quads are gathered in draw order and go out as one draw per run of equal
// material and texture. The canvases are drawn into a picture of their own (a
// layer, premultiplied) that is composited over the frame; while every canvas
// draws what it drew the frame before (byte for byte, with the same material
// values and texture contents), the layer is not drawn again. Clipping (RectMask2D, and Mask as a rectangle with
// the rounded corners of its image) travels in the vertices as an
// anti-aliased rounded rectangle, so it breaks no runs and needs no stencil.
// Private to the UI system, which owns it; it needs a current GL context.

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/shadow_reach.h"

namespace engine {

class Canvas;
class GlyphAtlas;

// What the last Draw did.
struct UiRenderStats {
    int quadDraws = 0;         // draws of the canvases' quads, into layers or onto the frame
    int layersDrawn = 0;       // layers drawn afresh
    int layersComposited = 0;  // layers put over the frame
    int canvasesStraight = 0;  // canvases drawn onto the frame, with no layer

    UiRenderStats& operator+=(const UiRenderStats& o) {
        quadDraws += o.quadDraws;
        layersDrawn += o.layersDrawn;
        layersComposited += o.layersComposited;
        canvasesStraight += o.canvasesStraight;
        return *this;
    }
};

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;

    void Draw(const std::vector<Canvas*>& canvases, GlyphAtlas& atlas, glm::vec2 screen);
    // Draw() in two steps: gathering the canvases before the frame under them is drawn tells
    // where they will hide it. Prepare returns the smallest rectangle of screen pixels that
    // DrawPrepared will leave showing through; everything outside it is covered opaquely.
    PixelRect Prepare(const std::vector<Canvas*>& canvases, GlyphAtlas& atlas, glm::vec2 screen);
    void DrawPrepared();
    int drawCalls() const;
    const UiRenderStats& stats() const;
    // Off: every canvas is drawn straight onto the frame, every frame.
    void SetCaching(bool on);
    // The GL context it was made in.
    std::uint32_t generation() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
