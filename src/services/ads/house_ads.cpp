#include "services/ads/house_ads.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/platform.h"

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

void HouseAdsOverlay::LateUpdate() {
    auto* network = Network();
    const float bannerPixels = network ? network->visibleBannerHeight() : 0.f;
    banner->node().SetActive(bannerPixels > 0.f);
    if (bannerPixels > 0.f) {
        const float scale = canvas->scaleFactor() > 0.f ? canvas->scaleFactor() : 1.f;
        banner->SetSizeDelta({0.f, bannerPixels / scale});
    }
    const auto shown = network ? network->presentation() : std::nullopt;
    fullScreen->node().SetActive(shown.has_value());
    if (!shown) return;
    const float share =
        shown->lengthSeconds > 0.f ? shown->elapsedSeconds / shown->lengthSeconds : 1.f;
    progress->SetFillAmount(std::clamp(share, 0.f, 1.f));
    // An interstitial closes once its time is up; a rewarded ad at any time, forfeiting the reward.
    closeButton->node().SetActive(shown->canClose || shown->rewarded);
}
