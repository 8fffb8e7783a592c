#pragma once
// Easing functions for tweens: t in 0..1 to progress (which may overshoot).

#include <functional>

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InCirc, OutCirc, InOutCirc,
    InExpo, OutExpo, InOutExpo,
    InBack, OutBack, InOutBack,
    Flash,
};

// The ease of a tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Overshoot of the Back eases.
inline constexpr float kBackOvershoot = 1.70158f;

float Evaluate(Ease ease, float t);

using EaseFunction = std::function<float(float)>;

}  // namespace engine
