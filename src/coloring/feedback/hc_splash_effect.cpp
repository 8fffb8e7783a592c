/*
 * Plays splashes through a pool: Show takes a free effect, subscribes to its completion, places
 * it, activates it and starts it. The effect's tweens then run to their end and dispatch
 * OnComplete, on which the controller unsubscribes, switches the node off and puts the effect
 * back. An effect therefore has to dispatch its completion once per Play, or it stays out of the
 * pool.
 */
#include "coloring/feedback/hc_splash_effect.h"

#include <memory>

#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/text/format.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_material.h"

void HCSplashEffect::Awake() {
    if (!canvasGroup) {
        auto* g = node().GetComponent<engine::CanvasGroup>();
        canvasGroup = g ? g : &node().AddComponent<engine::CanvasGroup>();
    }
}

void HCSplashEffect::Play() {
    engine::Transform& t = transform();
    t.SetLocalScale(startScale);
    scaleTween.Kill();
    scaleTween = Tweens()
                     .To([&t] { return t.localScale().x; }, [&t](float s) { t.SetLocalScale(s); }, targetScale, duration)
                     .Delay(delay)
                     .Ease(scaleEase);
    engine::CanvasGroup* group = canvasGroup.get();
    fadeTween.Kill();
    // Without a group there is nothing to fade, but completion must still be reported, so a plain
    // timed call stands in for the fade: with the default values it comes 0 + 0.25 s after Play.
    if (!group) {
        fadeTween = Tweens().Call(delay + duration, [this] { DispatchComplete(); });
        return;
    }
    group->alpha = startAlpha;
    fadeTween = Tweens().To(group->alpha, targetAlpha, duration).Delay(delay).Ease(fadeEase).OnComplete([this] {
        DispatchComplete();
    });
}

// The tween callbacks hold this component and its transform by plain pointer and reference, so
// none may run once the component is gone.
void HCSplashEffect::OnDestroy() {
    scaleTween.Kill();
    fadeTween.Kill();
}

void HCSplashEffectWave::Awake() {
    if (!m_image) m_image = node().GetComponent<engine::UiImage>();
    SetValue(0.f);
}

void HCSplashEffectWave::SetValue(float v) {
    // Stored even when there is no material, because the tween in Play reads its progress from
    // here.
    value_ = v;
    auto* image = m_image.get();
    if (!image || !image->material()) return;
    // Each wave draws with its own copy of the material, so waves never share a value.
    if (image->material().use_count() > 1) image->SetMaterial(std::make_shared<engine::UiMaterial>(*image->material()));
    image->material()->SetFloat(kEffectValue, v);
}

void HCSplashEffectWave::Play() {
    SetValue(0.f);
    effectTween.Kill();
    effectTween = Tweens()
                      .To([this] { return value_; }, [this](float v) { SetValue(v); }, 1.f, duration)
                      .Delay(delay)
                      .Ease(ease)
                      .OnComplete([this] { DispatchComplete(); });
}

void HCSplashEffectWave::OnDestroy() { effectTween.Kill(); }

void HCSplashEffectController::Start() {
    if (auto* source = sourceEffect.get()) source->SetActive(false);
    for (int i = 0; i < kPoolSize; ++i)
        if (HCSplashEffectBase* effect = CreateEffect()) freeEfects.emplace_back(effect);
    uiCamera = node().GetComponentInParent<engine::Canvas>(true);
}

HCSplashEffectBase* HCSplashEffectController::CreateEffect() {
    engine::Node* source = sourceEffect.get();
    if (!source) return nullptr;
    engine::Node& copy = engine::Instantiate(*source, source->parent());
    copy.SetName(engine::Format("{0}_{1}", source->name(), instanceCounter++));
    return copy.GetComponent<HCSplashEffectBase>();
}

void HCSplashEffectController::Show(glm::vec2 screenPoint) {
    HCSplashEffectBase* effect = nullptr;
    // References to effects destroyed while pooled read as null; they are dropped until a live one
    // turns up.
    while (!effect && !freeEfects.empty()) {
        effect = freeEfects.back().get();
        freeEfects.pop_back();
    }
    if (!effect) effect = CreateEffect();
    if (!effect) return;
    effect->OnComplete.Add(this, &HCSplashEffectController::OnEffectComplete);
    effect->transform().SetPosition({screenPoint.x, screenPoint.y, 0.f});
    effect->node().SetActive(true);
    effect->Play();
}

void HCSplashEffectController::OnEffectComplete(HCSplashEffectBase& effect) {
    // Show subscribes anew on each play, so a subscription left in place could put a reused effect
    // into the pool twice.
    effect.OnComplete.Remove(this, &HCSplashEffectController::OnEffectComplete);
    effect.node().SetActive(false);
    freeEfects.emplace_back(&effect);
}

void HCSplashEffectController::RemapRefs(const engine::RefRemap& remap) {
    sourceEffect.Remap(remap);
    uiCamera.Remap(remap);
}
