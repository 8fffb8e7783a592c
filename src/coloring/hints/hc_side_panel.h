#pragma once
// HCSidePanel: a panel that slides in at the side of the coloring screen -
// the skip panel and the replay-mode panel. Its `mainPanel` is the whole
// panel; its `contentPanel` is shown only while another panel of the screen,
// `adPanel`, is shown. HCSkipPanel adds the countdown after a hint that slides
// it in, and the prompt that passes the hinted number's next part.
//
// The scene's canvas owns the nodes; the panels hold references only.

#include <engine/core/component.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>

class HideablePanel;
namespace engine {
class StateAnimator;
}

class HCSidePanel : public engine::Cloneable<HCSidePanel> {
  public:
    engine::Ref<HideablePanel> mainPanel;
    engine::Ref<HideablePanel> contentPanel;
    engine::Ref<HideablePanel> adPanel;

    void Show(bool immediate);
    void Hide(bool immediate);
    bool IsShown() const;

    void Start() override;
    void OnDestroy() override;

  private:
    void OnAdPanelShow();
    void OnAdPanelHide();
};

class HCSkipPanel : public engine::Cloneable<HCSkipPanel, HCSidePanel> {
  public:
    // Seconds of game time after a hint before the panel slides in, and before its button
    // asks for attention.
    static constexpr float kShowDelay = 12.f;
    static constexpr float kAnimationDelay = 3.f;
    static constexpr const char* kIdleState = "PassButtonIdle";
    static constexpr const char* kRunTrigger = "Run";
    static constexpr const char* kPrompt = "SkipSingleItemPrompt";

    engine::Ref<engine::StateAnimator> animator;

    void ScheduleShowRoutine();
    void CancelShowRoutine();
    void ScheduleAnimation();
    void CancelAnimation();
    void OnClick();
    bool isCountingDown() const { return showRoutine_.running(); }

  private:
    engine::Routine ShowRoutine(float delay);
    engine::Routine AnimationDelay();
    engine::RoutineHandle showRoutine_;
    engine::RoutineHandle animationDelayRoutine_;
};
