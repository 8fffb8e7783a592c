#pragma once
// AdPrompt: the window that offers a rewarded ad (the hint button's and the
// skip panel's). Its watch button raises OnWatchAd, where the opener starts
// the rewarded flow, and then closes the window; closing it any other way
// raises nothing. The window's look is its view's.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"

class AdPrompt : public engine::Cloneable<AdPrompt> {
  public:
    engine::Event<> OnWatchAd;
    // Closes the window; set by the window system.
    std::function<void()> close;

    void OnWatchButtonClick();
};
