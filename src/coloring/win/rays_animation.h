#pragma once
// RaysAnimation: the fan of light rays behind the win window's message. Play
// grows the rays one by one to half opacity; once the first has grown the
// fan turns half a circle while the rays fade out one after another. Show
// and Hide fade the whole fan through its canvas group. The window's authored
// sequence decides when each runs. Owned by its node; every tween it starts
// dies with it.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace engine {
class CanvasGroup;
class Node;
class UiImage;
}  // namespace engine

class RaysAnimation : public engine::Cloneable<RaysAnimation> {
  public:
    // Rays are drawn at most half opaque.
    static constexpr float kRayAlpha = 0.5f;
    static constexpr float kHideDelay = 0.1f;
    static constexpr float kHideDuration = 0.2f;

    std::vector<engine::Ref<engine::UiImage>> rays;
    std::vector<engine::Tween> tweens;
    engine::Tween rotationTween;
    float duration = 0.5f;
    float delay = 0.1f;
    // Empty curves fall back to a cubic ease out.
    engine::Curve curve;
    engine::Ref<engine::Node> pivot;
    float rotationAngle = 180.f;
    float rotationTime = 1.5f;
    engine::Curve rotationCurve;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Tween hideTween;

    void Play();
    void StartRotation();
    engine::Tween FadeOutRay(engine::UiImage& ray, float time, float delay);
    engine::Tween AnimateRay(engine::UiImage& ray);
    void StopRotation();
    void Show();
    void Hide();
    // Collects every active image under this node, itself included, in depth-first order.
    void PeekRays();

    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};
