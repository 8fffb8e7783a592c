#pragma once
// BannerSpace: what the screen layout knows of the advertising banner, kept
// current by the ad manager: whether a banner is on screen and how tall it is.
// Layout adjusters lift their rectangles by that height and follow the
// shown and hidden events. Static, for the whole process.

#include "engine/core/event.h"

class BannerSpace {
  public:
    static bool isBannerShown() { return shown_; }
    // Screen pixels; meaningful while a banner is shown.
    static float bannerHeight() { return height_; }

    // Called by the ad manager; raises the matching event.
    static void SetBannerShown(float heightPixels);
    static void SetBannerHidden();

    static engine::Event<>& OnBannerShown();
    static engine::Event<>& OnBannerHidden();

  private:
    static inline bool shown_ = false;
    static inline float height_ = 0.f;
};
