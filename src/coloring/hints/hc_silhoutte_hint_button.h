#pragma once
// HCSilhoutteHintButton: the hint button of the coloring screen. It shows
// how many hints the player has ("∞" once an ad was watched in this level,
// "+1" with none left), decides whether a press costs one - only a part never
// hinted before does - and, with none left, offers a rewarded ad whose
// reward is one hint shown at once and every further hint of the level free.
// After a while without a fill it plays an attention animation.
//
// The controller (HCSilhouetteEditor) finds, frames and lights the part; the
// button owns only the count, the ad flow and its animation. The scene's
// canvas owns its nodes.

#include <engine/core/component.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>
#include <engine/core/tween.h>

class Window;
class WaitingWindowWithButton;
namespace engine {
class CanvasGroup;
class Node;
class StateAnimator;
class Text;
}  // namespace engine

class HCSilhoutteHintButton : public engine::Cloneable<HCSilhoutteHintButton> {
  public:
    static constexpr const char* kIdleState = "HintIdle";
    static constexpr const char* kRunTrigger = "Run";
    // Seconds of game time without a fill before the button asks for attention.
    static constexpr float kIdleDelay = 10.f;
    // Seconds of real time before a slow ad offers the way out.
    static constexpr float kCancelButtonDelay = 12.f;
    static constexpr float kFlipSeconds = 0.25f;
    static constexpr float kAdIconFadeSeconds = 0.5f;

    engine::Ref<engine::Node> counterIcon;
    engine::Ref<engine::Node> plusLabel;
    engine::Ref<engine::Node> adIcon;
    engine::Ref<engine::Text> countLabel;
    engine::Ref<engine::StateAnimator> animator;
    engine::Ref<WaitingWindowWithButton> waitingWindow;
    bool adsFinished = false;
    bool isAdWatched = false;

    // A rewarded ad of this button is on screen: the level neither saves its preview on pause
    // nor schedules the attention animation on focus.
    static bool IsAdDisplayed() { return isAdDisplayed_; }

    void OnButtonClick();
    void ScheduleAnimation();
    void CancelAnimation();
    bool isAnimationScheduled() const { return animationDelayRoutine_.running(); }
    int SelectedCount() const;
    void ChangeHintCount(bool initial);
    void OnHintsChange() { ChangeHintCount(false); }
    void ShowRewarded();
    void AddReward();
    void AddAdsListeners();
    void RemoveAdsListeners();
    void OnRewardedShow();
    void OnRewardedFinished();
    void OnRewardedHide();
    void OnRewardedFailed();

    void Start() override;
    void OnDestroy() override;

  private:
    void OnWatchAd();
    void StartRewarded();
    void CancelRewarded();
    void StopCancelButtonRoutine();
    engine::Routine ShowGotMessage(float delay);
    engine::Routine ShowRewardedClosedMessage();
    engine::Routine CancelButtonShowDelay();
    engine::Routine TriggerAnimationDelay();
    engine::CanvasGroup* AdIconGroup() const;

    static inline bool isAdDisplayed_ = false;
    engine::RoutineHandle animationDelayRoutine_;
    engine::RoutineHandle cancelButtonRoutine_;
    engine::Tween labelTween_;
    engine::Tween adIconTween_;
};
