#pragma once
// The consent explainer of the start-up gate, which nothing opens (the terms
// window and the age question have their own files). Their views draw them and
// forward the taps; `close` is the window system's.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"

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
