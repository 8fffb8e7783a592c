/*
 * Drives the waiting window through its states: waiting, slow and failed. Start arms a timer that
 * brings up the progress bar, or shows the offline message instead; errors from the cake model and
 * from the palette event both end in OnLoadingError, which cancels the timer and shows a message
 * with the buttons. Retry asks for the failed content again and returns to waiting. The bar pulls
 * its value from a function that EnableProgress sets and clears, and the animations only need
 * Pause and Play.
 */
#include "levels/loading_window.h"

#include <algorithm>
#include <cmath>

#include "app/look_hooks.h"
#include "app/profile.h"
#include "app/sound/sound_manager.h"
#include "bundles/asset_bundle_entity.h"
#include "bundles/level_preview_cleaner.h"
#include "cake/live/cake_model.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "designer/cake_editor_base.h"
#include "engine/core/clock.h"
#include "engine/core/ease.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "levels/game_data.h"
#include "levels/level_profile.h"
#include "levels/lobby_scenes.h"
#include "levels/lobby_texts.h"
#include "platform/device.h"
#include "platform/platform.h"

namespace {
// Without a platform object the network counts as reachable.
bool Reachable() {
    return !platform::Platform::Exists() || platform::Platform::Get().device().isNetworkReachable();
}

// The level whose cake is loading: the coloring level's own, else the test level in a play-test
// and the current level otherwise. A completed level waits for no palette icons.
std::shared_ptr<LevelProfile> LevelBeingPlayed() {
    // The cast yields null for any other kind of editor, and the choice then falls to the game
    // data below.
    if (auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse()); editor && editor->levelProfile)
        return editor->levelProfile;
    auto data = GameData::current();
    if (!data) data = Profile::gameData();
    if (!data) return nullptr;
    return Profile::isPlaytest ? data->testLevel() : data->currentLevel();
}

// No level at all counts as not open.
bool CurrentLevelOpen() {
    const auto level = LevelBeingPlayed();
    return level && !level->IsCompleted();
}

HCDecorsList* PaletteStrip() {
    HCUIManager* ui = HCUIManager::instance();
    return ui ? ui->decorsList.get() : nullptr;
}
}  // namespace

// ---- cake animation

void LoadingWindowCakeAnimation::RemapRefs(const engine::RefRemap& remap) {
    for (auto& indicator : indicators) indicator.Remap(remap);
}

void LoadingWindowCakeAnimation::Start() {
    // Steps at once, so the first indicator lights without waiting out an interval.
    Step();
}

void LoadingWindowCakeAnimation::Update() {
    if (pause) return;
    time += engine::Time().deltaTime();
    if (time < timeInterval) return;
    // Starts again from zero, dropping any overshoot: a long frame advances one step, not several.
    time = 0.f;
    Step();
}

// With three indicators `step` runs 0, 1, 2, lighting one, two, then three; the next value, 3,
// wraps to -1 and leaves all dark for an interval.
void LoadingWindowCakeAnimation::Step() {
    ++step;
    if (step == static_cast<int>(indicators.size())) step = -1;
    for (int i = 0; i < static_cast<int>(indicators.size()); ++i)
        if (indicators[i]) indicators[i]->SetActive(i <= step);
}

void LoadingWindowCakeAnimation::Pause() {
    if (pause) return;
    pause = true;
    // Step raises this to -1, which darkens every indicator; after Play the next step lights the
    // first one.
    step = -2;
    Step();
}

// ---- coloring animation

void LoadingWindowColoringAnimation::RemapRefs(const engine::RefRemap& remap) {
    mask.Remap(remap);
}

void LoadingWindowColoringAnimation::Update() {
    if (pause) return;
    currTime += engine::Time().deltaTime();
    // `currTime` serves both phases, the rest and the wipe, so it goes back to zero at each
    // switch.
    if (delay) {
        if (currTime < delayTime) return;
        currTime = 0.f;
        delay = false;
        return;
    }
    if (currTime >= fillTime) {
        currTime = 0.f;
        delay = true;
        return;
    }
    if (!mask) return;
    // `p` runs from 0 to 1 over the wipe, taking y from maxY down to minY, while the sine sways x
    // and the width through about one and a half waves. With the default values p = 0 gives x
    // 0.25, y 1 and width 0.375.
    const float p = currTime / fillTime;
    const float s = std::sin(10.f * p);
    auto rect = mask->uvRect;
    rect.x = minX + (maxX - minX) * (s + 1.f);
    rect.y = minY + (maxY - minY) * (1.f - p);
    rect.width = widthBase + s * widthOffset;
    mask->uvRect = rect;
}

// Parks the mask at the height where a wipe begins. The phase and its timer are kept, so Play
// continues from the point reached.
void LoadingWindowColoringAnimation::Pause() {
    if (pause) return;
    pause = true;
    if (!mask) return;
    auto rect = mask->uvRect;
    rect.x = minX;
    rect.y = maxY;
    rect.width = widthBase;
    mask->uvRect = rect;
}

// ---- progress bar

void LoadingWindowProgressUpdater::RemapRefs(const engine::RefRemap& remap) {
    slider.Remap(remap);
}

void LoadingWindowProgressUpdater::Update() {
    if (!slider) return;
    const float now = engine::Time().unscaledTime();
    if (now - time < kUpdateSeconds) return;
    // Without a source the target is 0, and values outside 0 to 1 are clamped.
    targetProgress = std::clamp(getProgress ? getProgress() : 0.f, 0.f, 1.f);
    time = now;
    // The old tween has to go before a new one starts, or both would drive `currentProgress`.
    // Starting from the slider's present value keeps the bar from jumping when the target changes
    // halfway.
    progressTween_.Kill();
    currentProgress = slider->value();
    progressTween_ = Tweens()
                         .To(currentProgress, targetProgress, kUpdateSeconds)
                         .Ease(engine::Ease::Linear)
                         .Unscaled()
                         .OnUpdate([this] {
                             if (slider) slider->SetValue(currentProgress);
                         });
}

// Resets the bar so that the next showing starts empty; the tween is killed first so it cannot
// write an old value back.
void LoadingWindowProgressUpdater::OnDisable() {
    currentProgress = 0.f;
    targetProgress = 0.f;
    progressTween_.Kill();
    if (slider) slider->SetValue(0.f);
}

// ---- spinner

void LoadingIndicator::RemapRefs(const engine::RefRemap& remap) {
    icon.Remap(remap);
    text.Remap(remap);
}

void LoadingIndicator::Update() {
    if (icon) icon->transform().Rotate({0.f, 0.f, kDegreesPerSecond * engine::Time().deltaTime()});
    if (!text) return;
    const float now = engine::Time().unscaledTime();
    if (now - lastTime <= kDotSeconds) return;
    lastTime = now;
    std::string label = LobbyTexts::Get(textKey);
    // Shows the built-in word when the text lookup comes back empty.
    if (label.empty()) label = fallbackLoadText;
    label.append(static_cast<size_t>(n), '.');
    text->SetText(label);
    // Cycles through 0, 1, 2 and 3 dots, then none again.
    n = (n + 1) % 4;
}

// ---- window

void LoadingWindow::RemapRefs(const engine::RefRemap& remap) {
    WaitingWindow::RemapRefs(remap);
    exitButton.Remap(remap);
    retryButton.Remap(remap);
    loadingAnimation.Remap(remap);
    progressUpdater.Remap(remap);
    progressObject.Remap(remap);
    spinner.Remap(remap);
}

void LoadingWindow::Start() {
    ShowButtons(false);
    SetMessage({});
    if (progressObject) progressObject->SetActive(false);
    // Leaves only the plain waiting look: no timer, offline message or error listeners. The flag
    // therefore has to be set before Start runs.
    if (ignoreCakeEvents_) return;
    if (Reachable()) {
        StartProgressRoutine();
    } else {
        ShowButtons(true);
        SetMessage(LobbyTexts::Get(CHECK_MSG));
    }
    CakeEditorBase* editor = CakeEditorBase::instanse();
    if (editor && editor->cakeModel) {
        // Kept so that OnDestroy unsubscribes from this same model, even if the editor has another
        // or is gone by then.
        cakeModel_ = editor->cakeModel;
        cakeModel_->OnLoadingError.Add(this, &LoadingWindow::OnCakeLoadingError);
    }
    if (CurrentLevelOpen() && PaletteStrip()) {
        OnPaletteLoadingError.Add(this, &LoadingWindow::OnDecorsListLoadingError);
        // Remembered because the level may be completed or the palette gone by OnDestroy, so the
        // condition cannot be tested again there.
        listensToPalette_ = true;
    }
    OnHideStart.Add(this, &LoadingWindow::OnOwnHideStart);
}

// The palette event is static and outlives the window, so a handler left on it would point at a
// destroyed object.
void LoadingWindow::OnDestroy() {
    if (cakeModel_) cakeModel_->OnLoadingError.Remove(this, &LoadingWindow::OnCakeLoadingError);
    if (listensToPalette_)
        OnPaletteLoadingError.Remove(this, &LoadingWindow::OnDecorsListLoadingError);
}

void LoadingWindow::OnOwnHideStart(Window&) {
    EnableProgress(false);
}

void LoadingWindow::StartProgressRoutine() {
    // Keeps at most one delay pending; a retry waits the full five seconds again.
    progressRoutine_.Stop();
    progressRoutine_ = StartRoutine(ProgressAfter(kProgressDelay));
}

engine::Routine LoadingWindow::ProgressAfter(float seconds) {
    co_await engine::RealSeconds(seconds);
    EnableProgress(true);
}

// Turning the bar on also brings up Exit, without Retry. Turning it off leaves the buttons alone,
// which lets OnLoadingError show them first and then hide the bar.
void LoadingWindow::EnableProgress(bool enable) {
    if (progressObject) progressObject->SetActive(enable);
    if (!enable) {
        if (progressUpdater) progressUpdater->getProgress = nullptr;
        return;
    }
    if (progressUpdater)
        progressUpdater->getProgress = &HCSilhouetteEditor::GetApproximateLoadingProgress;
    if (exitButton) exitButton->SetActive(true);
}

void LoadingWindow::OnCakeLoadingError(BundleErrorKind kind) {
    engine::Log::Info("OnCakeLoadingError");
    OnLoadingError(kind);
}

void LoadingWindow::OnDecorsListLoadingError(BundleErrorKind kind) {
    engine::Log::Info("OnDecorsListLoadingError");
    OnLoadingError(kind);
}

void LoadingWindow::OnLoadingError(BundleErrorKind kind) {
    // Free space matters only for a ProcessError: with 100 MB left it gives the low space message,
    // with 101 MB the general one. Other kinds get the general one however little is free.
    const bool checkSpace = kind == BundleErrorKind::ProcessError;
    // Otherwise a delay still running would bring up the bar over the error message.
    progressRoutine_.Stop();
    ShowButtons(true);
    const int space = availableSpace ? availableSpace() : LevelPreviewCleaner::GetAvailableSpace();
    SetMessage(LobbyTexts::Get(checkSpace && space <= kLowSpaceMb ? LOW_SPACE_MSG : ERROR_MSG));
    if (loadingAnimation) loadingAnimation->Pause();
    EnableProgress(false);
}

void LoadingWindow::OnTryAgainButtonClick() {
    LookHooks::PlaySoundFX(SoundFX::ButtonTap);
    // The cake is fetched again only in the coloring editor, and the icons only while some are
    // still missing, so a failure of one kind need not reload the other.
    if (dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse()) && reloadCake) reloadCake();
    if (CurrentLevelOpen() && PaletteStrip() && allIconsLoaded && !allIconsLoaded() && reloadIcons)
        reloadIcons();
    SetMessage({});
    ShowButtons(false);
    if (loadingAnimation) loadingAnimation->Play();
    EnableProgress(false);
    StartProgressRoutine();
}

void LoadingWindow::OnExitButtonClick() {
    // A play-test returns to the scene recorded in `playtestFrom`; normal play goes to the level
    // list.
    LobbyScenes::Load(Profile::isPlaytest ? Profile::playtestFrom
                                          : std::string(LobbyScenes::kLevelList));
}

void LoadingWindow::SetMessage(const std::string& text) {
    if (message) {
        message->SetText(text);
        // An empty message takes no room on the card.
        message->node().SetActive(!text.empty());
    }
    // Message and spinner exclude each other: clearing the text brings the spinner back.
    if (spinner) spinner->SetActive(text.empty());
}

void LoadingWindow::ShowButtons(bool shown) {
    if (exitButton) exitButton->SetActive(shown);
    if (retryButton) retryButton->SetActive(shown);
}

bool LoadingWindow::progressShown() const {
    return progressObject && progressObject->activeSelf();
}
// True only with both buttons up, so the slow-load state, which adds just Exit, does not count.
bool LoadingWindow::buttonsShown() const {
    return exitButton && exitButton->activeSelf() && retryButton && retryButton->activeSelf();
}
bool LoadingWindow::spinnerShown() const {
    return spinner && spinner->activeSelf();
}
std::string LoadingWindow::messageText() const {
    return message ? message->text() : std::string();
}
