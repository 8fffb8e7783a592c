// The house ads' look, in the game's own palette: an accent banner along the
// bottom with a cake mark and its label, and a full-screen card with the same
// mark, a progress bar and a round close button.

#include "app/widgets/kit.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "services/ads/house_ads.h"

namespace {

constexpr float kBannerMark = 96.f;
// Between the banner's mark and its label.
constexpr float kBannerGap = 28.f;
constexpr float kCardMark = 320.f;

engine::RectTransform& Rect(engine::Node& parent, const char* name) {
    return parent.AddChild(name).AddComponent<engine::RectTransform>();
}

engine::RectTransform& Stretch(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max) {
    auto& rect = Rect(parent, name);
    rect.SetAnchors(min, max);
    rect.SetOffsetMin({0.f, 0.f});
    rect.SetOffsetMax({0.f, 0.f});
    return rect;
}

void BuildBanner(engine::Node& root, HouseAdsOverlay& overlay) {
    auto& banner = Rect(root, "Banner");
    banner.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    banner.SetPivot({0.5f, 0.f});
    banner.SetAnchoredPosition({0.f, 0.f});
    widgets::Paint(banner, {"Accent"});
    overlay.bannerButton = &banner.node().AddComponent<engine::Button>();
    // The mark and the label sit together in the middle, whatever the banner's height.
    // Both take their own width, so the pair stays centred in every language.
    auto& row = Stretch(banner.node(), "Row", {0.f, 0.f}, {1.f, 1.f});
    auto& layout = row.node().AddComponent<engine::HorizontalLayoutGroup>();
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    layout.spacing = kBannerGap;
    layout.childControlWidth = true;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    widgets::Icon(row.node(), "Mark", {}, widgets::icon::Cake, kBannerMark, {"OnAccent"}).raycastTarget = false;
    widgets::Label(row.node(), "Label", {0.f, 110.f}, {}, widgets::TextKey{"HouseAd_Label"}, widgets::kBodySize,
                   {"OnAccent"}, true)
        .raycastTarget = false;
    overlay.banner = &banner;
}

void BuildFullScreen(engine::Node& root, HouseAdsOverlay& overlay) {
    auto& full = Rect(root, "FullScreen");
    full.StretchToParent();
    widgets::Paint(full, {"Scrim"});  // takes every tap while the ad shows
    auto& card = Stretch(full.node(), "Card", {0.08f, 0.2f}, {0.92f, 0.8f});
    widgets::Card(card);
    overlay.adButton = &card.node().AddComponent<engine::Button>();
    auto& art = Stretch(card.node(), "Art", {0.12f, 0.3f}, {0.88f, 0.86f});
    widgets::Paint(art, {"AccentSoft"}, widgets::kCardRadius).raycastTarget = false;
    widgets::Icon(art.node(), "Mark", {0.f, 0.f}, widgets::icon::Cake, kCardMark, {"Accent"}).raycastTarget = false;
    auto& caption = Stretch(card.node(), "Caption", {0.1f, 0.17f}, {0.9f, 0.27f});
    widgets::Label(caption.node(), "Label", {600.f, 100.f}, {}, widgets::TextKey{"HouseAd_Label"}, widgets::kBodySize,
                   {"TextSecondary"}, true, engine::TextAnchor::MiddleCenter)
        .raycastTarget = false;

    auto& track = Rect(card.node(), "ProgressTrack");
    track.SetAnchors({0.1f, 0.1f}, {0.9f, 0.1f});
    track.SetSizeDelta({0.f, 24.f});
    widgets::Paint(track, {"ProgressBar_Back"}, 12.f).raycastTarget = false;
    auto& bar = Rect(track.node(), "Progress");
    bar.StretchToParent();
    auto& progress = widgets::Paint(bar, {"ProgressBar_Fill"}, 12.f);
    progress.raycastTarget = false;
    progress.type = engine::UiImage::Type::Filled;
    progress.fillMethod = engine::UiImage::FillMethod::Horizontal;
    progress.fillOrigin = engine::UiImage::Origin::Left;
    progress.SetFillAmount(0.f);
    overlay.progress = &progress;

    auto& close = widgets::IconButton(card.node(), "Close", 120.f, {}, widgets::icon::Close);
    auto& closeRect = *close.node().GetComponent<engine::RectTransform>();
    closeRect.SetAnchors({1.f, 1.f}, {1.f, 1.f});
    closeRect.SetAnchoredPosition({-100.f, -100.f});
    overlay.closeButton = &close;
    overlay.fullScreen = &full;
}

}  // namespace

void BuildHouseAdsView(HouseAdsOverlay& overlay) {
    auto& root = overlay.node().AddChild("HouseAds");
    root.AddComponent<engine::RectTransform>();
    overlay.canvas = &root.AddComponent<engine::Canvas>();
    overlay.canvas->SetSortingOrder(HouseAdsOverlay::kSortingOrder);
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.matchByAspect = true;
    BuildBanner(root, overlay);
    BuildFullScreen(root, overlay);
    overlay.fullScreen->node().SetActive(false);
    overlay.banner->node().SetActive(false);
}
