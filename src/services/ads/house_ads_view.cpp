// The house ads' look, in the game's own palette: a quiet card-colored banner
// along the bottom with a rendered cake and a line of copy, and a full-screen
// ad with the game's lockup, one of its cakes rendered on a soft stage, the
// copy, a progress bar and a round close button. Both carry the small
// "Advertisement" tag.

#include <algorithm>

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
// The banner's side margins; the right one takes the room left of the drawn cake too, so the
// copy's end keeps as far from the right edge as the cake does from the left.
constexpr float kBannerSide = 32.f;
constexpr float kTagSize = 28.f;
// The full-screen ad, in the canvas's units: its edge margin, the lockup's height and how far
// below the top it stands (the lobby's header height), the round stage (its middle at a share
// of the height) with the cake picture standing a little out of it, the copy under the stage and
// the progress bar above the foot.
constexpr float kEdge = 56.f;
constexpr float kLockupHeight = 120.f;
constexpr float kHeadTop = 170.f;
constexpr float kStageAt = 0.56f;
constexpr float kStage = 860.f;
constexpr float kCakePicture = 1000.f;
constexpr float kCakeLift = 30.f;
constexpr float kCaptionWidth = 1000.f;
constexpr float kCaptionSize = 56.f;
constexpr float kCaptionHeight = 190.f;
constexpr float kCaptionGap = 60.f;
constexpr float kTrackAbove = 150.f;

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
// from the corner it is pinned to, in the secondary text colour, which a text this small needs.
void Tag(engine::Node& parent, glm::vec2 anchor, glm::vec2 offset) {
    const bool right = anchor.x > 0.5f;
    auto& tag =
        widgets::Label(parent, "Tag", {400.f, 40.f}, {}, widgets::TextKey{"HouseAd_Label"},
                       kTagSize, {"TextSecondary"}, false,
                       right ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft);
    auto& rect = tag.rectTransform();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot({right ? 1.f : 0.f, 0.5f});
    rect.SetAnchoredPosition(offset);
}

// The banner is the game's own card along the bottom, as quiet as the palette strip above it:
// one of its cakes, rendered, and a line of copy, on the card color, under a hairline.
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
    // The cake and the copy sit together in the middle, whatever the banner's height.
    // Both take their own width, so the pair stays centred in every language.
    auto& row = Stretch(banner.node(), "Row", {0.f, 0.f}, {1.f, 1.f});
    auto& layout = row.node().AddComponent<engine::HorizontalLayoutGroup>();
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    layout.padding = {kBannerSide,
                      kBannerSide + kBannerMark * HouseAdsOverlay::kCakePictureClearSide, 0.f, 0.f};
    layout.spacing = kBannerGap;
    layout.childControlWidth = true;
    layout.childControlHeight = false;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;
    auto& mark = Rect(row.node(), "Mark");
    mark.SetSizeDelta({kBannerMark, kBannerMark});
    auto& markSize = mark.node().AddComponent<engine::LayoutElement>();
    markSize.SetMinWidth(kBannerMark);
    markSize.SetPreferredWidth(kBannerMark);
    auto& picture = mark.node().AddComponent<engine::UiImage>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    overlay.bannerPicture = &picture;
    // A copy longer than the room left shrinks on its one line.
    auto& copy =
        widgets::Label(row.node(), "Label", {0.f, 110.f}, {}, widgets::TextKey{"HouseAd_Copy"},
                       40.f, {"Text"}, true, engine::TextAnchor::MiddleCenter);
    copy.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    copy.raycastTarget = false;
    // At the right end, clear of the centred mark and copy.
    Tag(banner.node(), {1.f, 1.f}, {-24.f, -26.f});
    overlay.banner = &banner;
}

// The interstitial takes the whole screen, as an ad does: the game's lockup as the lobby wears it
// at the top, one of its cakes, rendered, on a soft round stage in the middle with the copy under
// it, and the progress bar at the foot; the tag and the round close button in the top corners.
// Everything is placed from the middle and the edges, so a tall phone and a tablet frame it alike.
void BuildFullScreen(engine::Node& root, HouseAdsOverlay& overlay) {
    auto& full = Rect(root, "FullScreen");
    full.StretchToParent();
    widgets::Paint(full, {"Ground"});  // takes every tap while the ad shows
    auto& card = Stretch(full.node(), "Card", {0.f, 0.f}, {1.f, 1.f});
    widgets::Paint(card, {"Ground"});
    overlay.adButton = &card.node().AddComponent<engine::Button>();
    // The card is the whole screen: a pressed or pointed-at tint would grey all of it.
    overlay.adButton->transition = engine::Selectable::Transition::None;

    auto& head = Rect(card.node(), "Head");
    head.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    head.SetPivot({0.5f, 1.f});
    head.SetAnchoredPosition({0.f, -kHeadTop});
    head.SetSizeDelta({0.f, kLockupHeight});
    auto lockup = widgets::InlineLockup(head.node(), kLockupHeight);
    // The name's box is wider than the word: the mark and the word stand centred together.
    const float spare = lockup.name->rectTransform().sizeDelta().x - lockup.name->preferredWidth();
    lockup.root->SetAnchoredPosition({0.5f * std::max(0.f, spare), 0.f});

    auto& art = Rect(card.node(), "Art");
    art.SetAnchors({0.5f, kStageAt}, {0.5f, kStageAt});
    art.SetSizeDelta({kStage, kStage});
    widgets::Paint(art, {"AccentSoft"}, 0.5f * kStage).raycastTarget = false;
    auto& cake = Rect(art.node(), "Cake");
    cake.SetSizeDelta({kCakePicture, kCakePicture});
    cake.SetAnchoredPosition({0.f, kCakeLift});
    auto& picture = cake.node().AddComponent<engine::UiImage>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    overlay.cakePicture = &picture;

    auto& caption = Rect(card.node(), "Caption");
    caption.SetAnchors({0.5f, kStageAt}, {0.5f, kStageAt});
    caption.SetSizeDelta({kCaptionWidth, kCaptionHeight});
    caption.SetAnchoredPosition({0.f, -0.5f * kStage - kCaptionGap - 0.5f * kCaptionHeight});
    // One line in English; longer copy shrinks, then breaks in two.
    widgets::Label(caption.node(), "Label", {kCaptionWidth, kCaptionHeight}, {},
                   widgets::TextKey{"HouseAd_Copy"}, kCaptionSize, {"Text"}, true,
                   engine::TextAnchor::MiddleCenter)
        .raycastTarget = false;
    Tag(card.node(), {0.f, 1.f}, {kEdge, -kEdge - 40.f});

    auto& track = Rect(card.node(), "ProgressTrack");
    track.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    track.SetSizeDelta({kCaptionWidth, 24.f});
    track.SetAnchoredPosition({0.f, kTrackAbove});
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
    closeRect.SetAnchoredPosition({-kEdge - 60.f, -kEdge - 60.f});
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
