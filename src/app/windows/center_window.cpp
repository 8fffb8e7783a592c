/*
 * Animates a show with up to three tweens, on the backdrop's alpha, the content's scale and the
 * content's alpha, and a hide with the same ones in reverse. They are kept in running_, and each
 * show or hide kills what is there before it starts. The content's alpha tween carries the
 * completion call, which marks the window shown or leads to its destruction. An immediate call, or
 * a window with no container, sets the end state and completes at once.
 */
#include "app/windows/center_window.h"

#include "engine/core/node.h"
#include "engine/ui/canvas.h"

void CenterWindow::Awake() {
    if (background) {
        background->alpha = 0.f;
        background->node().SetActive(false);
    }
    if (container) {
        container->alpha = 0.f;
        // A first show then grows from minScale, since its scale tween starts at the scale the
        // content has.
        SetContentScale(minScale);
        container->node().SetActive(false);
    }
}

void CenterWindow::RemapRefs(const engine::RefRemap& remap) {
    background.Remap(remap);
    container.Remap(remap);
}

void CenterWindow::SetContentScale(float scale) {
    if (container) container->node().transform().SetLocalScale(glm::vec3(scale, scale, 1.f));
}

void CenterWindow::StopAnimations() {
    for (auto& t : running_) t.Kill();
    running_.clear();
}

void CenterWindow::ShowWindow(bool immediate) {
    StopAnimations();
    OnShowStart.Invoke(*this);
    if (background) background->node().SetActive(true);
    if (container) container->node().SetActive(true);
    if (immediate || !container) {
        if (background) background->alpha = 1.f;
        if (container) {
            SetContentScale(1.f);
            container->alpha = 1.f;
        }
        ShowWindowComplete();
        return;
    }
    if (background)
        running_.push_back(
            Tweens().To(background->alpha, 1.f, showDuration).Ease(showEase).Unscaled());
    engine::CanvasGroup* content = container.get();
    // Reading x alone is enough, because SetContentScale gives x and y the same value.
    running_.push_back(Tweens()
                           .To([content] { return content->node().transform().localScale().x; },
                               [this](float s) { SetContentScale(s); }, 1.f, showDuration)
                           .Ease(showEase)
                           .Unscaled());
    // The tweens share showDuration, so the others are due to end together with this one.
    running_.push_back(
        Tweens().To(content->alpha, 1.f, showDuration).Ease(showEase).Unscaled().OnComplete([this] {
            ShowWindowComplete();
        }));
}

void CenterWindow::HideWindow(bool immediate) {
    StopAnimations();
    // Cleared before the motion starts, so an outside click during the fade is ignored instead of
    // cancelling again.
    showComplete_ = false;
    OnHideStart.Invoke(*this);
    if (immediate || !container) {
        // With keepBackgroundOnHide_ set the backdrop is left as it is, active and at its current
        // alpha.
        if (background && !keepBackgroundOnHide_) {
            background->alpha = 0.f;
            background->node().SetActive(false);
        }
        if (container) {
            SetContentScale(minScale);
            container->alpha = minAlpha;
            container->node().SetActive(false);
        }
        HideWindowComplete();
        return;
    }
    if (background && !keepBackgroundOnHide_)
        running_.push_back(
            Tweens().To(background->alpha, 0.f, hideDuration).Ease(hideEase).Unscaled());
    engine::CanvasGroup* content = container.get();
    running_.push_back(Tweens()
                           .To([content] { return content->node().transform().localScale().x; },
                               [this](float s) { SetContentScale(s); }, minScale, hideDuration)
                           .Ease(hideEase)
                           .Unscaled());
    running_.push_back(Tweens()
                           .To(content->alpha, minAlpha, hideDuration)
                           .Ease(hideEase)
                           .Unscaled()
                           .OnComplete([this] { HideWindowComplete(); }));
}
