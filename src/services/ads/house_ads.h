#pragma once
// HouseAdsOverlay: draws the studio's own ads, which the desktop ad network
// serves: the bottom banner at the height the network reports, and the
// full-screen ad with its progress bar and close button, above everything
// else (the scene fade included) so that it takes every tap while it shows.
// Taps go back to the network (close, click). With any other ad network,
// which draws its own ads, the overlay stays empty.
//
// A component on the start-up scene's persistent object; it builds its
// canvas on creation (house_ads_view.cpp) and owns it through its node.

#include <memory>

#include "engine/core/component.h"

namespace engine {
class Canvas;
class Sprite;
class RectTransform;
class UiImage;
class Button;
}  // namespace engine
namespace platform {
class DesktopAdNetwork;
}

class HouseAdsOverlay : public engine::Cloneable<HouseAdsOverlay> {
  public:
    // Above the scene fade and every window layer.
    static constexpr int kSortingOrder = 32000;
    // The share of the cake picture's width left of the cake as it reads on the banner's card
    // (between its plate's rim and its side).
    static constexpr float kCakePictureClearSide = 0.17f;

    void Awake() override;
    void LateUpdate() override;

    // The parts the view built; owned by this component's node.
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* banner = nullptr;
    engine::RectTransform* fullScreen = nullptr;
    engine::UiImage* progress = nullptr;
    // The ads' cake, in the banner and in the full-screen ad; its picture is read the first
    // time either shows.
    engine::UiImage* bannerPicture = nullptr;
    engine::UiImage* cakePicture = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* adButton = nullptr;
    engine::Button* bannerButton = nullptr;

  private:
    platform::DesktopAdNetwork* Network() const;
    void ShowCake(engine::UiImage* image);

    std::shared_ptr<engine::Sprite> cake_;  // the ads' cake, once read
    bool cakeRead_ = false;
};

// Builds the overlay's canvas under `overlay`'s node.
void BuildHouseAdsView(HouseAdsOverlay& overlay);
