/*
 * Runs the level where a cake's decorations are put back in their places. Start gets the cake
 * description, makes a marker for each decoration entry and builds the rest of the cake; Init
 * refreshes the parts at the end of a frame and frames the view. A pick in the palette goes to the
 * edit mode and opens markers of that decoration id, and CheckDecorMarkers then tests a touched
 * decoration against the open ones. The marker list is the shared state: a filled marker never
 * reopens, and the win follows once none is left unfilled.
 */
#include "coloring/placement/hc_editor.h"

#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/ui/canvas.h>

#include <algorithm>

#include "app/profile.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/item_defs.h"
#include "cake/layer_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "camera/game_camera.h"
#include "coloring/palette/hc_decors_list.h"
#include "coloring/placement/hc_decor_marker.h"
#include "designer/modes/decor_random_mode.h"
#include "designer/touch/cake_touch_controller.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_profile.h"


// Gives null, with an error logged, when there is no current level, no text at the path or no
// readable cake in it. When the text itself is missing, the message ends after the path, because
// only the parser fills in the error.
std::shared_ptr<CakeInfo> HCEditor::ReadLevelCake() const {
    const auto& data = Profile::gameData();
    const auto level = data ? data->currentLevel() : nullptr;
    if (!level) {
        engine::Log::Error("HCEditor: no level to play");
        return nullptr;
    }
    const std::string path = "HCLevels/" + level->episode().Path() + "/" + level->Id() + "/cake";
    const auto text = engine::Engine::Get().resources().LoadText(path);
    std::string error;
    auto cake = text ? CakeInfo::FromJSON(*text, &error) : nullptr;
    if (!cake) engine::Log::Error("HCEditor: cannot read the cake {} {}", path, error);
    return cake;
}

// A cake already set in levelCake wins over the level's resource. Without a cake or a model the
// method stops before any marker, listener or edit mode is made, so the other methods test their
// pointers.
void HCEditor::Start() {
    CakeEditorBase::Start();
    auto cake = levelCake ? levelCake : ReadLevelCake();
    if (!cake || !cakeModel) return;
    if (sourceDecorMarker) sourceDecorMarker->SetActive(false);
    decorMarkers.clear();
    for (const auto& d : cake->decorInfos)
        if (d) AddDecorMarker(*d);

    // The decorations are the player's to place: only tiers, plate and table are built.
    CakeModel& model = *cakeModel;
    // Set before the calls below, since AdjustPlateAndEnvironment and the full view read the
    // description back from the model.
    model.cakeInfo = cake;
    model.LoadLayers(true);
    model.SetLayerIndex(0);
    model.plateParent = platePivot;
    model.tableParent = environmentPivot;
    model.RefreshPlate();
    model.RefreshTable();
    UpdateTouchControllers();
    AdjustPlateAndEnvironment();
    StartRoutine(Init());
    if (decorsList) decorsList->Setup(*cake);
    SetupUI();
    decorRandomMode = std::make_shared<DecorRandomMode>(*this, nullptr);
    decorRandomMode->Activate();
    // A plain pointer into the object that decorRandomMode owns: replacing that mode means setting
    // this again.
    currentEditMode = decorRandomMode.get();
}

void HCEditor::OnDestroy() {
    if (decorRandomMode) decorRandomMode->Deactivate();
    if (decorsList) {
        decorsList->OnDecorSelect.Remove(this, &HCEditor::OnDecorSelect);
        decorsList->OnClearSelection.Remove(this, &HCEditor::OnDecorsClearSelection);
    }
    CakeEditorBase::OnDestroy();
}

// The copy becomes a child of the cake's node, so the entry's position can be used as a local one
// and later compared with a decoration's. A copy without a marker component stays out of the list
// and does not count towards the win.
void HCEditor::AddDecorMarker(const DecorInfo& decorInfo) {
    if (!sourceDecorMarker || !cakeModel) return;
    engine::Node& copy = engine::Instantiate(*sourceDecorMarker, &cakeModel->node());
    copy.SetActive(true);
    copy.transform().SetLocalPosition(decorInfo.pos);
    copy.transform().SetLocalEulerAngles(decorInfo.rot);
    HCDecorMarker* marker = copy.GetComponent<HCDecorMarker>();
    if (!marker) return;
    marker->decorId = decorInfo.id;
    marker->decorInfo = decorInfo.Clone();
    decorMarkers.emplace_back(*marker);
}

void HCEditor::UpdateTouchControllers() {
    if (!cakeModel) return;
    CakeTouchController* touch = cakeModel->node().GetComponent<CakeTouchController>();
    if (!touch) touch = &cakeModel->node().AddComponent<CakeTouchController>();
    touch->cake = cakeModel;
    touch->SetActive(true);
    touch->SetMode(CakeTouchController::Mode::DecorPlacement);
}

// The last tier gives the scale, and each tier after the first lowers the pivots by its height
// less the offset. With heights 5, 2 and 3 and offset k, y is -(2 - k) - (3 - k) = 2k - 5; a
// single tier leaves y at 0. A null last tier leaves both pivots untouched.
void HCEditor::AdjustPlateAndEnvironment() {
    if (!cakeModel || !cakeModel->cakeInfo) return;
    const auto& tiers = cakeModel->cakeInfo->layerInfos;
    if (tiers.empty() || !tiers.back()) return;
    const float s = tiers.back()->scale;
    float y = 0.f;
    for (size_t i = 1; i < tiers.size(); ++i)
        if (tiers[i]) y -= tiers[i]->height - CakeModel::layerHeightOffset;
    if (platePivot) {
        platePivot->transform().SetLocalScale(s);
        platePivot->transform().SetPosition({0.f, y, 0.f});
    }
    if (environmentPivot) {
        environmentPivot->transform().SetPosition({0.f, y, 0.f});
        environmentPivot->transform().SetLocalScale(s);
    }
}

engine::Routine HCEditor::Init() {
    co_await engine::EndOfFrame();
    // Tested again after the wait, because the rest of the frame has run since Start made its own
    // test.
    if (!cakeModel) co_return;
    CakeModel& model = *cakeModel;
    for (int i = 0; i < model.LayersCount(); ++i)
        if (CakeLayer* layer = model.GetLayer(i)) {
            layer->RefreshBase();
            layer->RefreshTopping();
            layer->RefreshRibbon();
        }
    model.RefreshPlate();
    model.RefreshTable();
    OnFullViewButtonClick();
    if (CakeTouchController* touch = model.node().GetComponent<CakeTouchController>()) touch->SetMultiselectionAvailable(false);
}

void HCEditor::SetupUI() {
    if (!decorsList) return;
    decorsList->OnDecorSelect.Add(this, &HCEditor::OnDecorSelect);
    decorsList->OnClearSelection.Add(this, &HCEditor::OnDecorsClearSelection);
}

// A null definition is ignored, so the earlier pick and its markers stay.
void HCEditor::OnDecorSelect(std::shared_ptr<const DecorDef> decorDef, std::shared_ptr<DecorInfo>, bool) {
    if (!decorDef) return;
    if (decorRandomMode) decorRandomMode->SetDecorData(decorDef);
    ShowDecorMarkers(decorDef->id);
}

void HCEditor::OnDecorsClearSelection() { ClearSelection(); }

void HCEditor::ClearSelection() {
    if (cakeModel)
        if (CakeTouchController* touch = cakeModel->node().GetComponent<CakeTouchController>()) touch->SetDecorId(0);
    if (decorsList) decorsList->ClearSelection();
    if (decorRandomMode) decorRandomMode->SetDecorData(nullptr);
    HideDecorMarkers();
}

// Opens the first unfilled marker of this id in list order, or all of them with showAllMarkers. Of
// three markers with id 7, the first opens; once it is filled, the next call opens the second.
void HCEditor::ShowDecorMarkers(int decorId) {
    bool shownOne = false;
    for (auto& m : decorMarkers) {
        if (!m) continue;
        const bool candidate = !m->isFilled && m->decorId == decorId;
        const bool show = candidate && (!shownOne || showAllMarkers);
        if (show) shownOne = true;
        // Called for markers of other ids too, which closes those left open by an earlier pick.
        m->SetVisible(show);
    }
}

void HCEditor::HideDecorMarkers() {
    for (auto& m : decorMarkers)
        if (m) m->SetVisible(false);
}

// Fills at most one marker per call, the first in list order that is open, has the same id and is
// near enough: a distance of 0.012 snaps, 0.02 does not.
void HCEditor::CheckDecorMarkers(CakeDecor& touchedDecor) {
    if (touchedDecor.decorInfo) {
        const glm::vec3 at = touchedDecor.transform().localPosition();
        for (auto& m : decorMarkers) {
            if (!m || m->isFilled || !m->isVisible || m->decorId != touchedDecor.decorInfo->id) continue;
            // Inclusive, with room for the float rounding of positions given to the millimetre.
            if (glm::distance(m->transform().localPosition(), at) > kSnapDistance + kSnapTolerance) continue;
            // Filled before the glide starts, so the marker is taken at once and the win test
            // below counts it while the decoration is still moving.
            m->SetFilled();
            const DecorInfo& target = *m->decorInfo;
            engine::Transform& t = touchedDecor.transform();
            auto ease = engine::Ease::OutCubic;
            // The lambdas hold the transform by reference, so the tweens must not outlive the
            // decoration.
            touchedDecor.Tweens().To([&t] { return t.localPosition(); }, [&t](glm::vec3 v) { t.SetLocalPosition(v); }, target.pos, kSnapSeconds).Ease(ease);
            touchedDecor.Tweens()
                .To([&t] { return t.localRotation(); }, [&t](glm::quat q) { t.SetLocalRotation(q); }, engine::EulerToQuat(target.rot), kSnapSeconds)
                .Ease(ease);
            if (engine::Node* pivot = touchedDecor.pivot.get()) {
                engine::Transform& p = pivot->transform();
                touchedDecor.Tweens()
                    .To([&p] { return p.localRotation(); }, [&p](glm::quat q) { p.SetLocalRotation(q); }, engine::EulerToQuat(target.pivot), kSnapSeconds)
                    .Ease(ease);
                touchedDecor.Tweens().To([&p] { return p.localScale(); }, [&p](glm::vec3 s) { p.SetLocalScale(s); }, target.scale, kSnapSeconds).Ease(ease);
                // Zero means the entry sets no height, and the pivot keeps its own, as in the
                // silhouette.
                if (target.distance != 0.f)
                    touchedDecor.Tweens()
                        .To([&p] { return p.localPosition().y; },
                            [&p](float y) {
                                // Read afresh at each step so that only y changes and x and z are
                                // kept.
                                glm::vec3 v = p.localPosition();
                                v.y = y;
                                p.SetLocalPosition(v);
                            },
                            target.distance, kSnapSeconds)
                        .Ease(ease);
            }
            touchedDecor.isPlaced = true;
            if (cakeModel)
                if (CakeTouchController* touch = cakeModel->node().GetComponent<CakeTouchController>()) touch->RemoveDecorFromSelection(touchedDecor);
            break;
        }
    }
    // A marker whose node is gone counts as filled and cannot block the win. The empty list needs
    // its own test, since all_of is true for it and a cake without decorations would be won at the
    // first touch.
    const bool allFilled = std::all_of(decorMarkers.begin(), decorMarkers.end(), [](const auto& m) { return !m || m->isFilled; });
    if (allFilled && !decorMarkers.empty()) ShowWin();
}

void HCEditor::ShowWin() {
    // CheckDecorMarkers gets here on every call after the last marker is filled, so the window and
    // fade are started only once.
    if (isWon) return;
    isWon = true;
    if (GameCamera* camera = GameCamera::instance()) camera->ShowWin(cakeModel ? cakeModel->cakeInfo : nullptr, false);
    if (uiComponents) Tweens().To(uiComponents->alpha, 0.f, kWinFadeSeconds);
    WindowsManager::ShowWindow("WinWindow", WindowsManager::WindowLayer::Window, false);
}

void HCEditor::OnFullViewButtonClick() {
    if (!cakeModel || !cakeModel->cakeInfo) return;
    if (GameCamera* camera = GameCamera::instance()) camera->AdjustToCake(*cakeModel->cakeInfo, false);
}
