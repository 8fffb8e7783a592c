#pragma once
// EpisodeNewMarkAnimator: the shine that sweeps across an episode's "new"
// mark, every few seconds while the mark is shown. The first sweep starts
// after a random delay, so marks on one screen do not flash in step.
//
// A component on the mark; its template sets the two rectangles.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace engine {
class RectTransform;
}

class EpisodeNewMarkAnimator : public engine::Cloneable<EpisodeNewMarkAnimator> {
  public:
    engine::Ref<engine::RectTransform> outerRect;
    engine::Ref<engine::RectTransform> higlight;
    float offset = 50.f;
    float duration = 0.15f;
    float repeatAfter = 3.f;

    void Blink(float delay);
    void BlinkComplete();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    float x_ = 0.f;
    engine::Tween blinkTween_;
};
