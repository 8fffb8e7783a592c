#pragma once
// WinWindowWithAnimation: the window that closes a won coloring level. On its
// first frame it does the level's bookkeeping — marks it completed, raises
// the player's score on a first completion and again when the episode is
// finished, and picks the level that Continue opens and what the level list
// is asked to show — and then plays the win sequence: the level- or
// episode-complete message with the row of level dots, the top panel with
// the level bar, then the buttons. Taps during the sequence speed the game's
// time up in steps; the original speed comes back when the sequence ends or
// the window goes. Neither a tap outside nor the back key closes it.
//
// Made by WindowsManager from "Windows/WinWindowWithAnimation"; the coloring
// controller opens it and listens to OnAnimationComplete.

#include <array>
#include <cstdint>
#include <memory>

#include "app/windows/center_window.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {
class CanvasGroup;
class Node;
class ParticleSystem;
class Text;
class VerticalLayoutGroup;
}  // namespace engine
class EpisodeCompleteAnimation;
enum class EpisodeCategory : std::int32_t;
class HideablePanel;
class LevelProfile;
class ScoreProgress;

class WinWindowWithAnimation : public engine::Cloneable<WinWindowWithAnimation, CenterWindow> {
  public:
    static constexpr const char* kName = "WinWindowWithAnimation";
    static constexpr std::array<float, 4> timeScales{1.f, 1.5f, 2.f, 2.25f};
    // Seconds the message stays before the panels hide.
    static constexpr float kLevelMessageSeconds = 2.1f;
    static constexpr float kEpisodeMessageSeconds = 6.5f;
    static constexpr float kEpisodeSwapDelay = 3.f;
    static constexpr float kPanelHideSeconds = 0.5f;
    static constexpr float kPointsDelay = 0.7f;
    static constexpr float kHoldSeconds = 2.15f;
    static constexpr float kLevelUpHoldSeconds = 3.f;
    // The uniform scale each flash star grows to as it fades.
    static constexpr float kFlashStarScale = 6.f;
    // Bottom padding under the buttons when no designer is credited.
    static constexpr float kNoDesignerPadding = 90.f;

    // Set by the template.
    engine::Ref<HideablePanel> topPanel;
    engine::Ref<HideablePanel> levelCompleteMessagePanel;
    engine::Ref<HideablePanel> episodeCompleteMessagePanel;
    engine::Ref<HideablePanel> buttonsPanel;
    engine::Ref<HideablePanel> points;
    engine::Ref<engine::Text> episodeCompleteMessage;
    engine::Ref<ScoreProgress> scoreProgress;
    engine::Ref<engine::ParticleSystem> starParticles;
    engine::Ref<engine::Node> sourceFlashStar;
    engine::Ref<engine::Node> sourceFlyingStar;
    engine::Ref<engine::CanvasGroup> flashingStarsGroup;
    engine::Ref<engine::CanvasGroup> flyingStarsGroup;
    engine::Ref<engine::Node> designedByLine;
    engine::Ref<engine::VerticalLayoutGroup> bottomButtons;
    engine::Ref<EpisodeCompleteAnimation> episodeCompleteAnimation;

    std::shared_ptr<LevelProfile> levelProfile;
    engine::Ref<HideablePanel> completeMessagePanel;
    bool isScoreChange = false;
    bool isLevelUp = false;
    bool showPointAnim = false;
    bool needShowDesignedBy = false;
    bool backToLevelList = false;
    bool isShowing = false;
    float originalTimeScale = 1.f;
    int timeScaleIndex = 0;
    bool timeScaleRestored = false;
    engine::Event<> OnAnimationComplete;

    void OnContinueButtonClick();
    void OnExitButtonClick();
    void OnShareButtonClick();
    void OnSaveButtonClick();
    void OnOutsideClick() override {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    virtual engine::Routine ShowTopPanel();
    virtual void OnTopPanelComplete(bool interrupted);
    virtual void ShowBottomButtons();

  private:
    void SetCompletedLevel(LevelProfile& level);
    // A later win of the same scene: the sequence again, with what the first win decided.
    void ShowBookedWin(LevelProfile& level, bool toLevelList);
    void UseEpisodePanel(const LevelProfile& level);
    engine::Routine ShowRoutine();
    engine::Routine ClickRoutine();
    void ShowComplete();
    void AddFlashStar(float delay);
    void DefineNextLevel();
    void FollowFilter(EpisodeCategory category, const std::shared_ptr<LevelProfile>& candidate);
};
