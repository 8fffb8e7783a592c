#pragma once
// Outline: draws the graphic on the same node four more times behind itself,
// shifted by `effectDistance` along the diagonals in `effectColor`, so a
// label or icon stands out on any ground. A look, not a layout: the rectangle
// and hits are unchanged.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Outline : public Cloneable<Outline> {
public:
    Color effectColor{0.f, 0.f, 0.f, 0.5f};
    glm::vec2 effectDistance{1.f, -1.f};  // units
    // Multiply the outline's alpha by the graphic's own.
    bool useGraphicAlpha = true;
};

}  // namespace engine
