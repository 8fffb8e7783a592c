// The coloring level controller's start-up: the level and its cake, the wait
// for every part, the restore of saved progress, the palette counts, the
// camera's opening move and the preload of the next level.

#include "coloring/win/replay_window.h"
#include "coloring/recorder/hc_record.h"
#include "coloring/hc_silhouette_editor.h"

#include <engine/assets/bundle_cache.h>
#include <engine/assets/resources.h>
#include <engine/core/clock.h>
#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/render/camera.h>
#include <engine/ui/canvas.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <stdexcept>

#include "app/look/ui_palette.h"
#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/templates.h"
#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "bundles/asset_bundle_manager.h"
#include "bundles/cake_bundle_size_check.h"
#include "bundles/cake_preloader.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/live/background_holder.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_look.h"
#include "cake/live/outline_number.h"
#include "cake/live/outline_object.h"
#include "cake/live/tier_parts.h"
#include "camera/game_camera.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/hints/hc_side_panel.h"
#include "coloring/palette/hc_decors_list.h"
#include "levels/loading_window.h"
#include "levels/cake_profile.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_info.h"
#include "levels/level_profile.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/game_event.h"

namespace {
float GameTime() { return engine::Engine::Get().clock().time(); }

constexpr float kLoadingPoll = 0.1f;  // seconds of real time between checks of the loading window
constexpr const char* kLoadingWindow = "LoadingWindowOld";
constexpr const char* kReplayWindow = "ReplayWindow";
// The loading bar never shows less than this, so that it reads as started.
constexpr float kMinLoadingProgress = 0.15f;

// The indices of a part's separately colorable pieces less the hidden ones, or {0} for a part of one piece.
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

void Require(bool condition, const char* what) {
    if (!condition) throw std::logic_error(what);
}

AnalyticsLevel Analytics(const LevelProfile& level) {
    const EpisodeInfo* episode = level.episode().Info();
    return {episode ? episode->id : level.episode().Path(), level.info().id};
}

std::string CakeResource(const LevelProfile& level) {
    return "HCLevels/" + level.episode().Path() + "/" + level.Id() + "/cake";
}

bool ShowWindowIfBuilt(const char* name, Window*& out) {
    out = nullptr;
    std::string path = WindowsManager::kWindowsFolder;
    path += name;
    if (!Templates::Has(path)) return false;
    out = WindowsManager::ShowWindow(name, WindowsManager::WindowLayer::Window, false);
    return out != nullptr;
}
}  // namespace

float& HCSilhouetteEditor::fillTime = OutlineLook::fillTime;

bool HCSilhouetteEditor::isAllBasesColored() const { return OutlineLook::isAllBasesColored; }

float HCSilhouetteEditor::GetApproximateLoadingProgress() {
    auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
    if (!editor || !editor->cakeModel || !editor->cakeModel->cakeInfo) return 0.f;
    const auto began = std::chrono::steady_clock::now();
    const CakeModel& model = *editor->cakeModel;
    const CakeInfo& cake = *model.cakeInfo;
    std::set<std::string> seen;
    double total = 0.0, loaded = 0.0;
    // Each distinct bundle once, by the catalogue's download size.
    auto add = [&](const Datas::BundleDictionary& bundles, const auto& def, bool present) {
        if (!def || !seen.insert(def->bundle).second) return;
        const auto it = bundles.find(def->bundle);
        const double size = it != bundles.end() ? static_cast<double>(it->second.androidSize) : 0.0;
        total += size;
        if (present) loaded += size;
    };
    for (const auto& d : cake.decorInfos)
        if (d) add(Datas::decorPrefabBundles, Datas::GetDecorById(d->id), model.GetDecor(d->instanceId) != nullptr);
    for (std::size_t i = 0; i < cake.layerInfos.size(); ++i) {
        const LayerInfo* tier = cake.layerInfos[i].get();
        const CakeLayer* layer = model.GetLayer(static_cast<int>(i));
        if (!tier) continue;
        add(Datas::basePrefabBundles, Datas::GetBaseById(tier->baseId), layer && layer->cakeBase);
        if (tier->toppingId > 0)
            add(Datas::toppingPrefabBundles, Datas::GetToppingById(tier->toppingId), layer && layer->cakeTopping);
        if (tier->ribbonId > 0)
            add(Datas::ribbonPrefabBundles, Datas::GetRibbonById(tier->ribbonId), layer && layer->cakeRibbon);
        for (const auto& g : tier->garnitureInfos)
            if (g)
                add(Datas::garniturePrefabBundles, Datas::GetGarnitureById(g->id),
                    layer && layer->GetGarniture(g->instanceId) != nullptr);
    }
    add(Datas::platePrefabBundles, Datas::GetPlateById(cake.plateId), model.cakePlate.get() != nullptr);
    add(Datas::tablePrefabBundles, Datas::GetTableById(cake.tableId), model.cakeTable.get() != nullptr);
    add(Datas::backgroundPrefabBundles, Datas::GetBackgroundByName(cake.backgroundId),
        model.cakeBackground.get() != nullptr);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count();
    if (ms > 200) engine::Log::Warning("Calculating approximated download progress took {0} ms", ms);
    return total > 0.0 ? std::max(kMinLoadingProgress, static_cast<float>(loaded / total)) : kMinLoadingProgress;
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
    // Replay is for completed levels. A stale mode left by an earlier level must not open an
    // uncompleted one without saving its progress, nor complete it when the player leaves.
    if (IsReplayMode() && !levelProfile->IsCompleted()) SetRegularMode();
    const std::string path = CakeResource(*levelProfile);
    const auto text = engine::Engine::Get().resources().LoadText(path);
    std::string error;
    auto cake = text ? CakeInfo::FromJSON(*text, &error) : nullptr;
    if (!cake) {
        engine::Log::Error("HCSilhouetteEditor: cannot read the cake {} {}", path, error);
        return nullptr;
    }
    isCompleted = levelProfile->IsCompleted() && !IsReplayMode();
    CheckIsLevelLastRemaining();
    return cake;
}

void HCSilhouetteEditor::Start() {
    CakeEditorBase::Start();
    // The back key is the back button while no window is open.
    WindowsManager::SetBackAction(*this, [this] { OnExitEventButtonClick(); });
    if (!recordsList) recordsList = std::make_shared<HCRecordsList>();
    node().AddComponent<OutlineNumberManager>();
    // The parts ask this level for their numbers and read its fill state.
    OutlineLook::inColoringGame = true;
    BackgroundHolder::coloringCake = cakeModel;
    OutlineLook::colorNumber = [self = engine::Ref<HCSilhouetteEditor>(*this)](engine::Component& owner) {
        return self ? self->GetColorNumber(&owner.node()) : 0;
    };
    if (GameCamera* camera = GameCamera::instance(); camera && camera->camera) {
        OutlineNumberManager::camera = camera->camera;
        OutlineNumberManager::colorNumberTarget = camera->camera->node();
    }
    GameCamera::OnStartComplete().Add([] { OutlineNumberManager::OnStartComplete.Invoke(); }, this);
    ScenesManager::OnFadeOutComplete.Add(this, &HCSilhouetteEditor::OnSceneFadeShown);
    fillTime = GameTime();
    OutlineLook::isAllBasesColored = false;
    OnAllBasesColored.Add([] { OutlineLook::OnAllBasesColored.Invoke(); }, this);
    previewSaved = true;
    if (debugComponents) engine::Destroy(*debugComponents);

    auto cake = ChooseCake();
    // The picture of a level's progress is made when the player pauses, quits or leaves; a run
    // that ended without any of them (killed) left it missing or older than the colored parts,
    // so a level that opens with colored parts makes its picture again.
    if (levelProfile && !levelProfile->IsCompleted() && levelProfile->IsStarted()) previewSaved = false;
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
    // A background that stands on a table brings one: settle that before the palette counts.
    model.UpdateTableForBackground();
    StartRoutine(Init());

    HCUIManager* ui = HCUIManager::instance();
    if (Profile::isPlaytest) {
        if (ui && ui->replayModePanel) ui->replayModePanel->Hide(true);
    } else if (!CakePreloader::IsAllComponentsCached(*cake) ||
               (!(levelProfile && levelProfile->IsCompleted()) && !CakePreloader::IsAllThumbnailsCached(*cake)) ||
               !Tortavia::Bundles::AssetBundleManager::cache().isReady()) {
        // Without a cache every part waits for it: the window's exit is the way out.
        StartRoutine(ShowLoadingScreenRoutine());
    } else if (Profile::isTutorialCompleted()) {
        if (ScenesManager::isFadeShown)
            ScenesManager::OnFadeInComplete.Add(this, &HCSilhouetteEditor::OnSceneFadeComplete);
        else
            AdsManager::ShowBanner();
        SetupSidePanels();
    }

    if (HCDecorsList* list = Palette()) {
        list->autoSelectNext = [] { return Profile::isAutoSelectNext(); };
        list->Setup(*cake);
        Subscribe(*list);
        // The loading window asks the strip about its thumbnails, retries them and hears their failures.
        engine::Ref<HCDecorsList> strip(*list);
        LoadingWindow::allIconsLoaded = [strip] { return !strip || strip->IsAllIconsLoaded(); };
        LoadingWindow::reloadIcons = [strip] {
            if (strip) strip->ReloadIcons();
        };
        // Retry fetches the parts of the cake that failed, too, not only the icons.
        engine::Ref<HCSilhouetteEditor> self(*this);
        LoadingWindow::reloadCake = [self] {
            if (self) self->TryReloadCake();
        };
        list->OnLoadingError.Add([](BundleErrorKind kind) { LoadingWindow::OnPaletteLoadingError.Invoke(kind); }, this);
    }
    UIPalette::OnColorSchemeChanged().Add(this, &HCSilhouetteEditor::OnColorSchemeChanged);
    if (uiComponents) uiComponents->node().SetActive(!isCompleted);
    if (!Profile::isPlaytest && levelProfile && !levelProfile->IsCompleted() &&
        (!levelProfile->cake() || !levelProfile->cake()->IsColorizationStarted()))
        GameEventManagerExtensions::TriggerLevelStartEvent(GameEventManager::instance(), Analytics(*levelProfile));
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

void HCSilhouetteEditor::SetupSidePanels() {
    HCUIManager* ui = HCUIManager::instance();
    if (!ui || !ui->replayModePanel) return;
    if (Profile::isPlaytest)
        ui->replayModePanel->Hide(true);
    else if (IsReplayMode())
        ui->replayModePanel->Show(false);
}

void HCSilhouetteEditor::CheckIsLevelLastRemaining() {
    isLastUncompletedLevel = false;
    if (isCompleted || !levelProfile || levelProfile->IsCompleted()) return;
    const EpisodeProfile& own = levelProfile->episode();
    if (own.IsCompleted()) return;
    for (int i = 0; i < own.Length(); ++i)
        if (&own[i] != levelProfile.get() && !own[i].IsCompleted()) return;
    if (const auto& data = Profile::gameData())
        for (const auto& episode : data->episodes())
            if (episode && episode.get() != &own && !episode->IsCompleted()) return;
    isLastUncompletedLevel = true;
}

engine::Routine HCSilhouetteEditor::Init() {
    co_await engine::EndOfFrame();
    Require(cakeModel.get() != nullptr, "Init");
    CakeModel& model = *cakeModel;
    // The tier bodies first; one frame later everything that stands on them and around them.
    model.RefreshLayers();
    model.LoadDecors();
    model.RefreshPlate();
    model.RefreshTable();
    model.RefreshBackground();
    co_await engine::EndOfFrame();
    while (!model.IsAllElementsLoaded()) co_await engine::EndOfFrame();
    // Parts made this frame take their first step (which outlines them) at the start of the next
    // one: the saved colors go on after it, or the parts would show uncolored yet count as done.
    co_await engine::NextFrame();

    CakeInfo& cake = *model.cakeInfo;
    if (levelProfile && !Profile::isPlaytest) {
        if (levelProfile->IsCompleted())
            IsReplayMode() ? cake.SetUncolorized() : cake.SetColorized();
        else if (levelProfile->cake() && !IsReplayMode())
            levelProfile->cake()->RestoreCakeState(cake);
    }
    isLoaded = true;
    Require(HCUIManager::instance() != nullptr, "HCUIManager.instance");
    Require(HCUIManager::instance()->decorsList.get() != nullptr, "HCUIManager.instance.decorsList");
    HCDecorsList& list = *Palette();
    int checkpoint = 0;
    try {
        checkpoint = 1;
        SetItemCounts(list);
        checkpoint = 2;
        RestorePreviousState(list, checkpoint);
        // A run that ended between the last fill and the win being stored (killed in that frame)
        // left every piece colored and no win: the win the player earned plays now.
        const bool winToFinish = !isCompleted && !Profile::isPlaytest && !IsReplayMode() && levelProfile &&
                                 levelProfile->cake() && levelProfile->cake()->IsColorizationStarted() && hasWon();
        GameCamera* camera = GameCamera::instance();
        if (camera) camera->AdjustToCake(cake, showStart, isCompleted, true);
        if (isCompleted) {
            if (camera) {
                camera->topOffset = kWinTopOffset;
                camera->AdjustToCake(cake, false, true, true);
                camera->ShowWin(cakeModel ? cakeModel->cakeInfo : nullptr, true);
            }
            Window* replay = nullptr;
            ShowWindowIfBuilt(kReplayWindow, replay);
            // Its restart colors the completed level again, as a replay.
            if (auto* window = dynamic_cast<ReplayWindow*>(replay))
                window->OnRestart.Add(this, &HCSilhouetteEditor::OnReplayButtonClick);
            OutlineLook::isAllBasesColored = true;
        } else if (showStart && camera && !winToFinish) {
            if (cake.overrideCamera) camera->SetAngles(cake.cameraAngles);
            if (cake.overridePan) camera->SetPan(cake.cameraPan);
            camera->isInteractive = false;
            GameCamera::OnStartComplete().Add(this, &HCSilhouetteEditor::OnStartCameraDone);
            camera->ShowStart(!cake.overrideCamera, model.cakeInfo);
            CheckIsBasesColored();
        } else {
            // No opening move: the numbers that wait for its end appear now.
            OutlineNumberManager::OnStartComplete.Invoke();
            CheckIsBasesColored();
            if (winToFinish) OnWin();
        }
        showStart = true;
        checkpoint = 7;
        UpdateCakeSelection();
    } catch (const std::exception& e) {
        engine::Log::Error("Exception in Init(), last checkpoint reached: {0}", checkpoint);
        throw;
    }
    StartRoutine(PreloadNextLevelCake(kPreloadDelay));
    if (levelProfile) {
        // Every part's downloaded bundle, in the order of the report.
        std::vector<BundleSizeData> parts;
        for (const auto& layer : model.cakeLayers) {
            if (!layer) continue;
            if (layer->cakeBase) parts.push_back(layer->cakeBase->sizeData);
            if (layer->cakeTopping) parts.push_back(layer->cakeTopping->sizeData);
            if (layer->cakeRibbon) parts.push_back(layer->cakeRibbon->sizeData);
            for (const auto& g : layer->cakeGarnitures)
                if (g) parts.push_back(g->sizeData);
        }
        for (const auto& d : model.cakeDecors)
            if (d) parts.push_back(d->sizeData);
        if (model.cakePlate) parts.push_back(model.cakePlate->sizeData);
        if (model.cakeTable) parts.push_back(model.cakeTable->sizeData);
        if (model.cakeBackground) parts.push_back(model.cakeBackground->sizeData);
        const EpisodeInfo* episode = levelProfile->episode().Info();
        CakeBundleSizeCheck::CheckLevelSize((episode ? episode->id : levelProfile->episode().Path()) + "_" + levelProfile->Id(), parts);
    }
    // The level is in place. The scene change released what the last level used, but loading
    // this one made and dropped much more (bundles read, pictures decoded, meshes built): hand
    // that back to the system too, or every level leaves the allocator holding more.
    engine::Engine::Get().UnloadUnusedAssets();
}

void HCSilhouetteEditor::OnStartCameraDone() {
    GameCamera::OnStartComplete().Remove(this, &HCSilhouetteEditor::OnStartCameraDone);
    if (GameCamera* camera = GameCamera::instance()) camera->isInteractive = true;
    // The level has settled: its labels, outlines and first pictures are made, and what making
    // them dropped would otherwise stay with the allocator, a little more after every level.
    engine::Engine::ReturnFreeMemory();
}

void HCSilhouetteEditor::OnSceneFadeComplete() {
    ScenesManager::OnFadeInComplete.Remove(this, &HCSilhouetteEditor::OnSceneFadeComplete);
    AdsManager::ShowBanner();
}

void HCSilhouetteEditor::OnColorSchemeChanged() {
    if (cakeModel) cakeModel->UpdateOutlineColors();
}

engine::Routine HCSilhouetteEditor::ShowLoadingScreenRoutine() {
    Window* window = nullptr;
    ShowWindowIfBuilt(kLoadingWindow, window);
    engine::Ref<Window> loading;
    if (window) loading = *window;
    for (;;) {
        co_await engine::RealSeconds{kLoadingPoll};
        if (!cakeModel || !cakeModel->IsAllElementsLoaded()) continue;
        // The palette shows each entry's thumbnail: an uncompleted level waits for them too.
        HCDecorsList* list = Palette();
        if (!isCompleted && list && !list->IsAllIconsLoaded()) continue;
        fillTime = GameTime();
        if (loading) {
            if (Profile::isTutorialCompleted()) loading->OnHideComplete.Add([](Window&) { AdsManager::ShowBanner(); }, this);
            // Ready while the scene's overlay still covers the screen: the window goes with the
            // overlay at once, rather than fading out over the level's first frames.
            if (ScenesManager::isFadeShown)
                WindowsManager::HideWindow(*loading, true);
            else
                loading->Close();
        } else if (Profile::isTutorialCompleted()) {
            AdsManager::ShowBanner();
        }
        SetupSidePanels();
        co_return;
    }
}

engine::Routine HCSilhouetteEditor::PreloadNextLevelCake(float delay) {
    co_await engine::RealSeconds{delay};
    const auto& data = Profile::gameData();
    if (!data) co_return;
    int episode = 0, level = 0;
    data->GetNextLevelIndex(episode, level);
    const auto next = data->GetLevel(episode, level);
    if (!next) co_return;
    const auto text = engine::Engine::Get().resources().LoadText(CakeResource(*next));
    std::string error;
    auto parts = text ? CakeInfo::FromJSON(*text, &error) : nullptr;
    auto thumbnails = text ? CakeInfo::FromJSON(*text, &error) : nullptr;
    if (!parts || !thumbnails) {
        engine::Log::Warning("HCSilhouetteEditor: cannot read the next level's cake {}", error);
        co_return;
    }
    CakePreloader::PreloadCakeIfNeeded(*parts);
    CakePreloader::PreloadCakeThumnailsIfNeeded(*thumbnails);
    OnPreloadingNextCake.Invoke();
}

void HCSilhouetteEditor::TryReloadCake() {
    if (!cakeModel || !cakeModel->cakeInfo) return;
    CakeModel& model = *cakeModel;
    const CakeInfo& cake = *model.cakeInfo;
    if (model.cakeDecors.size() != cake.decorInfos.size()) {
        model.ClearDecors();
        model.LoadDecors();
    }
    for (const auto& ref : model.cakeLayers) {
        CakeLayer* layer = ref.get();
        if (!layer || !layer->layerInfo) continue;
        if (layer->cakeGarnitures.size() != layer->layerInfo->garnitureInfos.size()) {
            layer->ClearGarnitures();
            layer->LoadGarnitures();
        }
        layer->RefreshBase();
        layer->RefreshRibbon();
        layer->RefreshTopping();
    }
    model.RefreshPlate();
    model.RefreshTable();
    model.RefreshBackground();
}

// The strip counts one per part; a part of several pieces counts each of them.
void HCSilhouetteEditor::SetItemCounts(HCDecorsList& list) {
    auto extend = [&](int index, OutlineObject* part, int hidden, const char* what) {
        HCListItem* e = list.item(index);
        Require(e != nullptr && part != nullptr, what);
        const int extra = part->GetPartsCount() - 1 - hidden;
        if (extra != 0) e->SetCount(std::max(0, e->count() + extra));
    };
    for (const auto& ref : cakeModel->cakeLayers) {
        CakeLayer* layer = ref.get();
        Require(layer && layer->layerInfo, "SetItemCounts: tier");
        const LayerInfo& tier = *layer->layerInfo;
        if (!tier.baseNonColorizable)
            extend(list.IndexOfBase(tier), layer->cakeBase.get(), static_cast<int>(tier.hiddenBaseParts.size()),
                   "SetItemCounts: base");
        if (tier.toppingId > 0) extend(list.IndexOfTopping(tier), layer->cakeTopping.get(), 0, "SetItemCounts: topping");
        if (tier.ribbonId > 0) extend(list.IndexOfRibbon(tier), layer->cakeRibbon.get(), 0, "SetItemCounts: ribbon");
        for (const auto& g : layer->cakeGarnitures) {
            Require(g && g->garnitureInfo, "SetItemCounts: garniture");
            extend(list.IndexOfGarniture(*g->garnitureInfo), g.get(), 0, "SetItemCounts: garniture entry");
            if (g->clickThrough) isFirstSelection = true;
        }
    }
    for (const auto& d : cakeModel->cakeDecors) {
        Require(d && d->decorInfo, "SetItemCounts: decor");
        extend(list.IndexOfDecor(*d->decorInfo), d.get(), 0, "SetItemCounts: decor entry");
        if (d->clickThrough) isFirstSelection = true;
    }
    const CakeInfo& cake = *cakeModel->cakeInfo;
    // A cake without a plate or table id shows the scene's own, which is not colored.
    if (CakePlate* plate = cakeModel->cakePlate.get(); plate && cake.plateId != 0)
        extend(list.IndexOfPlate(plate->plateId), plate, static_cast<int>(cake.hiddenPlateParts.size()),
               "SetItemCounts: plate");
    if (CakeTable* table = cakeModel->cakeTable.get(); table && cake.tableId != 0) extend(list.IndexOfTable(table->tableId), table, 0, "SetItemCounts: table");
    if (CakeBackground* bg = cakeModel->cakeBackground.get())
        extend(list.IndexOfBackground(), bg, 0, "SetItemCounts: background");
}

namespace {
// A whole-flagged decoration or garnish, or its flagged pieces, shown colored and counted off.
template <class Part, class Info, class Decrease>
void RestoreItem(Part& part, const Info& info, Decrease decrease) {
    if (info.isColorized) {
        part.HideOutline();
        part.StartColoring();
        for (int i = 0; i < part.GetPartsCount(); ++i) decrease();
        return;
    }
    const int n = std::min<int>(part.GetPartsCount(), static_cast<int>(info.isPartsColorized.size()));
    for (int i = 0; i < n; ++i) {
        if (!info.isPartsColorized[i]) continue;
        if (part.HasChildren() && i < static_cast<int>(part.children().size()))
            ShowColored(part, i);
        else
            part.HideOutline();
        decrease();
    }
}

// A tier element, plate, table or background from its per-piece flags. Hidden pieces are never
// counted (a pass may have flagged them), so that they cannot empty an entry another part shares.
template <class Decrease>
void RestorePieces(OutlineObject& part, const std::vector<bool>& flags, const std::vector<int>& hidden,
                   Decrease decrease) {
    if (part.HasChildren()) {
        for (int i : PieceIndices(part, hidden)) {
            if (!Flag(flags, i)) continue;
            ShowColored(part, i);
            decrease();
        }
        for (int i : hidden)
            if (i >= 0 && i < static_cast<int>(part.children().size())) ShowColored(part, i);
    } else if (Flag(flags, 0)) {
        part.HideOutline();
        decrease();
    }
}
}  // namespace

// Colors what the saved progress colored and takes it off the counts, raising nothing.
void HCSilhouetteEditor::RestorePreviousState(HCDecorsList& list, int& checkpoint) {
    for (const auto& d : cakeModel->cakeDecors) {
        Require(d && d->decorInfo, "RestorePreviousState: decor");
        const DecorInfo& info = *d->decorInfo;
        RestoreItem(*d, info, [&] { list.DecreaseDecorCount(info, true); });
    }
    checkpoint = 3;
    for (const auto& ref : cakeModel->cakeLayers) {
        CakeLayer* layer = ref.get();
        Require(layer && layer->layerInfo, "RestorePreviousState: tier");
        const LayerInfo& tier = *layer->layerInfo;
        if (CakeBase* base = layer->cakeBase.get(); base && !tier.baseNonColorizable)
            RestorePieces(*base, tier.isPiecesColorized, tier.hiddenBaseParts,
                          [&] { list.DecreaseBaseCount(tier, true); });
        if (CakeTopping* topping = layer->cakeTopping.get(); topping && tier.toppingId > 0)
            RestorePieces(*topping, tier.isToppingColorized, {}, [&] { list.DecreaseToppingCount(tier, true); });
        if (CakeRibbon* ribbon = layer->cakeRibbon.get(); ribbon && tier.ribbonId > 0)
            RestorePieces(*ribbon, tier.isRibbonColorized, {}, [&] { list.DecreaseRibbonCount(tier, true); });
        for (const auto& g : layer->cakeGarnitures) {
            Require(g && g->garnitureInfo, "RestorePreviousState: garniture");
            const GarnitureInfo& info = *g->garnitureInfo;
            RestoreItem(*g, info, [&] { list.DecreaseGarnitureCount(info, true); });
        }
    }
    checkpoint = 4;
    CakeInfo& cake = *cakeModel->cakeInfo;
    if (CakePlate* plate = cakeModel->cakePlate.get(); plate && cake.plateId != 0)
        RestorePieces(*plate, cake.isPlateColorized, cake.hiddenPlateParts,
                      [&] { list.DecreasePlateCount(plate->plateId, true); });
    if (CakeTable* table = cakeModel->cakeTable.get(); table && cake.tableId != 0)
        RestorePieces(*table, cake.isTableColorized, {}, [&] { list.DecreaseTableCount(table->tableId, true); });
    checkpoint = 5;
    if (CakeBackground* bg = cakeModel->cakeBackground.get())
        RestorePieces(*bg, cake.isBackColorized, {}, [&] { list.DecreaseBackgroundCount(true); });
    checkpoint = 6;
}

void HCSilhouetteEditor::OnDestroy() {
    WindowsManager::ClearBackAction(*this);
    ScenesManager::OnFadeOutComplete.Remove(this, &HCSilhouetteEditor::OnSceneFadeShown);
    ScenesManager::OnFadeInComplete.Remove(this, &HCSilhouetteEditor::OnSceneFadeComplete);
    UIPalette::OnColorSchemeChanged().RemoveOwner(this);
    GameCamera::OnStartComplete().RemoveOwner(this);
    OnAllBasesColored.RemoveOwner(this);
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
        list->OnLoadingError.RemoveOwner(this);
    }
    LoadingWindow::allIconsLoaded = nullptr;
    LoadingWindow::reloadIcons = nullptr;
    LoadingWindow::reloadCake = nullptr;
    OutlineLook::colorNumber = nullptr;
    OutlineLook::inColoringGame = false;
    CakeEditorBase::OnDestroy();
    levelProfile.reset();
}
