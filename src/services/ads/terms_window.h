#pragma once
// TermsWindow: the terms of service and privacy policy the player accepts
// before the game starts. It cannot be dismissed by a tap outside or the
// back key; its two links open the texts in the browser and leave it open;
// Accept stores the acceptance and lets start-up go on.

#include "app/windows/center_window.h"

class TermsWindow : public engine::Cloneable<TermsWindow, CenterWindow> {
  public:
    static constexpr const char* kName = "TermsWindow";
    // Off when the window is opened only to be read (the developer panel):
    // accepting then just closes it.
    bool continuesStartUp = true;

    void OnOutsideClick() override {}
    void OnAcceptClick();
    void OnTermsClick();
    void OnPrivacyClick();
};
