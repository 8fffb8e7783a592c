#include "designer/cake_editor.h"

#include <engine/core/node.h>
#include <engine/core/scene.h>

#include "app/profile.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/live/cake_model.h"
#include "camera/cake_stage.h"
#include "camera/game_camera.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/editor_app.h"
#include <engine/core/log.h>
#include "designer/inventory.h"
#include "designer/tools/cake_constructor.h"
#include "designer/tools/designer_tools_ui.h"
#include "designer/controls/context_menus_view.h"

void CakeEditor::Start() {
    CakeEditorBase::Start();
    if (!cakeModel) return;
    CakeModel& model = *cakeModel;
    model.plateParent = platePivot;
    model.tableParent = environmentPivot;
    if (!Datas::templates.empty()) {
        emptyCake = std::make_shared<CakeInfo>(*Datas::templates.front(), [](const std::string& shape) {
            const InventoryItemInfo* base = Inventory::GetBaseForShape(shape);
            return base ? base->id : 0;
        });
    }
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
        if (!emptyCake) {
            engine::Log::Error("The catalogue has no cake template: the designer has no cake to open");
            return;
        }
        model.cakeInfo = emptyCake->Clone();
        currentModeType = EditModeType::Layers;
    }
    // A finished change marks the cake for the next autosave.
    modifiedSubscription_ = history->OnHistoryChange.Add([this] { isCakeModified = true; });
    StartRoutine(Opening());
}

void CakeEditor::OnDestroy() {
    if (history && modifiedSubscription_) history->OnHistoryChange.Remove(modifiedSubscription_);
    CakeEditorBase::OnDestroy();
}

engine::Routine CakeEditor::Opening() {
    CakeModel& model = *cakeModel;
    model.LoadLayers(true);
    model.SetLayerIndex(model.LayersCount() - 1);
    model.RefreshPlate();
    model.RefreshTable();
    model.RefreshBackground();
    model.LoadDecors();
    co_await engine::EndOfFrame();
    StartRoutine(FrameWhenLoaded());
    ReportCakeChange();
}

engine::Routine CakeEditor::FrameWhenLoaded() {
    while (cakeModel && !cakeModel->IsAllElementsLoaded()) co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    OnFullViewButtonClick();
}

void CakeEditor::OnFullViewButtonClick() {
    if (!cakeModel || !cakeModel->cakeInfo) return;
    if (GameCamera* camera = GameCamera::instance()) camera->AdjustToCake(*cakeModel->cakeInfo, true, false, false);
}

// A whole-cake item replaces the cake: its listeners rebuild what they show of it.
void CakeEditor::OnUndoButtonClick() {
    if (!cakeModel) return;
    const bool wholeCake = history->lastAction() == "FullCakeHistoryItem";
    history->Undo(*cakeModel);
    if (wholeCake) ReportCakeChange();
}

void CakeEditor::OnRedoButtonClick() {
    if (!cakeModel) return;
    const bool wholeCake = history->nextAction() == "FullCakeHistoryItem";
    history->Redo(*cakeModel);
    if (wholeCake) ReportCakeChange();
}

namespace {
// The cake stands at the world origin: placement measures its angles about it.
void BuildLevelDesign(engine::Scene& scene) {
    engine::Node& root = scene.root();
    root.AddChild("EditorApp").AddComponent<EditorApp>();
    const CakeStage stage = BuildCakeStage(scene);
    auto& touch = stage.cake->node().AddComponent<CakeTouchController>();
    touch.cake = *stage.cake;
    touch.SetActive(true);

    auto& editor = root.AddChild("CakeEditor").AddComponent<CakeEditor>();
    editor.cakeModel = *stage.cake;
    editor.platePivot = stage.turntable->AddChild("platePivot");
    editor.environmentPivot = root.AddChild("environmentPivot");
    BuildDesignerToolColumn(scene, *stage.cake);
    BuildDesignerContextMenus(scene, *stage.cake);
}
}  // namespace

void RegisterLevelDesignScene() { engine::SceneManager::Register(kLevelDesignScene, BuildLevelDesign); }
