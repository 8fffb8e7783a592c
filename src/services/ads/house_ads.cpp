#include "services/ads/house_ads.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/platform.h"

namespace {
// The cake the content tool renders for the ads.
constexpr const char* kCakePicturePath = "HouseAds/cake";
}  // namespace

platform::DesktopAdNetwork* HouseAdsOverlay::Network() const {
    if (!platform::Platform::Exists()) return nullptr;
    return dynamic_cast<platform::DesktopAdNetwork*>(&platform::Platform::Get().ads());
}

void HouseAdsOverlay::Awake() {
    BuildHouseAdsView(*this);
    closeButton->OnClick.Add([this] {
        if (auto* n = Network()) n->Close();
    });
    adButton->OnClick.Add([this] {
        if (auto* n = Network()) n->ClickFullScreen();
    });
    bannerButton->OnClick.Add([this] {
        if (auto* n = Network()) n->ClickBanner();
    });
}

// The picture is read once, when an ad first shows it, and not at start-up; a tree without it
// is not searched again every frame an ad shows.
void HouseAdsOverlay::ShowCake(engine::UiImage* image) {
    if (!image || image->sprite()) return;
    if (!cakeRead_) {
        cakeRead_ = true;
        if (auto texture = engine::Engine::Get().resources().LoadTexture(kCakePicturePath))
            cake_ = engine::Sprite::Create(std::move(texture));
    }
    if (cake_) image->SetSprite(cake_);
}

void HouseAdsOverlay::LateUpdate() {
    auto* network = Network();
    const float bannerPixels = network ? network->visibleBannerHeight() : 0.f;
    banner->node().SetActive(bannerPixels > 0.f);
    if (bannerPixels > 0.f) {
        ShowCake(bannerPicture);
        const float scale = canvas->scaleFactor() > 0.f ? canvas->scaleFactor() : 1.f;
        banner->SetSizeDelta({0.f, bannerPixels / scale});
    }
    const auto shown = network ? network->presentation() : std::nullopt;
    fullScreen->node().SetActive(shown.has_value());
    if (!shown) return;
    ShowCake(cakePicture);
    const float share =
        shown->lengthSeconds > 0.f ? shown->elapsedSeconds / shown->lengthSeconds : 1.f;
    progress->SetFillAmount(std::clamp(share, 0.f, 1.f));
    // An interstitial closes once its time is up; a rewarded ad at any time, forfeiting the reward.
    closeButton->node().SetActive(shown->canClose || shown->rewarded);
}
