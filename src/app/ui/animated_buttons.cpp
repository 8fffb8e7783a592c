/*
 * Turns presses and hovers into short animations of scale, alpha or color. Most of the buttons
 * here put a tween in tween_, killing the previous one first, so a quick down and up never leaves
 * two tweens writing the same value. SettingsRowFlashButton instead steps its progress by hand in
 * Update. The palette-colored buttons cache their colors and read them again on each scheme
 * change, from Start until OnDestroy.
 */
#include "app/ui/animated_buttons.h"

#include <algorithm>

#include "app/look/ui_palette.h"
#include "app/sound/sound_manager.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

// The lambdas hold rect by reference, so the transform has to outlive the tween. Callers keep the
// returned tween and kill it before starting another.
engine::Tween ScaleTween(engine::TweenFactory tweens, engine::RectTransform& rect, glm::vec3 to, float seconds) {
    return tweens.To([&rect] { return rect.localScale(); }, [&rect](glm::vec3 s) { rect.SetLocalScale(s); }, to,
                     seconds);
}

}  // namespace

void UIButton::Apply() {
    if (auto* c = content.get()) {
        c->alpha = active_ ? 1.f : 0.5f;
        c->interactable = active_;
        c->blocksRaycasts = active_;
    }
}

void UIButton::SetActive(bool active) {
    // Start calls Apply directly because active_ begins as true, and SetActive(true) would return
    // here without touching the group.
    if (active == active_) return;
    active_ = active;
    Apply();
}

void UIButton::ScaleTo(glm::vec3 to, float seconds, engine::Ease ease) {
    // Killed before the lookup, so the old tween stops even when there is no content to animate.
    tween_.Kill();
    auto* c = content.get();
    auto* rect = c ? c->node().GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return;
    tween_ = ScaleTween(Tweens(), *rect, to, seconds).Ease(ease).Unscaled();
}

void UIButton::Down() {
    if (!active_) return;
    pressed = true;
    ScaleTo(downScale, 0.2f, engine::Ease::OutCubic);
}

void UIButton::Up() {
    if (!active_) return;
    pressed = false;
    // OutBack overshoots before it settles: going from 1.15 back to 1, the width dips slightly
    // below 1 first.
    ScaleTo(glm::vec3(1.f), 0.3f, engine::Ease::OutBack);
}

void UIButton::Click() {
    if (active_) OnClick.Invoke();
}

void UIFlashButton::Start() {
    if (auto* c = content.get()) c->alpha = active_ ? 1.f : 0.5f;
    if (auto* f = flash.get()) f->alpha = 0.f;
}

void UIFlashButton::SetActive(bool active) {
    active_ = active;
    if (auto* c = content.get()) c->alpha = active ? 1.f : 0.5f;
}

void UIFlashButton::Down() {
    pressed = true;
    tween_.Kill();
    // The 0.1 s delay keeps very short taps from flashing: an Up within that time kills the tween
    // before the alpha starts to rise.
    if (auto* f = flash.get()) tween_ = Tweens().To(f->alpha, 1.f, 0.2f).Delay(0.1f).Ease(engine::Ease::OutCubic).Unscaled();
}

void UIFlashButton::Up() {
    pressed = false;
    tween_.Kill();
    if (auto* f = flash.get()) tween_ = Tweens().To(f->alpha, 0.f, 0.3f).Ease(engine::Ease::OutBack).Unscaled();
}

void AnimatedButton::ScaleTo(glm::vec3 to, float seconds, const engine::Curve& curve) {
    tween_.Kill();
    auto* rect = content.get();
    if (!rect) return;
    // A designer curve need not end at 1, so completion sets the exact target. With a curve ending
    // at 0.9, the scale would otherwise stop short.
    tween_ = ScaleTween(Tweens(), *rect, to, seconds).Ease(curve).OnComplete([rect, to] { rect->SetLocalScale(to); });
}

void AnimatedButton::Down() { ScaleTo(downScale, 0.15f, downCurve); }
void AnimatedButton::Up() { ScaleTo(glm::vec3(1.f), 0.35f, upCurve); }

void AnimatedButton::Click() {
    onClick.Invoke();
    if (withSound) SoundManager::PlaySoundFX(SoundFX::ButtonTap);
}

void UIColorLeprButton::ReadColors() {
    imageColorNormal = UIPalette::GetColor(imageKeyNormal);
    imageColorPressed = UIPalette::GetColor(imageKeyPressed);
    textColorNormal = UIPalette::GetColor(textKeyNormal);
    textColorPressed = UIPalette::GetColor(textKeyPressed);
    // Repaints at the current factor, so a scheme change in the middle of a press keeps the blend
    // where it was.
    SetFactor(factor_);
}

void UIColorLeprButton::SetFactor(float f) {
    // Clamped so that an overshooting ease cannot push the mix outside the two colors. A factor of
    // 0.25 gives three parts normal to one part pressed.
    factor_ = std::clamp(f, 0.f, 1.f);
    if (auto* i = image.get()) i->SetColor(glm::mix(imageColorNormal, imageColorPressed, factor_));
    if (auto* t = text.get()) t->SetColor(glm::mix(textColorNormal, textColorPressed, factor_));
}

void UIColorLeprButton::Start() {
    ReadColors();
    UIPalette::OnColorSchemeChanged().Add(this, &UIColorLeprButton::ReadColors);
}

// Overrides the base OnDestroy, so it has to kill the tween itself; the tween's lambdas capture
// this.
void UIColorLeprButton::OnDestroy() {
    UIPalette::OnColorSchemeChanged().Remove(this, &UIColorLeprButton::ReadColors);
    tween_.Kill();
}

void UIColorLeprButton::Down() {
    tween_.Kill();
    // The getter supplies the present factor, so a press during the fade back continues from there
    // without a jump.
    tween_ = Tweens().To([this] { return factor_; }, [this](float f) { SetFactor(f); }, 1.f, duration).Ease(ease).Unscaled();
}

void UIColorLeprButton::Up() {
    tween_.Kill();
    tween_ = Tweens().To([this] { return factor_; }, [this](float f) { SetFactor(f); }, 0.f, duration).Ease(ease).Unscaled();
}

void HiddenButton::Start() {
    if (auto* c = content.get()) c->alpha = 0.f;
}

void HiddenButton::OnPointerEnter(engine::PointerEventData&) {
    tween_.Kill();
    if (auto* c = content.get())
        tween_ = Tweens().To(c->alpha, 1.f, 0.25f).Delay(0.1f).Ease(engine::Ease::OutCubic).Unscaled();
}

void HiddenButton::OnPointerExit(engine::PointerEventData&) {
    tween_.Kill();
    if (auto* c = content.get()) tween_ = Tweens().To(c->alpha, 0.f, 0.25f).Ease(engine::Ease::InCubic).Unscaled();
}

void SettingsRowFlashButton::ReadColors() {
    normal_ = UIPalette::GetColor(PaletteKeyNormal);
    pressed_ = UIPalette::GetColor(PaletteKeyPressed);
    Paint();
}

void SettingsRowFlashButton::Paint() {
    // The ratio is the blend: progress 0.1 of 0.25 gives 40% pressed. A zero durationTime would
    // divide by zero, so it paints the normal color.
    if (auto* image = GetComponent<engine::UiImage>())
        image->SetColor(glm::mix(normal_, pressed_, durationTime > 0.f ? progress / durationTime : 0.f));
}

void SettingsRowFlashButton::Start() {
    UIPalette::OnColorSchemeChanged().Add(this, &SettingsRowFlashButton::ReadColors);
    ReadColors();
}

void SettingsRowFlashButton::OnDestroy() {
    UIPalette::OnColorSchemeChanged().Remove(this, &SettingsRowFlashButton::ReadColors);
}

void SettingsRowFlashButton::Update() {
    const float before = progress;
    const float dt = engine::Time().deltaTime();
    // Capped at the end: 0.2 plus a frame of 0.1 gives 0.25, not 0.3. Letting go at 0.1 takes just
    // 0.1 s to fade back.
    if (isPressed && progress < durationTime) progress = std::min(durationTime, progress + dt);
    if (!isPressed && progress > 0.f) progress = std::max(0.f, progress - dt);
    if (progress != before) Paint();
}
