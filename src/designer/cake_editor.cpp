/*
 * Runs the designer scene from the choice of a first cake through editing to teardown. Start
 * creates the modes, wires the UI, picks the cake and hands over to the Opening routine, which
 * loads the model, activates the mode and then reveals the controls. From there UI events change
 * the current mode or tier, and the active mode is told whenever the cake under it is switched.
 * Whole-cake changes go through ReplaceCake, with the history step registered by its callers.
 * Update stays idle until Opening has loaded the cake.
 */
#include "designer/cake_editor.h"

#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/ui/canvas.h>
#include <engine/ui/selectable.h>

#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/ui/animated_buttons.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/live/cake_model.h"
#include "camera/game_camera.h"
#include "designer/editor_ui_manager.h"
#include "designer/history/history_extensions.h"
#include "designer/inventory.h"
#include "designer/tools/cake_constructor.h"
#include "designer/tools/designer_tools_ui.h"
#include "designer/modes/decor_edit_mode.h"
#include "designer/modes/edit_mode_set.h"
#include "designer/modes/garniture_edit_mode.h"
#include "designer/modes/layers_edit_mode.h"
#include "designer/modes/particles_edit_mode.h"
#include "designer/modes/surroundings_modes.h"
#include "designer/modes/tier_finish_modes.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/tools/serialization_manager.h"
#include "designer/ui/layer_selection_panel.h"
#include "designer/ui/mode_selection_panel.h"

// Topping, Ribbon and Particles have no tab here, though ModeFor still maps those types.
const std::vector<EditModeType> CakeEditor::modeTypes = {
    EditModeType::Layers, EditModeType::Base,       EditModeType::Decor, EditModeType::Garniture,
    EditModeType::Plate,  EditModeType::Background, EditModeType::Table,
};
const std::vector<EditModeType> CakeEditor::modeTypesLegacy = {
    EditModeType::Layers,    EditModeType::Base,  EditModeType::Topping,    EditModeType::Decor, EditModeType::Ribbon,
    EditModeType::Garniture, EditModeType::Plate, EditModeType::Background, EditModeType::Table,
};

namespace {
constexpr float kUnavailableIconAlpha = 0.2f;

engine::DateTime Now() { return engine::DateTime::Now(engine::Time()); }

void SetNodeActive(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}
template <class T>
void SetWidgetActive(const engine::Ref<T>& widget, bool active) {
    if (T* w = widget.get()) w->node().SetActive(active);
}
}  // namespace

// ---- opening

void CakeEditor::Start() {
    CakeEditorBase::Start();
    // Starts the autosave interval at opening, so the first Update does not measure from an unset
    // time.
    lastSaveTime = Now();
    CreateModes();
    SetupUI();
    // Without a model the UI is still wired, but Opening never starts, so opened_ stays false and
    // Update does nothing.
    if (!cakeModel) return;
    CakeModel& model = *cakeModel;
    // The pivots have to be in place before Opening refreshes the plate and the table.
    model.plateParent = platePivot;
    model.tableParent = environmentPivot;
    model.inDesigner = true;
    if (!Datas::templates.empty()) {
        // The callback gives each tier shape its default base id, or 0 when the inventory has no
        // base for that shape. The result is built even when a play-test cake is about to open,
        // because ResetCake needs it later.
        emptyCake = std::make_shared<CakeInfo>(*Datas::templates.front(), [](const std::string& shape) {
            const InventoryItemInfo* base = Inventory::GetBaseForShape(shape);
            return base ? base->id : 0;
        });
    }
    // The play-test cake is taken once: clearing the profile fields makes the next opening fall
    // through to a built stack or the template. This branch opens in the Decor mode, the other two
    // in Layers.
    if (Profile::isPlaytest && Profile::playtestCake) {
        model.cakeInfo = Profile::playtestCake;
        Profile::playtestCake.reset();
        Profile::playtestFrom.clear();
        Profile::isPlaytest = false;
        currentModeType = EditModeType::Decor;
    } else if (auto built = CakeConstructor::TakeHandedOverTemplate(); built && !built->layers.empty()) {
        // Entered through the layer constructor's Next: the new cake is the stack just built.
        model.cakeInfo = std::make_shared<CakeInfo>(*built, [](const std::string& shape) {
            const InventoryItemInfo* base = Inventory::GetBaseForShape(shape);
            return base ? base->id : 0;
        });
        currentModeType = EditModeType::Layers;
    } else {
        // emptyCake is static, so one left by an earlier opening still serves when the catalogue
        // is empty now. With neither, the method ends before the routine and the fade listener are
        // set up.
        if (!emptyCake) {
            engine::Log::Error("The catalogue has no cake template: the designer has no cake to open");
            return;
        }
        // The model edits a clone, so emptyCake keeps its starting state for ResetCake.
        model.cakeInfo = emptyCake->Clone();
        currentModeType = EditModeType::Layers;
    }
    StartRoutine(Opening());
    ScenesManager::OnFadeInStart.Add(this, &CakeEditor::OnSceneFadeInStart);
}

void CakeEditor::OnDestroy() {
    // The event belongs to ScenesManager, not to this object, so the listener has to be removed
    // before the controller goes.
    ScenesManager::OnFadeInStart.Remove(this, &CakeEditor::OnSceneFadeInStart);
    if (history) {
        history->OnHistoryChange.Remove(this, &CakeEditor::OnHistoryChanged);
        history->OnHistoryChange.Remove(this, &CakeEditor::OnHistoryMarksModified);
    }
    // currentEditMode is a plain pointer into one of the shared mode fields; it is deactivated and
    // cleared while the modes still exist.
    if (currentEditMode) currentEditMode->Deactivate();
    currentEditMode = nullptr;
    CakeEditorBase::OnDestroy();
}

// In the order the modes subscribe to the cake; a mode already set (a test double) stays.
void CakeEditor::CreateModes() {
    // With no UI manager the modes are still created, with null widgets.
    EditorUIManager* ui = uiManager.get();
    EditModeWidgets* widgets = ui ? &ui->modeWidgets : nullptr;
    EnsureCommonEditModes(*this, widgets);
    CakeEditMode::Ensure<GarnitureEditMode>(garnitureEditMode, *this, widgets);
    CakeEditMode::Ensure<TableEditMode>(tableEditMode, *this, widgets);
}

void CakeEditor::SetupUI() {
    EditorUIManager* ui = uiManager.get();
    if (ModeSelectionPanel* strip = ui ? ui->modeSelectionPanel.get() : nullptr) {
        strip->Setup(modeTypes);
        // Start has not chosen the opening mode yet at this point, so Opening updates the
        // selection again.
        strip->UpdateSelection(currentModeType);
        strip->OnModeSelect.Add(this, &CakeEditor::OnEditModeSelect);
    }
    if (ui && ui->undoFlashButton) ui->undoFlashButton->OnClick.Add(this, &CakeEditor::OnUndoButtonClick);
    if (ui && ui->redoFlashButton) ui->redoFlashButton->OnClick.Add(this, &CakeEditor::OnRedoButtonClick);
    history->OnHistoryChange.Add(this, &CakeEditor::OnHistoryChanged);
    history->OnHistoryChange.Add(this, &CakeEditor::OnHistoryMarksModified);
    // Only the button refresh is called by hand. Calling the other listener too would mark a
    // freshly opened cake as modified.
    OnHistoryChanged();
    if (!ui) return;
    if (ui->layerSelectionPanel) ui->layerSelectionPanel->OnLayerSelect.Add(this, &CakeEditor::OnCakeLayerSelect);
    // Hidden here and shown again by Opening, so the controls cannot be used before the tiers and
    // decors have been loaded.
    SetBuiltUIVisible(false);
    SetNodeActive(ui->layersButtons.get(), false);
    if (ui->fullViewButton) ui->fullViewButton->OnClick.Add(this, &CakeEditor::OnFullViewButtonClick);
}

// The controls that wait for the built cake. The tier buttons follow the active mode instead.
void CakeEditor::SetBuiltUIVisible(bool visible) {
    EditorUIManager* ui = uiManager.get();
    if (!ui) return;
    SetWidgetActive(ui->modeSelectionPanel, visible);
    SetWidgetActive(ui->editModePanel, visible);
    SetWidgetActive(ui->menuButton, visible);
    SetNodeActive(ui->rightButtons.get(), visible);
    SetWidgetActive(ui->undoFlashButton, visible);
    SetWidgetActive(ui->redoFlashButton, visible);
}

engine::Routine CakeEditor::Opening() {
    CakeModel& model = *cakeModel;
    model.LoadLayers(true);
    // The top tier starts as the current one: with 3 tiers the index is 2.
    model.SetLayerIndex(model.LayersCount() - 1);
    model.RefreshPlate();
    model.RefreshTable();
    model.RefreshBackground();
    model.LoadDecors();
    // Lets Update run. The rebuild that follows records the tier count, so the next Update finds
    // no difference and does not rebuild the list again.
    opened_ = true;
    RebuildLayerList();
    // Activated only after the layers and decors are loaded and a tier is current, so the mode
    // starts on a complete model.
    SetEditMode(currentModeType);
    if (EditorUIManager* ui = uiManager.get())
        if (ui->modeSelectionPanel) ui->modeSelectionPanel->UpdateSelection(currentModeType);
    SetBuiltUIVisible(true);
    co_await engine::EndOfFrame();
    StartRoutine(FrameWhenLoaded());
    ApplyCameraOverrides();
    ReportCakeChange();
}

// Checks once a frame until every element is loaded, then waits one frame more before framing. If
// the model goes away the wait ends, and the full-view call does nothing without a model.
engine::Routine CakeEditor::FrameWhenLoaded() {
    while (cakeModel && !cakeModel->IsAllElementsLoaded()) co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    OnFullViewButtonClick();
}

void CakeEditor::ApplyCameraOverrides() {
    GameCamera* camera = GameCamera::instance();
    if (!camera || !cakeModel || !cakeModel->cakeInfo) return;
    const CakeInfo& cake = *cakeModel->cakeInfo;
    // Angles and pan are overridden independently; a cake may carry either one, both or neither.
    if (cake.overrideCamera) camera->SetAngles(cake.cameraAngles);
    if (cake.overridePan) camera->SetPan(cake.cameraPan);
}

void CakeEditor::OnFullViewButtonClick() {
    if (!cakeModel || !cakeModel->cakeInfo) return;
    if (GameCamera* camera = GameCamera::instance()) camera->AdjustToCake(*cakeModel->cakeInfo, true, false, false);
}

// ---- modes and tiers

CakeEditMode* CakeEditor::ModeFor(EditModeType modeType) const {
    // The result is a borrowed pointer that may be null; SetEditMode then leaves no mode active.
    switch (modeType) {
        case EditModeType::Base: return baseEditMode.get();
        case EditModeType::Topping: return toppingEditMode.get();
        case EditModeType::Decor: return decorEditMode.get();
        case EditModeType::Ribbon: return ribbonEditMode.get();
        case EditModeType::Layers: return layersEditMode.get();
        case EditModeType::Particles: return particlesEditMode.get();
        case EditModeType::Plate: return plateEditMode.get();
        case EditModeType::Background: return backgroundEditMode.get();
        case EditModeType::Garniture: return garnitureEditMode.get();
        case EditModeType::Table: return tableEditMode.get();
        default: return nullptr;
    }
}

void CakeEditor::SetEditMode(EditModeType modeType) {
    // The old mode is deactivated before the new one is activated, so two are never active
    // together. currentModeType is not touched here: callers set it themselves.
    if (currentEditMode) {
        currentEditMode->Deactivate();
        currentEditMode = nullptr;
    }
    currentEditMode = ModeFor(modeType);
    if (currentEditMode) currentEditMode->Activate();
}

void CakeEditor::OnEditModeSelect(EditModeType mode) {
    // A tap on the tab already selected is ignored, so the active mode is not restarted.
    if (mode == currentModeType) return;
    currentModeType = mode;
    if (EditorUIManager* ui = uiManager.get())
        if (ui->modeSelectionPanel) ui->modeSelectionPanel->UpdateSelection(mode);
    SetEditMode(mode);
    OnCakeEditing();
}

void CakeEditor::SetDecorSelection(const DecorInfo& decorInfo) {
    // The decoration has to be the active mode, and the cast covers a preset mode object of
    // another class, for which the call does nothing.
    if (currentEditMode && currentEditMode == decorEditMode.get())
        if (auto* mode = dynamic_cast<DecorEditMode*>(currentEditMode)) mode->SetCurrentSelection(decorInfo);
}

void CakeEditor::SetGarnitureSelection(const GarnitureInfo& garnitureInfo) {
    if (currentEditMode && currentEditMode == garnitureEditMode.get())
        if (auto* mode = dynamic_cast<GarnitureEditMode*>(currentEditMode)) mode->SetCurrentSelection(garnitureInfo);
}

void CakeEditor::OnCakeLayerSelect(int newLayerIndex) {
    // Valid indexes run from 0 to LayersCount() - 1. When the model then refuses the index,
    // neither the list nor the mode is told.
    if (!cakeModel || newLayerIndex < 0 || newLayerIndex >= cakeModel->LayersCount()) return;
    if (!cakeModel->SetLayerIndex(newLayerIndex)) return;
    if (EditorUIManager* ui = uiManager.get())
        if (ui->layerSelectionPanel) ui->layerSelectionPanel->UpdateSelection(newLayerIndex);
    if (currentEditMode) currentEditMode->OnCakeChanged();
    OnCakeEditing();
}

// One row per tier of the cake as it is now; the list shows only with two or more.
void CakeEditor::RebuildLayerList() {
    if (!cakeModel) return;
    const int count = cakeModel->LayersCount();
    // Stored before the UI check; otherwise Update would see a difference and call this every
    // frame in a scene without a UI.
    layerRowsCount_ = count;
    EditorUIManager* ui = uiManager.get();
    if (!ui) return;
    if (LayerSelectionPanel* list = ui->layerSelectionPanel.get()) {
        list->Clear();
        list->Setup(count, 0);
        list->UpdateSelection(cakeModel->LayerIndex());
    }
    SetNodeActive(ui->layerSelectorObj.get(), count > 1);
}

void CakeEditor::Update() {
    if (!opened_) return;
    // Catches tiers added or removed by any route, such as a mode or an undo, without each of them
    // having to report it.
    if (cakeModel && cakeModel->LayersCount() != layerRowsCount_) RebuildLayerList();
    // Ticks divided by ticks per minute, in floating point so that part minutes count: 90 seconds
    // gives 1.5.
    const double minutes = static_cast<double>((Now().ticks() - lastSaveTime.ticks())) /
                           static_cast<double>(engine::DateTime::kTicksPerSecond * 60);
    if (minutes >= CakeAutoSaveSettings::SaveInterval()) {
        AutoSave();
        // The interval restarts whether or not AutoSave had anything to store.
        lastSaveTime = Now();
    }
}

// ---- history

void CakeEditor::OnHistoryChanged() {
    EditorUIManager* ui = uiManager.get();
    if (!ui) return;
    const bool canUndo = history->undoAvailable();
    const bool canRedo = history->redoAvailable();
    if (ui->undoFlashButton) ui->undoFlashButton->SetActive(canUndo);
    if (ui->redoFlashButton) ui->redoFlashButton->SetActive(canRedo);
    if (ui->undoIcon) ui->undoIcon->alpha = canUndo ? 1.f : kUnavailableIconAlpha;
    if (ui->redoIcon) ui->redoIcon->alpha = canRedo ? 1.f : kUnavailableIconAlpha;
}

// A whole-cake item replaces the cake: its listeners rebuild what they show of it.
void CakeEditor::OnUndoButtonClick() {
    if (!cakeModel || !history->undoAvailable()) return;
    // Read before Undo moves the history on. The text has to match the action name of the
    // whole-cake history item exactly, or the change is not reported.
    const bool wholeCake = history->lastAction() == "FullCakeHistoryItem";
    history->Undo(*cakeModel);
    if (currentEditMode) currentEditMode->OnCakeChanged();
    if (wholeCake) ReportCakeChange();
}

void CakeEditor::OnRedoButtonClick() {
    if (!cakeModel || !history->redoAvailable()) return;
    // Redo looks at the next action rather than the last one, and again before the history moves.
    const bool wholeCake = history->nextAction() == "FullCakeHistoryItem";
    history->Redo(*cakeModel);
    if (currentEditMode) currentEditMode->OnCakeChanged();
    if (wholeCake) ReportCakeChange();
}

// ---- whole cakes

void CakeEditor::ReplaceCake(std::shared_ptr<CakeInfo> next, int currentLayer) {
    // Callers make sure the model exists. The old decors and layers are cleared while cakeInfo
    // still points to the old cake; only then is the new one put in and loaded.
    CakeModel& model = *cakeModel;
    model.ClearDecors();
    model.ClearLayers();
    model.cakeInfo = std::move(next);
    model.LoadLayers(true);
    model.LoadDecors();
    // A negative index means the top tier: -1 on a 4-tier cake selects 3. LoadCake passes 0 for
    // the first tier.
    model.SetLayerIndex(currentLayer < 0 ? model.LayersCount() - 1 : currentLayer);
    model.RefreshPlate();
    model.RefreshTable();
    model.RefreshBackground();
    // The same mode stays active across the swap, so it is told only once the new cake is fully in
    // place.
    if (currentEditMode) currentEditMode->OnCakeChanged();
    RebuildLayerList();
}

bool CakeEditor::LoadCake(std::shared_ptr<CakeInfo> cakeInfo) {
    if (!cakeModel || !cakeInfo) return false;
    if (cakeInfo->layerInfos.empty()) {
        engine::Log::Error("A cake without tiers cannot be opened; the open cake stays");
        return false;
    }
    std::shared_ptr<CakeInfo> previous = cakeModel->cakeInfo;
    ReplaceCake(cakeInfo, 0);
    // The object passed in becomes the open cake and goes on being edited, so the history gets its
    // own clone as the state after this step.
    HistoryExtensions::RegisterFullCakeChange(*history, previous, cakeInfo->Clone());
    ApplyCameraOverrides();
    StartRoutine(FrameWhenLoaded());
    ReportCakeChange();
    return true;
}

bool CakeEditor::StartFromTemplate(const TemplateData& templateData) {
    // Goes through LoadCake, so a template that yields no tiers is refused there and the result is
    // false.
    return LoadCake(std::make_shared<CakeInfo>(templateData, [](const std::string& shape) {
        const InventoryItemInfo* base = Inventory::GetBaseForShape(shape);
        return base ? base->id : 0;
    }));
}

void CakeEditor::ResetCake() {
    if (!cakeModel || !emptyCake) return;
    // Cloned so that the undo state stays apart from the cake that was open; it is null when no
    // cake was.
    std::shared_ptr<CakeInfo> previous = cakeModel->cakeInfo ? cakeModel->cakeInfo->Clone() : nullptr;
    ReplaceCake(emptyCake->Clone(), -1);
    HistoryExtensions::RegisterFullCakeChange(*history, previous, cakeModel->cakeInfo->Clone());
    ReportCakeChange();
    StartRoutine(FrameWhenLoaded());
    // Comes last, so that a modified mark set while the history step is registered does not
    // outlive the reset: the starting cake counts as saved.
    MarkSaved();
}

void CakeEditor::MarkSaved() {
    isCakeModified = false;
    // Also restarts the autosave interval that Update measures.
    lastSaveTime = Now();
}
