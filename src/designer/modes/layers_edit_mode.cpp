/*
 * Adds and removes tiers at the end of the cake's tier list and holds the shape that taps on tiers
 * apply. Activate connects the two buttons, the shape strip and the model's count event, and
 * Deactivate disconnects them. Both click handlers follow one order: copy the cake, change the
 * model, move the current index to the last tier, set the number scale, register the two copies as
 * one undo step and start the camera refit. UpdateButtons keeps the buttons in line with the tier
 * count.
 */
#include "designer/modes/layers_edit_mode.h"

#include <engine/core/routine.h>
#include <engine/ui/selectable.h>

#include <algorithm>
#include <cmath>

#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_model.h"
#include "cake/template_data.h"
#include "camera/game_camera.h"
#include "designer/cake_editor_base.h"
#include "designer/history/history_extensions.h"
#include "designer/modes/edit_mode_widgets.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/touch/cake_touch_controller.h"

namespace {
// Runs on the controller's node, so a mode change does not stop it.
engine::Routine RefitWhenLoaded(engine::Ref<CakeModel> cake) {
    while (cake && !cake->IsAllElementsLoaded()) co_await engine::EndOfFrame();
    // The reference can become empty while the routine waits for loading, and again during the
    // extra frame below, so the cake is checked after each wait.
    if (!cake) co_return;
    co_await engine::EndOfFrame();
    if (GameCamera* camera = GameCamera::instance(); camera && cake && cake->cakeInfo) camera->AdjustToCake(*cake->cakeInfo, false);
}
}  // namespace

LayersEditMode::LayersEditMode(CakeEditorBase& editor, EditModeWidgets* widgets) : CakeEditMode(editor, widgets) {
    for (const auto& s : Datas::shapes)
        if (s) shapes.push_back(s->name);
}

engine::Button* LayersEditMode::AddButton() const { return Widgets() ? Widgets()->addLayerButton.get() : nullptr; }
engine::Button* LayersEditMode::RemoveButton() const { return Widgets() ? Widgets()->removeLayerButton.get() : nullptr; }

// Without a current tier the shape is empty, so no shape in the strip matches it.
void LayersEditMode::UpdateState() {
    LayerInfo* tier = CurrentLayerInfo();
    currentLayerShape = tier ? tier->shape : std::string();
}

void LayersEditMode::Activate() {
    UpdateState();
    // A lambda cannot be named again for removal, so the returned subscription is kept for
    // Deactivate.
    if (engine::Button* add = AddButton()) addSubscription_ = add->OnClick.Add([this] { OnAddLayerClick(); });
    if (engine::Button* remove = RemoveButton()) removeSubscription_ = remove->OnClick.Add([this] { OnRemoveLayerClick(); });
    if (CakeModel* model = Model()) {
        model->OnLayersCountChange.Add(this, &LayersEditMode::UpdateButtons);
        // Kept to compare with the editor's model later: Deactivate unsubscribes only if it is
        // still the same one.
        subscribed_ = model;
    }
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Add(this, &LayersEditMode::OnShapeSelect);
        main->SetActive(true);
        main->Setup(shapes, "Constructor/Shape", "");
        main->UpdateSelection(currentLayerShape);
        main->FocusScrollOnItem(main->GetItem(currentLayerShape));
    }
    if (EditModePanel* sub = SubModePanel()) sub->SetActive(false);
    SetShown(LayersButtons(), true);
    UpdateButtons();
    if (CakeTouchController* touch = TouchController()) {
        touch->SetMode(CakeTouchController::Mode::LayerShapeEdit);
        touch->activeShape = currentLayerShape;
    }
}

void LayersEditMode::Deactivate() {
    if (engine::Button* add = AddButton(); add && addSubscription_) add->OnClick.Remove(addSubscription_);
    if (engine::Button* remove = RemoveButton(); remove && removeSubscription_) remove->OnClick.Remove(removeSubscription_);
    // Resetting both means a second Deactivate finds no click subscription left to remove.
    addSubscription_ = removeSubscription_ = {};
    if (subscribed_ && Model() == subscribed_) subscribed_->OnLayersCountChange.Remove(this, &LayersEditMode::UpdateButtons);
    subscribed_ = nullptr;
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Remove(this, &LayersEditMode::OnShapeSelect);
        main->Clear();
        main->SetActive(true);
    }
    SetShown(LayersButtons(), false);
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
}

// With 1 tier only adding is possible, with 6 only removing. Without a model the count is 0, which
// leaves the add button enabled, but OnAddLayerClick returns early in that case.
void LayersEditMode::UpdateButtons() {
    CakeModel* model = Model();
    const int count = model ? model->LayersCount() : 0;
    if (engine::Button* remove = RemoveButton()) remove->SetInteractable(count > 1);
    if (engine::Button* add = AddButton()) add->SetInteractable(count < kMaxLayers);
}

// Changes only what the next tap applies; the cake itself is not touched here.
void LayersEditMode::OnShapeSelect(EditModeOptionPtr option) {
    if (!option || option->optionName() == currentLayerShape) return;
    currentLayerShape = option->optionName();
    if (CakeTouchController* touch = TouchController()) touch->activeShape = currentLayerShape;
}

void LayersEditMode::OnAddLayerClick() {
    CakeModel* model = Model();
    if (!model || !model->cakeInfo || model->cakeInfo->layerInfos.empty()) return;
    // Checked here as well as in UpdateButtons, because this method is public and can be called
    // without the button.
    if (model->LayersCount() >= kMaxLayers) return;
    CakeInfo& info = *model->cakeInfo;
    const LayerInfo& last = *info.layerInfos.back();
    // Only the base id, shape and size come from the last tier; its garnishes are not copied.
    // Growth builds on the tier before: from scale 1, the next tiers get 1.25 and then 1.5625.
    auto tier = std::make_shared<LayerInfo>(last.baseId);
    tier->shape = last.shape;
    tier->scale = last.scale * kLayerGrowth;
    tier->height = last.height * kLayerGrowth;
    // Copied before AddLayer, so that undo has the cake without the new tier.
    auto before = info.Clone();
    model->AddLayer(tier);
    model->SetLayerIndex(model->LayersCount() - 1);
    // The step is raised to the count minus two: 3 tiers give 1.2, 4 give 1.44. Going from 1 tier
    // to 2 leaves the scale as it was. It is set before the second copy is made, so redo includes
    // it.
    if (model->LayersCount() > 2) info.numberScale = std::pow(kNumberScaleStep, static_cast<float>(model->LayersCount() - 2));
    if (CakeEditHistory* h = History()) HistoryExtensions::RegisterFullCakeChange(*h, before, info.Clone());
    RefitCamera();
}

void LayersEditMode::OnRemoveLayerClick() {
    CakeModel* model = Model();
    // The last remaining tier cannot be removed, so the index set below does not go under 0.
    if (!model || !model->cakeInfo || model->LayersCount() <= 1) return;
    CakeInfo& info = *model->cakeInfo;
    // Must come before the ungrouping, or undo would bring the tier back with its garnishes
    // missing from their groups.
    auto before = info.Clone();
    // Its garnishes go with the tier, and out of their groups; its decorations stay on the cake.
    if (const auto& last = info.layerInfos.back())
        for (const auto& g : last->garnitureInfos)
            if (g) info.UngroupGarniture(*g);
    model->RemoveLayer(model->LayersCount() - 1);
    // The count is read again after the removal: with 3 tiers, index 2 is removed and index 1
    // becomes current.
    model->SetLayerIndex(model->LayersCount() - 1);
    // With 4 tiers left this gives 1.44; with 2 or 1 the exponent is held at 0, so the scale
    // returns to 1.
    info.numberScale = std::pow(kNumberScaleStep, static_cast<float>(std::max(0, model->LayersCount() - 2)));
    if (CakeEditHistory* h = History()) HistoryExtensions::RegisterFullCakeChange(*h, before, info.Clone());
    RefitCamera();
}

void LayersEditMode::RefitCamera() {
    if (CakeModel* model = Model()) editor.StartRoutine(RefitWhenLoaded(*model));
}
