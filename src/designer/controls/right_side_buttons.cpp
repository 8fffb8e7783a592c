/*
 * Folds the panel by tweening a single factor between 0 and 1, from which ApplyFactor derives the
 * grid's alpha, spacing and padding. Start reads the designed measures, prunes the grid to the
 * listed buttons and leaves it closed; Show and Hide then flip isShown_ at once and animate from
 * wherever the factor stands. The drop button toggles the panel and takes its colour from
 * isShown_, and the multiselection badge relies on the touch controller on the cake's node.
 */
#include "designer/controls/right_side_buttons.h"

#include <engine/core/ease.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>

#include <algorithm>
#include <cmath>

#include "cake/live/cake_model.h"
#include "designer/touch/cake_touch_controller.h"

void RightSideButtons::Start() {
    if (node().childCount() == 0) return;
    engine::Node& grid = node().child(0);
    canvasGroup = grid.GetComponent<engine::CanvasGroup>();
    gridLayout = grid.GetComponent<engine::GridLayoutGroup>();
    if (gridLayout) {
        // Read before the ApplyFactor call below overwrites them. Later calls compute from these
        // copies, so repeated folding does not wear the layout down.
        gridPadding = gridLayout->padding;
        gridSpacing = gridLayout->spacing;
    }
    for (auto it = activeButtons.begin(); it != activeButtons.end();) {
        if (*it && (*it)->parent() == &grid) {
            ++it;
            continue;
        }
        engine::Log::Error("RightSideButtons Panel should not to control this element(name = {}). Please check your "
                           "activeButtons array in inspector.",
                           *it ? (*it)->name() : std::string("null"));
        // Drops null entries and nodes that are not direct children of the grid. erase returns the
        // following entry, so this branch must not advance the iterator itself.
        it = activeButtons.erase(it);
    }
    // Counts down so that a child leaving the grid cannot shift the indices still to be visited.
    for (std::size_t i = grid.childCount(); i-- > 0;) {
        engine::Node& child = grid.child(i);
        const bool listed = std::any_of(activeButtons.begin(), activeButtons.end(), [&](const auto& b) { return b.get() == &child; });
        if (!listed) engine::Destroy(child);
    }
    // The closed state is set by hand because Hide returns at once while isShown_ is false.
    isShown_ = false;
    animationFactor = 0.f;
    if (canvasGroup) {
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    ApplyFactor();
    SetButtonsActive(false);
}

void RightSideButtons::ApplyFactor() {
    const float f = animationFactor;
    if (canvasGroup) canvasGroup->alpha = f;
    if (!gridLayout) return;
    // With a spacing of 10 and a top padding of 20, a factor of 0 gives a spacing of -10 and no
    // padding, and 0.5 gives 0 and 10. The OutBack ease in Show runs past 1 for a moment, so the
    // grid briefly opens wider than designed.
    gridLayout->spacing = {gridSpacing.x, gridSpacing.y - (1.f - f) * gridPadding.top};
    gridLayout->padding = {gridPadding.left, gridPadding.right, std::trunc(gridPadding.top * f), std::trunc(gridPadding.bottom * f)};
}

void RightSideButtons::SetButtonsActive(bool active) {
    for (auto& b : activeButtons)
        if (b) b->SetActive(active);
}

void RightSideButtons::Show(bool immediate) {
    if (isShown_) return;
    isShown_ = true;
    // A Hide still under way would otherwise go on pulling the factor down and switch the buttons
    // off at its end.
    animator.Kill();
    if (canvasGroup) {
        canvasGroup->interactable = true;
        canvasGroup->blocksRaycasts = true;
    }
    if (immediate) {
        animationFactor = 1.f;
        ApplyFactor();
        SetButtonsActive(true);
        return;
    }
    animator = Tweens()
                   .To(animationFactor, 1.f, kSeconds)
                   .Ease(engine::Ease::OutBack)
                   .Unscaled()
                   .OnStart([this] { SetButtonsActive(true); })
                   .OnUpdate([this] { ApplyFactor(); });
}

void RightSideButtons::Hide(bool immediate) {
    if (!isShown_) return;
    isShown_ = false;
    animator.Kill();
    // Input stops at once, but the buttons stay active until the tween completes, so they can be
    // seen fading.
    if (canvasGroup) {
        canvasGroup->interactable = false;
        canvasGroup->blocksRaycasts = false;
    }
    if (immediate) {
        animationFactor = 0.f;
        ApplyFactor();
        SetButtonsActive(false);
        return;
    }
    animator = Tweens()
                   .To(animationFactor, 0.f, kSeconds)
                   .Ease(engine::Ease::OutCubic)
                   .Unscaled()
                   .OnUpdate([this] { ApplyFactor(); })
                   .OnComplete([this] { SetButtonsActive(false); });
}

void RightSideButtons::InvertState() {
    if (isShown_)
        Hide(false);
    else
        Show(false);
}

void RightSideButtons::RemapRefs(const engine::RefRemap& remap) {
    for (auto& b : activeButtons) b.Remap(remap);
    canvasGroup.Remap(remap);
    gridLayout.Remap(remap);
}

void RightSideDropButton::Click() {
    if (panel) panel->InvertState();
    // InvertState has already flipped isShown_, so the colour changes with the click and does not
    // wait for the fold to end.
    UpdateBack();
}

void RightSideDropButton::UpdateBack() {
    if (!backImage) return;
    const glm::vec4 c = panel && panel->isShown() ? colorShown : colorHidden;
    backImage->SetColor({c.r, c.g, c.b, c.a});
}

void RightSideDropButton::RemapRefs(const engine::RefRemap& remap) {
    panel.Remap(remap);
    backImage.Remap(remap);
    iconImage.Remap(remap);
}

// Hidden until multiselection turns on. The badge first becomes active, and so first starts,
// when it is turned on: that first frame must leave it shown.
void MultiSelectionIndicator::Start() {
    const CakeTouchController* touch =
        cakeModel ? cakeModel->node().GetComponent<CakeTouchController>() : nullptr;
    // A missing cake or controller counts as multiselection being off.
    if (!touch || !touch->isMultiselectionEnabled) node().SetActive(false);
}

void MultiSelectionIndicator::OnDisableMultiSelectionButtonClick() {
    CakeTouchController* touch =
        cakeModel ? cakeModel->node().GetComponent<CakeTouchController>() : nullptr;
    if (touch) touch->DisableMultiselection();
}

void MultiSelectionIndicator::RemapRefs(const engine::RefRemap& remap) {
    cakeModel.Remap(remap);
}
