#pragma once
// Hideable panels: parts of a screen that slide or fade in and out on
// request (the coloring game's side panels, the level list's filters, the
// win window's buttons). HideablePanel is the contract — Show, Hide, four
// events and the timings; HideableCanvasGroup fades, HideableSidePanel
// slides in local space and HideableAnchoredPanel in anchored layout space.
// A show asked for before the panel has initialised is remembered; a hide is
// not. `shown` changes when an animation starts, the completion events fire
// when it ends.

#include "engine/core/component.h"
#include "engine/core/ease.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"

#include <glm/glm.hpp>

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

class HideablePanel : public engine::Component {
public:
    engine::Event<> OnShowStart, OnShowComplete, OnHideStart, OnHideComplete;
    bool initHidden = false;
    float showDuration = 0.5f;
    float showDelay = 0.2f;
    float hideDuration = 0.5f;
    float hideDelay = 0.f;

    bool shown() const { return shown_; }
    bool initialized() const { return initialized_; }
    void Show(bool immediate);
    void Hide(bool immediate);

protected:
    // Turns input on or off when a show or hide starts.
    virtual void SetInput(bool on) = 0;
    // Animates towards the shown (true) or hidden state; calls Finish at the end.
    virtual engine::Tween Animate(bool show) = 0;
    virtual void Jump(bool show) = 0;
    void FinishInit();
    void StopAnimation();

    bool shown_ = false;
    bool initialized_ = false;
    bool showAfterInit_ = false;
    engine::Tween tween_;
};

class HideableCanvasGroup : public engine::Cloneable<HideableCanvasGroup, HideablePanel> {
public:
    engine::Ease showEase = engine::Ease::OutCubic;
    engine::Ease hideEase = engine::Ease::OutCubic;
    float showFactor = 1.f;

    void Start() override;
    void OnDestroy() override { StopAnimation(); }

protected:
    void SetInput(bool on) override;
    engine::Tween Animate(bool show) override;
    void Jump(bool show) override;

private:
    engine::CanvasGroup* group() const;
};

// Slides between where the scene placed it (shown) and that place + hideDelta (hidden).
class HideableSidePanel : public engine::Cloneable<HideableSidePanel, HideablePanel> {
public:
    glm::vec3 hideDelta{0.f};
    engine::Ease showEase = engine::Ease::OutCubic;
    engine::Ease hideEase = engine::Ease::InCubic;
    // Anchored layout coordinates instead of local ones.
    bool anchored = false;
    bool timeScaleIndependent = true;
    bool logging = false;

    glm::vec3 shownPos() const { return shownPos_; }
    glm::vec3 hiddenPos() const { return hiddenPos_; }
    void Start() override;

protected:
    void SetInput(bool on) override;
    engine::Tween Animate(bool show) override;
    void Jump(bool show) override;

private:
    engine::Routine InitAtEndOfFrame();
    glm::vec3 position() const;
    void SetPosition(glm::vec3 p);
    glm::vec3 shownPos_{0.f};
    glm::vec3 hiddenPos_{0.f};
};

// The same slide in anchored coordinates of its rectangle, on real time unless told otherwise.
class HideableAnchoredPanel : public engine::Cloneable<HideableAnchoredPanel, HideableSidePanel> {
public:
    HideableAnchoredPanel() { anchored = true; }
};
