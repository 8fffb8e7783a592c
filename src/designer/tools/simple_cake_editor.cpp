/*
 * Connects the mode strip and the tier list to the cake being edited. Start makes the modes,
 * subscribes to both panels and activates the first mode; after that, taps arrive through the two
 * select handlers, which change the state, move the panel's mark and report the edit with
 * OnCakeEditing. Update compares the cake with the tier count and index last recorded, to catch
 * changes made elsewhere. Panels, UI manager and cake may each be absent, and the steps that need
 * them are then skipped.
 */
#include "designer/tools/simple_cake_editor.h"

#include <engine/core/node.h>

#include "cake/live/cake_model.h"
#include "designer/editor_ui_manager.h"
#include "designer/modes/decor_edit_mode.h"
#include "designer/modes/edit_mode_set.h"
#include "designer/modes/layers_edit_mode.h"
#include "designer/modes/particles_edit_mode.h"
#include "designer/modes/surroundings_modes.h"
#include "designer/modes/tier_finish_modes.h"
#include "designer/ui/layer_selection_panel.h"
#include "designer/ui/mode_selection_panel.h"

// Layers and Particles have no tab here, though ModeFor still answers for them when SetEditMode is
// called directly.
const std::vector<EditModeType> SimpleCakeEditor::modeTypes = {
    EditModeType::Base, EditModeType::Topping, EditModeType::Decor,
    EditModeType::Ribbon, EditModeType::Plate, EditModeType::Background,
};

// CakeEditorBase::Start is skipped on purpose as well: the random editor already drives the outlines.
void SimpleCakeEditor::Start() {
    EditorUIManager* ui = uiManager.get();
    EditModeWidgets* widgets = ui ? &ui->modeWidgets : nullptr;
    // Has to come before SetEditMode below, which takes its mode from the members of this editor.
    EnsureCommonEditModes(*this, widgets);
    if (ui && ui->modeSelectionPanel) {
        ui->modeSelectionPanel->Setup(modeTypes);
        ui->modeSelectionPanel->UpdateSelection(currentModeType);
        ui->modeSelectionPanel->OnModeSelect.Add(this, &SimpleCakeEditor::OnEditModeSelect);
    }
    if (ui && ui->layerSelectionPanel)
        ui->layerSelectionPanel->OnLayerSelect.Add(this, &SimpleCakeEditor::OnCakeLayerSelect);
    RebuildLayerList();
    // Called directly because OnEditModeSelect returns early when the type is already the current
    // one, as it is here.
    SetEditMode(currentModeType);
}

void SimpleCakeEditor::OnDestroy() {
    if (EditorUIManager* ui = uiManager.get()) {
        if (ui->modeSelectionPanel) ui->modeSelectionPanel->OnModeSelect.Remove(this, &SimpleCakeEditor::OnEditModeSelect);
        if (ui->layerSelectionPanel)
            ui->layerSelectionPanel->OnLayerSelect.Remove(this, &SimpleCakeEditor::OnCakeLayerSelect);
    }
    // currentEditMode is a plain pointer to a mode held by one of the shared pointers, so it is
    // deactivated and cleared while that mode still exists.
    if (currentEditMode) currentEditMode->Deactivate();
    currentEditMode = nullptr;
    // The scene's controller is the random editor: its instanse is not ours to clear.
}

CakeEditMode* SimpleCakeEditor::ModeFor(EditModeType type) const {
    switch (type) {
        case EditModeType::Base: return baseEditMode.get();
        case EditModeType::Topping: return toppingEditMode.get();
        case EditModeType::Decor: return decorEditMode.get();
        case EditModeType::Ribbon: return ribbonEditMode.get();
        case EditModeType::Layers: return layersEditMode.get();
        case EditModeType::Particles: return particlesEditMode.get();
        case EditModeType::Plate: return plateEditMode.get();
        case EditModeType::Background: return backgroundEditMode.get();
        default: return nullptr;
    }
}

void SimpleCakeEditor::SetEditMode(EditModeType type) {
    if (currentEditMode) currentEditMode->Deactivate();
    currentEditMode = ModeFor(type);
    if (currentEditMode) currentEditMode->Activate();
}

void SimpleCakeEditor::OnEditModeSelect(EditModeType type) {
    if (type == currentModeType) return;
    currentModeType = type;
    if (EditorUIManager* ui = uiManager.get())
        if (ui->modeSelectionPanel) ui->modeSelectionPanel->UpdateSelection(type);
    SetEditMode(type);
    OnCakeEditing();
}

void SimpleCakeEditor::OnCakeLayerSelect(int index) {
    // An index outside the cake's tiers is ignored, as is a tap on the current tier, so neither
    // counts as an edit.
    if (!cakeModel || index < 0 || index >= cakeModel->LayersCount() || index == cakeModel->LayerIndex()) return;
    cakeModel->SetLayerIndex(index);
    if (EditorUIManager* ui = uiManager.get())
        if (ui->layerSelectionPanel) ui->layerSelectionPanel->UpdateSelection(index);
    // The mode stays active across a tier change, so it is told to take up the newly selected
    // tier.
    if (currentEditMode) currentEditMode->OnCakeChanged();
    OnCakeEditing();
}

// A whole-cake load, undo or tier delete changes the tier count: the list follows the cake as it is now.
void SimpleCakeEditor::Update() {
    if (!cakeModel) return;
    // The recorded count starts at -1, so if there was no cake at Start, the first frame that has
    // one builds the list. The rebuild also records the tier index, which is why nothing more is
    // done in that frame.
    if (cakeModel->LayersCount() != layerRowsCount_) {
        RebuildLayerList();
        return;
    }
    if (cakeModel->LayerIndex() == layerRowsCurrent_) return;
    layerRowsCurrent_ = cakeModel->LayerIndex();
    if (EditorUIManager* ui = uiManager.get())
        if (ui->layerSelectionPanel) ui->layerSelectionPanel->UpdateSelection(layerRowsCurrent_);
}

void SimpleCakeEditor::RebuildLayerList() {
    if (!cakeModel) return;
    const int count = cakeModel->LayersCount();
    // Recorded before the UI check; otherwise an editor without a UI manager would try to rebuild
    // on every Update.
    layerRowsCount_ = count;
    layerRowsCurrent_ = cakeModel->LayerIndex();
    EditorUIManager* ui = uiManager.get();
    if (!ui) return;
    if (LayerSelectionPanel* list = ui->layerSelectionPanel.get()) {
        list->Clear();
        list->Setup(count, 0);
        list->UpdateSelection(cakeModel->LayerIndex());
    }
    // With a single tier there is nothing to choose, so the selector is hidden.
    if (ui->layerSelectorObj) ui->layerSelectorObj->SetActive(count > 1);
}
