// The house ads' look: a raspberry banner along the bottom, and a cream
// full-screen card with a progress bar and a round close button.

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "services/ads/house_ads.h"

namespace {

const engine::Color kRaspberry{0.84f, 0.20f, 0.42f, 1.f};
const engine::Color kCream{1.f, 0.96f, 0.90f, 1.f};
const engine::Color kCocoa{0.30f, 0.19f, 0.15f, 1.f};
const engine::Color kShade{0.14f, 0.07f, 0.10f, 0.85f};

engine::RectTransform& Rect(engine::Node& parent, const char* name) {
    return parent.AddChild(name).AddComponent<engine::RectTransform>();
}

engine::UiImage& Fill(engine::RectTransform& rect, engine::Color color, float corner = 0.f) {
    auto& image = rect.node().AddComponent<engine::UiImage>();
    image.SetColor(color);
    image.cornerRadius = corner;
    return image;
}

}  // namespace

void BuildHouseAdsView(HouseAdsOverlay& overlay) {
    auto& root = overlay.node().AddChild("HouseAds");
    root.AddComponent<engine::RectTransform>();
    overlay.canvas = &root.AddComponent<engine::Canvas>();
    overlay.canvas->SetSortingOrder(HouseAdsOverlay::kSortingOrder);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.matchByAspect = true;

    auto& banner = Rect(root, "Banner");
    banner.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    banner.SetPivot({0.5f, 0.f});
    banner.SetAnchoredPosition({0.f, 0.f});
    Fill(banner, kRaspberry);
    overlay.bannerButton = &banner.node().AddComponent<engine::Button>();
    auto& stripe = Rect(banner.node(), "Stripe");
    stripe.SetAnchors({0.f, 0.15f}, {1.f, 0.2f});
    Fill(stripe, kCream).raycastTarget = false;
    overlay.banner = &banner;

    auto& full = Rect(root, "FullScreen");
    full.StretchToParent();
    Fill(full, kShade);  // takes every tap while the ad shows
    auto& card = Rect(full.node(), "Card");
    card.SetAnchors({0.08f, 0.2f}, {0.92f, 0.8f});
    card.SetOffsetMin({0.f, 0.f});
    card.SetOffsetMax({0.f, 0.f});
    Fill(card, kCream, 48.f);
    overlay.adButton = &card.node().AddComponent<engine::Button>();
    auto& art = Rect(card.node(), "Art");
    art.SetAnchors({0.2f, 0.35f}, {0.8f, 0.85f});
    art.SetOffsetMin({0.f, 0.f});
    art.SetOffsetMax({0.f, 0.f});
    Fill(art, kRaspberry, 120.f).raycastTarget = false;

    auto& track = Rect(card.node(), "ProgressTrack");
    track.SetAnchors({0.1f, 0.12f}, {0.9f, 0.12f});
    track.SetSizeDelta({0.f, 24.f});
    Fill(track, kCocoa, 12.f).raycastTarget = false;
    auto& bar = Rect(track.node(), "Progress");
    bar.StretchToParent();
    auto& progress = Fill(bar, kRaspberry, 12.f);
    progress.raycastTarget = false;
    progress.type = engine::UiImage::Type::Filled;
    progress.fillMethod = engine::UiImage::FillMethod::Horizontal;
    progress.fillOrigin = engine::UiImage::Origin::Left;
    progress.SetFillAmount(0.f);
    overlay.progress = &progress;

    auto& close = Rect(card.node(), "Close");
    close.SetAnchors({1.f, 1.f}, {1.f, 1.f});
    close.SetSizeDelta({120.f, 120.f});
    close.SetAnchoredPosition({-40.f, -40.f});
    Fill(close, kCocoa, 60.f);
    overlay.closeButton = &close.node().AddComponent<engine::Button>();
    overlay.fullScreen = &full;
    full.node().SetActive(false);
    banner.node().SetActive(false);
}
