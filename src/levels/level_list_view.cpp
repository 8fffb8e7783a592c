#include "levels/level_list_view.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "app/widgets/cake_logo.h"
#include "app/look/localized_widgets.h"
#include "app/look/palette_widgets.h"
#include "app/look/skin_widgets.h"
#include "app/look/strings.h"
#include "app/look/ui_palette.h"
#include "app/look/ui_skin_time_checker.h"
#include "app/scene_components.h"
#include "app/scenes/scenes_fade.h"
#include "app/scenes/scenes_manager.h"
#include "app/shell_view.h"
#include "app/templates.h"
#include "app/ui/hide_ui.h"
#include "app/ui/hideable_panel.h"
#include "app/ui/matched_label_sizes.h"
#include "app/ui/scroll_views.h"
#include "app/widgets/kit.h"
#include "base/layout_adjusters.h"
#include "coloring/win/episode_complete_mark.h"
#include "coloring/win/flying_image.h"
#include "coloring/win/score_indicator.h"
#include "coloring/win/win_view_parts.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/storage/preferences.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particles.h"
#include "levels/announce_episode_item.h"
#include "levels/category_tabs_scroll.h"
#include "levels/editor/level_list_editor_view.h"
#include "levels/episode_item.h"
#include "levels/episode_new_mark_animator.h"
#include "levels/favorite_button_animator.h"
#include "levels/filter_panel.h"
#include "levels/game_data.h"
#include "levels/info.h"
#include "levels/level_info_windows_view.h"
#include "levels/level_item_selection.h"
#include "levels/level_list.h"
#include "levels/level_list_header.h"
#include "levels/level_list_layout.h"
#include "levels/level_list_preloader.h"
#include "levels/lobby.h"
#include "levels/lobby_episode_layout.h"
#include "levels/lobby_level_item.h"
#include "levels/lobby_rects.h"
#include "levels/lobby_scenes.h"
#include "levels/lobby_texts.h"
#include "levels/search_suggestion.h"
#include "levels/unreleased_episode_item.h"
#include "services/notifications/special_notifications.h"
#include "services/sharing/contact_window.h"

using namespace engine;

namespace {

// How far below an episode card's top its title and marks are centred: the middle of the folded
// card, and where they stood on the open card's header.
constexpr float kHeaderRow = 74.f;
constexpr float kHeaderHeight =
    LevelListHeader::REFERENCE_HEIGHT + LevelListHeader::CATEGORIES_HEIGHT;
constexpr float kHeaderLockupHeight = 120.f;
// The player's level badge at the header's start, and where the free row after it begins.
constexpr float kScoreBadgeLeft = 48.f;
constexpr float kScoreBadgeWidth = 240.f;
constexpr float kScoreBadgeRight = kScoreBadgeLeft + kScoreBadgeWidth + 24.f;
// Between a tab's word and each end of its pill.
constexpr float kTabInset = 30.f;
constexpr const char* kHeart = "\uE87D";
constexpr const char* kCheck = "\uE86C";
constexpr const char* kArrowUp = "\uE5D8";
constexpr const char* kArrowDown = "\uE5DB";
constexpr const char* kCakeIcon = "\uE7E9";
constexpr const char* kStarIcon = "\uE838";
constexpr const char* kGearIcon = "\uE8B8";
constexpr const char* kBellIcon = "\uE7F4";
constexpr float kTabStep = 330.f;
constexpr float kSparkSize = 46.f;
constexpr float kSparkTrail = 12.f;
constexpr float kEventHeight = 230.f;
constexpr float kEventGap = 34.f;
constexpr float kEventTop = 25.f;
// Four tabs and the search button fit the row: 40 + 4 x 190 + 3 x 35 + 20 and the button.
constexpr float kTabWidth = 190.f, kTabGap = 20.f, kTabMargin = 40.f, kTabHeight = 88.f;
// The category's name over the chosen tab, its gap to the tab, and the point that hangs from the
// bubble into that gap (leaving a little of it clear above the tab).
constexpr float kTooltipHeight = 64.f, kTooltipGap = 14.f;
constexpr float kTooltipPointWidth = 30.f, kTooltipPointHeight = 12.f;
constexpr float kScrollbarWidth = 12.f, kScrollbarInset = 8.f;
constexpr float kSearchButton = 130.f;
// The jump buttons over the list, from the page's bottom edge: the way down under the way up, as
// both may show at once.
constexpr float kJumpButtonSize = 140.f;
constexpr float kJumpDownY = 60.f;
constexpr float kJumpUpY = 220.f;
constexpr float kSuggestionHeight = 100.f;
constexpr float kLastCardHeight = 520.f;
// The last card's discs, and how far the outer ones stand in from the card's sides, as the
// episode cards' first and last pictures do.
constexpr float kLastArtDisc = 160.f;
constexpr float kLastArtMargin = 48.f;
constexpr int kLastArtDiscs = 5;
constexpr const char* kLockIcon = "\uE897";
constexpr const char* kSearchIcon = "\uE8B6";
constexpr const char* kCloseIcon = "\uE5CD";
constexpr const char* kChevronLeft = "\uE5CB";
constexpr const char* kChevronRight = "\uE5CC";

using lobby_rects::Rect;
using lobby_rects::Stretch;

UiImage& Fill(RectTransform& rect, Color color, float corner = 0.f) {
    auto& image = rect.node().AddComponent<UiImage>();
    image.SetColor(color);
    image.cornerRadius = corner;
    return image;
}

Text& Label(RectTransform& rect, const std::string& text, float size, Color color, bool bold,
            TextAnchor anchor = TextAnchor::MiddleCenter,
            std::shared_ptr<Font> font = Font::Default()) {
    auto& label = rect.node().AddComponent<Text>();
    label.SetFont(std::move(font));
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(color);
    label.SetAlignment(anchor);
    return label;
}

// A white triangle pointing down, its base along the picture's top edge, with soft sides: tinted,
// it is the point under a bubble that meets the bubble without overlapping it, so the two fade as
// one shape.
std::shared_ptr<Sprite> PointDownSprite() {
    static const std::shared_ptr<Sprite> sprite = [] {
        constexpr int kWidth = 48, kHeight = 24, kSamples = 4;
        std::vector<std::uint8_t> pixels(kWidth * kHeight * 4, 255);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                int inside = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // Rows start at the bottom: the apex is at y = 0, the base at the top.
                        const float px = x + (sx + 0.5f) / kSamples;
                        const float py = y + (sy + 0.5f) / kSamples;
                        const float halfWidth = kWidth / 2.f * py / kHeight;
                        if (std::abs(px - kWidth / 2.f) <= halfWidth) ++inside;
                    }
                }
                pixels[(y * kWidth + x) * 4 + 3] =
                    static_cast<std::uint8_t>(255 * inside / (kSamples * kSamples));
            }
        }
        auto texture = std::make_shared<Texture>(kWidth, kHeight, std::move(pixels));
        texture->SetName("tooltip_point");
        return Sprite::Create(std::move(texture), {}, "tooltip_point");
    }();
    return sprite;
}

// Keeps a graphic of the lobby's frame in the palette's color of `key` across scheme switches.
UiImage& Paint(UiImage& image, const char* key) {
    image.node().AddComponent<UIPaletteImage>().colorKey = key;
    return image;
}
Text& Paint(Text& label, const char* key) {
    label.node().AddComponent<UIPaletteText>().colorKey = key;
    return label;
}

// Lets a label shrink to fit its box: texts run longer in some languages.
Text& Fit(Text& label, float smallest) {
    label.SetResizeTextForBestFit(true);
    label.SetBestFitRange(smallest, label.fontSize());
    return label;
}

// Puts the text of `key` on `label`, again whenever the player picks another language.
Text& Localize(Text& label, const char* key) {
    label.node().AddComponent<LocalizedText>().key = key;
    label.SetText(LobbyTexts::Get(key));
    return label;
}

// One level: its picture in a rounded frame, a progress ring and a check.
LobbyLevelItem& ThumbnailTemplate(Node& parent, const LobbyLook& look) {
    auto& rect = Rect(parent, "LevelTemplate", {0, 1}, {0, 1}, {0.5f, 0.5f}, {390.f, 490.f});
    auto& item = rect.node().AddComponent<LobbyLevelItem>();
    item.borders = &rect;
    item.borderImage = &Fill(rect, look.accent, 34.f);
    auto& frameColor = rect.node().AddComponent<UIPaletteImage>();
    frameColor.colorKey = "CardBorder";
    frameColor.isActive = false;
    item.placeholder =
        &Fill(Rect(rect.node(), "Placeholder", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {384.f, 484.f}),
              look.placeholder, 31.f);
    item.preview =
        &Fill(Rect(rect.node(), "Preview", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {384.f, 484.f}),
              Color(1.f), 31.f);
    // The ring: a card-coloured disc, a faint track, the share done in the accent, and the card
    // colour again over the middle.
    auto& ring = Rect(rect.node(), "Progress", {1, 0}, {1, 0}, {1, 0}, {84.f, 84.f}, {-22.f, 22.f});
    Fill(ring, look.card, 42.f);
    Color track = look.accent;
    track.a *= 0.25f;
    Fill(Stretch(ring.node(), "Track", {8, 8}, {8, 8}), track, 34.f);
    auto& fill = Fill(Stretch(ring.node(), "Ring", {8, 8}, {8, 8}), look.accent, 34.f);
    fill.type = UiImage::Type::Filled;
    fill.fillMethod = UiImage::FillMethod::Radial360;
    fill.fillOrigin = UiImage::Origin::Top;
    Fill(Stretch(ring.node(), "Hole", {20, 20}, {20, 20}), look.card, 22.f);
    item.progress = &ring.node();
    item.progressImage = &fill;
    auto& check = Rect(rect.node(), "Check", {1, 0}, {1, 0}, {1, 0}, {84.f, 84.f}, {-22.f, 22.f});
    Label(check, kCheck, 72.f, look.accent, false, TextAnchor::MiddleCenter, Font::Icons());
    item.check = &check.node();
    rect.node().SetActive(false);
    return item;
}

// One episode: a white card with the title, the badge or heart, and the strip of levels.
EpisodeItem& EpisodeTemplate(Node& parent, ScrollRect& list, const LobbyLook& look) {
    auto& rect = Rect(parent, "EpisodeTemplate", {0, 1}, {0, 1}, {0, 1}, {1125.f, 600.f});
    auto& item = rect.node().AddComponent<EpisodeItem>();
    item.episodeRect = &rect;
    auto& card = Fill(Stretch(rect.node(), "Card", {24, 0}, {24, 0}), look.card, 56.f);
    card.shadow = UiShadow{look.shadow, 36.f, {0.f, -10.f}, 0.f};

    auto& header =
        Rect(rect.node(), "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0.f, EpisodeItem::expandedHeader});
    item.headerRect = &header;
    item.headerCanvasGroup = &header.node().AddComponent<CanvasGroup>();
    // One line, shrunk to fit: a long title in any language stays inside the header, collapsed too.
    // The title and the marks beside it hang from the header's top at one height, so that they
    // stay where they are while a card folds, and stand in the middle of a folded card.
    item.episodeTitle = &Fit(Label(Rect(header.node(), "Title", {0, 1}, {1, 1}, {0.5f, 1},
                                        {-410.f, 2 * kHeaderRow}, {-125.f, 0.f}),
                                   "", 54.f, look.text, true, TextAnchor::MiddleLeft),
                             30.f);
    item.episodeTitle->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    item.collapseButton = &header.node().AddComponent<Button>();
    auto& heart = Rect(header.node(), "Favorite", {1, 1}, {1, 1}, {1, 0.5f}, {110.f, 110.f},
                       {-60.f, -kHeaderRow});
    item.favoriteHeartIcon =
        &Label(heart, kHeart, 76.f, look.accent, false, TextAnchor::MiddleCenter, Font::Icons());
    item.favoriteButton = &heart.node().AddComponent<Button>();
    item.favoriteObject = &heart.node();
    auto& animator = heart.node().AddComponent<FavoriteButtonAnimator>();
    animator.content = item.favoriteHeartIcon->GetComponent<RectTransform>();
    animator.flyingHeart = true;
    item.favoriteAnimator = &animator;
    auto& badge = Rect(header.node(), "Complete", {1, 1}, {1, 1}, {0.5f, 0.5f}, {96.f, 96.f},
                       {-230.f, -kHeaderRow});
    // An empty disc that fills round from the top as the episode turns complete.
    Fill(badge, look.placeholder, 48.f);
    auto& filled = Fill(Stretch(badge.node(), "Fill"), look.accent, 48.f);
    filled.type = UiImage::Type::Filled;
    filled.fillMethod = UiImage::FillMethod::Radial360;
    filled.fillOrigin = UiImage::Origin::Top;
    Label(Stretch(badge.node(), "Mark"), kCheck, 70.f, look.onAccent, false,
          TextAnchor::MiddleCenter, Font::Icons());
    badge.node().AddComponent<EpisodeCompleteMark>().markImage = &filled;
    item.completeMark = &badge.node();
    // Wide enough for the longest shipped word ("НОВОЕ") at full size, clear of the round ends.
    auto& isNew =
        Rect(header.node(), "New", {1, 1}, {1, 1}, {1, 0.5f}, {196.f, 64.f}, {-60.f, -kHeaderRow});
    Fill(isNew, look.accent, 32.f);
    isNew.node().AddComponent<RectMask2D>();
    auto& shine = Rect(isNew.node(), "Shine", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {36.f, 90.f});
    Fill(shine, Color(1.f, 1.f, 1.f, 0.45f), 8.f);
    shine.node().transform().SetLocalEulerAngles({0.f, 0.f, -20.f});
    Fit(Localize(
            Label(Stretch(isNew.node(), "Label", {24, 0}, {24, 0}), "", 34.f, look.onAccent, true),
            "LevelList_NewMark"),
        22.f);
    auto& blink = isNew.node().AddComponent<EpisodeNewMarkAnimator>();
    blink.outerRect = &isNew;
    blink.higlight = &shine;
    item.isNewMark = &isNew.node();
    item.completePlaceholder =
        &Rect(header.node(), "Open", {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}).node();

    auto& strip = Stretch(rect.node(), "Strip", {24, 0}, {24, 0});
    strip.node().AddComponent<RectMask2D>();
    // A drag along the list started on a level moves the list.
    auto& scroll = strip.node().AddComponent<CustomScrollRect>();
    scroll.vertical = false;
    scroll.parentScrollRect = &list;
    item.contentCanvasGroup = &strip.node().AddComponent<CanvasGroup>();
    auto& levels = Rect(strip.node(), "Levels", {0, 1}, {0, 1}, {0, 1}, {1077.f, 600.f});
    scroll.SetViewport(&strip);
    scroll.SetContent(&levels);
    item.scrollRect = &scroll;
    item.episodeLayout = &levels.node().AddComponent<LobbyEpisodeLayout>();
    item.levelPrefab = &ThumbnailTemplate(parent, look);
    rect.node().SetActive(false);
    return item;
}

// The next episode with a countdown to its release.
AnnounceEpisodeItem& AnnounceTemplate(Node& parent, const LobbyLook& look) {
    auto& rect = Rect(parent, "AnnounceTemplate", {0, 1}, {0, 1}, {0, 1}, {1125.f, 260.f});
    auto& card = Fill(Stretch(rect.node(), "Card", {24, 0}, {24, 0}), look.accent, 56.f);
    card.shadow = UiShadow{look.shadow, 36.f, {0.f, -10.f}, 0.f};
    auto& item = rect.node().AddComponent<AnnounceEpisodeItem>();
    // Over the coming episode's title, or over "coming soon" when none is dated yet.
    Localize(Label(Rect(rect.node(), "Soon", {0, 1}, {1, 1}, {0.5f, 1}, {0.f, 70.f}, {0.f, -30.f}),
                   "", 38.f, look.onAccent, false),
             "LevelList_LastCardMessage");
    item.title = &Label(
        Rect(rect.node(), "Title", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0.f, 80.f}, {0.f, -5.f}),
        "", 64.f, look.onAccent, true);
    item.dateLabel =
        &Label(Rect(rect.node(), "Countdown", {0, 0}, {1, 0}, {0.5f, 0}, {0.f, 70.f}, {0.f, 25.f}),
               "", 40.f, look.onAccent, false);
    rect.node().SetActive(false);
    return item;
}

// No episode is coming but the game has an update: a card whose button opens the update dialog.
AnnounceUpdateItem& UpdateTemplate(Node& parent, const LobbyLook& look) {
    auto& rect = Rect(parent, "AnnounceUpdateTemplate", {0, 1}, {0, 1}, {0, 1}, {1125.f, 260.f});
    auto& card = Fill(Stretch(rect.node(), "Card", {24, 0}, {24, 0}), look.accent, 56.f);
    card.shadow = UiShadow{look.shadow, 36.f, {0.f, -10.f}, 0.f};
    auto& item = rect.node().AddComponent<AnnounceUpdateItem>();
    Fit(Localize(Label(Rect(rect.node(), "Message", {0, 0.5f}, {1, 0.5f}, {0, 0.5f}, {-480.f, 200.f}, {70.f, 0.f}),
                       "", 50.f, look.onAccent, true, TextAnchor::MiddleLeft),
                 "LevelList_UpdateTitle"),
        32.f);
    auto& pill = Rect(rect.node(), "UpdateButton", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {330.f, 120.f}, {-70.f, 0.f});
    Fill(pill, look.onAccent, 60.f);
    Fit(Localize(Label(Stretch(pill.node(), "Label", {16, 0}, {16, 0}), "", 44.f, look.accent, true), "Button_Update"),
        28.f);
    item.updateButton = &pill.node().AddComponent<Button>();
    rect.node().SetActive(false);
    return item;
}

// A row of cake discs for the last card, in one scheme's colors: all of one size at one height,
// the first and the last on the card's inner margins and the rest spread evenly between.
Node& LastCardArt(Node& strip, const char* name, Color disc, Color icon) {
    auto& art = Stretch(strip, name, {kLastArtMargin, 0}, {kLastArtMargin, 0});
    for (int i = 0; i < kLastArtDiscs; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(kLastArtDiscs - 1);
        auto& rect = Rect(art.node(), "Disc", {along, 0.5f}, {along, 0.5f}, {0.5f, 0.5f},
                          {kLastArtDisc, kLastArtDisc}, {kLastArtDisc * (0.5f - along), 0.f});
        Fill(rect, disc, kLastArtDisc / 2.f).raycastTarget = false;
        Label(Stretch(rect.node(), "Icon"), i % 2 ? kStarIcon : kCakeIcon, kLastArtDisc * 0.55f, icon,
              false, TextAnchor::MiddleCenter, Font::Icons())
            .raycastTarget = false;
    }
    return art.node();
}

// The end of the list: what comes next, over a strip of artwork for each scheme.
LastEpisodeItem& LastTemplate(Node& parent, const LobbyLook& look) {
    auto& rect = Rect(parent, "LastEpisodeTemplate", {0, 0}, {0, 0}, {0, 1}, {1125.f, kLastCardHeight});
    auto& card = Fill(Stretch(rect.node(), "Card", {24, 0}, {24, 0}), look.card, 56.f);
    card.shadow = UiShadow{look.shadow, 36.f, {0.f, -10.f}, 0.f};
    auto& item = rect.node().AddComponent<LastEpisodeItem>();
    Fit(Localize(Label(Rect(rect.node(), "Message", {0, 1}, {1, 1}, {0.5f, 1}, {-120.f, 60.f}, {0.f, -28.f}), "",
                       36.f, look.text, false),
                 "LevelList_LastCardMessage"),
        26.f);
    item.title = &Fit(Label(Rect(rect.node(), "Title", {0, 1}, {1, 1}, {0.5f, 1}, {-120.f, 80.f}, {0.f, -88.f}), "",
                            58.f, look.accent, true),
                      36.f);
    item.dateLabel = &Label(Rect(rect.node(), "Countdown", {0, 1}, {1, 1}, {0.5f, 1}, {-120.f, 56.f}, {0.f, -168.f}),
                            "", 38.f, look.text, false);
    auto& strip = Stretch(rect.node(), "Strip", {24, 24}, {24, 240});
    strip.node().AddComponent<RectMask2D>();
    auto& scroll = strip.node().AddComponent<CustomScrollRect>();
    scroll.vertical = false;
    auto& art = Stretch(strip.node(), "Art");
    scroll.SetViewport(&strip);
    scroll.SetContent(&art);
    item.scrollRect = &scroll;
    const LobbyLook light = LobbyLook::For("Light"), dark = LobbyLook::For("Dark");
    item.lightImage = &LastCardArt(art.node(), "Light", light.placeholder, light.accent);
    item.darkImage = &LastCardArt(art.node(), "Dark", dark.placeholder, dark.accent);
    rect.node().SetActive(false);
    return item;
}

// The coming episode's levels in black and white, folded to its title until tapped.
UnreleasedEpisodeItem& UnreleasedTemplate(Node& parent, const LobbyLook& look) {
    auto& rect = Rect(parent, "UnreleasedEpisodeTemplate", {0, 0}, {0, 0}, {0, 1}, {1125.f, 600.f});
    auto& item = rect.node().AddComponent<UnreleasedEpisodeItem>();
    item.episodeRect = &rect;
    auto& card = Fill(Stretch(rect.node(), "Card", {24, 0}, {24, 0}), look.card, 56.f);
    card.shadow = UiShadow{look.shadow, 36.f, {0.f, -10.f}, 0.f};
    auto& header = Rect(rect.node(), "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0.f, 146.f});
    item.episodeTitle = &Fit(Label(Stretch(header.node(), "Title", {80, 0}, {200, 0}), "", 50.f, look.text, true,
                                   TextAnchor::MiddleLeft),
                             32.f);
    Label(Rect(header.node(), "Lock", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {110.f, 110.f}, {-60.f, 0.f}), kLockIcon, 70.f,
          look.heartOff, false, TextAnchor::MiddleCenter, Font::Icons())
        .raycastTarget = false;
    header.node().AddComponent<UiImage>().SetColor(Color(1.f, 1.f, 1.f, 0.f));
    item.switchButton = &header.node().AddComponent<Button>();

    auto& strip = Stretch(rect.node(), "Strip", {24, 0}, {24, 146});
    strip.node().AddComponent<RectMask2D>();
    auto& scroll = strip.node().AddComponent<CustomScrollRect>();
    scroll.vertical = false;
    auto& levels = Rect(strip.node(), "Levels", {0, 1}, {0, 1}, {0.5f, 1}, {1077.f, 600.f});
    scroll.SetViewport(&strip);
    scroll.SetContent(&levels);
    auto& row = levels.node().AddComponent<HorizontalLayoutGroup>();
    row.padding = RectOffset{50.f, 50.f, 0.f, 42.f};
    row.spacing = 20.f;
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    item.episodeContent = &row;
    item.scrollRect = &scroll;
    item.contentRect = &levels;

    auto& columnRect = Rect(parent, "UnreleasedColumnTemplate", {0, 1}, {0, 1}, {0, 1}, {390.f, 600.f});
    auto& column = columnRect.node().AddComponent<UnreleasedEpisodeColumn>();
    column.rectTransform = &columnRect;
    column.canvasGroup = &columnRect.node().AddComponent<CanvasGroup>();
    auto& stack = columnRect.node().AddComponent<VerticalLayoutGroup>();
    stack.spacing = 20.f;
    stack.childControlWidth = stack.childControlHeight = false;
    stack.childForceExpandWidth = stack.childForceExpandHeight = false;
    column.layout = &stack;

    auto& levelRect = Rect(parent, "UnreleasedLevelTemplate", {0, 1}, {0, 1}, {0.5f, 0.5f}, {390.f, 490.f});
    auto& level = levelRect.node().AddComponent<UnreleasedLevelItem>();
    level.borders = &levelRect;
    Fill(levelRect, look.accent, 34.f).raycastTarget = false;
    levelRect.node().AddComponent<UIPaletteImage>().colorKey = "TextSecondary";
    level.canvasGroup = &levelRect.node().AddComponent<CanvasGroup>();
    level.preview = &Fill(Rect(levelRect.node(), "Preview", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {384.f, 484.f}),
                          look.placeholder, 31.f);
    level.preview->raycastTarget = false;
    level.frame = &Rect(levelRect.node(), "Frame", {0, 0}, {1, 1}, {.5f, .5f}, {0.f, 0.f}).node();
    column.levelPref = &level;
    levelRect.node().SetActive(false);
    columnRect.node().SetActive(false);
    item.columnPref = &column;
    rect.node().SetActive(false);
    return item;
}

// The jump buttons float in the middle above the bottom edge: at a side they would sit on the
// hearts at the end of every card's header as the cards scroll under them.
Node& RoundButton(Node& parent, const char* name, const char* icon, float y,
                  const LobbyLook& look) {
    auto& rect = Rect(parent, name, {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                      {kJumpButtonSize, kJumpButtonSize}, {0.f, y});
    auto& disc = Fill(rect, look.accent, kJumpButtonSize / 2.f);
    disc.shadow = UiShadow{look.shadow, 24.f, {0.f, -6.f}, 0.f};
    Label(Stretch(rect.node(), "Icon"), icon, 84.f, look.onAccent, false, TextAnchor::MiddleCenter,
          Font::Icons());
    rect.node().AddComponent<Button>();
    return rect.node();
}

Node& Placeholder(Node& parent, const char* name, const char* key, const LobbyLook& look) {
    auto& rect = Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900.f, 200.f});
    Localize(Label(rect, "", 50.f, look.text, false), key);
    return rect.node();
}

std::shared_ptr<GameData> Store() {
    if (auto current = GameData::current()) return current;
    // Opened on its own: the progress as stored, kept by the page.
    return GameData::Load(Engine::Get().prefs(), Info::episodes()).data;
}

// "Lobby/LevelList/Selection": a spark for each scheme, run round the thumbnail's frame by the
// highlight.
Node& BuildSelection(Node* parent) {
    auto& root = parent ? parent->AddChild("Selection") : CreateNode("Selection");
    auto& rect = root.AddComponent<RectTransform>();
    rect.StretchToParent();
    auto& selection = root.AddComponent<LevelItemSelection>();
    auto spark = [&root](const char* name, const char* key, int scheme) -> ParticleSystem& {
        auto& node = root.AddChild(name);
        node.AddComponent<RectTransform>().SetSizeDelta({kSparkSize, kSparkSize});
        auto& system = node.AddComponent<ParticleSystem>();
        system.playOnAwake = false;
        // A short comet: a sharp star at the emitter and a clean line behind it that narrows to
        // a point, so a still shows a spark rather than a smear.
        system.startLifetime = 0.22f;
        system.startSpeed = 4.f;
        system.startSize = kSparkTrail;
        system.emissionRate = 480.f;  // close enough along the frame to read as one line
        system.coneAngle = 180.f;
        system.startColor = Color(1.f);
        system.endColor = Color(1.f, 1.f, 1.f, 0.35f);
        auto& look = node.AddComponent<UiParticles>();
        look.SetTexture(UiParticles::HardDot());
        look.endSizeScale = 0.15f;
        look.headTexture = UiParticles::SparkStar();
        look.headSize = kSparkSize;
        // The highlight breathes up to a tint of one half, which its material doubles: at its
        // brightest the spark is the palette's color itself.
        look.tintGain = 2.f;
        look.SetColor(UIPalette::GetColor(key, scheme));
        return system;
    };
    selection.lightParticles = &spark("LightParticles", "Accent", UIPalette::kLight);
    selection.darkParticles = &spark("DarkParticles", "Accent", UIPalette::kDark);
    return root;
}

LobbyLook CurrentLook() {
    return LobbyLook::For(LobbyLevelItem::schemeName ? LobbyLevelItem::schemeName() : "Light");
}

// "Lobby/LevelList/DummyFavoriteTab": the Favorite tab's look, standing in while the tab is hidden.
Node& BuildDummyFavoriteTab(Node* parent) {
    const LobbyLook look = CurrentLook();
    auto& root = parent ? parent->AddChild("DummyFavoriteTab") : CreateNode("DummyFavoriteTab");
    auto& rect = root.AddComponent<RectTransform>();
    rect.SetSizeDelta({kTabWidth, kTabHeight});
    root.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Fill(rect, look.card, 44.f).raycastTarget = false;
    Fit(Localize(Label(Stretch(root, "Label", {12, 0}, {12, 0}), "", 36.f, look.text, true),
                 "LevelList_CategoryTabFavorite"),
        24.f)
        .SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    return root;
}

// "Lobby/LevelList/FlashHeart": the heart that flashes on the Favorite tab.
Node& BuildFlashHeart(Node* parent) {
    const LobbyLook look = CurrentLook();
    auto& root = parent ? parent->AddChild("FlashHeart") : CreateNode("FlashHeart");
    auto& rect = root.AddComponent<RectTransform>();
    rect.SetSizeDelta({120.f, 120.f});
    root.AddComponent<CanvasGroup>().blocksRaycasts = false;
    Label(rect, kHeart, 96.f, look.accent, false, TextAnchor::MiddleCenter, Font::Icons())
        .raycastTarget = false;
    return root;
}

// One line under the search field.
SearchSuggestion& SuggestionTemplate(Node& parent, const LobbyLook& look) {
    auto& rect = Rect(parent, "Suggestion", {0, 1}, {1, 1}, {0.5f, 1}, {0.f, kSuggestionHeight});
    rect.node().AddComponent<LayoutElement>().SetPreferredHeight(kSuggestionHeight);
    auto& line = rect.node().AddComponent<SearchSuggestion>();
    line.back = &Fill(rect, look.card, 20.f);
    // A card over the veiled list.
    widgets::Shade(*line.back, 24.f, -8.f);
    line.label = &Label(Stretch(rect.node(), "Label", {36, 0}, {36, 0}), "", 38.f, look.text, false,
                        TextAnchor::MiddleLeft);
    line.label->raycastTarget = false;
    Paint(*line.label, "Text");
    rect.node().SetActive(false);
    return line;
}

// The tabs in their scrolling strip, the search field with its buttons, the suggestions under
// it and the tooltip that names a chosen category.
void BuildFilterPanel(FilterPanel& filter, RectTransform& tabs, const LobbyLook& look) {
    filter.panelRect = &tabs;
    filter.regularHeight = filter.extendedHeight = LevelListHeader::CATEGORIES_HEIGHT;
    filter.regularInputOffset = 1125.f - FilterPanel::kFieldMargin - kSearchButton;
    filter.extendedInputOffset = kTabMargin + kTabWidth + kTabGap;

    auto& strip = Stretch(tabs.node(), "TabsView", {0, 0}, {kSearchButton + FilterPanel::kFieldMargin, 0});
    strip.node().AddComponent<RectMask2D>();
    auto& stripScroll = strip.node().AddComponent<ScrollRect>();
    stripScroll.vertical = false;
    stripScroll.movementType = ScrollRect::MovementType::Clamped;
    auto& row = Rect(strip.node(), "TabsContent", {0, 0}, {0, 1}, {0, 0.5f}, {1200.f, 0.f});
    stripScroll.SetViewport(&strip);
    stripScroll.SetContent(&row);
    auto& rowLayout = row.node().AddComponent<HorizontalLayoutGroup>();
    rowLayout.padding = RectOffset{kTabMargin, kTabGap, 0.f, 0.f};
    rowLayout.spacing = FilterPanel::kRegularSpacing;
    rowLayout.childAlignment = TextAnchor::MiddleLeft;
    rowLayout.childControlWidth = rowLayout.childControlHeight = false;
    rowLayout.childForceExpandWidth = rowLayout.childForceExpandHeight = false;
    row.node().AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto& rowSize = row.node().AddComponent<RectSizeEvent>();
    filter.tabsParent = &row;
    filter.tabsLayout = &rowLayout;
    const struct {
        EpisodeCategory category;
        const char* text;
    } kTabs[] = {{EpisodeCategory::All, "LevelList_CategoryTabAll"},
                 {EpisodeCategory::Uncompleted, "LevelList_CategoryTabUncompleted"},
                 {EpisodeCategory::Completed, "LevelList_CategoryTabCompleted"},
                 {EpisodeCategory::Favorite, "LevelList_CategoryTabFavorite"}};
    for (const auto& entry : kTabs) {
        auto& rect = Rect(row.node(), "Tab", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kTabWidth, kTabHeight});
        auto& tab = rect.node().AddComponent<CategoryTab>();
        tab.category = entry.category;
        tab.canvasGroup = &rect.node().AddComponent<CanvasGroup>();
        tab.back = &Fill(rect, look.card, 44.f);
        tab.flash = &Fill(Stretch(rect.node(), "Flash"), Color(1.f, 1.f, 1.f, 0.f), 44.f);
        tab.flash->raycastTarget = false;
        // The word keeps clear of the pill's round ends.
        tab.graphic = &Fit(Localize(Label(Stretch(rect.node(), "Label", {kTabInset, 0}, {kTabInset, 0}), "", 36.f,
                                          look.text, true),
                                    entry.text),
                           24.f);
        tab.graphic->raycastTarget = false;
        // One line, shrunk to fit: a word is never broken.
        tab.graphic->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        tab.button = &rect.node().AddComponent<Button>();
        tab.paletteColors = true;
        filter.categoryTabs.emplace_back(&tab);
    }
    // The tabs read as one row: each widens to its word while the row has room, and a row of
    // words too long for it shrinks them all alike.
    auto& sizes = row.node().AddComponent<MatchedLabelSizes>();
    sizes.largest = 36.f;
    sizes.smallest = 24.f;
    sizes.room = &strip;
    sizes.roomInsets = kTabMargin + kTabGap + FilterPanel::kRegularSpacing * static_cast<float>(std::size(kTabs) - 1);
    sizes.minBoxWidth = kTabWidth;
    sizes.fixedBoxes = 1;  // the open search field stops at the first tab's end
    for (const auto& tab : filter.categoryTabs)
        if (tab && tab->graphic) sizes.labels.emplace_back(tab->graphic.get());
    auto end = [&strip, &look](const char* name, const char* icon, glm::vec2 anchor) -> Node& {
        auto& rect = Rect(strip.node(), name, anchor, anchor, anchor, {56.f, 88.f});
        Paint(Label(rect, icon, 64.f, look.accent, false, TextAnchor::MiddleCenter, Font::Icons()), "Accent")
            .raycastTarget = false;
        return rect.node();
    };
    auto& ends = strip.node().AddComponent<CategoryTabsScroll>();
    ends.scrollRect = &stripScroll;
    ends.contentSizeEvent = &rowSize;
    ends.leftEnd = &end("LeftEnd", kChevronLeft, {0.f, 0.5f});
    ends.rightEnd = &end("RightEnd", kChevronRight, {1.f, 0.5f});

    // The search field: a button-sized pill at the end of the row that widens over the tabs.
    auto& area = Rect(tabs.node(), "SearchArea", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0.f, 88.f});
    filter.searchGroup = &area.node().AddComponent<CanvasGroup>();
    filter.inputFieldRect = &area;
    filter.inputFieldObj = &area.node();
    Paint(Fill(area, look.card, 44.f), "Card");
    auto& field = area.node().AddComponent<InputFieldWithEvents>();
    auto& typed = Label(Stretch(area.node(), "Text", {36, 0}, {110, 0}), "", 38.f, look.text, true,
                        TextAnchor::MiddleLeft);
    Paint(typed, "Text").raycastTarget = false;
    auto& hint = Label(Stretch(area.node(), "Placeholder", {36, 0}, {110, 0}), "", 38.f,
                       look.heartOff, false, TextAnchor::MiddleLeft);
    Fit(Localize(hint, "LevelList_SearchPlaceholder"), 26.f).raycastTarget = false;
    field.SetTextComponent(&typed);
    field.SetPlaceholder(&hint);
    filter.inputField = &field;
    auto& close = Rect(area.node(), "Close", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {100.f, 88.f});
    Paint(Label(close, kCloseIcon, 60.f, look.accent, false, TextAnchor::MiddleCenter, Font::Icons()), "Accent");
    close.node().AddComponent<Button>().OnClick.Add([panel = Ref<FilterPanel>(&filter)] {
        if (panel) panel->EnableSearch(false);
    }, &filter);
    filter.closeButtonObj = &close.node();
    auto& search = Rect(tabs.node(), "SearchButton", {1, 0.5f}, {1, 0.5f}, {1, 0.5f},
                        {kSearchButton, 88.f}, {-FilterPanel::kFieldMargin, 0.f});
    Paint(Fill(search, look.card, 44.f), "Card");
    Paint(Label(Stretch(search.node(), "Icon"), kSearchIcon, 60.f, look.accent, false,
                TextAnchor::MiddleCenter, Font::Icons()),
          "Accent")
        .raycastTarget = false;
    search.node().AddComponent<Button>().OnClick.Add([panel = Ref<FilterPanel>(&filter)] {
        if (panel) panel->EnableSearch(true);
    }, &filter);
    filter.searchButtonObj = &search.node();

    // The suggestions hang under the widened field, over the list.
    auto& lines = Rect(tabs.node(), "Suggestions", {0, 0}, {1, 0}, {0.5f, 1}, {0.f, 0.f});
    lines.SetOffsetMin({filter.extendedInputOffset, 0.f});
    lines.SetOffsetMax({-FilterPanel::kFieldMargin, 0.f});
    lines.SetAnchoredPosition({lines.anchoredPosition().x, 6.f});
    auto& linesLayout = lines.node().AddComponent<VerticalLayoutGroup>();
    linesLayout.spacing = 6.f;
    linesLayout.childControlHeight = false;
    linesLayout.childForceExpandHeight = false;
    lines.node().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    filter.suggestionsParent = &lines.node();
    auto& space = Rect(lines.node(), "EndSpace", {0, 1}, {1, 1}, {0.5f, 1}, {0.f, 24.f});
    space.node().AddComponent<LayoutElement>().SetPreferredHeight(24.f);
    filter.suggestionsEndSpace = &space.node();
    filter.suggestionPrefab = &SuggestionTemplate(tabs.node(), look);

    // The name of a chosen category, for a moment, just above its tab: under the header's title,
    // clear of the first card's header below the row.
    const float tabTop = (LevelListHeader::CATEGORIES_HEIGHT - kTabHeight) / 2.f;
    auto& tip = Rect(tabs.node(), "Tooltip", {0, 1}, {0, 1}, {0, 0}, {kTabWidth + 70.f, kTooltipHeight},
                     {kTabMargin, kTooltipGap - tabTop});
    tip.node().AddComponent<CanvasGroup>().alpha = 0.f;
    // A small ink bubble with a point towards its tab, so that it reads as a note on the tab rather
    // than as a second tab of the same pink. The point hangs below the bubble's edge instead of
    // crossing it: where two translucent shapes overlap, the fade would show the overlap darker.
    Paint(Fill(tip, look.text, kTooltipHeight / 2.f), "Text").raycastTarget = false;
    auto& point = Rect(tip.node(), "Point", {0.5f, 0}, {0.5f, 0}, {0.5f, 1.f},
                       {kTooltipPointWidth, kTooltipPointHeight}, {0.f, 0.f});
    auto& pointImage = Fill(point, look.text);
    pointImage.SetSprite(PointDownSprite());
    Paint(pointImage, "Text").raycastTarget = false;
    filter.tabTooltipLabel = &Paint(
        Fit(Label(Stretch(tip.node(), "Label", {16, 0}, {16, 0}), "", 30.f, look.card, false),
            24.f),
        "Card");
    filter.tabTooltipLabel->raycastTarget = false;
    // The panel fades the name with the bubble as one picture, so it keeps its own alpha.
    auto& nameGroup = filter.tabTooltipLabel->node().AddComponent<CanvasGroup>();
    nameGroup.ignoreParentGroups = true;
    nameGroup.alpha = 0.f;
    filter.tabTooltipLabel->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    auto& hideable = tip.node().AddComponent<HideableCanvasGroup>();
    hideable.initHidden = true;
    hideable.showDelay = 0.f;
    hideable.showDuration = 0.25f;
    filter.tabTooltip = &hideable;
}

// "Lobby/LevelList/FlyingHeart": the heart that flies from a card to the Favorite tab.
Node& BuildFlyingHeart(Node* parent) {
    Node& root = BuildFlashHeart(parent);
    root.SetName("FlyingHeart");
    root.AddComponent<FlyingImageSimple>();
    return root;
}

// The player level at the header's left, beside the title: its caption over the way to the next.
void ScoreBadge(Node& header) {
    auto& box = Rect(header, "ScoreIndicator", {0, 1}, {0, 1}, {0, 1}, {kScoreBadgeWidth, 88.f},
                     {kScoreBadgeLeft, -54.f});
    auto& indicator = box.node().AddComponent<ScoreIndicator>();
    indicator.title =
        widgets::Label(box.node(), "Caption", {240.f, 56.f}, {0.f, 16.f}, widgets::TextKey{""},
                       38.f, {"Text"}, true, TextAnchor::MiddleLeft);
    indicator.progress = win_view::LevelBar(box.node(), {200.f, 16.f}, {-20.f, -28.f});
}

// The page "Lobby/LevelList": the header with its tabs over the list of episodes.
Node& BuildLevelListPage(Node* parent) {
    const LobbyLook look = CurrentLook();
    auto& root = parent ? parent->AddChild("LevelList") : CreateNode("LevelList");
    root.AddComponent<RectTransform>().StretchToParent();
    auto& page = Stretch(root, "Page");
    Fill(page, look.ground);

    auto& listRect = Stretch(page.node(), "List", {0, 0}, {0, kHeaderHeight});
    listRect.node().AddComponent<RectMask2D>();
    // Takes the finger between the cards and in the room at the list's end, so a drag that
    // starts there scrolls the list too.
    Fill(listRect, Color(0.f, 0.f, 0.f, 0.f));
    auto& list = listRect.node().AddComponent<ScrollRectWithEvents>();
    list.horizontal = false;
    auto& content = Rect(listRect.node(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0.f, 2000.f});
    list.SetViewport(&listRect);
    list.SetContent(&content);
    // A thin bar at the list's right edge shows how far down the player is, only while the list
    // is being scrolled and for a few seconds after.
    auto& barRect = Rect(listRect.node(), "Scrollbar", {1, 0}, {1, 1}, {1, 0.5f},
                         {kScrollbarWidth, 0.f}, {-kScrollbarInset, 0.f});
    barRect.SetOffsetMin({barRect.offsetMin().x, kScrollbarInset});
    barRect.SetOffsetMax({barRect.offsetMax().x, -kScrollbarInset});
    auto& barGroup = barRect.node().AddComponent<CanvasGroup>();
    barGroup.alpha = 0.f;
    auto& bar = barRect.node().AddComponent<ScrollbarWithEvents>();
    bar.direction = SlideDirection::BottomToTop;
    bar.transition = Selectable::Transition::None;
    auto& handle = Stretch(barRect.node(), "Handle");
    Paint(Fill(handle, look.heartOff, kScrollbarWidth / 2.f), "TextMuted").raycastTarget = false;
    bar.SetHandleRect(&handle);
    list.SetVerticalScrollbar(&bar);
    auto& hideableBar = listRect.node().AddComponent<HideableScrollbar>();
    hideableBar.scrollRect.Reset(&list);
    hideableBar.scrollbar.Reset(&bar);
    hideableBar.canvasGroup.Reset(&barGroup);

    auto& header = Rect(page.node(), "Header", {0, 1}, {1, 1}, {0.5f, 1},
                        {0.f, LevelListHeader::REFERENCE_HEIGHT});
    Fill(header, look.ground);
    // The season's decoration behind the title (snowflakes in winter); nothing in other skins.
    Stretch(header.node(), "SkinDecor").node().AddComponent<UISkinPrefab>().prefabName =
        UISkinPrefab::kLobbyHeaderDecor;
    // The game's lockup, in the row's height: the mark beside the name, centred in what the
    // player's level badge leaves free at the row's start.
    ScoreBadge(header.node());
    widgets::InlineLockup(Stretch(header.node(), "Title", {kScoreBadgeRight, 20}, {0, 0}).node(),
                          kHeaderLockupHeight);
    auto& filter = page.node().AddComponent<FilterPanel>();
    auto& tabs = Rect(header.node(), "Tabs", {0, 0}, {1, 0}, {0.5f, 1},
                      {0.f, LevelListHeader::CATEGORIES_HEIGHT});
    BuildFilterPanel(filter, tabs, look);
    auto& headerComponent = page.node().AddComponent<LevelListHeader>();
    headerComponent.header = &header;
    headerComponent.levelList = &listRect;
    headerComponent.scrollRect = &list;
    filter.onEnableSearch.Add(&headerComponent, &LevelListHeader::OnFilterSearchEnabled);

    auto& layout = page.node().AddComponent<LevelListLayout>();
    layout.scrollRect = &list;
    layout.itemPrefab = &EpisodeTemplate(page.node(), list, look);
    // Scrolled to its end, the list's last card stands clear above the jump buttons.
    layout.endRoom = kJumpUpY + kJumpButtonSize;
    layout.headerOffset = [header = Ref<LevelListHeader>(&headerComponent)] {
        return header ? header->headerOffset() : 0.f;
    };
    // Cards and thumbnails ready before the list builds, and the pictures around the current
    // episode fetched whenever the lobby is left, for the way back.
    auto& preloader = page.node().AddComponent<LevelListPreloader>();
    preloader.episodePrefab = layout.itemPrefab;
    preloader.levelPrefab = layout.itemPrefab->levelPrefab;

    auto& screen = page.node().AddComponent<LevelList>();
    screen.gameData = Store();
    preloader.gameData = screen.gameData;
    screen.listLayout = &layout;
    screen.windowScrollRect = &list;
    // Veils the list while search is on; a tap on it puts the suggestions away. A press leaves the
    // veil as it is: tinted, it greyed the whole list under the finger.
    auto& mask = Stretch(listRect.node(), "TouchMask");
    Paint(Fill(mask, UIPalette::GetColor(ShellView::kGroundVeil)), ShellView::kGroundVeil);
    mask.node().AddComponent<Button>().transition = Selectable::Transition::None;
    filter.filterTouchMask = &mask.node().AddComponent<CanvasGroup>();
    filter.filterTouchMask->blocksRaycasts = false;
    filter.filterTouchMask->alpha = 0.f;
    filter.gameData = screen.gameData;
    screen.filterPanel = &filter;
    screen.content = &content.node();
    screen.announceEpisodePref = &AnnounceTemplate(page.node(), look);
    screen.announceUpdatePref = &UpdateTemplate(page.node(), look);
    screen.lastEpisodePref = &LastTemplate(page.node(), look);
    screen.unreleasedEpisodePref = &UnreleasedTemplate(page.node(), look);
    screen.dummyItemEmpty = &Placeholder(page.node(), "Empty", "LevelList_EmptyMessage", look);
    screen.dummyItemCompleted =
        &Placeholder(page.node(), "Completed", "LevelList_CompletedEmptyMessage", look);
    screen.dummyItemNotFound =
        &Placeholder(page.node(), "NotFound", "LevelList_NotFoundMessage", look);
    screen.dummyItemFavorite =
        &Placeholder(page.node(), "Favorite", "LevelList_FavoriteEmptyMessage", look);
    screen.navigationButtonUp = &RoundButton(page.node(), "Up", kArrowUp, kJumpUpY, look);
    screen.navigationButtonUpNew = &RoundButton(page.node(), "UpNew", kArrowUp, kJumpUpY, look);
    screen.navigationButtonDown = &RoundButton(page.node(), "Down", kArrowDown, kJumpDownY, look);
    screen.navigationButtonUp->GetComponent<Button>()->OnClick.Add(&screen,
                                                                   &LevelList::ProcessNavigationUp);
    screen.navigationButtonUpNew->GetComponent<Button>()->OnClick.Add(
        &screen, &LevelList::ProcessNavigationUp);
    screen.navigationButtonDown->GetComponent<Button>()->OnClick.Add(
        &screen, &LevelList::ProcessNavigationDown);
    return root;
}

// One button of the tab row: an icon over its name, on a pill while it is selected. Returns the
// pill.
UiImage& TabButton(Node& bar, const char* name, const char* icon, const char* key, float x,
                   const LobbyLook& look) {
    auto& rect =
        Rect(bar, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300.f, 130.f}, {x, 0.f});
    auto& selected = Fill(Stretch(rect.node(), "Selection"), look.placeholder, 65.f);
    Paint(selected, "AccentSoft");
    Paint(Label(Rect(rect.node(), "Icon", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {120.f, 70.f},
                     {0.f, -8.f}),
                icon, 60.f, look.accent, false, TextAnchor::MiddleCenter, Font::Icons()),
          "Accent");
    Paint(Fit(Localize(Label(Rect(rect.node(), "Label", {0, 0}, {1, 0}, {0.5f, 0}, {-20.f, 50.f},
                                  {0.f, 8.f}),
                             "", 34.f, look.text, true),
                       key),
              24.f),
          "Text");
    rect.node().AddComponent<Button>();
    return selected;
}

// A tab that shows the page of its name.
LobbyTab& PageTab(Node& bar, const char* page, const char* icon, const char* key, float x,
                  const LobbyLook& look) {
    UiImage& selected = TabButton(bar, page, icon, key, x, look);
    Node& button = *selected.node().parent();
    auto& tab = button.AddComponent<LobbyTab>();
    tab.pageName = page;
    tab.selection = &selected.node();
    button.GetComponent<Button>()->OnClick.Add(&tab, &LobbyTab::OnClick);
    return tab;
}

// The scene "LevelList": the lobby's pages over the tab row.
void BuildLevelListScene(Scene& scene) {
    const LobbyLook look = CurrentLook();
    auto& root = scene.root().AddChild("Lobby");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    Paint(Fill(Stretch(root, "Ground"), look.ground), "Ground");
    auto& pages = Stretch(root, "Pages", {0, widgets::kTabRowHeight}, {0, 0});
    auto& bar = Rect(root, "Tabs", {0, 0}, {1, 0}, {0.5f, 0}, {0.f, widgets::kTabRowHeight});
    auto& barBack = Paint(Fill(bar, look.card), "Card");
    barBack.shadow = UiShadow{look.shadow, 30.f, {0.f, 6.f}, 0.f};
    // Picks the seasonal skin for the lobby and the windows opened over it.
    root.AddComponent<UISkinTimeChecker>();
    auto& lobby = root.AddComponent<Lobby>();
    lobby.pageContainer = &pages.node();
    lobby.tabs.emplace_back(
        &PageTab(bar.node(), "LevelList", kCakeIcon, "Lobby_CakesTab", -kTabStep, look));
    lobby.tabs.emplace_back(
        &PageTab(bar.node(), "Events", kStarIcon, "Lobby_EventsTab", 0.f, look));
    // The settings sit at the end of the row, looking like a tab but opening their window.
    UiImage& settings =
        TabButton(bar.node(), "Settings", kGearIcon, "SettingsWindow_Title", kTabStep, look);
    settings.node().SetActive(false);
    Node& menuButton = *settings.node().parent();
    auto& menu = menuButton.AddComponent<MenuButton>();
    menuButton.GetComponent<Button>()->OnClick.Add(&menu, &MenuButton::OnClick);
}

// One mode of the events page: a card with its icon, name and line of explanation.
void EventCard(Node& list, int index, const char* icon, const char* title, const char* message,
               float y, const LobbyLook& look) {
    auto& rect = Rect(list, "Event" + std::to_string(index), {0, 1}, {1, 1}, {0.5f, 1},
                      {-96.f, kEventHeight}, {0.f, y});
    auto& card = Fill(rect, look.card, 48.f);
    card.shadow = UiShadow{look.shadow, 30.f, {0.f, -8.f}, 0.f};
    auto& disc =
        Rect(rect.node(), "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {130.f, 130.f}, {40.f, 0.f});
    Fill(disc, look.placeholder, 65.f);
    Label(Stretch(disc.node(), "Glyph"), icon, 72.f, look.accent, false, TextAnchor::MiddleCenter,
          Font::Icons());
    Fit(Localize(Label(Rect(rect.node(), "Title", {0, 0.5f}, {1, 0.5f}, {0, 0}, {-250.f, 70.f},
                            {200.f, 2.f}),
                       "", 48.f, look.text, true, TextAnchor::MiddleLeft),
                 title),
        36.f);
    Fit(Localize(
            Label(Rect(rect.node(), "Message", {0, 0.5f}, {1, 0.5f}, {0, 1}, {-250.f, 60.f},
                       {200.f, -2.f}),
                  "", 34.f, look.text * Color(1.f, 1.f, 1.f, 0.7f), false, TextAnchor::MiddleLeft),
            message),
        26.f);
    auto& item = rect.node().AddComponent<EventsPageItem>();
    item.index = index;
    // The card shades while pressed only, not as the selected control once lifted, which after a
    // drag of the list would leave it looking held.
    auto& button = widgets::PressTint(rect.node().AddComponent<Button>());
    button.OnClick.Add(&item, &EventsPageItem::OnButtonClick);
}

// The page "Lobby/Events": the game's other modes, one card each.
Node& BuildEventsPage(Node* parent) {
    const LobbyLook look = CurrentLook();
    auto& root = parent ? parent->AddChild("Events") : CreateNode("Events");
    root.AddComponent<RectTransform>().StretchToParent();
    Fill(Stretch(root, "Ground"), look.ground);
    auto& header =
        Rect(root, "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0.f, LevelListHeader::REFERENCE_HEIGHT});
    Localize(Label(Stretch(header.node(), "Title", {0, 20}, {0, 0}), "", 80.f, look.accent, true),
             "EventsPage_Title");
    // Beside the title: the studio's thanks, and the bell that asks to hear of new cakes and
    // events.
    auto& thanks = Rect(header.node(), "ThanksButton", {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                        {130.f, 130.f}, {40.f, 10.f});
    Paint(Label(thanks, kHeart, 72.f, look.accent, false, TextAnchor::MiddleCenter, Font::Icons()),
          "Accent");
    auto& opener = thanks.node().AddComponent<UAMessageButton>();
    thanks.node().AddComponent<Button>().OnClick.Add([&opener] { opener.OnClick(); }, &opener);
    auto& bell = Rect(header.node(), "NotificationPromptButton", {1, 0.5f}, {1, 0.5f}, {1, 0.5f},
                      {130.f, 130.f}, {-40.f, 10.f});
    auto& bellFace = Stretch(bell.node(), "Face");
    Paint(Label(bellFace, kBellIcon, 72.f, look.accent, false, TextAnchor::MiddleCenter,
                Font::Icons()),
          "Accent");
    auto& prompt = bell.node().AddComponent<Notifications::NotificationPrompt>();
    prompt.content = &bellFace.node();
    auto& bellButton = bell.node().AddComponent<Button>();
    prompt.button = bellButton;
    bellButton.OnClick.Add([&prompt] { prompt.OnButtonClick(); }, &prompt);
    auto& view = Stretch(root, "List", {0, 0}, {0, LevelListHeader::REFERENCE_HEIGHT});
    view.node().AddComponent<RectMask2D>();
    auto& scroll = view.node().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    const struct {
        const char* icon;
        const char* title;
        const char* message;
    } kEvents[] = {
        {"\uE53B", "EventsPage_ConstructorTitle", "EventsPage_ConstructorMessage"},
        {"\uE043", "EventsPage_RandomTitle", "EventsPage_RandomMessage"},
        // The two theme cakes: the party set and the garden set, each with its own picture.
        {"\uE7E9", "EventsPage_ThemeFirstTitle", "EventsPage_ThemeFirstMessage"},
        {"\uE545", "EventsPage_ThemeSecondTitle", "EventsPage_ThemeSecondMessage"},
        {"\uE3AE", "EventsPage_PlacementTitle", "EventsPage_PlacementMessage"},
        {"\uE40A", "EventsPage_ColoringTitle", "EventsPage_ColoringMessage"},
    };
    constexpr int kCount = static_cast<int>(sizeof kEvents / sizeof kEvents[0]);
    auto& content = Rect(view.node(), "Content", {0, 1}, {1, 1}, {0.5f, 1},
                         {0.f, kEventTop + kCount * (kEventHeight + kEventGap)});
    scroll.SetViewport(&view);
    scroll.SetContent(&content);
    for (int i = 0; i < kCount; ++i)
        EventCard(content.node(), i, kEvents[i].icon, kEvents[i].title, kEvents[i].message,
                  -kEventTop - static_cast<float>(i) * (kEventHeight + kEventGap), look);
    return root;
}

}  // namespace

LobbyLook LobbyLook::For(const std::string& scheme) {
    const int index = scheme == "Dark" ? UIPalette::kDark : UIPalette::kLight;
    auto color = [index](const char* key) { return UIPalette::GetColor(key, index); };
    return {color("Ground"),
            color("Card"),
            color("Text"),
            color("Accent"),
            color("LevelList_EmptyPreviewFirst"),
            color("CardShadow"),
            color("LevelList_HeartNonFavorite"),
            color("OnAccent")};
}

void RegisterLevelListScene() {
    RegisterLevelListEditorScene();
    RegisterLevelInfoWindowTemplates();
    SceneManager::Register(LobbyScenes::kLevelList, BuildLevelListScene);
    Templates::Register("Lobby/LevelList", BuildLevelListPage);
    Templates::Register("Lobby/Events", BuildEventsPage);
    RegisterLoadingWindowTemplates();
    Templates::Register(LobbyLevelItem::kSelectionTemplate, BuildSelection);
    Templates::Register(FavoriteButtonAnimator::kDummyTabTemplate, BuildDummyFavoriteTab);
    Templates::Register(FavoriteButtonAnimator::kFlashHeartTemplate, BuildFlashHeart);
    Templates::Register(FavoriteButtonAnimator::kFlyingHeartTemplate, BuildFlyingHeart);
    LobbyLevelItem::schemeName = [] { return UIPalette::colorScheme().name; };
    // The lobby's texts come from the strings table, in the player's language.
    LobbyTexts::lookup = [](std::string_view key) {
        const std::string name(key);
        return Strings::Has(name) ? Tr(name) : name;
    };
    LobbyTexts::language = [] { return Localizing::currentLanguage(); };
    // The shell changes scenes and uncovers the lobby once its first pictures are in.
    LobbyScenes::loader = [](const std::string& scene) { ScenesManager::LoadScene(scene); };
    // A lobby scene without the list page has nothing to wait for: the fade must not hang on it.
    ScenesFade::lobbyReady = [] {
        return !LevelList::instance() || LevelList::AreFirstPreviewsLoadedOrTimeElapsedStatic();
    };
}
