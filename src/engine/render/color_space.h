#pragma once
// Private to the renderer: authored colors are sRGB, lighting is linear, and
// pictures store sRGB again (shaders encode once, at their output).

#include <cmath>

#include "engine/core/math.h"

namespace engine {

inline float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

inline Color SrgbToLinear(Color c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b), c.a}; }

}  // namespace engine
