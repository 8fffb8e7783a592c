/*
 * Switches two groups of scene nodes so that one is active while the other is not, and brings the
 * current cake in line with the new mode. Everything goes through SetMode, which the button, the
 * start routine and outside callers share. The editor, cake and touch controller are looked up on
 * every switch instead of being stored, and a missing one only skips the steps that need it.
 */
#include "designer/ui/thumbnails_list_switch_button.h"

#include <engine/core/node.h>

#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/tier_parts.h"
#include "designer/cake_editor_base.h"
#include "designer/touch/cake_touch_controller.h"

namespace {
// A null at any link of the chain from editor to cake to controller gives null.
CakeTouchController* CurrentTouchController() {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    CakeModel* cake = editor ? editor->cakeModel.get() : nullptr;
    return cake ? cake->node().GetComponent<CakeTouchController>() : nullptr;
}

void ShowAll(const std::vector<engine::Ref<engine::Node>>& nodes, bool shown) {
    for (const auto& n : nodes)
        if (engine::Node* node = n.get()) node->SetActive(shown);
}
}  // namespace

void ThumbnailsListSwitchButton::RemapRefs(const engine::RefRemap& remap) {
    for (auto& n : designModeComponents) n.Remap(remap);
    for (auto& n : thumbnialsListComponents) n.Remap(remap);
}

void ThumbnailsListSwitchButton::Start() { StartRoutine(StartInDesign()); }

engine::Routine ThumbnailsListSwitchButton::StartInDesign() {
    // Until the frame ends, both groups stay as the scene set them.
    co_await engine::EndOfFrame();
    SetMode(Mode::Design);
}

void ThumbnailsListSwitchButton::OnButtonClick() {
    SetMode(mode_ == Mode::Design ? Mode::Thumbnials : Mode::Design);
}

void ThumbnailsListSwitchButton::SetMode(Mode value) {
    // The mode_ value alone can't tell a first call from a repeat: without switched_, a first
    // SetMode(Thumbnials) would match the initial value and leave both groups untouched.
    if (switched_ && value == mode_) return;
    switched_ = true;
    mode_ = value;
    ShowAll(designModeComponents, value == Mode::Design);
    ShowAll(thumbnialsListComponents, value == Mode::Thumbnials);
    CakeTouchController* touch = CurrentTouchController();
    if (value == Mode::Thumbnials) {
        if (!touch) return;
        touch->HideDecorContextMenu();
        touch->ClearDecorsSelection();
        touch->HideGarnitureContextMenu();
        touch->ClearGarnituresSelection();
        touch->HideLayerContextMenu();
        touch->ClearLayersSelection();
        return;
    }
    if (touch) {
        // A selection survives only in its own placement mode: during DecorPlacement the decors
        // stay selected and the garnitures are cleared, and the other way round in
        // GarniturePlacement. In other modes both are cleared.
        if (touch->mode() != CakeTouchController::Mode::DecorPlacement) touch->ClearDecorsSelection();
        if (touch->mode() != CakeTouchController::Mode::GarniturePlacement) touch->ClearGarnituresSelection();
    }
    CakeEditorBase* editor = CakeEditorBase::instanse();
    CakeModel* cake = editor ? editor->cakeModel.get() : nullptr;
    if (!cake) return;
    // Layers without a base are passed over.
    for (const auto& layer : cake->cakeLayers)
        if (layer && layer->cakeBase) layer->cakeBase->SetLayer("Default");
}
