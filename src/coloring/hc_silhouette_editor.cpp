#include "coloring/hc_silhouette_editor.h"

#include "app/windows/windows_manager.h"

#include <engine/assets/resources.h>
#include <engine/core/clock.h>
#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/ui/canvas.h>

#include <algorithm>

#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "levels/cake_profile.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_info.h"
#include "levels/level_profile.h"

namespace {
float GameTime() { return engine::Engine::Get().clock().time(); }

// The indices of a tier part's separately colorable pieces, or {0} for a part of one piece.
std::vector<int> PieceIndices(const OutlineObject& part, const std::vector<int>& hidden = {}) {
    if (!part.HasChildren()) return {0};
    std::vector<int> out;
    for (int i = 0; i < static_cast<int>(part.children().size()); ++i)
        if (std::find(hidden.begin(), hidden.end(), i) == hidden.end()) out.push_back(i);
    return out;
}

bool Flag(const std::vector<bool>& flags, int index) {
    return index >= 0 && index < static_cast<int>(flags.size()) && flags[index];
}

// Shows a saved piece colored at once; the whole part once none of its pieces is left.
void ShowColored(OutlineObject& part, int index) {
    if (!part.HasChildren()) {
        part.HideOutline();
        return;
    }
    if (auto* piece = part.children()[index].get()) piece->HideOutline();
    const bool anyLeft = std::any_of(part.children().begin(), part.children().end(),
                                     [](const auto& c) { return c && c->isOutline(); });
    if (!anyLeft) part.HideOutline();
}
}  // namespace

float HCSilhouetteEditor::GetApproximateLoadingProgress() {
    auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
    if (!editor || !editor->cakeModel) return 0.f;
    if (editor->isLoaded) return 1.f;
    const CakeModel& cake = *editor->cakeModel;
    if (cake.LayersCount() == 0) return 0.f;
    int loaded = 0;
    for (const auto& layer : cake.cakeLayers)
        if (layer && layer->IsElementsLoaded()) ++loaded;
    return static_cast<float>(loaded) / static_cast<float>(cake.LayersCount());
}

bool HCSilhouetteEditor::hasWon() const {
    const HCDecorsList* list = Palette();
    return list && !list->items().empty() && list->IsEmpty();
}

HCDecorsList* HCSilhouetteEditor::Palette() const {
    HCUIManager* ui = HCUIManager::instance();
    return ui ? ui->decorsList.get() : nullptr;
}

std::shared_ptr<CakeInfo> HCSilhouetteEditor::ChooseCake() {
    const auto& data = Profile::gameData();
    if (Profile::isPlaytest) {
        // A designed cake, played from scratch on the stand-alone test level that nothing stores.
        levelProfile = data ? data->testLevel() : nullptr;
        if (!Profile::playtestCake) {
            engine::Log::Error("HCSilhouetteEditor: a play-test without a cake");
            return nullptr;
        }
        auto cake = Profile::playtestCake->Clone();
        cake->SetUncolorized();
        isCompleted = false;
        return cake;
    }
    levelProfile = data ? data->currentLevel() : nullptr;
    if (!levelProfile) {
        engine::Log::Error("HCSilhouetteEditor: no level to play");
        return nullptr;
    }
    // A level opened in replay that is not completed (a stale mode from an earlier level)
    // is played normally, so that its progress is kept and Back does not complete it.
    if (IsReplayMode() && !levelProfile->IsCompleted()) SetRegularMode();
    const std::string path =
        "HCLevels/" + levelProfile->episode().Path() + "/" + levelProfile->Id() + "/cake";
    const auto text = engine::Engine::Get().resources().LoadText(path);
    std::string error;
    auto cake = text ? CakeInfo::FromJSON(*text, &error) : nullptr;
    if (!cake) {
        engine::Log::Error("HCSilhouetteEditor: cannot read the cake {} {}", path, error);
        return nullptr;
    }
    isCompleted = levelProfile->IsCompleted() && !IsReplayMode();
    return cake;
}

void HCSilhouetteEditor::Start() {
    CakeEditorBase::Start();
    fillTime = GameTime();
    previewSaved = true;
    won_ = false;

    auto cake = ChooseCake();
    if (!cake || !cakeModel) {
        if (!cakeModel) engine::Log::Error("HCSilhouetteEditor: the scene has no cake model");
        return;
    }
    CakeModel& model = *cakeModel;
    model.plateParent = platePivot;
    model.tableParent = environmentPivot;
    model.bwMode = true;
    model.cakeInfo = cake;
    model.LoadLayers(false);
    model.SetLayerIndex(0);
    StartRoutine(Init());

    if (HCDecorsList* list = Palette()) {
        list->autoSelectNext = [] { return Profile::isAutoSelectNext(); };
        list->Setup(*cake);
        Subscribe(*list);
    }
    if (uiComponents) uiComponents->node().SetActive(!isCompleted);
}

void HCSilhouetteEditor::Subscribe(HCDecorsList& list) {
    list.OnDecorSelect.Add(this, &HCSilhouetteEditor::OnDecorSelect);
    list.OnBaseSelect.Add(this, &HCSilhouetteEditor::OnBaseSelect);
    list.OnToppingSelect.Add(this, &HCSilhouetteEditor::OnToppingSelect);
    list.OnRibbonSelect.Add(this, &HCSilhouetteEditor::OnRibbonSelect);
    list.OnPlateSelect.Add(this, &HCSilhouetteEditor::OnPlateSelect);
    list.OnBackgroundSelect.Add(this, &HCSilhouetteEditor::OnBackgroundSelect);
    list.OnGarnitureSelect.Add(this, &HCSilhouetteEditor::OnGarnitureSelect);
    list.OnTableSelect.Add(this, &HCSilhouetteEditor::OnTableSelect);
    list.OnZeroCount.Add(this, &HCSilhouetteEditor::OnZeroCountReach);
}

engine::Routine HCSilhouetteEditor::Init() {
    co_await engine::EndOfFrame();
    if (!cakeModel) co_return;
    CakeModel& model = *cakeModel;
    // The tier bodies first; one frame later everything that stands on them and around them.
    model.RefreshLayers();
    model.LoadDecors();
    model.RefreshPlate();
    model.RefreshTable();
    model.RefreshBackground();
    co_await engine::EndOfFrame();
    while (!model.IsAllElementsLoaded()) co_await engine::EndOfFrame();

    CakeInfo& cake = *model.cakeInfo;
    if (levelProfile && !Profile::isPlaytest) {
        if (levelProfile->IsCompleted())
            IsReplayMode() ? cake.SetUncolorized() : cake.SetColorized();
        else if (levelProfile->cake() && !IsReplayMode())
            levelProfile->cake()->RestoreCakeState(cake);
    }
    isLoaded = true;
    HCDecorsList* list = Palette();
    if (!list) {
        engine::Log::Error("HCUIManager.instance.decorsList");
        co_return;
    }
    SetItemCounts(*list);
    RestorePreviousState(*list);
    CheckIsBasesColored();
    if (GameCamera* camera = GameCamera::instance()) {
        camera->AdjustToCake(cake, showStart && !isCompleted, false, true);
        if (showStart && !isCompleted) camera->ShowStart(false);
    }
    showStart = true;
}

// The strip counts objects; a tier part of several pieces counts each of them.
void HCSilhouetteEditor::SetItemCounts(HCDecorsList& list) {
    for (const auto& ref : cakeModel->cakeLayers) {
        CakeLayer* layer = ref.get();
        if (!layer || !layer->layerInfo) continue;
        const LayerInfo& tier = *layer->layerInfo;
        auto extend = [&](int index, OutlineObject* part, const std::vector<int>& hidden) {
            HCListItem* e = list.item(index);
            if (!e || !part) return;
            const int pieces = static_cast<int>(PieceIndices(*part, hidden).size());
            if (pieces > 1) e->SetCount(e->count() + pieces - 1);
        };
        if (!tier.baseNonColorizable) extend(list.IndexOfBase(tier), layer->cakeBase.get(), tier.hiddenBaseParts);
        if (tier.toppingId > 0) extend(list.IndexOfTopping(tier), layer->cakeTopping.get(), {});
        if (tier.ribbonId > 0) extend(list.IndexOfRibbon(tier), layer->cakeRibbon.get(), {});
    }
}

// Colors what the saved progress colored and takes it off the counts, raising nothing.
// Hidden base pieces are never counted, so a flag set on one cannot empty a shared entry.
void HCSilhouetteEditor::RestorePreviousState(HCDecorsList& list) {
    for (const auto& ref : cakeModel->cakeLayers) {
        CakeLayer* layer = ref.get();
        if (!layer || !layer->layerInfo) continue;
        const LayerInfo& tier = *layer->layerInfo;
        if (CakeBase* base = layer->cakeBase.get(); base && !tier.baseNonColorizable) {
            for (int i : PieceIndices(*base, tier.hiddenBaseParts)) {
                if (!Flag(tier.isPiecesColorized, i)) continue;
                ShowColored(*base, i);
                list.DecreaseBaseCount(tier, true);
            }
        }
        if (CakeTopping* topping = layer->cakeTopping.get(); topping && tier.toppingId > 0) {
            for (int i : PieceIndices(*topping)) {
                if (!Flag(tier.isToppingColorized, i)) continue;
                ShowColored(*topping, i);
                list.DecreaseToppingCount(tier, true);
            }
        }
        if (CakeRibbon* ribbon = layer->cakeRibbon.get(); ribbon && tier.ribbonId > 0) {
            for (int i : PieceIndices(*ribbon)) {
                if (!Flag(tier.isRibbonColorized, i)) continue;
                ShowColored(*ribbon, i);
                list.DecreaseRibbonCount(tier, true);
            }
        }
    }
}

void HCSilhouetteEditor::OnFill() {
    if (!IsReplayMode() && levelProfile && cakeModel && cakeModel->cakeInfo) levelProfile->SetCake(*cakeModel->cakeInfo);
    fillTime = GameTime();
    previewSaved = false;
    if (hasWon()) OnWin();
    const bool before = isAllBasesColored_;
    CheckIsBasesColored();
    if (before != isAllBasesColored_) OnAllBasesColored.Invoke();
}

void HCSilhouetteEditor::CheckIsBasesColored() {
    const HCDecorsList* list = Palette();
    bool anyLeft = false;
    if (list)
        for (const auto& e : list->items())
            if (e && e->kind() == HCListItem::Kind::Base && e->count() > 0) anyLeft = true;
    isAllBasesColored_ = !anyLeft;
}

// The level is won: it is completed and, the first time, adds to the player's score.
void HCSilhouetteEditor::OnWin() {
    if (won_) return;
    won_ = true;
    isCompleted = true;
    ClearSelections();
    if (uiComponents) uiComponents->node().SetActive(false);
    // The win window marks the level completed and raises the score.
    WindowsManager::ShowWindow("WinWindowWithAnimation", WindowsManager::WindowLayer::Window, false);
    OnWinEvent.Invoke();
}

void HCSilhouetteEditor::OnDestroy() {
    if (HCDecorsList* list = Palette()) {
        list->OnDecorSelect.RemoveOwner(this);
        list->OnBaseSelect.RemoveOwner(this);
        list->OnToppingSelect.RemoveOwner(this);
        list->OnRibbonSelect.RemoveOwner(this);
        list->OnPlateSelect.RemoveOwner(this);
        list->OnBackgroundSelect.RemoveOwner(this);
        list->OnGarnitureSelect.RemoveOwner(this);
        list->OnTableSelect.RemoveOwner(this);
        list->OnZeroCount.RemoveOwner(this);
    }
    CakeEditorBase::OnDestroy();
}
