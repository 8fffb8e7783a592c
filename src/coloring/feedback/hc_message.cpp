/*
 * Keeps one fade and one pending wait for the message: Show and Hide each stop what is running
 * before starting their own, and HideLater carries on from Show once the stay is over.
 */
#include "coloring/feedback/hc_message.h"

#include "engine/core/node.h"
#include "engine/ui/canvas.h"

void HCMessage::Start() {
    if (auto* c = content.get()) {
        c->alpha = 0.f;
        c->node().SetActive(false);
    }
}

void HCMessage::Show() {
    auto* c = content.get();
    if (!c) return;
    c->node().SetActive(true);
    c->blocksRaycasts = true;
    fadeTween.Kill();
    fadeTween = Tweens().To(c->alpha, 1.f, kFadeIn).Ease(engine::Ease::OutCubic).LinkTo(*c);
    // Without this the earlier wait would go on: shown at 0 s and again at 1.5 s, the message
    // would start to fade at 2 s instead of 3.5 s.
    delayCoroutine.Stop();
    delayCoroutine = StartRoutine(HideLater());
}

engine::Routine HCMessage::HideLater() {
    co_await engine::RealSeconds{kStay};
    auto* c = content.get();
    if (!c) co_return;
    fadeTween.Kill();
    fadeTween = Tweens().To(c->alpha, 0.f, kFadeOut).Ease(engine::Ease::InCubic).LinkTo(*c);
    co_await fadeTween;
    // The group may have gone during the fade, so it is looked up again.
    if (auto* done = content.get()) done->node().SetActive(false);
}

void HCMessage::Hide() {
    delayCoroutine.Stop();
    auto* c = content.get();
    if (!c) return;
    // It stays active, but a message on its way out no longer stands over the cake: a tap there
    // reaches the part beneath.
    c->blocksRaycasts = false;
    fadeTween.Kill();
    fadeTween = Tweens().To(c->alpha, 0.f, kHide).Ease(engine::Ease::OutCubic).LinkTo(*c);
}

void HCMessage::RemapRefs(const engine::RefRemap& remap) { content.Remap(remap); }
