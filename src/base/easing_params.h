#pragma once
// EasingParams: how an animated move eases, as set in scene data: one of the
// engine's named eases, an authored curve, or the sine wave in and out (the
// default). The orbit camera applies it to its tweens.

#include "engine/core/curve.h"
#include "engine/core/ease.h"
#include "engine/core/tween.h"

struct EasingParams {
    enum class EaseType { Predefined = 0, AnimationCurve = 1, SineWaveInterpolation = 2 };

    EaseType easeType = EaseType::SineWaveInterpolation;
    engine::Ease predefinedEase = engine::Ease::Linear;
    engine::Curve animationCurve = engine::Curve::Linear(0.f, 0.f, 1.f, 1.f);

    engine::Tween& ApplyEase(engine::Tween& tween) const;
};

class LocalTweenExnesions {
  public:
    static engine::Tween& ApplyEase(engine::Tween& tween, const EasingParams& easingParams) {
        return easingParams.ApplyEase(tween);
    }
};
