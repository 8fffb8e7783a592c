#pragma once
// Private to the renderer and the model importer: authored colors are sRGB,
// lighting is linear, and pictures store sRGB again (shaders encode once, at
// their output). A model file's color factors are linear and are encoded to
// sRGB as they become material colors.

#include <cmath>

#include "engine/core/math.h"

namespace engine {

inline float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

inline Color SrgbToLinear(Color c) { return {SrgbToLinear(c.r), SrgbToLinear(c.g), SrgbToLinear(c.b), c.a}; }

inline float LinearToSrgb(float c) {
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.f / 2.4f) - 0.055f;
}

inline Color LinearToSrgb(Color c) {
    return {LinearToSrgb(c.r), LinearToSrgb(c.g), LinearToSrgb(c.b), c.a};
}

}  // namespace engine
