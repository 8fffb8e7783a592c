/*
 * Runs a panel's show and hide sequence: a request flips the state, stops the running tween,
 * raises the start event, switches input, then jumps or animates through the subclass's overrides.
 * Requests have no visible effect until the subclass calls FinishInit; the fading panel does so in
 * Start, the sliding one after an end of frame, once it has read its position. Both directions
 * share one tween slot, so a new request replaces the animation in progress.
 */
#include "app/ui/hideable_panel.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void HideablePanel::StopAnimation() {
    tween_.Kill();
    tween_ = {};
}

void HideablePanel::Show(bool immediate) {
    if (!initialized_) {
        showAfterInit_ = true;
        return;
    }
    if (shown_) return;
    // Set before the start event, so a handler that calls Show again stops at the guard above.
    shown_ = true;
    StopAnimation();
    OnShowStart.Invoke();
    SetInput(true);
    if (immediate) {
        Jump(true);
        OnShowComplete.Invoke();
        return;
    }
    tween_ = Animate(true).OnComplete([this] {
        // Cleared before the event: a handler that calls Hide stores a new tween here, and a later
        // reset would wipe it.
        tween_ = {};
        OnShowComplete.Invoke();
    });
}

void HideablePanel::Hide(bool immediate) {
    if (!initialized_ || !shown_) return;
    shown_ = false;
    StopAnimation();
    OnHideStart.Invoke();
    SetInput(false);
    if (immediate) {
        Jump(false);
        OnHideComplete.Invoke();
        return;
    }
    tween_ = Animate(false).OnComplete([this] {
        tween_ = {};
        OnHideComplete.Invoke();
    });
}

void HideablePanel::FinishInit() {
    // Hide returns early unless the panel counts as shown, so this comes first; with initHidden
    // set, both hide events fire during initialisation.
    shown_ = true;
    initialized_ = true;
    if (!initHidden) return;
    Hide(true);
    if (showAfterInit_) Show(false);
}

engine::CanvasGroup* HideableCanvasGroup::group() const { return GetComponent<engine::CanvasGroup>(); }

void HideableCanvasGroup::Start() { FinishInit(); }

void HideableCanvasGroup::SetInput(bool on) {
    if (auto* g = group()) {
        g->interactable = on;
        g->blocksRaycasts = on;
    }
}

void HideableCanvasGroup::Jump(bool show) {
    // The tween drives showFactor and alpha only copies it, so a jump sets both; otherwise the
    // next fade would start from a stale value.
    showFactor = show ? 1.f : 0.f;
    if (auto* g = group()) g->alpha = showFactor;
}

engine::Tween HideableCanvasGroup::Animate(bool show) {
    return Tweens()
        .To(showFactor, show ? 1.f : 0.f, show ? showDuration : hideDuration)
        .Delay(show ? showDelay : hideDelay)
        .Ease(show ? showEase : hideEase)
        .Unscaled()
        .OnUpdate([this] {
            if (auto* g = group()) g->alpha = showFactor;
        });
}

void HideableSidePanel::Start() { StartRoutine(InitAtEndOfFrame()); }

engine::Routine HideableSidePanel::InitAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    shownPos_ = position();
    // A panel placed at x 100 with a hideDelta of -300 hides at x -200.
    hiddenPos_ = shownPos_ + hideDelta;
    if (logging)
        engine::Log::Info("HideableAnchoredPanel.Init(): shownPos=[x:{},y:{}]; hiddenPos=[x:{},y:{}]", shownPos_.x,
                          shownPos_.y, hiddenPos_.x, hiddenPos_.y);
    FinishInit();
}

glm::vec3 HideableSidePanel::position() const {
    if (!anchored) return node().transform().localPosition();
    auto* rt = GetComponent<engine::RectTransform>();
    return rt ? glm::vec3(rt->anchoredPosition(), 0.f) : glm::vec3(0.f);
}

void HideableSidePanel::SetPosition(glm::vec3 p) {
    if (!anchored) {
        node().transform().SetLocalPosition(p);
        return;
    }
    if (auto* rt = GetComponent<engine::RectTransform>()) rt->SetAnchoredPosition(glm::vec2(p));
}

void HideableSidePanel::SetInput(bool on) {
    auto* g = GetComponent<engine::CanvasGroup>();
    if (!g) return;
    g->interactable = on;
    g->blocksRaycasts = on;
    if (on) g->alpha = 1.f;  // a hide leaves the alpha as it is
}

void HideableSidePanel::Jump(bool show) { SetPosition(show ? shownPos_ : hiddenPos_); }

engine::Tween HideableSidePanel::Animate(bool show) {
    // timeScaleIndependent matters only to anchored panels; a slide in local space is unscaled
    // whatever it says.
    return Tweens()
        .To([this] { return position(); }, [this](glm::vec3 p) { SetPosition(p); }, show ? shownPos_ : hiddenPos_,
            show ? showDuration : hideDuration)
        .Delay(show ? showDelay : hideDelay)
        .Ease(show ? showEase : hideEase)
        .Unscaled(!anchored || timeScaleIndependent);
}
