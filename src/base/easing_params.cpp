/*
 * Sets a tween's easing by easeType; the sine wave sits after the switch, so a value outside the
 * enum gets it too.
 */
#include "base/easing_params.h"

#include "base/num.h"

engine::Tween& EasingParams::ApplyEase(engine::Tween& tween) const {
    switch (easeType) {
        case EaseType::Predefined:
            return tween.Ease(predefinedEase);
        case EaseType::AnimationCurve:
            return tween.Ease(animationCurve);
        case EaseType::SineWaveInterpolation:
            break;
    }
    return tween.Ease(
        engine::EaseFunction([](float t) { return Base::Num::SineWaveInterpolation(t); }));
}
