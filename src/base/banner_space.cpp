#include "base/banner_space.h"

void BannerSpace::SetBannerShown(float heightPixels) {
    shown_ = true;
    height_ = heightPixels;
    OnBannerShown().Invoke();
}

void BannerSpace::SetBannerHidden() {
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
