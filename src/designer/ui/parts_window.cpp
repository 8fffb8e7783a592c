/*
 * Shows a window in staggered steps and hides it as one piece. Waking computes the stagger and
 * puts the content out of sight; showing activates it, fades the background in and starts every
 * part with a growing delay, until the completion event of the last list entry ends the show.
 * Hiding kills the tweens kept in running_, then fades and shrinks the container, whose alpha
 * tween ends the hide. An immediate call skips the tweens and completes within the call in both
 * directions.
 */
#include "designer/ui/parts_window.h"

#include <engine/core/node.h>
#include <engine/core/transform.h>
#include <engine/ui/canvas.h>

#include "app/windows/window_part_animator.h"
#include "app/windows/windows_manager.h"

void PartsWindow::RemapRefs(const engine::RefRemap& remap) {
    Window::RemapRefs(remap);
    background.Remap(remap);
    container.Remap(remap);
    for (auto& part : partAnimators) part.Remap(remap);
}

void PartsWindow::Awake() { PrepareParts(); }

void PartsWindow::PrepareParts() {
    // With 4 parts the step is 0.2 / 4 = 0.05 s, so they start at 0, 0.05, 0.10 and 0.15 s. An
    // empty list keeps the preset step and avoids a division by zero.
    if (!partAnimators.empty()) showPartsDelay = kPartsSpread / static_cast<float>(partAnimators.size());
    if (engine::CanvasGroup* back = background.get()) {
        back->alpha = 0.f;
        back->node().SetActive(false);
    }
    if (engine::CanvasGroup* content = container.get()) {
        content->node().SetActive(false);
        content->interactable = false;
        content->blocksRaycasts = false;
    }
}

void PartsWindow::ShowWindow(bool immediate) {
    OnShowStart.Invoke(*this);
    node().SetActive(true);
    engine::CanvasGroup* back = background.get();
    engine::CanvasGroup* content = container.get();
    if (back) back->node().SetActive(true);
    if (content) {
        content->node().SetActive(true);
        // Input is accepted from the start of the show, not from its completion.
        content->interactable = true;
        content->blocksRaycasts = true;
    }
    if (immediate) {
        if (back) back->alpha = 1.f;
        for (auto& part : partAnimators)
            if (WindowPartAnimator* p = part.get()) p->Show(true, 0.f);
        ShowWindowComplete();
        return;
    }
    if (back) running_.push_back(Tweens().To(back->alpha, 1.f, showDuration).Ease(engine::Ease::OutCubic).Unscaled());
    WindowPartAnimator* last = partAnimators.empty() ? nullptr : partAnimators.back().get();
    // With no part to wait for, the window is shown at once.
    if (!last) {
        ShowWindowComplete();
        return;
    }
    // Subscribed before any part starts, so a completion raised from within Show is still caught.
    // The part waited for is the last in the list, whichever one finishes latest.
    last->OnShowComplete.Add(this, &PartsWindow::OnLastPartShown);
    for (std::size_t i = 0; i < partAnimators.size(); ++i)
        if (WindowPartAnimator* part = partAnimators[i].get()) part->Show(false, showPartsDelay * static_cast<float>(i));
}

void PartsWindow::OnLastPartShown(WindowPartAnimator& part) {
    // Every animated show adds this handler again, so it has to take itself off or the next show
    // would complete twice.
    part.OnShowComplete.Remove(this, &PartsWindow::OnLastPartShown);
    ShowWindowComplete();
}

void PartsWindow::ShowWindowComplete() { Window::ShowWindowComplete(); }

void PartsWindow::HideWindow(bool immediate) {
    showComplete_ = false;
    OnHideStart.Invoke(*this);
    engine::CanvasGroup* content = container.get();
    if (content) {
        content->interactable = false;
        content->blocksRaycasts = false;
    }
    // A fade-in still under way would go on driving the same alpha as the fade-out below.
    for (auto& tween : running_) tween.Kill();
    running_.clear();
    // Without a container there is no tween to carry the completion, so the hide ends here.
    if (immediate || !content) {
        HideWindowComplete();
        return;
    }
    if (engine::CanvasGroup* back = background.get())
        running_.push_back(Tweens().To(back->alpha, 0.f, hideDuration).Ease(engine::Ease::OutCubic).Unscaled());
    engine::Transform& t = content->node().transform();
    running_.push_back(Tweens()
                           .To([&t] { return t.localScale(); }, [&t](glm::vec3 s) { t.SetLocalScale(s); },
                               glm::vec3(0.8f), hideDuration)
                           .Ease(engine::Ease::OutCubic)
                           .Unscaled());
    // Only this tween reports the end. All the hide tweens last hideDuration, so the background
    // and scale are due to finish with it.
    running_.push_back(Tweens()
                           .To(content->alpha, 0.f, hideDuration)
                           .Ease(engine::Ease::OutCubic)
                           .Unscaled()
                           .OnComplete([this] { HideWindowComplete(); }));
}

void PartsWindow::HideWindowComplete() { Window::HideWindowComplete(); }
