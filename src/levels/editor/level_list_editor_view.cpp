/*
 * Builds the level-list editor's scene from nodes and components made in code, and registers it
 * under the screen's name. The builder works from back to front: ground, top bar, scrolling list,
 * hidden templates, then the parking areas and the drag layer. Small helpers add an image or a
 * text to a rectangle and return it, so that the caller can wire it up. The templates must exist
 * before EditorListLayout is filled in, and that before the screen component, as each is given
 * pointers to what was built earlier.
 */
#include "levels/editor/level_list_editor_view.h"
#include "levels/lobby_rects.h"

#include <cstdlib>

#include "app/look/localized_widgets.h"
#include "app/look/strings.h"
#include "app/look/ui_palette.h"
#include "app/ui/scroll_views.h"
#include "engine/assets/resources.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "levels/editor/editor_list_layout.h"
#include "levels/editor/level_list_editor.h"
#include "levels/editor/level_list_editor_episode_item.h"
#include "levels/editor/level_list_editor_level_item.h"
#include "levels/lobby_texts.h"

using namespace engine;
using LevelListEditor::EditorListLayout;
using LevelListEditor::LevelListEditorEpisodeCell;
using LevelListEditor::LevelListEditorEpisodeItem;
using LevelListEditor::LevelListEditorFolders;
using LevelListEditor::LevelListEditorLevelCell;
using LevelListEditor::LevelListEditorLevelItem;
using EditorScreen = LevelListEditor::LevelListEditor;

namespace {

constexpr float kTopBar = 190.f;
// Also decides where the list ends: with a margin below and above the parking areas, its bottom
// edge lies at 400 + 2 * 30 = 460.
constexpr float kParkingHeight = 400.f;
constexpr float kMargin = 30.f;
// A tile is made 3 units smaller each way, 297 by 367, so a thin rim of the slot stays visible
// around it.
constexpr float kSlotWidth = 300.f, kSlotHeight = 370.f;
constexpr float kRowTitle = 80.f;
constexpr const char* kDataVariable = "FROSTORY_LEVEL_EDITOR_DATA";

Color C(const char* key) { return UIPalette::GetColor(key); }

using lobby_rects::Rect;
using lobby_rects::Stretch;

UiImage& Fill(RectTransform& rect, const char* key, float corner = 0.f) {
    auto& image = rect.node().AddComponent<UiImage>();
    image.SetColor(C(key));
    image.cornerRadius = corner;
    return image;
}

Text& Label(RectTransform& rect, const std::string& text, float size, const char* key, bool bold,
            TextAnchor anchor = TextAnchor::MiddleCenter) {
    auto& label = rect.node().AddComponent<Text>();
    label.SetFont(Font::Default());
    label.SetText(text);
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetColor(C(key));
    label.SetAlignment(anchor);
    // Pointer events pass through the text, so a press on a tile's number or on a button's caption
    // reaches the card beneath.
    label.raycastTarget = false;
    return label;
}

// Sets the text straight away and also leaves the key with a LocalizedText on the same node. It
// replaces whatever string Label was given, which is why the callers pass an empty one.
Text& Localize(Text& label, const char* key) {
    label.node().AddComponent<LocalizedText>().key = key;
    label.SetText(LobbyTexts::Get(key));
    return label;
}

LevelListEditorFolders Folders() {
    // A variable that is set but empty counts as not set, and the source tree is used.
    if (const char* data = std::getenv(kDataVariable); data && *data)
        return LevelListEditorFolders::InDataFolder(data);
    return LevelListEditorFolders::InSourceTree(Resources::DefaultRoot());
}

// A tile: the level's number on a raspberry card, with where it was loaded under it.
LevelListEditorLevelItem& TileTemplate(Node& parent) {
    auto& rect = Rect(parent, "LevelTemplate", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                      {kSlotWidth - 3.f, kSlotHeight - 3.f});
    auto& tile = rect.node().AddComponent<LevelListEditorLevelItem>();
    tile.preview = &Fill(rect, "Accent", 36.f);
    tile.label = &Label(Stretch(rect.node(), "Number", {0, 60}, {0, 0}), "", 120.f, "OnAccent", true);
    tile.caption = &Label(Rect(rect.node(), "From", {0, 0}, {1, 0}, {0.5f, 0}, {-20.f, 60.f}, {0.f, 16.f}), "",
                          30.f, "OnAccent", false);
    tile.caption->SetResizeTextForBestFit(true);
    tile.caption->SetBestFitRange(18.f, 30.f);
    rect.node().SetActive(false);
    return tile;
}

LevelListEditorLevelCell& SlotTemplate(Node& parent) {
    auto& rect = Rect(parent, "CellTemplate", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kSlotWidth, kSlotHeight});
    Fill(rect, "AccentSoft", 38.f);
    auto& cell = rect.node().AddComponent<LevelListEditorLevelCell>();
    rect.node().SetActive(false);
    return cell;
}

// A row: the episode's path over its strip of slots.
LevelListEditorEpisodeItem& RowTemplate(Node& parent, ScrollRect& list) {
    auto& rect = Stretch(parent, "EpisodeTemplate", {kMargin, 0}, {kMargin, 0});
    Fill(rect, "Card", 48.f);
    auto& row = rect.node().AddComponent<LevelListEditorEpisodeItem>();
    row.titleLabel = &Label(Rect(rect.node(), "Title", {0, 1}, {1, 1}, {0.5f, 1}, {-60.f, kRowTitle}), "", 44.f,
                            "Text", true, TextAnchor::MiddleLeft);
    auto& strip = Stretch(rect.node(), "Strip", {0, 0}, {0, kRowTitle});
    // The strip clips its slots, which run past its sides once an episode has more of them than
    // fit the row.
    strip.node().AddComponent<RectMask2D>();
    auto& scroll = strip.node().AddComponent<CustomScrollRect>();
    scroll.vertical = false;
    scroll.parentScrollRect = &list;
    // The width of 1000 is only a start: the fitter below replaces it with the preferred width of
    // the slots. Three slots need 24 + 3 * 300 + 2 * 20 + 24 = 988.
    auto& slots = Rect(strip.node(), "Slots", {0, 0}, {0, 1}, {0, 0.5f}, {1000.f, 0.f});
    scroll.SetViewport(&strip);
    scroll.SetContent(&slots);
    auto& layout = slots.node().AddComponent<HorizontalLayoutGroup>();
    layout.padding = RectOffset{24.f, 24.f, 0.f, 12.f};
    layout.spacing = 20.f;
    layout.childAlignment = TextAnchor::MiddleLeft;
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    slots.node().AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    row.cellsParent = &slots;
    row.scrollRect = &scroll;
    row.cellSource = &SlotTemplate(parent);
    row.levelSource = &TileTemplate(parent);
    rect.node().SetActive(false);
    return row;
}

RectTransform& Parking(Node& parent, const char* name, glm::vec2 anchor) {
    auto& rect = Rect(parent, name, anchor, anchor, anchor, {(1125.f - 3.f * kMargin) / 2.f, kParkingHeight},
                      {anchor.x < 0.5f ? kMargin : -kMargin, kMargin});
    Fill(rect, "Card", 48.f);
    Localize(Label(Rect(rect.node(), "Label", {0, 1}, {1, 1}, {0.5f, 1}, {0.f, 70.f}), "", 36.f, "TextSecondary",
                   false),
             "LevelListEditor_Parking");
    return rect;
}

void BuildLevelListEditorScene(Scene& scene) {
    // Opened on its own, without the game's start: the player's language is read here.
    Localizing::Init();
    auto& root = scene.root().AddChild("LevelListEditor");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    Fill(Stretch(root, "Ground"), "Ground");

    auto& bar = Rect(root, "Top", {0, 1}, {1, 1}, {0.5f, 1}, {0.f, kTopBar});
    Localize(Label(Rect(bar.node(), "Title", {0, 1}, {1, 1}, {0, 1}, {-420.f, 100.f}, {kMargin + 10.f, -24.f}), "",
                   56.f, "Accent", true, TextAnchor::MiddleLeft),
             "LevelListEditor_Title");
    auto& status = Label(Rect(bar.node(), "Status", {0, 0}, {1, 0}, {0, 0}, {-420.f, 60.f}, {kMargin + 10.f, 8.f}),
                         "", 28.f, "TextSecondary", false, TextAnchor::MiddleLeft);
    status.SetResizeTextForBestFit(true);
    status.SetBestFitRange(18.f, 28.f);
    auto& apply = Rect(bar.node(), "ApplyButton", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {360.f, 110.f}, {-kMargin, 0.f});
    auto& applyBack = Fill(apply, "Accent", 55.f);
    auto& applyLabel = Localize(Label(Stretch(apply.node(), "Label", {24, 0}, {24, 0}), "", 44.f, "OnAccent", true),
                                "LevelListEditor_Apply");
    applyLabel.SetResizeTextForBestFit(true);
    applyLabel.SetBestFitRange(28.f, 44.f);
    auto& applyButton = apply.node().AddComponent<Button>();
    applyButton.SetTargetGraphic(&applyBack);

    // Inset by the parking areas below and the bar above, so rows are clipped before they reach
    // either.
    auto& view = Stretch(root, "List", {0, kParkingHeight + 2.f * kMargin}, {0, kTopBar});
    view.node().AddComponent<RectMask2D>();
    auto& list = view.node().AddComponent<ScrollRect>();
    list.horizontal = false;
    auto& content = Rect(view.node(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0.f, 1000.f});
    list.SetViewport(&view);
    list.SetContent(&content);

    // At 480 high the holder leaves a row 480 - 80 = 400 for its strip, enough for a slot of 370
    // and the padding of 12 below it.
    auto& holder = Rect(root, "EpisodeCellTemplate", {0, 1}, {0, 1}, {0, 1}, {1125.f, 480.f});
    auto& cell = holder.node().AddComponent<LevelListEditorEpisodeCell>();
    auto& row = RowTemplate(holder.node(), list);
    // The row, slot and tile templates under the holder are switched off on their own as well, so
    // switching the holder alone on does not reveal them.
    holder.node().SetActive(false);

    auto& layout = root.AddComponent<EditorListLayout>();
    layout.scrollRect = &list;
    layout.cellSource = &cell;
    layout.episodeSource = &row;

    auto& screen = root.AddComponent<EditorScreen>();
    // The environment is read while the scene is built, so a later change of the variable is not
    // seen by this screen.
    screen.folders = Folders();
    screen.listLayout = &layout;
    screen.applyButton = &applyButton;
    screen.statusLabel = &status;
    screen.leftDumpArea = &Parking(root, "LeftDumpArea", {0.f, 0.f});
    screen.rightDumpArea = &Parking(root, "RightDumpArea", {1.f, 0.f});
    // In front of everything: where a tile is held while it is dragged.
    screen.dragParent = &Stretch(root, "Drag");
}

}  // namespace

// Nothing is built here; the builder is just filed under the screen's scene name, so this has to
// run before that scene is asked for.
void RegisterLevelListEditorScene() { SceneManager::Register(EditorScreen::kSceneName, BuildLevelListEditorScene); }
