/*
 * Runs the end of a won level: it books the win, plays the celebration and settles where Continue
 * leads. Start records completion and score, picks the level or episode message, starts
 * ShowRoutine and then calls DefineNextLevel, whose choice reaches the Continue button through
 * backToLevelList and LevelListRequests. ShowRoutine plays message, buttons and top panel in turn
 * and ends in ShowComplete, while ClickRoutine runs beside it and raises the global time scale on
 * taps. The outcome is kept in the editor's bookedWin, so a window opened again for the same win
 * replays the show without scoring twice.
 */
#include "coloring/win/win_window_with_animation.h"

#include "app/look/strings.h"
#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/sound/sound_manager.h"
#include "app/ui/hideable_panel.h"
#include "app/windows/windows_manager.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/win/episode_complete_animation.h"
#include "coloring/win/flash_image.h"
#include "coloring/win/points.h"
#include "coloring/win/score_progress.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/particle_system.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "levels/designed_by_button.h"
#include "levels/episode_extension.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"
#include "levels/filter_panel_state.h"
#include "levels/game_data.h"
#include "levels/level_info.h"
#include "levels/level_list_requests.h"
#include "levels/level_profile.h"

namespace {

constexpr const char* kLevelList = "LevelList";
constexpr const char* kColoringLevel = "HCSilhouetteLevel";
constexpr float kStarDelays[] = {0.85f, 1.05f, 1.25f};
constexpr float kTopPanelShow = 0.3f;
constexpr float kTopPanelWait = 0.5f;
constexpr float kButtonsShow = 0.3f;
constexpr float kStarsWait = 0.1f;
constexpr float kProgressDelay = 1.f;

// Null both for a missing panel and for a panel whose own node has no Points, so callers test the
// result only once.
Points* PointsOf(HideablePanel* panel) { return panel ? panel->node().GetComponent<Points>() : nullptr; }

std::string UpperTitle(const EpisodeProfile& episode) {
    const EpisodeInfo* info = episode.Info();
    return info ? engine::ToUpper(info->title.ToString()) : std::string();
}

// May be null or a level already completed; DefineNextLevel takes either to mean that nothing is
// left to play.
std::shared_ptr<LevelProfile> Candidate(const GameData& data) {
    int episode = 0, level = 0;
    data.GetNextLevelIndex(episode, level);
    return data.GetLevel(episode, level);
}

// A null level changes nothing, so the current level stays as it was. The level's episode is also
// unfolded, without a notification.
void MakeCurrent(GameData& data, const std::shared_ptr<LevelProfile>& level) {
    if (!level) return;
    data.SetCurrentLevel(level);
    level->episode().SetCollapsedWithoutNotify(false);
}

}  // namespace

void WinWindowWithAnimation::Awake() {
    // The content fades in without growing.
    minScale = 1.f;
    CenterWindow::Awake();
    // The two stars are only patterns: AddFlashStar clones one and activates the clone. The
    // designer's line stays off until ShowBottomButtons knows whether there is a credit.
    if (auto* n = sourceFlashStar.get()) n->SetActive(false);
    if (auto* n = sourceFlyingStar.get()) n->SetActive(false);
    if (auto* n = designedByLine.get()) n->SetActive(false);
}

void WinWindowWithAnimation::Start() {
    const std::shared_ptr<GameData>& data = Profile::gameData();
    // A playtest books no completion or score and plays no message: it goes straight to the
    // buttons and the finished state.
    if (Profile::isPlaytest) {
        if (data) levelProfile = data->testLevel();
        if (levelProfile) levelProfile->DebugReset();
        ShowBottomButtons();
        ShowComplete();
        return;
    }
    // The level this scene plays: the first win has already made the next one current.
    auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
    levelProfile = editor && editor->levelProfile ? editor->levelProfile
                   : data                         ? data->currentLevel()
                                                  : nullptr;
    // Even with no level to show, the buttons come up and the sequence is reported complete, so
    // the player can still leave.
    if (!levelProfile) {
        engine::Log::Error("WinWindow: no current level");
        ShowBottomButtons();
        ShowComplete();
        return;
    }
    LevelProfile& level = *levelProfile;
    // This win was counted by an earlier window in the same editor. Going on would find the level
    // completed and could choose a next level a second time.
    if (editor && editor->bookedWin.booked) {
        ShowBookedWin(level, editor->bookedWin.backToLevelList);
        return;
    }
    // Read before the flag is set below; afterwards a first win would look like a repeat and earn
    // no score.
    const bool wasCompleted = level.IsCompleted();
    level.SetIsCompleted(true);
    SetCompletedLevel(level);
    if (!wasCompleted) {
        const float before = Profile::score();
        Profile::IncreaseScore(level);
        isScoreChange = true;
        // The player level is the whole part of the score: going from 3.8 to 4.1 compares 3 with 4
        // and is a rise, while 3.2 to 3.6 is not.
        isLevelUp = static_cast<int>(before) != static_cast<int>(Profile::score());
        showPointAnim = true;
    } else if (HCSilhouetteEditor::IsReplayMode()) {
        // A replay plays the dots again but leaves the score alone.
        showPointAnim = true;
    }
    EpisodeProfile& episode = level.episode();
    completeMessagePanel = levelCompleteMessagePanel;
    // Needs the level marked completed above, or the episode's last level would still count as
    // open. The episode's own flag is set inside, so its bonus is paid once.
    if (!episode.IsCompleted() && episode.IsAllLevelsCompleted()) {
        const float before = Profile::score();
        LevelListRequests::showEpisodeComplete = true;
        LevelListRequests::completedEpisodeLevel = levelProfile;
        UseEpisodePanel(level);
        isScoreChange = true;
        Profile::IncreaseScore(episode);
        episode.SetIsCompleted(true);
        isLevelUp = static_cast<int>(before) != static_cast<int>(Profile::score());
    } else if (episode.IsCompleted() && HCSilhouetteEditor::IsReplayMode() && LevelExtensions::IsLast(level)) {
        // Replaying the last level of a finished episode brings the episode message back, without
        // the bonus.
        UseEpisodePanel(level);
    }
    if (auto* panel = completeMessagePanel.get()) panel->node().SetActive(true);
    if (auto* row = points.get()) row->node().SetActive(true);
    StartRoutine(ShowRoutine());
    // Must follow the episode check, because it reads the showEpisodeComplete request raised
    // there.
    DefineNextLevel();
    // Stored after DefineNextLevel, which may have just set backToLevelList.
    if (editor) editor->bookedWin = {true, backToLevelList};
}

// Takes the destination from the first showing instead of calling DefineNextLevel, and uses the
// level message even if the win had closed an episode.
void WinWindowWithAnimation::ShowBookedWin(LevelProfile& level, bool toLevelList) {
    backToLevelList = toLevelList;
    SetCompletedLevel(level);
    completeMessagePanel = levelCompleteMessagePanel;
    if (auto* panel = completeMessagePanel.get()) panel->node().SetActive(true);
    if (auto* row = points.get()) row->node().SetActive(true);
    StartRoutine(ShowRoutine());
}

void WinWindowWithAnimation::UseEpisodePanel(const LevelProfile& level) {
    completeMessagePanel = episodeCompleteMessagePanel;
    if (auto* text = episodeCompleteMessage.get()) text->SetText(UpperTitle(level.episode()));
}

void WinWindowWithAnimation::SetCompletedLevel(LevelProfile& level) {
    if (Points* row = PointsOf(points.get())) row->SetCompletedLevel(level);
    // needShowDesignedBy is read by ShowBottomButtons, so this has to run first. Without a
    // designer the credit row stays inactive and the button block gets padding instead.
    if (level.info().designedBy) {
        if (auto* line = designedByLine.get())
            if (auto* button = line->GetComponentInChildren<DesignedByButton>(true)) {
                button->SetName(level.info().designedBy->name);
                button->levelProfile = levelProfile;
            }
        needShowDesignedBy = true;
    } else if (auto* group = bottomButtons.get()) {
        group->padding = engine::RectOffset{0.f, 0.f, 0.f, kNoDesignerPadding};
    }
}

engine::Routine WinWindowWithAnimation::ShowRoutine() {
    isShowing = true;
    // Saved before ClickRoutine can raise it; ShowComplete and OnDestroy put this value back.
    originalTimeScale = engine::Time().timeScale();
    StartRoutine(ClickRoutine());
    HideablePanel* message = completeMessagePanel.get();
    HideablePanel* row = points.get();
    for (HideablePanel* p : {message, row}) {
        if (!p) continue;
        p->showDuration = 0.f;
        p->Show(false);
    }
    if (showPointAnim)
        if (Points* dots = PointsOf(row)) dots->Play(kPointsDelay);
    // The null test keeps a missing message from matching a missing episode panel.
    if (message && message == episodeCompleteMessagePanel.get()) {
        if (auto* anim = episodeCompleteAnimation.get()) {
            anim->Fade(false, kEpisodeSwapDelay);
            // The handler holds a Ref and not the raw pointer, since the row may be gone by the
            // time of the swap. Registering it under this window lets OnDestroy remove it.
            engine::Ref<HideablePanel> rowRef(row);
            anim->OnSwap.Add(
                [rowRef] {
                    if (auto* r = rowRef.get()) r->Hide(true);
                },
                this);
        }
        co_await engine::Seconds{kEpisodeMessageSeconds};
    } else {
        co_await engine::Seconds{kLevelMessageSeconds};
    }
    std::vector<engine::Ref<engine::CanvasGroup>> groups;
    for (HideablePanel* p : {completeMessagePanel.get(), points.get()}) {
        if (!p) continue;
        // The finale hid the dots at its swap: fading them from full would bring them back over
        // the episode's title for the length of the fade.
        const bool wasShown = p->shown();
        p->hideDuration = kPanelHideSeconds;
        p->Hide(false);
        if (!wasShown) continue;
        if (auto* g = p->node().GetComponent<engine::CanvasGroup>()) groups.emplace_back(g);
    }
    // The tween's getter and setter share this value and may outlive the routine's frame, so it
    // lives on the heap. With InCubic the fade starts slowly: halfway through, alpha is 1 - 0.125
    // = 0.875.
    auto fade = std::make_shared<float>(1.f);
    Tweens()
        .To([fade] { return *fade; },
            [fade, groups](float v) {
                *fade = v;
                for (const auto& g : groups)
                    if (auto* group = g.get()) group->alpha = v;
            },
            0.f, kPanelHideSeconds)
        .Ease(engine::Ease::InCubic);
    co_await engine::Seconds{kPanelHideSeconds};
    ShowBottomButtons();
    // Awaited, so that ShowComplete restores the time scale only after the top panel has had its
    // turn.
    co_await ShowTopPanel();
    ShowComplete();
}

engine::Routine WinWindowWithAnimation::ClickRoutine() {
    co_await engine::EndOfFrame{};
    while (isShowing) {
        // Each tap moves one step up timeScales and stops at the last entry: with three entries
        // the index ends at 2. The cast to int makes an empty list give -1 where an unsigned size
        // would wrap round.
        if (engine::Engine::Get().input().GetMouseButtonDown(engine::MouseButton::Left) &&
            timeScaleIndex < static_cast<int>(timeScales.size()) - 1) {
            ++timeScaleIndex;
            engine::Time().SetTimeScale(timeScales[static_cast<std::size_t>(timeScaleIndex)]);
        }
        co_await engine::NextFrame{};
    }
}

void WinWindowWithAnimation::ShowBottomButtons() {
    if (auto* panel = buttonsPanel.get()) {
        panel->node().SetActive(true);
        panel->showDuration = kButtonsShow;
        panel->Show(false);
    }
    if (auto* line = designedByLine.get()) line->SetActive(needShowDesignedBy);
}

engine::Routine WinWindowWithAnimation::ShowTopPanel() {
    HideablePanel* panel = topPanel.get();
    if (panel) panel->showDuration = kTopPanelShow;
    if (isScoreChange && panel) {
        panel->Show(false);
        co_await engine::Seconds{kTopPanelWait};
    }
    const float hold = isLevelUp ? kLevelUpHoldSeconds : kHoldSeconds;
    // With no score gained the panel is never shown, and the routine ends without waiting.
    if (!isScoreChange) {
        OnTopPanelComplete(false);
        co_return;
    }
    if (auto* particles = starParticles.get()) particles->Play();
    // The clones are made together; only their start delays set them apart.
    for (float delay : kStarDelays) AddFlashStar(delay);
    co_await engine::Seconds{kStarsWait};
    if (auto* bar = scoreProgress.get()) bar->ProgressTo(Profile::score(), kProgressDelay);
    co_await engine::Seconds{hold};
    OnTopPanelComplete(false);
}

void WinWindowWithAnimation::AddFlashStar(float delay) {
    engine::Node* source = sourceFlashStar.get();
    if (!source) return;
    engine::Node& star = engine::Instantiate(*source, source->parent());
    star.SetName(source->name());
    if (auto* flash = star.GetComponent<FlashImage>()) {
        flash->startDelay = delay;
        // The template sizes the star as the badge's diameter divided by this scale, so at full
        // growth it is 170 units, just the badge. The values are set while the clone is still
        // inactive, before it starts to run.
        flash->maxScale = kFlashStarScale;
        flash->unscaledTime = false;
    }
    star.SetActive(true);
}

void WinWindowWithAnimation::OnTopPanelComplete(bool interrupted) {
    if (auto* panel = topPanel.get()) {
        panel->hideDuration = kPanelHideSeconds;
        panel->Hide(false);
    }
    if (!interrupted) return;
    if (auto* g = flashingStarsGroup.get()) g->alpha = 0.f;
    if (auto* g = flyingStarsGroup.get()) g->alpha = 0.f;
}

void WinWindowWithAnimation::ShowComplete() {
    // Ends ClickRoutine's loop, so no later tap can raise the scale restored on the next line.
    isShowing = false;
    engine::Time().SetTimeScale(originalTimeScale);
    // Tells OnDestroy to leave the time scale alone, as something else may have set it since.
    timeScaleRestored = true;
    OnAnimationComplete.Invoke();
    engine::Log::Info("WinAnimationComplete");
}

void WinWindowWithAnimation::DefineNextLevel() {
    if (Profile::isPlaytest || !levelProfile) return;
    const std::shared_ptr<GameData>& data = Profile::gameData();
    if (!data) return;
    LevelProfile& level = *levelProfile;
    // A replay walks on through the levels in order, crossing episodes by the current filter, and
    // returns to regular mode on reaching an uncompleted level. The last level of a completed
    // episode leads to the level list instead.
    if (HCSilhouetteEditor::IsReplayMode()) {
        if (LevelExtensions::IsLast(level) && level.episode().IsCompleted()) {
            LevelListRequests::showEpisodeComplete = true;
            LevelListRequests::skipCompletionScroll = true;
            LevelListRequests::completedEpisodeLevel = levelProfile;
            return;
        }
        std::shared_ptr<LevelProfile> next =
            LevelExtensions::IsLast(level)
                ? EpisodeExtension::GetNextLevelFiltered(data->episodes(), levelProfile, FilterPanelState::currentCategory)
                : LevelExtensions::NextLevel(level);
        if (!next) return;
        data->SetCurrentLevel(next);
        if (!next->IsCompleted()) HCSilhouetteEditor::SetRegularMode();
        return;
    }
    std::shared_ptr<LevelProfile> candidate = Candidate(*data);
    EpisodeCategory category = EpisodeCategory::All;
    const bool filtered = FilterPanelState::HasFilter(category);
    // Continue goes to the list in this case, so only the current level is updated here.
    if (LevelListRequests::showEpisodeComplete) {
        if (!candidate || candidate->IsCompleted()) return;
        if (filtered && (category == EpisodeCategory::Uncompleted || category == EpisodeCategory::Favorite)) {
            FollowFilter(category, candidate);
            return;
        }
        MakeCurrent(*data, candidate);
        return;
    }
    if (!candidate || candidate->IsCompleted()) {
        // No uncompleted level is left.
        backToLevelList = true;
        LevelListRequests::showComingSoon = true;
        FilterPanelState::currentCategory = EpisodeCategory::All;
        return;
    }
    // The candidate is uncompleted and so has no place under this filter; the player returns to
    // the list and the current level stays.
    if (filtered && category == EpisodeCategory::Completed) {
        backToLevelList = true;
        return;
    }
    if (filtered && (category == EpisodeCategory::Uncompleted || category == EpisodeCategory::Favorite)) {
        FollowFilter(category, candidate);
        return;
    }
    MakeCurrent(*data, candidate);
}

// Callers have already checked that the game data exists and that the candidate is an uncompleted
// level, which makes it a sound fallback when the filter offers nothing to play.
void WinWindowWithAnimation::FollowFilter(EpisodeCategory category, const std::shared_ptr<LevelProfile>& candidate) {
    GameData& data = *Profile::gameData();
    std::shared_ptr<LevelProfile> next = EpisodeExtension::GetNextLevelFiltered(data.episodes(), levelProfile, category);
    if (category == EpisodeCategory::Uncompleted) {
        if (!next || next->IsCompleted()) next = candidate;
        MakeCurrent(data, next);
        return;
    }
    // No uncompleted favorite follows, so play moves to the candidate and the filter is dropped,
    // since the candidate need not be a favorite.
    if (!next || next->IsCompleted()) {
        MakeCurrent(data, candidate);
        LevelListRequests::ResetCategoryScroll(EpisodeCategory::Favorite);
        FilterPanelState::currentCategory = EpisodeCategory::All;
        return;
    }
    MakeCurrent(data, next);
}

void WinWindowWithAnimation::OnContinueButtonClick() {
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    if (Profile::isPlaytest) {
        ScenesManager::LoadScene(Profile::playtestFrom);
        return;
    }
    // Either flag alone is enough to choose the list.
    ScenesManager::LoadScene(backToLevelList || LevelListRequests::showEpisodeComplete ? kLevelList : kColoringLevel);
}

void WinWindowWithAnimation::OnExitButtonClick() {
    SoundManager::PlaySoundFX(SoundFX::ButtonTap);
    ScenesManager::LoadScene(Profile::isPlaytest ? Profile::playtestFrom : std::string(kLevelList));
}

void WinWindowWithAnimation::OnShareButtonClick() {
    WindowsManager::ShowDialog("ScreenshotWindow", WindowsManager::WindowLayer::Dialog, false);
}

void WinWindowWithAnimation::OnSaveButtonClick() {
    WindowsManager::ShowMessage(Tr("WinWindow_SaveNotSupported"),
                                WindowsManager::WindowLayer::Dialog, false);
}

void WinWindowWithAnimation::OnDestroy() {
    if (auto* anim = episodeCompleteAnimation.get()) anim->OnSwap.RemoveOwner(this);
    // Leaving during the sequence must not leave the game sped up.
    if (!timeScaleRestored) engine::Time().SetTimeScale(originalTimeScale);
}

// A reference the template fills in has to be listed here too, or it would not follow a remap.
// completeMessagePanel is absent because Start picks it from the panels below.
void WinWindowWithAnimation::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    topPanel.Remap(remap);
    levelCompleteMessagePanel.Remap(remap);
    episodeCompleteMessagePanel.Remap(remap);
    buttonsPanel.Remap(remap);
    points.Remap(remap);
    episodeCompleteMessage.Remap(remap);
    scoreProgress.Remap(remap);
    starParticles.Remap(remap);
    sourceFlashStar.Remap(remap);
    sourceFlyingStar.Remap(remap);
    flashingStarsGroup.Remap(remap);
    flyingStarsGroup.Remap(remap);
    designedByLine.Remap(remap);
    bottomButtons.Remap(remap);
    episodeCompleteAnimation.Remap(remap);
}
