#include "levels/level_list_view.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/storage/preferences.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "levels/episode_item.h"
#include "levels/game_data.h"
#include "levels/info.h"
#include "levels/level_list.h"
#include "levels/level_list_header.h"
#include "levels/level_list_layout.h"
#include "levels/lobby_episode_layout.h"
#include "levels/lobby_level_item.h"
#include "levels/lobby_scenes.h"

using namespace engine;

namespace {

constexpr float kHeaderHeight = LevelListHeader::REFERENCE_HEIGHT + LevelListHeader::CATEGORIES_HEIGHT;
constexpr const char* kHeart = "\uE87D";
constexpr const char* kCheck = "\uE86C";
constexpr const char* kArrowUp = "\uE5D8";
constexpr const char* kArrowDown = "\uE5DB";

Color Hex(unsigned rgb, float alpha = 1.f) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
}

RectTransform& Rect(Node& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                    glm::vec2 size, glm::vec2 position = {0.f, 0.f}) {
    auto& rect = parent.AddChild(name).AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// The parent's rectangle less the insets at its lower left and upper right.
RectTransform& Stretch(Node& parent, const char* name, glm::vec2 insetMin = {0, 0}, glm::vec2 insetMax = {0, 0}) {
    auto& rect = parent.AddChild(name).AddComponent<RectTransform>();
    rect.StretchToParent(insetMin, insetMax);
    return rect;
}

UiImage& Fill(RectTransform& rect, Color color, float corner = 0.f) {
    auto& image = rect.node().AddComponent<UiImage>();
    image.SetColor(color);
    image.cornerRadius = corner;
    return image;
}

Text& Label(RectTransform& rect, const std::string& text, float size, Color color, bool bold,
            TextAnchor anchor = TextAnchor::MiddleCenter, std::shared_ptr<Font> font = Font::Default()) {
    auto& label = rect.node().AddComponent<Text>();
    label.SetFont(std::move(font));
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(color);
    label.SetAlignment(anchor);
    return label;
}

// One level: its picture in a rounded frame, a progress ring and a check.
LobbyLevelItem& ThumbnailTemplate(Node& parent, const LobbyLook& look) {
    auto& rect = Rect(parent, "LevelTemplate", {0, 1}, {0, 1}, {0.5f, 0.5f}, {390.f, 490.f});
    auto& item = rect.node().AddComponent<LobbyLevelItem>();
    item.borders = &rect;
    item.borderImage = &Fill(rect, look.accent, 34.f);
    item.placeholder = &Fill(Rect(rect.node(), "Placeholder", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {384.f, 484.f}),
                             look.placeholder, 31.f);
    item.preview = &Fill(Rect(rect.node(), "Preview", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {384.f, 484.f}),
                         Color(1.f), 31.f);
    auto& ring = Rect(rect.node(), "Progress", {1, 0}, {1, 0}, {1, 0}, {84.f, 84.f}, {-22.f, 22.f});
    Fill(ring, look.card, 42.f);
    auto& fill = Fill(Stretch(ring.node(), "Ring", {8, 8}, {8, 8}), look.accent, 34.f);
    fill.type = UiImage::Type::Filled;
    fill.fillMethod = UiImage::FillMethod::Radial360;
    fill.fillOrigin = UiImage::Origin::Top;
    item.progress = &ring.node();
    item.progressImage = &fill;
    auto& check = Rect(rect.node(), "Check", {1, 0}, {1, 0}, {1, 0}, {84.f, 84.f}, {-22.f, 22.f});
    Label(check, kCheck, 72.f, look.accent, false, TextAnchor::MiddleCenter, Font::Icons());
    item.check = &check.node();
    rect.node().SetActive(false);
    return item;
}

// One episode: a white card with the title, the badge or heart, and the strip of levels.
EpisodeItem& EpisodeTemplate(Node& parent, const LobbyLook& look) {
    auto& rect = Rect(parent, "EpisodeTemplate", {0, 1}, {0, 1}, {0, 1}, {1125.f, 600.f});
    auto& item = rect.node().AddComponent<EpisodeItem>();
    item.episodeRect = &rect;
    auto& card = Fill(Stretch(rect.node(), "Card", {24, 0}, {24, 0}), look.card, 56.f);
    card.shadow = UiShadow{look.shadow, 36.f, {0.f, -10.f}, 0.f};

    auto& header = Rect(rect.node(), "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0.f, EpisodeItem::expandedHeader});
    item.headerRect = &header;
    item.headerCanvasGroup = &header.node().AddComponent<CanvasGroup>();
    item.episodeTitle = &Label(Stretch(header.node(), "Title", {80, 30}, {330, 0}), "", 54.f, look.text, true,
                               TextAnchor::MiddleLeft);
    item.collapseButton = &header.node().AddComponent<Button>();
    auto& heart = Rect(header.node(), "Favorite", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {110.f, 110.f}, {-60.f, 15.f});
    item.favoriteHeartIcon = &Label(heart, kHeart, 76.f, look.accent, false, TextAnchor::MiddleCenter, Font::Icons());
    item.favoriteColor = look.accent;
    item.nonFavoriteColor = look.heartOff;
    item.favoriteButton = &heart.node().AddComponent<Button>();
    item.favoriteObject = &heart.node();
    auto& badge = Rect(header.node(), "Complete", {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {96.f, 96.f}, {-230.f, 15.f});
    Fill(badge, look.accent, 48.f);
    Label(Stretch(badge.node(), "Mark"), kCheck, 70.f, look.card, false, TextAnchor::MiddleCenter, Font::Icons());
    item.completeMark = &badge.node();
    auto& isNew = Rect(header.node(), "New", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {150.f, 64.f}, {-60.f, 15.f});
    Fill(isNew, look.accent, 32.f);
    Label(Stretch(isNew.node(), "Label"), "NEW", 34.f, look.card, true);
    item.isNewMark = &isNew.node();
    item.completePlaceholder = &Rect(header.node(), "Open", {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f}).node();

    auto& strip = Stretch(rect.node(), "Strip", {24, 0}, {24, 0});
    strip.node().AddComponent<RectMask2D>();
    auto& scroll = strip.node().AddComponent<ScrollRect>();
    scroll.vertical = false;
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

Node& RoundButton(Node& parent, const char* name, const char* icon, float y, const LobbyLook& look) {
    auto& rect = Rect(parent, name, {1, 0}, {1, 0}, {1, 0}, {140.f, 140.f}, {-40.f, y});
    auto& disc = Fill(rect, look.accent, 70.f);
    disc.shadow = UiShadow{look.shadow, 24.f, {0.f, -6.f}, 0.f};
    Label(Stretch(rect.node(), "Icon"), icon, 84.f, look.card, false, TextAnchor::MiddleCenter, Font::Icons());
    rect.node().AddComponent<Button>();
    return rect.node();
}

Node& Placeholder(Node& parent, const char* name, const char* text, const LobbyLook& look) {
    auto& rect = Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {900.f, 200.f});
    Label(rect, text, 50.f, look.text, false);
    return rect.node();
}

std::shared_ptr<GameData> Store() {
    if (auto current = GameData::current()) return current;
    // Opened on its own: the progress as stored, kept by the page.
    return GameData::Load(Engine::Get().prefs(), Info::episodes()).data;
}

void BuildLevelListScene(Scene& scene) {
    const LobbyLook look = LobbyLook::For(LobbyLevelItem::schemeName ? LobbyLevelItem::schemeName() : "Light");
    auto& root = scene.root().AddChild("LevelList");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    auto& page = Stretch(root, "Page");
    Fill(page, look.ground);

    auto& listRect = Stretch(page.node(), "List", {0, 0}, {0, kHeaderHeight});
    listRect.node().AddComponent<RectMask2D>();
    auto& list = listRect.node().AddComponent<ScrollRect>();
    list.horizontal = false;
    auto& content = Rect(listRect.node(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0.f, 2000.f});
    list.SetViewport(&listRect);
    list.SetContent(&content);

    auto& header = Rect(page.node(), "Header", {0, 1}, {1, 1}, {0.5f, 1}, {0.f, LevelListHeader::REFERENCE_HEIGHT});
    Fill(header, look.ground);
    Label(Stretch(header.node(), "Title", {0, 20}, {0, 0}), "FROSTORY", 92.f, look.accent, true);
    auto& headerComponent = page.node().AddComponent<LevelListHeader>();
    headerComponent.header = &header;
    headerComponent.levelList = &listRect;
    headerComponent.scrollRect = &list;

    auto& layout = page.node().AddComponent<LevelListLayout>();
    layout.scrollRect = &list;
    layout.itemPrefab = &EpisodeTemplate(page.node(), look);
    layout.headerOffset = [header = Ref<LevelListHeader>(&headerComponent)] {
        return header ? header->headerOffset() : 0.f;
    };

    auto& screen = page.node().AddComponent<LevelList>();
    screen.gameData = Store();
    screen.listLayout = &layout;
    screen.windowScrollRect = &list;
    screen.touchMask = &Stretch(page.node(), "TouchMask").node().AddComponent<CanvasGroup>();
    screen.touchMask->blocksRaycasts = false;
    screen.dummyItemEmpty = &Placeholder(page.node(), "Empty", "Every cake is colored!", look);
    screen.dummyItemCompleted = &Placeholder(page.node(), "Completed", "Finished cakes will wait here", look);
    screen.dummyItemNotFound = &Placeholder(page.node(), "NotFound", "No cake by that name", look);
    screen.dummyItemFavorite = &Placeholder(page.node(), "Favorite", "Tap a heart to keep a cake here", look);
    screen.navigationButtonUp = &RoundButton(page.node(), "Up", kArrowUp, 220.f, look);
    screen.navigationButtonUpNew = &RoundButton(page.node(), "UpNew", kArrowUp, 220.f, look);
    screen.navigationButtonDown = &RoundButton(page.node(), "Down", kArrowDown, 60.f, look);
    screen.navigationButtonUp->GetComponent<Button>()->OnClick.Add(&screen, &LevelList::ProcessNavigationUp);
    screen.navigationButtonUpNew->GetComponent<Button>()->OnClick.Add(&screen, &LevelList::ProcessNavigationUp);
    screen.navigationButtonDown->GetComponent<Button>()->OnClick.Add(&screen, &LevelList::ProcessNavigationDown);
}

}  // namespace

LobbyLook LobbyLook::For(const std::string& scheme) {
    if (scheme == "Dark")
        return {Hex(0x2B1A2F), Hex(0x3D2843), Hex(0xF6E9DC), Hex(0xE0457B), Hex(0x523A58), Hex(0x000000, 0.45f),
                Hex(0x6A4C70)};
    return {Hex(0xFBF3E8), Hex(0xFFFFFF), Hex(0x4B2E2A), Hex(0xD6336C), Hex(0xF3E2D8), Hex(0x7A4A3A, 0.18f),
            Hex(0xF0CCD6)};
}

void RegisterLevelListScene() { SceneManager::Register(LobbyScenes::kLevelList, BuildLevelListScene); }
