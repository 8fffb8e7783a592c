#pragma once
// BannerSpace: what the screen layout knows of the advertising banner, kept
// current by the ad manager: whether a banner is on screen and how tall it is.
// Layout adjusters lift their rectangles by that height and follow the
// shown and hidden events. Static, for the whole process.
//
// The height is kept in canvas units, the UI's 1125 x 2000 reference units,
// as the ad manager reports it; whoever works in screen pixels (a picture of
// the screen) converts it with bannerHeightPixels.

#include "engine/core/event.h"

class BannerSpace {
  public:
    static bool isBannerShown() { return shown_; }
    // Canvas units; meaningful while a banner is shown.
    static float bannerHeightUnits() { return heightUnits_; }
    // The same height in the pixels of a screen (or a picture of it) of that size.
    static int bannerHeightPixels(int screenWidth, int screenHeight);

    // Screen pixels per canvas unit: the reference layout is matched by its width on screens
    // narrower than 9:16 and by its height on wider ones.
    static float PixelsPerUnit(float screenWidth, float screenHeight);

    // Called by the ad manager; raises the matching event.
    static void SetBannerShown(float heightUnits);
    static void SetBannerHidden();

    static engine::Event<>& OnBannerShown();
    static engine::Event<>& OnBannerHidden();

    static constexpr float kReferenceWidth = 1125.f;
    static constexpr float kReferenceHeight = 2000.f;

  private:
    static inline bool shown_ = false;
    static inline float heightUnits_ = 0.f;
};
