#pragma once
// Splash effects: a short burst played at a point of the coloring screen.
// HCSplashEffect grows and fades its own canvas group; HCSplashEffectWave
// drives the "_EffectValue" of its image's material from 0 to 1 for a shader
// wave. HCSplashEffectController serves them from a pool of copies of one
// hidden template: a playing effect is out of the pool and goes back when it
// completes; the pool grows on demand and never shrinks. Game time.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ease.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

#include <glm/glm.hpp>

namespace engine {
class Canvas;
class CanvasGroup;
class Node;
class UiImage;
}  // namespace engine

class HCSplashEffectBase : public engine::Component {
  public:
    engine::Event<HCSplashEffectBase&> OnComplete;
    virtual void Play() = 0;
    void DispatchComplete() { OnComplete.Invoke(*this); }
};

class HCSplashEffect : public engine::Cloneable<HCSplashEffect, HCSplashEffectBase> {
  public:
    float duration = 0.25f;
    float delay = 0.f;
    engine::Ease scaleEase = engine::Ease::OutCubic;
    engine::Ease fadeEase = engine::Ease::OutCubic;
    float startScale = 0.45f;
    float targetScale = 3.f;
    float startAlpha = 0.65f;
    float targetAlpha = 0.f;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Tween scaleTween;
    engine::Tween fadeTween;

    void Play() override;
    void Awake() override;
    void OnDestroy() override;
};

class HCSplashEffectWave : public engine::Cloneable<HCSplashEffectWave, HCSplashEffectBase> {
  public:
    static constexpr const char* kEffectValue = "_EffectValue";

    float duration = 0.25f;
    float delay = 0.f;
    engine::Ease ease = engine::Ease::Linear;
    engine::Ref<engine::UiImage> m_image;
    engine::Tween effectTween;

    void Play() override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void SetValue(float v);
    float value_ = 0.f;
};

class HCSplashEffectController : public engine::Cloneable<HCSplashEffectController> {
  public:
    static constexpr int kPoolSize = 10;

    engine::Ref<engine::Node> sourceEffect;
    std::vector<engine::Ref<HCSplashEffectBase>> freeEfects;
    int instanceCounter = 0;
    // The canvas the effects are drawn on; its world space is the screen's pixels.
    engine::Ref<engine::Canvas> uiCamera;

    // Plays one effect at a screen position (pixels, bottom left).
    void Show(glm::vec2 screenPoint);

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    HCSplashEffectBase* CreateEffect();
    void OnEffectComplete(HCSplashEffectBase& effect);
};
