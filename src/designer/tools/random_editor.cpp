/*
 * Builds a challenge, shows its cake, and turns item picks and button presses into cake edits that
 * can be undone. Start chooses the challenge, loads its cake into the model, then wires the
 * widgets, the history and the item lists to the handlers below. A topping, ribbon or plate pick
 * follows one path: register the old and new values with the history, write the new one into the
 * cake data, then refresh the view from that data. Loading, undo and redo can change the tiers as
 * well, so they also notify the active mode and rebuild the tier list. Reloading goes through a
 * scene load, so a value that must outlive the scene is put into static storage first.
 */
#include "designer/tools/random_editor.h"

#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/input/input.h>
#include <engine/render/camera.h>
#include <engine/render/texture.h>
#include <engine/ui/canvas.h>
#include <engine/ui/input_field.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <charconv>
#include <stdexcept>

#include "app/dialogs/message_dialog.h"
#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "camera/game_camera.h"
#include "camera/screen_capture.h"
#include "designer/cake_paste.h"
#include "designer/history/history_extensions.h"
#include "designer/modes/decor_random_mode.h"
#include "designer/tools/cake_load_panel.h"
#include "designer/tools/challenge_info.h"
#include "designer/tools/last_used_decors_list.h"
#include "designer/tools/load_cake_window.h"
#include "designer/tools/random_items_list.h"
#include "designer/tools/save_cake_window.h"
#include "designer/tools/serialization_manager.h"
#include "designer/tools/simple_cake_editor.h"
#include "designer/touch/cake_touch_controller.h"

namespace {
constexpr float kActiveIconAlpha = 1.f;
constexpr float kInactiveIconAlpha = 0.2f;

// The seed and theme of the challenge a play-test left, so the same items come back.
struct PlaytestChallenge {
    // Tells a recorded challenge from the default state. The numbers cannot do that, because -1 is
    // also what themeIndex holds when no theme is chosen.
    bool set = false;
    int seed = -1;
    int themeIndex = -1;
};
// The function-local static lives for the whole process, so the record survives the scene loads
// between leaving for a play-test and coming back. It is returned by reference so that callers can
// overwrite and reset it.
PlaytestChallenge& LeftChallenge() {
    static PlaytestChallenge left;
    return left;
}

void ShowMessage(const std::string& text) {
    WindowsManager::ShowMessage(text, WindowsManager::WindowLayer::Dialog, false);
}

// The theme folder named by entry `index` of the shipped themes manifest; empty when there is none.
std::string ThemePath(int index) {
    auto manifest = engine::Engine::Get().resources().LoadJson(RandomEditor::kThemesManifest);
    if (!manifest) return {};
    const auto& entries = (*manifest)["entries"];
    // The sign is tested before the cast to an unsigned size. With 3 entries, indices 0 to 2 pass,
    // while -1 and 3 give the empty path that callers read as "no theme".
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return {};
    const std::string name = entries[static_cast<std::size_t>(index)]["p"].AsString();
    // A nameless entry must not yield the bare folder, which would not be empty and so would pass
    // for a theme.
    return name.empty() ? std::string() : RandomEditor::kThemesFolder + name;
}

// Accepts one whole number with optional spaces around it: " +42 " gives 42 and "-5" gives -5.
// Empty text, "12a" and "99999999999" give nullopt, the last because it does not fit an int.
std::optional<int> ParseSeed(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    while (begin < end && *begin == ' ') ++begin;
    while (end > begin && end[-1] == ' ') --end;
    // from_chars takes a leading minus but not a leading plus, so the plus is stepped over here.
    if (begin < end && *begin == '+') ++begin;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    // Parsing stops quietly at the first foreign character, so "12a" reads 12 with no error.
    // Comparing ptr with end is what rejects it.
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}
}  // namespace

// Nothing here finds members by itself, so a new reference in the class needs its own line, and a
// list of references needs a loop like the one for the tier buttons.
void RandomUIManager::RemapRefs(const engine::RefRemap& remap) {
    layerSelectorObj.Remap(remap);
    layerButtonSource.Remap(remap);
    for (auto& b : layerButtons) b.Remap(remap);
    fullViewButton.Remap(remap);
    loadPanel.Remap(remap);
    undoButton.Remap(remap);
    redoButton.Remap(remap);
    undoFlashButton.Remap(remap);
    redoFlashButton.Remap(remap);
    undoIcon.Remap(remap);
    redoIcon.Remap(remap);
}

// Decides in a fixed order: a return from a play-test, then a theme, then the stored seed, then a
// new challenge. The play-test branch also consumes the state it reads, so calling this twice
// would not give the same answer.
std::shared_ptr<ChallengeInfo> RandomEditor::ChooseChallenge() {
    if (Profile::isPlaytest) {
        // Back from a play-test: the items of the challenge that was left, with the tested cake.
        const PlaytestChallenge left = LeftChallenge();
        // The record is good for one return. It was copied above because LeftChallenge hands out a
        // reference, and this reset would otherwise wipe the values still needed below.
        LeftChallenge() = {};
        std::shared_ptr<ChallengeInfo> challenge;
        const std::string theme = left.set ? ThemePath(left.themeIndex) : std::string();
        if (!theme.empty())
            challenge = std::make_shared<ChallengeInfo>(theme, left.seed);
        else
            challenge = std::make_shared<ChallengeInfo>(left.set ? left.seed : storedSeed);
        // Only a tested cake that has tiers replaces the starting cake of the rebuilt challenge.
        // Its camera settings come along and are applied once the cake is framed.
        if (Profile::playtestCake && !Profile::playtestCake->layerInfos.empty()) {
            challenge->cakeInfo = Profile::playtestCake;
            overrideCamera = challenge->cakeInfo->overrideCamera;
            cameraAngles = challenge->cakeInfo->cameraAngles;
        }
        // The challenge already shares the cake, so dropping this pointer does not free it.
        // Clearing the flag as well makes the next Start take the ordinary path.
        Profile::playtestCake.reset();
        Profile::isPlaytest = false;
        Profile::playtestFrom.clear();
        return challenge;
    }
    // In both statics -1 means "not set". With themeIndex -1, a storedSeed of 42 rebuilds
    // challenge 42, while -1 leaves the choice to the default constructor.
    if (themeIndex == -1)
        return storedSeed == -1 ? std::make_shared<ChallengeInfo>() : std::make_shared<ChallengeInfo>(storedSeed);
    const std::string theme = ThemePath(themeIndex);
    if (theme.empty()) {
        engine::Log::Error("Random challenge: there is no theme {}; a seeded challenge stands in", themeIndex);
        return std::make_shared<ChallengeInfo>();
    }
    return std::make_shared<ChallengeInfo>(theme);
}

// The order matters: the challenge supplies both the cake and the items, and the model must hold
// its tiers and selected index before the tier list is built from them.
void RandomEditor::Start() {
    CakeEditorBase::Start();
    challengeInfo = ChooseChallenge();
    if (cakeModel) {
        CakeModel& model = *cakeModel;
        // The model works on the challenge's own cake object, not on a clone, so edits show in
        // challengeInfo->cakeInfo until LoadCake gives the model another cake.
        model.cakeInfo = challengeInfo->cakeInfo;
        model.plateParent = platePivot;
        model.LoadLayers(false);
        model.LoadDecors();
        model.SetLayerIndex(0);
    }
    SetTouchToPlacement();
    AdjustPlateAndEnvironment();
    StartRoutine(ShowCakeAtFrameEnd());

    if (uiManager) {
        RandomUIManager& ui = *uiManager;
        // This button is only a template. It stays hidden, and RefreshLayerList activates each
        // copy it makes.
        if (ui.layerButtonSource) ui.layerButtonSource->node().SetActive(false);
        RefreshLayerList();
        if (ui.fullViewButton) ui.fullViewButton->OnClick.Add([this] { OnFullViewButtonClick(); }, this);
        if (ui.loadPanel) {
            ui.loadPanel->OnCakeSelect.Add([this](const CakeEntry& entry) { LoadEntry(entry); }, this);
            ui.loadPanel->OnCakeDelete.Add(
                [](const CakeEntry& entry) {
                    if (!SerializationManager::instance().DeleteEntry(entry))
                        ShowMessage("The cake \"" + entry.name + "\" could not be removed");
                },
                this);
        }
        if (ui.undoButton) ui.undoButton->OnClick.Add([this] { OnUndoButtonClick(); }, this);
        if (ui.redoButton) ui.redoButton->OnClick.Add([this] { OnRedoButtonClick(); }, this);
    }
    // The handle is kept so that OnDestroy can remove this listener. The direct call below sets
    // the buttons for the current history, without waiting for a first change.
    historySubscription_ = history->OnHistoryChange.Add([this] { RefreshUndoRedo(); }, this);
    RefreshUndoRedo();
    if (itemsList) {
        itemsList->Setup(challengeInfo->items);
        itemsList->OnDecorSelect.Add(this, &RandomEditor::OnDecorPick);
        itemsList->OnToppingSelect.Add(this, &RandomEditor::OnToppingPick);
        itemsList->OnRibbonSelect.Add(this, &RandomEditor::OnRibbonPick);
        itemsList->OnPlateSelect.Add(this, &RandomEditor::OnPlatePick);
    }
    if (lastUsedList) {
        // The recent list feeds the same handlers as the item grid, so a pick has the same effect
        // and the same undo step from either.
        lastUsedList->OnDecorSelect.Add(this, &RandomEditor::OnDecorPick);
        lastUsedList->OnToppingSelect.Add(this, &RandomEditor::OnToppingPick);
        lastUsedList->OnRibbonSelect.Add(this, &RandomEditor::OnRibbonPick);
        lastUsedList->OnPlateSelect.Add(this, &RandomEditor::OnPlatePick);
    }
    decorRandomMode = std::make_shared<DecorRandomMode>(*this, nullptr);
    decorRandomMode->Activate();
    // A plain pointer that owns nothing: decorRandomMode keeps the mode alive, so it must not be
    // reset while this still points to it.
    currentEditMode = decorRandomMode.get();
    if (simpleEditor) simpleEditor->history = history;
}

void RandomEditor::SetTouchToPlacement() {
    if (!cakeModel) return;
    if (auto* touch = cakeModel->node().GetComponent<CakeTouchController>())
        touch->SetMode(CakeTouchController::Mode::DecorPlacement);
}

// The mode and the history subscription are released before the base class tears down, because the
// history listener captures this editor.
void RandomEditor::OnDestroy() {
    if (currentEditMode) currentEditMode->Deactivate();
    currentEditMode = nullptr;
    if (history && historySubscription_) history->OnHistoryChange.Remove(historySubscription_);
    CakeEditorBase::OnDestroy();
}

engine::Routine RandomEditor::ShowCakeAtFrameEnd() {
    co_await engine::EndOfFrame();
    // The model is checked again because it may have gone while the routine was waiting.
    if (!cakeModel) co_return;
    cakeModel->RefreshLayers();
    cakeModel->RefreshPlate();
    cakeModel->RefreshTable();
    co_await FrameWhenLoaded();
}

// Framing measures the whole cake: it waits for every part, which a loaded or pasted cake only
// has some frames later.
engine::Routine RandomEditor::FrameWhenLoaded() {
    while (cakeModel && !cakeModel->IsAllElementsLoaded()) co_await engine::EndOfFrame();
    // Waits for another frame end even if everything was loaded at the first check, so framing
    // never runs in the same step as the call that started it. If the model vanished meanwhile,
    // the framing call below does nothing.
    co_await engine::EndOfFrame();
    OnFullViewButtonClick();
    // Stored angles are set after the framing, so they decide the final view direction.
    if (overrideCamera)
        if (GameCamera* camera = GameCamera::instance()) camera->SetAngles(cameraAngles);
}

void RandomEditor::OnFullViewButtonClick() {
    if (!cakeModel || !cakeModel->cakeInfo) return;
    if (GameCamera* camera = GameCamera::instance()) camera->AdjustToCake(*cakeModel->cakeInfo, true, false, false);
}

// The plate and the table stand under the bottom tier, scaled like it, as the live cake places its tiers.
void RandomEditor::AdjustPlateAndEnvironment() {
    if (cakeModel) cakeModel->AdjustPlateAndEnvironment();
}

// Button, flash node and icon follow the same flag. With nothing to undo, the undo button stops
// responding, its flash is hidden and its icon fades to 0.2.
void RandomEditor::RefreshUndoRedo() {
    if (!uiManager || !history) return;
    RandomUIManager& ui = *uiManager;
    const bool undo = history->undoAvailable();
    const bool redo = history->redoAvailable();
    if (ui.undoButton) ui.undoButton->SetInteractable(undo);
    if (ui.redoButton) ui.redoButton->SetInteractable(redo);
    if (ui.undoFlashButton) ui.undoFlashButton->SetActive(undo);
    if (ui.redoFlashButton) ui.redoFlashButton->SetActive(redo);
    if (ui.undoIcon) ui.undoIcon->alpha = undo ? kActiveIconAlpha : kInactiveIconAlpha;
    if (ui.redoIcon) ui.redoIcon->alpha = redo ? kActiveIconAlpha : kInactiveIconAlpha;
}

// The tier list is rebuilt for whatever the cake now holds, so no entry names a tier that is gone.
void RandomEditor::RefreshLayerList() {
    if (!uiManager || !cakeModel) return;
    RandomUIManager& ui = *uiManager;
    const int count = cakeModel->LayersCount();
    // With a single tier there is nothing to choose, so the whole selector is hidden.
    if (ui.layerSelectorObj) ui.layerSelectorObj->SetActive(count > 1);
    if (!ui.layerButtonSource) return;
    // Surplus buttons go from the end, which keeps button i tied to tier i. Going from 3 tiers to
    // 1 removes buttons 2 and 1, and button 0 keeps its valid handler.
    while (static_cast<int>(ui.layerButtons.size()) > count) {
        if (ui.layerButtons.back()) engine::Destroy(ui.layerButtons.back()->node());
        ui.layerButtons.pop_back();
    }
    while (static_cast<int>(ui.layerButtons.size()) < count) {
        // Indices count from 0 and labels from 1. With 1 button and 3 tiers, this adds "Layer1"
        // labelled 2 and "Layer2" labelled 3. The handler captures i by value, since the local is
        // gone by the time of a click.
        const int i = static_cast<int>(ui.layerButtons.size());
        engine::Node& copy = engine::Instantiate(ui.layerButtonSource->node(), ui.layerButtonSource->node().parent());
        copy.SetName("Layer" + std::to_string(i));
        auto* button = copy.GetComponent<engine::Button>();
        if (auto* label = copy.GetComponentInChildren<engine::Text>(true)) label->SetText(std::to_string(i + 1));
        button->OnClick.Add([this, i] { OnLayerSelect(i); }, this);
        copy.SetActive(true);
        ui.layerButtons.emplace_back(button);
    }
    const int current = cakeModel->LayerIndex();
    // The two loops above leave exactly count buttons, so the index stays in range. Kept buttons
    // are visited too, because the selection may have moved.
    for (int i = 0; i < count; ++i)
        if (auto& button = ui.layerButtons[static_cast<std::size_t>(i)])
            if (auto* mark = button->node().Find("Selected")) mark->SetActive(i == current);
}

CakeEditMode* RandomEditor::ActiveEditMode() const {
    if (simpleEditor && simpleEditor->inUse) return simpleEditor->currentEditMode;
    return currentEditMode;
}

// The active mode hears of every change made under it, as the editor's listeners do.
void RandomEditor::ReportCakeEdited() {
    if (CakeEditMode* mode = ActiveEditMode()) mode->OnCakeChanged();
    ReportCakeChange();
}

// Choosing a tier changes no cake data, so no undo step is registered. The index is set before the
// list refresh, which reads it to place the mark.
void RandomEditor::OnLayerSelect(int index) {
    if (!cakeModel || index == cakeModel->LayerIndex()) return;
    cakeModel->SetLayerIndex(index);
    SetTouchToPlacement();
    RefreshLayerList();
    ReportCakeEdited();
}

void RandomEditor::OnUndoButtonClick() {
    if (!cakeModel || !history->undoAvailable()) return;
    // A step may be a whole-cake change from LoadCake, so the number of tiers can differ
    // afterwards. That is why the plate and the tier list are brought up to date below.
    history->Undo(*cakeModel);
    ReportCakeEdited();
    AdjustPlateAndEnvironment();
    RefreshLayerList();
}

void RandomEditor::OnRedoButtonClick() {
    if (!cakeModel || !history->redoAvailable()) return;
    history->Redo(*cakeModel);
    ReportCakeEdited();
    AdjustPlateAndEnvironment();
    RefreshLayerList();
}

// The pick is held in several places: this editor, the mode, the recent list's highlight and the
// touch controller. All are cleared together, or a later touch could still act on the old pick.
void RandomEditor::ClearSelection() {
    pickedDecor.reset();
    if (decorRandomMode) decorRandomMode->SetDecorData(nullptr);
    if (lastUsedList) lastUsedList->ClearSelection();
    if (cakeModel)
        if (auto* touch = cakeModel->node().GetComponent<CakeTouchController>()) touch->SetDecorId(0);
}

// The picked variant is what the next touch on the cake places.
void RandomEditor::OnDecorPick(RandomItem& item) {
    // Picking a decoration alters nothing on the cake yet, so unlike the other picks it registers
    // no history step and keeps the selection.
    if (!item.set || !item.set->decorDef) return;
    pickedDecor = item.set->decorDef;
    if (cakeModel)
        if (auto* touch = cakeModel->node().GetComponent<CakeTouchController>()) touch->SetDecorId(pickedDecor->id);
    if (decorRandomMode) decorRandomMode->SetDecorData(pickedDecor);
}

void RandomEditor::OnToppingPick(RandomItem& item) {
    if (!cakeModel || !item.set || !item.set->toppingDef) return;
    const int index = cakeModel->LayerIndex();
    if (index < 0 || index >= cakeModel->LayersCount() || !cakeModel->cakeLayers[static_cast<std::size_t>(index)])
        return;
    CakeLayer& layer = *cakeModel->cakeLayers[static_cast<std::size_t>(index)];
    LayerInfo& info = *layer.layerInfo;
    // Must run before the writes below, since it reads the old id and angle from the same info.
    // Replacing topping 4 at angle 30 with 7 records 4, 7 and 30, and then the tier holds 7 at
    // angle 0.
    HistoryExtensions::RegisterToppingChange(*history, index, info.toppingId, item.set->toppingDef->id,
                                             info.toppingAngle);
    info.toppingId = item.set->toppingDef->id;
    info.toppingAngle = 0.f;
    info.ResetToppingColors();
    layer.RefreshTopping();
    // Drops any decoration picked earlier, so the next touch does not place it after the player
    // has moved on to toppings.
    ClearSelection();
}

void RandomEditor::OnRibbonPick(RandomItem& item) {
    if (!cakeModel || !item.set || !item.set->ribbonDef) return;
    const int index = cakeModel->LayerIndex();
    if (index < 0 || index >= cakeModel->LayersCount() || !cakeModel->cakeLayers[static_cast<std::size_t>(index)])
        return;
    CakeLayer& layer = *cakeModel->cakeLayers[static_cast<std::size_t>(index)];
    LayerInfo& info = *layer.layerInfo;
    // As with toppings, the old values are recorded before they are overwritten. A ribbon has an
    // offset besides its angle, and both return to 0 for the new one.
    HistoryExtensions::RegisterRibbonChange(*history, index, info.ribbonId, item.set->ribbonDef->id, info.ribbonAngle,
                                            info.ribbonOffset);
    info.ribbonId = item.set->ribbonDef->id;
    info.ribbonAngle = 0.f;
    info.ribbonOffset = 0.f;
    info.ResetRibbonColors();
    layer.RefreshRibbon();
    ClearSelection();
}

// The plate belongs to the whole cake, so no tier has to be selected or valid here.
void RandomEditor::OnPlatePick(RandomItem& item) {
    if (!cakeModel || !cakeModel->cakeInfo || !item.set || !item.set->plateDef) return;
    CakeInfo& cake = *cakeModel->cakeInfo;
    HistoryExtensions::RegisterPlateChange(*history, cake.plateId, item.set->plateDef->id);
    cake.plateId = item.set->plateDef->id;
    cake.ResetPlateColors();
    cakeModel->RefreshPlate();
    ClearSelection();
}

bool RandomEditor::LoadCake(std::shared_ptr<CakeInfo> cake) {
    // Every refusal happens before the model is touched, so a rejected cake leaves the current one
    // whole.
    if (!cakeModel || !cake || cake->layerInfos.empty()) return false;
    CakeModel& model = *cakeModel;
    // The old decorations and tiers are cleared while the model still holds the cake they came
    // from; only then is the data swapped.
    model.ClearDecors();
    model.ClearLayers();
    auto previous = model.cakeInfo;
    model.cakeInfo = cake;
    model.LoadLayers(true);
    model.LoadDecors();
    model.SetLayerIndex(0);
    model.RefreshPlate();
    model.RefreshTable();
    ReportCakeEdited();
    AdjustPlateAndEnvironment();
    // Set before the routine starts, because FrameWhenLoaded reads both members once the parts are
    // there. A cake without an override also switches off the previous cake's angles.
    overrideCamera = cake->overrideCamera;
    cameraAngles = cake->cameraAngles;
    StartRoutine(FrameWhenLoaded());
    RefreshLayerList();
    // The new side is recorded as a clone because the live cake goes on being edited, and those
    // edits would otherwise seep into the recorded state. The previous cake is passed as it is,
    // since the model has let go of it.
    HistoryExtensions::RegisterFullCakeChange(*history, previous, cake->Clone());
    return true;
}

bool RandomEditor::LoadEntry(const CakeEntry& entry) {
    auto cake = SerializationManager::instance().LoadCake(entry);
    if (!cake) {
        ShowMessage("The cake \"" + entry.name + "\" cannot be read");
        return false;
    }
    return LoadCake(std::move(cake));
}

void RandomEditor::OnSaveButtonClick() {
    auto* window = WindowsManager::ShowWindow<SaveCakeWindow>(WindowsManager::WindowLayer::Window, false);
    if (!window || !cakeModel) return;
    // The window receives the live cake object, not a copy.
    window->cakeInfo = cakeModel->cakeInfo;
    // The picture shows what the player sees: the game camera's view, squared.
    if (previewCamera && previewCamera->previewCamera)
        if (GameCamera* game = GameCamera::instance(); game && game->camera)
            previewCamera->previewCamera->fieldOfView = game->camera->fieldOfView;
    // Taken after the field of view is matched above, so the picture uses it. With no preview
    // camera, no picture or an empty one, the window keeps the preview it came with.
    if (previewCamera)
        if (auto picture = previewCamera->GetPreview(); picture && !picture->pixels().empty()) {
            window->cakePreview.width = picture->width();
            window->cakePreview.height = picture->height();
            window->cakePreview.pixels = picture->pixels();
        }
}

void RandomEditor::OnLoadButtonClick() {
    auto* window = WindowsManager::ShowWindow<LoadCakeWindow>(WindowsManager::WindowLayer::Window, false);
    if (!window) return;
    window->OnCakeSelect.Add([this](const CakeEntry& entry) { LoadEntry(entry); }, this);
}

void RandomEditor::OnDecorButtonClick() {
    if (!itemsList) return;
    if (itemsList->shown())
        itemsList->Hide();
    else
        itemsList->Show();
}

void RandomEditor::OnReloadButtonClick() {
    // Forgetting the seed makes the next Start build a new challenge. themeIndex is left alone, so
    // a themed challenge reloads with the same theme.
    storedSeed = -1;
    ScenesManager::LoadScene(kSceneName);
}

void RandomEditor::OnSeedButtonClick() {
    // Shows the seed in use, so the player can note it down or edit it from there.
    if (seedInputField && challengeInfo) seedInputField->SetText(std::to_string(challengeInfo->seed));
    if (seedPanel) seedPanel->SetActive(true);
}

// A text that is not a whole number leaves the stored seed as it was.
void RandomEditor::OnUpdateSeedButtonClick() {
    if (!seedInputField) return;
    const auto seed = ParseSeed(seedInputField->text());
    if (!seed) {
        ShowMessage("The seed must be a whole number");
        return;
    }
    // Stored before the scene load, because the new scene's editor reads the static when it
    // starts.
    storedSeed = *seed;
    ScenesManager::LoadScene(kSceneName);
}

void RandomEditor::OnPlaytestButtonClick() {
    if (!cakeModel || !cakeModel->cakeInfo) return;
    // The camera settings are written to a clone, so the cake being edited here does not pick them
    // up.
    auto copy = cakeModel->cakeInfo->Clone();
    copy->overrideCamera = overrideCamera;
    copy->cameraAngles = cameraAngles;
    Profile::playtestCake = copy;
    Profile::isPlaytest = true;
    Profile::playtestFrom = kSceneName;
    // Keeps what is needed to rebuild the same items on return. With seed 42 and no theme this
    // stores {true, 42, -1}, and ChooseChallenge then makes challenge 42 and puts the tested cake
    // into it.
    if (challengeInfo) LeftChallenge() = {true, challengeInfo->seed, themeIndex};
    ScenesManager::LoadScene(kPlaytestScene);
}

void RandomEditor::OnCopyButtonClick() {
    if (!cakeModel || !cakeModel->cakeInfo) return;
    const std::string json = cakeModel->cakeInfo->GetJSON();
    engine::Log::Info("{}", json);
    engine::Engine::Get().input().SetClipboard(json);
}

void RandomEditor::OnPasteButtonClick() {
    const std::string text = engine::Engine::Get().input().GetClipboard();
    engine::Log::Info("{}", engine::LogText(text));
    auto pasted = CakePaste::Read(text);
    // The result carries either a cake or a message for the player, with further detail for the
    // log when there is any. A good paste goes through LoadCake and so can be undone in one step.
    if (pasted.cake) {
        LoadCake(std::move(pasted.cake));
        return;
    }
    if (!pasted.error.empty()) engine::Log::Error("{}", pasted.error);
    ShowMessage(pasted.message);
}

// Keeps the current angles in the editor without touching the cake data or the history.
// OnPlaytestButtonClick copies them into the cake it hands over.
void RandomEditor::OnSetCameraButtonClick() {
    GameCamera* camera = GameCamera::instance();
    if (!camera) return;
    overrideCamera = true;
    cameraAngles = camera->GetAngles();
}

void RandomEditor::OnRestoreCameraButtonClick() {
    // The flag, not the angles, says whether a view was stored, since zero angles are a valid
    // view.
    if (!overrideCamera) return;
    if (GameCamera* camera = GameCamera::instance()) camera->SetAngles(cameraAngles);
}

void RandomEditor::OnResetCameraButtonClick() {
    if (!overrideCamera) return;
    overrideCamera = false;
    cameraAngles = glm::vec3(0.f);
    // The override is cleared in the cake data as well, or it would come back the next time this
    // cake is loaded. The camera itself does not move.
    if (cakeModel && cakeModel->cakeInfo) {
        cakeModel->cakeInfo->overrideCamera = false;
        cakeModel->cakeInfo->cameraAngles = glm::vec3(0.f);
    }
}

// The base class remaps its own references first. As in RandomUIManager, a new reference member
// has to be added here by hand.
void RandomEditor::RemapRefs(const engine::RefRemap& remap) {
    CakeEditorBase::RemapRefs(remap);
    environmentPivot.Remap(remap);
    platePivot.Remap(remap);
    previewCamera.Remap(remap);
    itemsList.Remap(remap);
    lastUsedList.Remap(remap);
    seedPanel.Remap(remap);
    seedInputField.Remap(remap);
    uiManager.Remap(remap);
    simpleEditor.Remap(remap);
}
