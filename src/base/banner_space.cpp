/*
 * Turns the banner's height into pixels and keeps its state, which is written before the matching
 * event is raised so that listeners read the new values.
 */
#include "base/banner_space.h"

#include <cmath>

float BannerSpace::PixelsPerUnit(float screenWidth, float screenHeight) {
    if (screenWidth <= 0.f || screenHeight <= 0.f) return 0.f;
    // The reference ratio is 0.5625: a 1080 x 2400 screen, at 0.45, is matched by width and gives
    // 1080 / 1125 = 0.96.
    return screenWidth / screenHeight < kReferenceWidth / kReferenceHeight
               ? screenWidth / kReferenceWidth
               : screenHeight / kReferenceHeight;
}

int BannerSpace::bannerHeightPixels(int screenWidth, int screenHeight) {
    const float pixels = heightUnits_ * PixelsPerUnit(static_cast<float>(screenWidth),
                                                      static_cast<float>(screenHeight));
    return static_cast<int>(std::lround(pixels));
}

void BannerSpace::SetBannerShown(float heightUnits) {
    shown_ = true;
    heightUnits_ = heightUnits;
    OnBannerShown().Invoke();
}

void BannerSpace::SetBannerHidden() {
    // The height keeps its last value, so bannerHeightPixels still returns it after hiding.
    shown_ = false;
    OnBannerHidden().Invoke();
}

engine::Event<>& BannerSpace::OnBannerShown() {
    static engine::Event<> event;
    return event;
}

engine::Event<>& BannerSpace::OnBannerHidden() {
    static engine::Event<> event;
    return event;
}
