#pragma once
// Window: the base of every screen and dialog. It carries the show and hide
// protocol that the window kinds animate (CenterWindow, SideWindow,
// PopUpWindow) and the events through which callers follow a window's life.
// It is not a manager: WindowsManager creates windows from their templates,
// keeps the open list and destroys a window at the end of its hide. A window
// is never reused after it was closed. Owned by its node, like any component.

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/tween.h"

class Window : public engine::Cloneable<Window> {
  public:
    // Seconds of real time a deferred show waits.
    static constexpr float kDeferredShowDelay = 0.1f;

    engine::Event<Window&> OnCancel;
    engine::Event<Window&> OnShowStart;
    engine::Event<Window&> OnShowComplete;
    engine::Event<Window&> OnHideStart;
    engine::Event<Window&> OnHideComplete;

    // The name the manager created the window under.
    std::string type;
    // Stays open over a change of scene.
    bool keepOnSceneChange = false;

    bool shown() const { return shown_; }
    bool showComplete() const { return showComplete_; }
    // Hide was called: the window is on its way out and is never shown again.
    bool closing() const { return closing_; }

    void Show(bool immediate, bool deferred = false);
    void Hide(bool immediate);

    // A tap outside the content or the back key: cancels and closes, once the show has finished.
    virtual void OnOutsideClick();
    virtual void Close();

  protected:
    friend class WindowsManager;
    virtual void ShowWindow(bool immediate);
    virtual void ShowWindowComplete();
    virtual void HideWindow(bool immediate);
    virtual void HideWindowComplete();

    bool shown_ = false;
    bool showComplete_ = false;
    bool closing_ = false;

  private:
    engine::Tween deferredShow_;
};
