#pragma once
// The contact screen of the settings window: a feedback mail and the
// studio's two social pages; and UAMessage, a plain message window opened
// by its button. Their views draw them; these run the buttons.

#include <functional>
#include <string>

#include "engine/core/component.h"

class ContactWindow : public engine::Cloneable<ContactWindow> {
  public:
    // Opens the feedback mail; set by the settings window.
    static inline std::function<void()> sendFeedbackMail;
    std::function<void()> close;

    void OnMailButtonClick();
    void OnFacebookButtonClick();
    void OnInstagramButtonClick();
    void OnCloseButtonClick();
};

class UAMessageButton : public engine::Cloneable<UAMessageButton> {
  public:
    static inline std::function<void(const std::string& name)> openWindow;
    void OnClick() {
        if (openWindow) openWindow("UAMessage");
    }
};
