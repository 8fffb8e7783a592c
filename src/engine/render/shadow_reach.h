#pragma once
// Private to the renderer: where the key light's shadow can fall this frame.
// A receiver is darkened only where the light, on its way to it, passes a
// caster: inside the casters' outline as the light sees it, farther from the
// light than the nearest caster, and within the shadow map. That is a box in
// the light's view; outside it every shadow look-up reads lit, so the lit
// shader's variant without look-ups draws the same picture there.
//
// The renderer asks it per draw: whether a box of the world can meet the box
// at all, and, for a receiver that covers much of the screen, which pixels of
// the viewport can see the two meet, so that only those are drawn with the
// look-ups.

#include <array>
#include <glm/glm.hpp>
#include <optional>

#include "engine/core/math.h"

namespace engine {

// A rectangle of whole pixels in a render target, bottom left first.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    int xMax() const { return x + width; }
    int yMax() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(width) * height; }
    PixelRect Intersect(const PixelRect& o) const;
    // The smallest rectangle holding both; an empty one adds nothing.
    PixelRect Union(const PixelRect& o) const;
    // `by` pixels wider on every side; an empty one stays empty.
    PixelRect Grown(int by) const;
    bool operator==(const PixelRect&) const = default;
};

// The box in the light's view that the shadow map covers. Its sides lie on a grid whose
// step, a power of two, is a 64th to a 32nd of the box's span (the depth has a step of
// its own): a box that grows or moves by less than a step, as casters turn or the camera's
// view takes in a little more or less, keeps the same sides, and so the same map.
struct ShadowBox {
    glm::vec3 lo{0.f}, hi{0.f};
    // The smallest such box holding `lo` to `hi` (x and y of positive span).
    static ShadowBox Around(glm::vec3 lo, glm::vec3 hi);
};

class ShadowReach {
  public:
    ShadowReach() = default;
    // `lightView` takes the world into the light's view (z away from the light); `lo` and
    // `hi` bound, in that view, the reach as the shadow map was fitted to it.
    ShadowReach(const glm::mat4& lightView, glm::vec3 lo, glm::vec3 hi);

    // False when no part of `worldBox` lies inside the reach (a cheap, cautious test: it may
    // say true for a box that only comes near).
    bool Meets(const Bounds& worldBox) const;

    // The pixels of `viewport` where the camera (`viewProj`) can see a point of `worldBox`
    // inside the reach, grown to whole pixels and a little beyond; empty when there is none.
    PixelRect SeenWithin(const Bounds& worldBox, const glm::mat4& viewProj,
                         const PixelRect& viewport) const;

    // The pixels of `viewport` that `worldBox` covers as the camera sees it.
    static PixelRect Covered(const Bounds& worldBox, const glm::mat4& viewProj,
                             const PixelRect& viewport);

    const std::array<glm::vec4, 6>& planes() const { return planes_; }

  private:
    glm::mat4 lightView_{1.f};
    glm::vec3 lo_{0.f}, hi_{0.f};
    std::array<glm::vec4, 6> planes_{};  // world planes, inside where dot(xyz, p) + w >= 0
};

}  // namespace engine
