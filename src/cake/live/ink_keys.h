#pragma once
// InkKeys: which part each surface of the coloring-book look belongs to, as
// the ink tells them apart. The ink draws a line where neighbouring pixels
// show different keys, and keeps a pixel's key in one byte, so there are 256.
// Each outlined renderer takes a run of them, one for every piece of every
// submesh of its mesh, chosen so that it shares none with a renderer it
// touches, none with any other while keys are to spare, and, where they run
// short, only those of renderers far from it. A renderer keeps its run while
// it lives, however its cake stands or turns, so no line comes and goes as
// the player orbits; a destroyed renderer's run is free for the next. The
// content tool's studio takes runs here too, so its outline pictures show the
// lines the game does. A draw that carries no run falls back to a key the
// outline shader works out from where it stands. Main thread only.

#include <glm/vec4.hpp>

namespace engine {
class MeshRenderer;
}

class InkKeys {
  public:
    static constexpr int kCount = 256;
    // Renderers whose boxes come this near, in metres, touch.
    static constexpr float kTouchDistance = 0.004f;

    // The run of keys `renderer` holds, taken on the first call and the same on every later
    // one, as the outline shader's "_InkKey" reads it: x is the first key plus one, y how many
    // keys each submesh takes (the pieces its mesh marks, and one).
    static glm::vec4 Take(engine::MeshRenderer& renderer);
};
