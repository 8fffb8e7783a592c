#pragma once
// WindowPartAnimator: one part of a window that shows and hides on its own
// cue, so a window can bring its parts in one after another. The base has
// no motion; WindowButtonAnimator pops a button in with a squash and
// stretch and shrinks it away. Real time; owned by the part's node.

#include "engine/core/component.h"
#include "engine/core/event.h"

class WindowPartAnimator : public engine::Cloneable<WindowPartAnimator> {
  public:
    engine::Event<WindowPartAnimator&> OnShowComplete;
    engine::Event<WindowPartAnimator&> OnHideComplete;

    bool isShown() const { return isShown_; }

    virtual void Show(bool /*immediate*/, float /*delay*/) {}
    virtual void Hide(bool /*immediate*/, float /*delay*/) {}

  protected:
    bool isShown_ = false;
};

class WindowButtonAnimator : public engine::Cloneable<WindowButtonAnimator, WindowPartAnimator> {
  public:
    void Awake() override;
    void OnDestroy() override;
    void Show(bool immediate, float delay) override;
    void Hide(bool immediate, float delay) override;

  private:
    void SetScale(glm::vec3 s);
    glm::vec3 Scale() const;
    engine::Tween running_;
};
