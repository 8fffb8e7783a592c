/*
 * Hides interface parts by alpha alone, leaving their nodes active. HideUI stores a flag and
 * raises a shared event, on which the listening components set their own group's alpha.
 * HideableScrollbar ties a list and its bar together in both directions and fades the bar in on a
 * drag, then out after a pause. Its handlers stop the running fade before they set the alpha, so
 * an old fade cannot overwrite the new state.
 */
#include "app/ui/hide_ui.h"

#include "app/ui/scroll_views.h"
#include "engine/core/node.h"

engine::Event<>& HideUI::onHideChange() {
    static engine::Event<> event;
    return event;
}

void HideUI::SetHide(bool value) {
    if (value == hide_) return;
    hide_ = value;
    onHideChange().Invoke();
}

void HideUI::Apply() {
    if (auto* g = GetComponent<engine::CanvasGroup>()) g->alpha = hide_ ? 0.f : 1.f;
}

void HideUI::Start() {
    // Applied before subscribing, so a component that starts while the interface is hidden does
    // not wait for the next change.
    Apply();
    onHideChange().Add(this, &HideUI::Apply);
}

void HideUI::OnDestroy() { onHideChange().Remove(this, &HideUI::Apply); }

void HideableScrollbar::RemapRefs(const engine::RefRemap& remap) {
    scrollRect.Remap(remap);
    scrollbar.Remap(remap);
    canvasGroup.Remap(remap);
}

void HideableScrollbar::StopFade() {
    fadeTween_.Kill();
    fadeTween_ = {};
}

void HideableScrollbar::Start() {
    if (auto* list = scrollRect.get()) {
        list->OnDragStart.Add(this, &HideableScrollbar::OnDragStart);
        list->OnDragStop.Add(this, &HideableScrollbar::OnDragStop);
        list->OnEnableStateChaged.Add(this, &HideableScrollbar::OnEnableState);
        // A lambda cannot be named again for removal, so this is passed as its owner and OnDestroy
        // uses RemoveOwner.
        list->OnValueChanged.Add(
            [this](glm::vec2 p) {
                // Set without notifying, because the bar's own event would write the position
                // straight back to the list.
                if (auto* bar = scrollbar.get()) bar->SetValueWithoutNotify(p.y);
            },
            this);
    }
    if (auto* bar = scrollbar.get()) {
        bar->OnTouchStart.Add(this, &HideableScrollbar::OnTouchStart);
        // Letting go of the bar ends like a drag of the list: the same pause, then the same fade.
        bar->OnTouchStop.Add(this, &HideableScrollbar::OnDragStop);
        bar->OnValueChanged.Add(
            [this](float v) {
                if (auto* list = scrollRect.get()) list->SetVerticalNormalizedPosition(v);
            },
            this);
    }
    if (auto* g = canvasGroup.get()) {
        g->alpha = 0.f;
        g->interactable = false;
    }
}

void HideableScrollbar::OnDestroy() {
    if (auto* list = scrollRect.get()) {
        list->OnDragStart.Remove(this, &HideableScrollbar::OnDragStart);
        list->OnDragStop.Remove(this, &HideableScrollbar::OnDragStop);
        list->OnEnableStateChaged.Remove(this, &HideableScrollbar::OnEnableState);
        list->OnValueChanged.RemoveOwner(this);
    }
    if (auto* bar = scrollbar.get()) {
        bar->OnTouchStart.Remove(this, &HideableScrollbar::OnTouchStart);
        bar->OnTouchStop.Remove(this, &HideableScrollbar::OnDragStop);
        bar->OnValueChanged.RemoveOwner(this);
    }
    StopFade();
}

void HideableScrollbar::OnDragStart() {
    StopFade();
    auto* g = canvasGroup.get();
    if (!g) return;
    // When there is nothing to scroll, the bar stays invisible even during a drag.
    if (!isNeedScroll) {
        g->alpha = 0.f;
        return;
    }
    fadeTween_ = Tweens().To(g->alpha, 1.f, kFade).Ease(engine::Ease::OutCubic).OnStart([g] { g->interactable = true; });
}

void HideableScrollbar::OnDragStop() {
    StopFade();
    auto* g = canvasGroup.get();
    if (!g) return;
    if (!isNeedScroll) {
        g->alpha = 0.f;
        return;
    }
    // A short drag may stop the fade-in partway, so the bar jumps to full before it lingers for
    // kLinger and fades. It stays interactable until the fade completes, so it can still be
    // grabbed meanwhile.
    g->alpha = 1.f;
    fadeTween_ = Tweens()
                     .To(g->alpha, 0.f, kFade)
                     .Delay(kLinger)
                     .Ease(engine::Ease::OutCubic)
                     .OnComplete([g] { g->interactable = false; });
}

void HideableScrollbar::OnTouchStart() {
    StopFade();
    // Shown at once with no fade queued, so the bar stays visible for as long as it is held.
    if (auto* g = canvasGroup.get()) g->alpha = isNeedScroll ? 1.f : 0.f;
}

void HideableScrollbar::OnEnableState(bool enabled) {
    // Enabling only records the flag; the bar appears with the next drag or touch.
    isNeedScroll = enabled;
    if (enabled) return;
    StopFade();
    if (auto* g = canvasGroup.get()) g->alpha = 0.f;
}

void HideableScrollbar::HideImmediately(bool value) {
    // False does nothing: it does not bring the bar back.
    if (!value) return;
    StopFade();
    if (auto* g = canvasGroup.get()) g->alpha = 0.f;
}
