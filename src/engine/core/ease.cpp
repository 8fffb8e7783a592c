/*
 * Turns a tween's elapsed fraction into progress with one closed formula per ease. Apart from
 * Flash, which returns to its start, the curves run from 0 to 1, and the Back eases leave that
 * range on the way. In-out eases join two scaled halves at t = 0.5.
 */
#include "engine/core/ease.h"

#include <cmath>

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979f;
// The in-out Back eases overshoot further, so each half looks like the in or out one.
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;
}  // namespace

float Evaluate(Ease ease, float t) {
    // The circular eases need this clamp: beyond 0..1 their square roots could get a negative
    // argument.
    t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            // The second half mirrors the first: t = 0.75 gives 1 - 0.5 * 0.5 * 0.5 = 0.875.
            return t < 0.5f ? 2.f * t * t : 1.f - (2.f - 2.f * t) * (2.f - 2.f * t) * 0.5f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.f - t;
            return 1.f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.f * t * t * t;
            const float u = 2.f - 2.f * t;
            return 1.f - u * u * u * 0.5f;
        }
        case Ease::InSine:
            return 1.f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.f - std::cos(kPi * t));
        case Ease::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            if (t < 0.5f) return 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t));
            return 0.5f * (std::sqrt(1.f - (2.f - 2.f * t) * (2.f - 2.f * t)) + 1.f);
        case Ease::InExpo:
            // The power alone would give about 0.001 at t = 0, so the start is pinned to exactly
            // 0.
            return t <= 0.f ? 0.f : std::exp2(10.f * t - 10.f);
        case Ease::OutExpo:
            return t >= 1.f ? 1.f : 1.f - std::exp2(-10.f * t);
        case Ease::InOutExpo:
            if (t <= 0.f) return 0.f;
            if (t >= 1.f) return 1.f;
            return t < 0.5f ? std::exp2(20.f * t - 10.f) * 0.5f
                            : (2.f - std::exp2(10.f - 20.f * t)) * 0.5f;
        case Ease::InBack: {
            const float s = kBackOvershoot;
            // Dips below zero first: t = 0.5 gives about -0.088.
            return t * t * ((s + 1.f) * t - s);
        }
        case Ease::OutBack: {
            const float s = kBackOvershoot;
            const float u = t - 1.f;
            return 1.f + u * u * ((s + 1.f) * u + s);
        }
        case Ease::InOutBack: {
            const float s = kInOutBackOvershoot;
            if (t < 0.5f) {
                const float u = 2.f * t;
                return 0.5f * u * u * ((s + 1.f) * u - s);
            }
            // Here u runs from -1 to 0, so the bracket ends at 2 and the result at 1.
            const float u = 2.f * t - 2.f;
            return 0.5f * (u * u * ((s + 1.f) * u + s) + 2.f);
        }
        case Ease::Flash:
            // One flash: out to the end value by half time and back to the start.
            if (t >= 1.f) return 0.f;
            return std::sin(kPi * t);
    }
    // Reached only by a value outside the enum, which is treated as linear.
    return t;
}

}  // namespace engine
