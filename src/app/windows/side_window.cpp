/*
 * Slides the content between two points that each show works out afresh: shownPosition, where the
 * content stands, and hiddenPosition, that place plus hiddenDelta. Positions go through
 * ContentPosition and SetContentPosition, which use the RectTransform where there is one. Each
 * show or hide first kills the tweens in running_, and the slide's completion reports the show or
 * leads to the window's destruction. Without a container both complete at once.
 */
#include "app/windows/side_window.h"

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void SideWindow::Awake() {
    if (background) {
        background->alpha = 0.f;
        background->node().SetActive(false);
    }
    if (container) {
        container->interactable = false;
        container->blocksRaycasts = false;
        container->node().SetActive(false);
    }
}

void SideWindow::RemapRefs(const engine::RefRemap& remap) {
    background.Remap(remap);
    container.Remap(remap);
}

// Needs a container: ShowWindow and HideWindow check for one before they get here.
glm::vec3 SideWindow::ContentPosition() const {
    auto* rt = container->GetComponent<engine::RectTransform>();
    return rt ? rt->localPosition() : container->node().transform().localPosition();
}

void SideWindow::SetContentPosition(glm::vec3 p) {
    if (auto* rt = container->GetComponent<engine::RectTransform>())
        rt->SetLocalPosition(p);
    else
        container->node().transform().SetLocalPosition(p);
}

void SideWindow::StopAnimations() {
    for (auto& t : running_) t.Kill();
    running_.clear();
}

void SideWindow::ShowWindow(bool immediate) {
    StopAnimations();
    OnShowStart.Invoke(*this);
    if (background) background->node().SetActive(true);
    if (!container) {
        ShowWindowComplete();
        return;
    }
    container->node().SetActive(true);
    container->interactable = true;
    container->blocksRaycasts = true;
    // Must be read before the content is moved to its hidden place below. With the default delta,
    // content at (0, 100, 0) slides in from (0, -700, 0).
    shownPosition = ContentPosition();
    hiddenPosition = shownPosition + hiddenDelta;
    // The content already stands at its shown place, so only the backdrop needs setting.
    if (immediate) {
        if (background) background->alpha = 1.f;
        ShowWindowComplete();
        return;
    }
    if (background)
        running_.push_back(Tweens()
                               .To(background->alpha, 1.f, showDuration)
                               .Ease(engine::Ease::OutCubic)
                               .Unscaled());
    // Set by hand ahead of the tween, so the content doesn't sit at its shown place during
    // showContainerDelay.
    SetContentPosition(hiddenPosition);
    running_.push_back(Tweens()
                           .To([this] { return ContentPosition(); },
                               [this](glm::vec3 p) { SetContentPosition(p); }, shownPosition,
                               showDuration)
                           .Delay(showContainerDelay)
                           .Ease(engine::Ease::OutBack)
                           .Unscaled()
                           .OnComplete([this] { ShowWindowComplete(); }));
}

void SideWindow::HideWindow(bool immediate) {
    StopAnimations();
    showComplete_ = false;
    OnHideStart.Invoke(*this);
    // Off before any motion, so the panel takes no more input while it slides away.
    if (container) {
        container->interactable = false;
        container->blocksRaycasts = false;
    }
    if (immediate || !container) {
        HideWindowComplete();
        return;
    }
    if (background)
        running_.push_back(Tweens()
                               .To(background->alpha, 0.f, hideDuration)
                               .Ease(engine::Ease::OutCubic)
                               .Unscaled());
    running_.push_back(Tweens()
                           .To([this] { return ContentPosition(); },
                               [this](glm::vec3 p) { SetContentPosition(p); }, hiddenPosition,
                               hideDuration)
                           .Ease(engine::Ease::OutCubic)
                           .Unscaled()
                           .OnComplete([this] { HideWindowComplete(); }));
}
