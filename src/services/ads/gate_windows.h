#pragma once
// The behaviour of the start-up gate's windows beside the terms window
// (terms_window.h): the age question (submit stores the wheel's age) and the
// consent explainer that nothing opens. A tap outside and the back key do
// nothing on the age question. Their views draw them and
// forward the taps; `close` is the window system's.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "services/ads/age_wheel.h"

class AgeQuestionDialog : public engine::Cloneable<AgeQuestionDialog> {
  public:
    engine::Event<> OnSubmit;
    std::function<void()> close;
    // The wheel's position, as its scroll view reports it.
    float wheelPosition = 1.f;
    AgeWheel wheel;

    int selectedAge() const { return wheel.AgeAt(wheelPosition); }
    void OnSubmitButton();
    void OnWhyButton();
    void OnOutsideClick() {}
};

class GDPRWindow : public engine::Cloneable<GDPRWindow> {
  public:
    engine::Event<> OnYes;
    engine::Event<> OnNo;
    bool openFromSettings = false;
    bool closeButtonVisible = false;
    std::function<void()> close;

    void Start() override { closeButtonVisible = openFromSettings; }
    void OnOutsideClick();
    void OnLearnMoreButton();
    void OnYesButton();
    void OnNoButton();
    void OnCloseButton();
};
