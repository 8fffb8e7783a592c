// The house ads' look, in the game's own palette: a quiet card-colored banner
// along the bottom with the cake mark and a line of copy, and a full-screen
// card with the cake on a soft stage, the copy, a progress bar and a round
// close button. Both carry the small "Advertisement" tag.

#include "app/widgets/cake_logo.h"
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

constexpr float kBannerMark = 130.f;
// Between the banner's mark and its copy.
constexpr float kBannerGap = 28.f;
constexpr float kCardMark = 560.f;
constexpr float kTagSize = 28.f;

engine::RectTransform& Rect(engine::Node& parent, const char* name) {
    return parent.AddChild(name).AddComponent<engine::RectTransform>();
}

engine::RectTransform& Stretch(engine::Node& parent, const char* name, glm::vec2 min,
                               glm::vec2 max) {
    auto& rect = Rect(parent, name);
    rect.SetAnchors(min, max);
    rect.SetOffsetMin({0.f, 0.f});
    rect.SetOffsetMax({0.f, 0.f});
    return rect;
}

// The small "Advertisement" tag in a corner of the creative, as every ad carries it; it reads
// from the corner it is pinned to.
void Tag(engine::Node& parent, glm::vec2 anchor, glm::vec2 offset) {
    const bool right = anchor.x > 0.5f;
    auto& tag =
        widgets::Label(parent, "Tag", {400.f, 40.f}, {}, widgets::TextKey{"HouseAd_Label"},
                       kTagSize, {"TextMuted"}, false,
                       right ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft);
    auto& rect = tag.rectTransform();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({right ? 1.f : 0.f, 0.5f});
    rect.SetAnchoredPosition(offset);
}

// The banner is the game's own card along the bottom, as quiet as the palette strip above it:
// the cake mark and a line of copy, on the card color, under a hairline.
void BuildBanner(engine::Node& root, HouseAdsOverlay& overlay) {
    auto& banner = Rect(root, "Banner");
    banner.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    banner.SetPivot({0.5f, 0.f});
    banner.SetAnchoredPosition({0.f, 0.f});
    widgets::Paint(banner, {"Card"});
    overlay.bannerButton = &banner.node().AddComponent<engine::Button>();
    auto& line = Rect(banner.node(), "Hairline");
    line.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    line.SetPivot({0.5f, 1.f});
    line.SetSizeDelta({0.f, 3.f});
    widgets::Paint(line, {"Divider"}).raycastTarget = false;
    // The mark and the copy sit together in the middle, whatever the banner's height.
    // Both take their own width, so the pair stays centred in every language.
    auto& row = Stretch(banner.node(), "Row", {0.f, 0.f}, {1.f, 1.f});
    auto& layout = row.node().AddComponent<engine::HorizontalLayoutGroup>();
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    layout.spacing = kBannerGap;
    layout.childControlWidth = true;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    auto mark = widgets::CakeLogo(row.node(), "Mark", kBannerMark);
    mark.root->node().AddComponent<engine::LayoutElement>().SetPreferredWidth(kBannerMark);
    widgets::Label(row.node(), "Label", {0.f, 110.f}, {}, widgets::TextKey{"HouseAd_Copy"}, 40.f,
                   {"Text"}, true)
        .raycastTarget = false;
    // At the right end, clear of the centred mark and copy.
    Tag(banner.node(), {1.f, 1.f}, {-24.f, -26.f});
    overlay.banner = &banner;
}

// The interstitial: the cake on a soft accent stage, the copy under it, the tag in a corner.
void BuildFullScreen(engine::Node& root, HouseAdsOverlay& overlay) {
    auto& full = Rect(root, "FullScreen");
    full.StretchToParent();
    widgets::Paint(full, {"Scrim"});  // takes every tap while the ad shows
    auto& card = Stretch(full.node(), "Card", {0.08f, 0.2f}, {0.92f, 0.8f});
    widgets::Card(card);
    overlay.adButton = &card.node().AddComponent<engine::Button>();
    auto& art = Stretch(card.node(), "Art", {0.08f, 0.3f}, {0.92f, 0.84f});
    widgets::Paint(art, {"AccentSoft"}, widgets::kCardRadius).raycastTarget = false;
    widgets::CakeLogo(art.node(), "Mark", kCardMark);
    auto& caption = Stretch(card.node(), "Caption", {0.08f, 0.15f}, {0.92f, 0.28f});
    // One line across the caption in English; longer copy shrinks, then breaks in two.
    widgets::Label(caption.node(), "Label", {780.f, 120.f}, {}, widgets::TextKey{"HouseAd_Copy"},
                   widgets::kBodySize, {"Text"}, true, engine::TextAnchor::MiddleCenter)
        .raycastTarget = false;
    Tag(card.node(), {0.f, 1.f}, {56.f, -60.f});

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
