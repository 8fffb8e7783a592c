// The random challenge's scene: the cake on its stage, the tool bar along the
// top, the camera buttons down the right, the tier list on the left, the
// Items button at the bottom, and the pop-ups: the item grid with its colour
// variants, the seed panel and the saved-cakes panel.
#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/render/camera.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/input_field.h>
#include <engine/ui/layout.h>
#include <engine/ui/mask.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <functional>

#include "app/scene_components.h"
#include "app/look/level_dark_material.h"
#include "app/look_hooks.h"
#include "app/ui/animated_buttons.h"
#include "app/shell_view.h"
#include "app/widgets/kit.h"
#include "cake/live/cake_model.h"
#include "camera/cake_stage.h"
#include "camera/screen_capture.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/ui/cake_framing.h"
#include "designer/editor_app.h"
#include "designer/tools/cake_load_panel.h"
#include "designer/controls/context_menus_view.h"
#include "designer/tools/random_editor.h"
#include "designer/tools/random_items_list.h"
#include "designer/tools/last_used_decors_list.h"
#include "designer/cake_editor.h"
#include "designer/editor_ui_manager.h"
#include "designer/tools/simple_cake_editor.h"
#include "designer/tools/switch_mode_button.h"
#include "designer/ui/layer_selection_panel.h"
#include "designer/tools/tier_button_view.h"
#include "base/layout_adjusters.h"
#include "camera/game_camera.h"
#include "camera/game_camera_adjuster.h"
#include "cake/live/cake_layer.h"
#include "cake/live/tier_parts.h"
#include "cake/layer_info.h"

namespace {

using engine::Node;
// Passed for labels whose wording does not come from a translation key: the seed field's text and
// the name and date of a saved cake.
constexpr widgets::TextKey kNoKey{""};
constexpr float kToolButton = 120.f;
constexpr float kCell = 210.f;
constexpr float kLayerButton = 110.f;
// The camera buttons' column along the right edge.
constexpr float kColumnMargin = 30.f;
// A 120 button with 20 to spare on either side makes 160. The framing of the cake uses this width
// too, so a wider column also moves the cake's free area inward.
constexpr float kColumnWidth = kToolButton + 40.f;

namespace glyph {
// These are private-use code points, so they draw as icons only in a font that carries them; in
// ordinary text they mean nothing.
constexpr const char* Undo = "\uE166";
constexpr const char* Redo = "\uE15A";
constexpr const char* Reload = "\uE5D5";
constexpr const char* Seed = "\uE8B8";
constexpr const char* Save = "\uE161";
constexpr const char* Load = "\uE2C7";
constexpr const char* Saved = "\uE889";
constexpr const char* Copy = "\uE14D";
constexpr const char* Paste = "\uE14F";
constexpr const char* Play = "\uE037";
constexpr const char* SetCamera = "\uE3AF";
constexpr const char* RestoreCamera = "\uE412";
constexpr const char* ResetCamera = "\uE14C";
constexpr const char* FullView = "\uE56B";
constexpr const char* Colors = "\uE40A";
constexpr const char* SwitchMode = "\uE3B7";
constexpr const char* Home = "\uE88A";
}  // namespace glyph

// Taking a pointer to a member lets one helper wire the plain editor actions. The handler is
// captured by value but the editor by reference, so the editor has to live as long as the button
// can be tapped.
engine::Button& Tool(Node& parent, const char* name, const char* icon, glm::vec2 at, RandomEditor& editor,
                     void (RandomEditor::*handler)()) {
    auto& button = widgets::IconButton(parent, name, kToolButton, at, icon);
    button.OnClick.Add([&editor, handler] { (editor.*handler)(); }, &editor);
    return button;
}

// A flash overlay over a round tool button that answers its taps while shown.
Node& FlashTwin(Node& button, std::function<void()> onClick, RandomEditor& editor) {
    auto& twin = widgets::Box(button, "Flash", {kToolButton, kToolButton});
    auto& catcher = twin.node().AddComponent<engine::UiImage>();
    // Fully transparent, yet still an image that receives taps, so the twin covers the round
    // button beneath it without changing how it looks.
    catcher.SetColor({1.f, 1.f, 1.f, 0.f});
    catcher.cornerRadius = kToolButton / 2;
    auto& glow = widgets::Box(twin.node(), "Glow", {kToolButton, kToolButton});
    // The glow must not take part in hit tests, because it lies over the catcher and would swallow
    // the taps meant for it.
    widgets::Paint(glow, {"Accent"}, kToolButton / 2).raycastTarget = false;
    auto& group = glow.node().AddComponent<engine::CanvasGroup>();
    auto& flash = twin.node().AddComponent<UIFlashButton>();
    // The group sits on the glow alone, so fading it leaves the tap catcher untouched.
    flash.flash = group;
    flash.OnClick.Add(std::move(onClick), &editor);
    twin.node().SetActive(false);
    return twin.node();
}

// An item's picture on its card: shot on the studio's cream paper, which takes the card's tone in
// the dark scheme.
engine::UiImage& StudioPicture(Node& parent, glm::vec2 size) {
    auto& rect = widgets::Box(parent, "Icon", size);
    auto& picture = rect.node().AddComponent<engine::UiImage>();
    // Thumbnails keep their own proportions inside the square instead of being stretched to it.
    picture.preserveAspect = true;
    // Taps pass through the picture to the card, whose button handles them.
    picture.raycastTarget = false;
    LevelDarkMaterial::OnStudioPaper(rect.node());
    return picture;
}

// The anchor doubles as the pivot, so `at` measures from a point on the parent to the same point
// on the box. With anchor {0.5, 1} and `at` {0, -40}, the box's top edge lies 40 below the
// parent's top edge, whatever the size of either.
engine::RectTransform& Anchored(Node& parent, const char* name, glm::vec2 anchor, glm::vec2 size, glm::vec2 at) {
    auto& rect = ShellView::Rect(&parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

void BuildToolBar(Node& ui, RandomEditor& editor, RandomUIManager& manager, SwitchModeButton& switchButton) {
    // Starts 40 below the top and is 160 high, so it ends 200 down. kToolBarBottom repeats that
    // figure for the cake's framing and has to follow a change made here.
    auto& bar = Anchored(ui, "ToolBar", {0.5f, 1.f}, {1100.f, kToolButton + 40.f}, {0.f, -40.f});
    const float step = kToolButton + 12.f;
    // Eight buttons, 132 apart, run from -462 to 462 and so sit centred. Half a button more gives
    // 522, inside the bar's half width of 550. Adding a button means changing the 3.5 as well.
    float x = -3.5f * step;
    // Returns the current place and then moves on, so the order of the calls below is the order of
    // the buttons from left to right.
    auto next = [&] {
        const glm::vec2 at{x, 0.f};
        x += step;
        return at;
    };
    // The editor wires undo and redo itself; each has a flash twin on top, there while it can act.
    auto& undo = widgets::IconButton(bar.node(), "UndoButton", kToolButton, next(), glyph::Undo);
    auto& redo = widgets::IconButton(bar.node(), "RedoButton", kToolButton, next(), glyph::Redo);
    // The manager gets the buttons, their groups and the twins together, so that the state of undo
    // and redo can be shown from one place.
    manager.undoButton = undo;
    manager.redoButton = redo;
    manager.undoIcon = undo.node().AddComponent<engine::CanvasGroup>();
    manager.redoIcon = redo.node().AddComponent<engine::CanvasGroup>();
    manager.undoFlashButton = &FlashTwin(undo.node(), [&editor] { editor.OnUndoButtonClick(); }, editor);
    manager.redoFlashButton = &FlashTwin(redo.node(), [&editor] { editor.OnRedoButtonClick(); }, editor);
    Tool(bar.node(), "ReloadButton", glyph::Reload, next(), editor, &RandomEditor::OnReloadButtonClick);
    Tool(bar.node(), "SeedButton", glyph::Seed, next(), editor, &RandomEditor::OnSeedButtonClick);
    Tool(bar.node(), "SaveButton", glyph::Save, next(), editor, &RandomEditor::OnSaveButtonClick);
    Tool(bar.node(), "LoadButton", glyph::Load, next(), editor, &RandomEditor::OnLoadButtonClick);
    Tool(bar.node(), "CopyButton", glyph::Copy, next(), editor, &RandomEditor::OnCopyButtonClick);
    Tool(bar.node(), "PasteButton", glyph::Paste, next(), editor, &RandomEditor::OnPasteButtonClick);

    // Seven buttons share the column: 7 * 132 = 924 high, with centres from 396 down to -396. An
    // eighth needs both the 7 here and the starting 3 below changed.
    auto& side = Anchored(ui, "CameraButtons", {1.f, 0.5f}, {kColumnWidth, 7 * step}, {-kColumnMargin, 200.f});
    float y = 3.f * step;
    auto down = [&] {
        const glm::vec2 at{0.f, y};
        y -= step;
        return at;
    };
    // Between the challenge's own controls and the reduced full editor.
    auto& switchMode = widgets::IconButton(side.node(), "SwitchModeButton", kToolButton, down(), glyph::SwitchMode);
    switchMode.OnClick.Add([&switchButton] { switchButton.OnButtonClick(); }, &switchButton);
    Tool(side.node(), "PlaytestButton", glyph::Play, down(), editor, &RandomEditor::OnPlaytestButtonClick);
    auto& full = widgets::IconButton(side.node(), "FullViewButton", kToolButton, down(), glyph::FullView);
    // No click handler is added here, unlike for its neighbours; the button is only handed to the
    // manager.
    manager.fullViewButton = full;
    Tool(side.node(), "SetCameraButton", glyph::SetCamera, down(), editor, &RandomEditor::OnSetCameraButtonClick);
    Tool(side.node(), "RestoreCameraButton", glyph::RestoreCamera, down(), editor,
         &RandomEditor::OnRestoreCameraButtonClick);
    Tool(side.node(), "ResetCameraButton", glyph::ResetCamera, down(), editor,
         &RandomEditor::OnResetCameraButtonClick);
    // Back to the lobby; the challenge is asked about first.
    ExitButton::On(widgets::IconButton(side.node(), "ExitButton", kToolButton, down(), glyph::Home), true);
}

void BuildLayerList(Node& ui, RandomUIManager& manager) {
    // Three tier buttons fit: 3 * 110 + 2 * 20 = 370 in a height of 390. The list is centred on a
    // point 200 above the middle of the left edge, level with the camera column on the right.
    auto& list = Anchored(ui, "LayerSelector", {0.f, 0.5f}, {kLayerButton + 20.f, 3 * (kLayerButton + 20.f)},
                          {30.f, 200.f});
    auto& column = list.node().AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = 20.f;
    column.childAlignment = engine::TextAnchor::MiddleCenter;
    // Without this and the next line the layout would stretch the buttons over the free space, and
    // they would no longer be square.
    column.childForceExpandWidth = false;
    column.childForceExpandHeight = false;
    manager.layerSelectorObj = list.node();

    manager.layerButtonSource = BuildTierButton(list.node(), kLayerButton);
}

// A pop-up card over the lower part of the screen; its group fades and its container scales.
struct PopUp {
    // Both pointers lead into the scene tree, which owns the nodes; this struct only carries them
    // to the caller.
    engine::CanvasGroup* group = nullptr;
    Node* container = nullptr;
};
// The root covers the whole parent and only the container has the given size. That leaves room for
// a caller to put a full-screen scrim beside the container, under the same fading group.
PopUp MakePopUp(Node& ui, const char* name, glm::vec2 size, glm::vec2 at) {
    auto& root = ShellView::Stretch(&ui, name);
    auto& group = root.node().AddComponent<engine::CanvasGroup>();
    auto& container = widgets::Box(root.node(), "Container", size, at);
    widgets::Card(container, {"Ground"});
    return {&group, &container.node()};
}

// Builds two pop-ups and then the two components that drive them. The components live on nodes of
// their own, outside the pop-ups, so hiding a pop-up does not switch off the code that has to show
// it again.
RandomItemsList& BuildItemsList(Node& ui, RandomEditor& editor) {
    auto grid = MakePopUp(ui, "ItemsList", {1060.f, 1240.f}, {0.f, -230.f});
    auto& closeBack = widgets::Box(grid.group->node(), "Outside", {});
    closeBack.StretchToParent();
    // MakePopUp has already made the container, so the scrim would be drawn over the card and take
    // its taps. Moving it to the front of the sibling order puts it behind.
    closeBack.node().SetSiblingIndex(0);
    widgets::Paint(closeBack, {"Scrim"});
    auto& outside = closeBack.node().AddComponent<engine::Button>();
    // A button the size of the screen should not flash or tint when it is tapped.
    outside.transition = engine::Selectable::Transition::None;

    Node& card = *grid.container;
    widgets::Title(card, {800.f, 100.f}, {0.f, 560.f}, widgets::TextKey{"RandomLevel_Items"});
    auto& viewport = widgets::Box(card, "Scroll", {1000.f, 1080.f}, {0.f, -50.f});
    viewport.node().AddComponent<engine::RectMask2D>();
    auto& scroll = viewport.node().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    auto& content = widgets::Box(viewport.node(), "Content", {0.f, 0.f});
    // Anchored along the top edge with a width delta of 0, the content is as wide as the viewport.
    // With the pivot at the top as well, rows added later make it grow downwards and the first row
    // stays in place.
    content.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    content.SetPivot({0.5f, 1.f});
    auto& layout = content.node().AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = {kCell, kCell};
    layout.spacing = {24.f, 24.f};
    layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    // Four columns take 4 * 210 + 3 * 24 = 912 of the 1000 available. A larger kCell must be
    // checked against this sum.
    layout.constraintCount = 4;
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    layout.padding = {0.f, 0.f, 10.f, 10.f};
    // The height follows the number of rows, and that is what gives the scroll area its range.
    // Seventeen items make five rows, 5 * 210 + 4 * 24 = 1146 before padding, which is more than
    // the 1080 shown and therefore scrolls.
    content.node().AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);

    Node& source = content.node().AddChild("Item");
    // The template is switched off before its components are added. RandomItem::Awake attaches
    // clicks only to buttons that are already set, so it must not run until the fields below are
    // filled.
    source.SetActive(false);
    auto& rect = source.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({kCell, kCell});
    auto& back = widgets::Card(rect, {"Card"});
    back.cornerRadius = 32.f;
    auto& icon = StudioPicture(source, {kCell - 30.f, kCell - 30.f});
    auto& cellButton = source.AddComponent<engine::Button>();
    cellButton.SetTargetGraphic(&back);
    // The centre lies 105 - 38 = 67 from the cell's middle on both axes. With half of its 70 added
    // it reaches 102, just inside the cell's edge at 105.
    auto& colors = widgets::IconButton(source, "ColorsButton", 70.f, {kCell / 2 - 38.f, kCell / 2 - 38.f},
                                       glyph::Colors);
    // A bar along the lower edge: its centre is at -105 + 5 = -100 and it is 10 high, so it ends
    // exactly at the cell's border.
    auto& selection = widgets::Box(source, "Selection", {kCell, 10.f}, {0.f, -kCell / 2 + 5.f});
    widgets::Paint(selection, {"Accent"}, 5.f).raycastTarget = false;
    selection.node().SetActive(false);
    auto& cell = source.AddComponent<RandomItem>();
    // These references point at the template's own children. RandomItem::RemapRefs redirects them
    // when a cell is cloned, so any child reference added here needs a line there too.
    cell.icon = icon;
    cell.button = cellButton;
    cell.colorsButton = colors.node();
    cell.colorsButtonButton = colors;
    cell.selection = selection.node();

    // The colour variants fly out of the cell they were opened from.
    auto variants = MakePopUp(ui, "ColorsList", {900.f, 560.f}, {0.f, -300.f});
    auto& variantsContent = widgets::Box(*variants.container, "Cells", {860.f, 520.f});
    auto& variantsLayout = variantsContent.node().AddComponent<engine::GridLayoutGroup>();
    // Two rows of four take 780 by 380, which fits the 860 by 520 box. This grid has no scroll
    // area.
    variantsLayout.cellSize = {180.f, 180.f};
    variantsLayout.spacing = {20.f, 20.f};
    variantsLayout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    variantsLayout.constraintCount = 4;
    variantsLayout.childAlignment = engine::TextAnchor::MiddleCenter;
    Node& variantSource = variantsContent.node().AddChild("Variant");
    // Kept off for the same reason as the item template: RandomColorItem::Awake needs its button
    // to be set.
    variantSource.SetActive(false);
    auto& variantRect = variantSource.AddComponent<engine::RectTransform>();
    variantRect.SetSizeDelta({180.f, 180.f});
    auto& variantBack = widgets::Card(variantRect, {"Card"});
    variantBack.cornerRadius = 28.f;
    auto& variantIcon = StudioPicture(variantSource, {150.f, 150.f});
    auto& variantButton = variantSource.AddComponent<engine::Button>();
    variantButton.SetTargetGraphic(&variantBack);
    auto& variant = variantSource.AddComponent<RandomColorItem>();
    variant.icon = variantIcon;
    variant.button = variantButton;

    Node& colorsNode = ui.AddChild("RandomColorsList");
    // The node stays inactive while the fields are filled and is activated afterwards, so the
    // component starts with its pop-up and template in place. The items list below is built in the
    // same way.
    colorsNode.SetActive(false);
    auto& colorsList = colorsNode.AddComponent<RandomColorsList>();
    colorsList.content = *variants.group;
    colorsList.itemsContainer = *variants.container;
    colorsList.sourceItem = variant;
    colorsNode.SetActive(true);

    Node& listNode = ui.AddChild("RandomItemsList");
    listNode.SetActive(false);
    auto& list = listNode.AddComponent<RandomItemsList>();
    list.content = *grid.group;
    list.itemsContainer = card;
    list.sourceItem = cell;
    // The items list opens the variants through this reference, which is why the colours list is
    // built first.
    list.colorsList = colorsList;
    listNode.SetActive(true);
    // Added after the list exists, because the handler calls it. The list is also passed as the
    // owner of the subscription.
    outside.OnClick.Add([&list] { list.Hide(); }, &list);
    (void)editor;
    return list;
}

// The decorations picked last, above the Items button, to be placed again with one tap.
LastUsedDecorsList& BuildLastUsedRow(Node& ui, RandomItemsList& itemsList) {
    constexpr float kRecent = 150.f;
    // Three cells and two gaps make 3 * 150 + 2 * 20 = 490. The row starts 240 above the bottom,
    // 30 clear of the Items button, which ends at 60 + 150 = 210, and shares that button's shift
    // of -80 to stay centred over it.
    auto& row = Anchored(ui, "LastUsedDecors", {0.5f, 0.f}, {3 * kRecent + 2 * 20.f, kRecent}, {-80.f, 240.f});
    auto& layout = row.node().AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 20.f;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;

    Node& source = row.node().AddChild("Item");
    auto& rect = source.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({kRecent, kRecent});
    auto& element = source.AddComponent<engine::LayoutElement>();
    // The preferred size tells the row how much space the cell asks for; since the layout does not
    // force children to expand, the cell stays a 150 square.
    element.SetPreferredWidth(kRecent);
    element.SetPreferredHeight(kRecent);
    auto& back = widgets::Card(rect, {"Card"});
    back.cornerRadius = 28.f;
    auto& icon = StudioPicture(source, {kRecent - 24.f, kRecent - 24.f});
    auto& button = source.AddComponent<engine::Button>();
    button.SetTargetGraphic(&back);
    auto& selection = widgets::Box(source, "Selection", {kRecent - 20.f, 10.f}, {0.f, -kRecent / 2 + 5.f});
    widgets::Paint(selection, {"Accent"}, 5.f).raycastTarget = false;
    selection.node().SetActive(false);
    // Switched off before RandomItem is added, so that its Awake cannot run ahead of the button
    // reference set below.
    source.SetActive(false);
    // These cells have no colours button, so both of its references stay empty; RandomItem tests
    // for that before it uses them.
    auto& cell = source.AddComponent<RandomItem>();
    cell.icon = icon;
    cell.button = button;
    cell.selection = selection.node();

    auto& list = row.node().AddComponent<LastUsedDecorsList>();
    // Unlike the item grid, which is given the RandomItem component, this list takes the whole
    // node as its template.
    list.sourceItem = source;
    list.itemsList = itemsList;
    return list;
}

void BuildSeedPanel(Node& ui, RandomEditor& editor) {
    auto& panel = ShellView::Stretch(&ui, "SeedPanel");
    auto& scrim = widgets::Box(panel.node(), "Outside", {});
    scrim.StretchToParent();
    // The scrim is made before the card, so it is drawn behind it and catches only the taps that
    // miss the card. The load panel relies on the same order.
    widgets::Paint(scrim, {"Scrim"});
    auto& outside = scrim.node().AddComponent<engine::Button>();
    outside.transition = engine::Selectable::Transition::None;
    auto& card = widgets::Box(panel.node(), "Card", {900.f, 600.f}, {0.f, 200.f});
    widgets::Card(card, {"Ground"});
    widgets::Title(card.node(), {780.f, 100.f}, {0.f, 200.f}, widgets::TextKey{"RandomLevel_Seed"});
    auto& fieldRect = widgets::Box(card.node(), "SeedInput", {700.f, 120.f}, {0.f, 40.f});
    widgets::Paint(fieldRect, {"Track"}, 30.f);
    auto& text = widgets::Label(fieldRect.node(), "Text", {640.f, 100.f}, {}, kNoKey, widgets::kBodySize);
    auto& field = fieldRect.node().AddComponent<engine::InputField>();
    // The input field edits the text of this label, so the label has to exist before the field is
    // connected.
    field.SetTextComponent(&text);
    auto& apply = widgets::PillButton(card.node(), "ApplySeedButton", {420.f, 130.f}, {0.f, -170.f},
                                      widgets::TextKey{"RandomLevel_Apply"});
    apply.OnClick.Add([&editor] { editor.OnUpdateSeedButtonClick(); }, &editor);
    // The click handler holds a reference it can test rather than a plain pointer, and does
    // nothing once the panel is gone.
    engine::Ref<Node> panelRef(&panel.node());
    outside.OnClick.Add(
        [panelRef] {
            if (panelRef) panelRef->SetActive(false);
        },
        &field);
    // The panel starts hidden. The editor is given both the panel and the field, so that it can
    // open the one and read the seed from the other.
    editor.seedPanel = panel.node();
    editor.seedInputField = field;
    panel.node().SetActive(false);
}

void BuildLoadPanel(Node& ui, RandomUIManager& manager) {
    auto& root = ShellView::Stretch(&ui, "LoadPanel");
    auto& scrim = widgets::Box(root.node(), "Outside", {});
    scrim.StretchToParent();
    widgets::Paint(scrim, {"Scrim"});
    auto& outside = scrim.node().AddComponent<engine::Button>();
    outside.transition = engine::Selectable::Transition::None;
    auto& panel = widgets::Box(root.node(), "Card", {1000.f, 1300.f}, {0.f, -150.f});
    widgets::Card(panel, {"Ground"});
    // Clear of the close button in the corner, however long the title runs.
    widgets::Title(panel.node(), {620.f, 100.f}, {0.f, 570.f},
                   widgets::TextKey{"RandomLevel_SavedCakes"});
    auto& rows = widgets::Box(panel.node(), "Rows", {920.f, 1100.f}, {0.f, -70.f});
    rows.node().AddComponent<engine::RectMask2D>();
    auto& scroll = rows.node().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;
    auto& content = widgets::Box(rows.node(), "Content", {0.f, 0.f});
    // Same arrangement as in the item grid: full width, pinned to the top, growing downwards as
    // rows are added.
    content.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    content.SetPivot({0.5f, 1.f});
    auto& layout = content.node().AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 10.f;
    layout.childForceExpandHeight = false;
    content.node().AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.SetViewport(&rows);
    scroll.SetContent(&content);

    Node& row = content.node().AddChild("Item");
    row.SetActive(false);
    auto& rect = row.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({900.f, 200.f});
    // Rows of 200 with gaps of 10 fill the 1100 high window with five, 5 * 200 + 4 * 10 = 1040; a
    // sixth brings the list to 1250 and it scrolls.
    row.AddComponent<engine::LayoutElement>().SetPreferredHeight(200.f);
    widgets::Card(rect, {"Card"}).cornerRadius = 32.f;
    // The whole row is the select button. The picture ignores taps so that they reach it, while
    // the delete button is a child drawn on top and answers its own.
    auto& select = row.AddComponent<engine::Button>();
    select.transition = engine::Selectable::Transition::None;
    // Across the row the picture spans -435 to -265, the texts -245 to 225 and the delete button
    // 315 to 425, all within the half width of 450. Widening one of them eats into these gaps.
    auto& picture = widgets::Box(row, "Preview", {170.f, 170.f}, {-350.f, 0.f});
    auto& image = picture.node().AddComponent<engine::UiImage>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    auto& name = widgets::Label(row, "Name", {470.f, 80.f}, {-10.f, 35.f}, kNoKey, widgets::kBodySize, {"Text"}, true);
    auto& date = widgets::Label(row, "Date", {470.f, 60.f}, {-10.f, -40.f}, kNoKey, widgets::kSmallSize,
                                {"TextSecondary"});
    auto& remove = widgets::IconButton(row, "DeleteButton", 110.f, {370.f, 0.f}, widgets::icon::Delete);
    auto& item = row.AddComponent<CakeLoadPanelItem>();
    item.previewImage = image;
    item.nameLabel = name;
    item.dateLabel = date;
    item.selectButton = select;
    item.deleteButton = remove;

    // The button covers 360 to 460 across, and the centred title ends at 310, which leaves 50
    // between them.
    auto& close = widgets::IconButton(panel.node(), "CloseButton", 100.f, {410.f, 570.f}, widgets::icon::Close);
    // Hidden before CakeLoadPanel is added, so the component gets its row template before it is
    // first shown.
    root.node().SetActive(false);
    auto& loadPanel = root.node().AddComponent<CakeLoadPanel>();
    loadPanel.itemSource = item;
    close.OnClick.Add([&loadPanel] { loadPanel.Hide(); }, &loadPanel);
    outside.OnClick.Add([&loadPanel] { loadPanel.Hide(); }, &loadPanel);
    manager.loadPanel = loadPanel;
}

void BuildUi(engine::Scene& scene, RandomEditor& editor, SwitchModeButton& switchButton) {
    auto& root = ShellView::Stretch(&scene.root(), "RandomUI");
    root.node().AddComponent<engine::Canvas>();
    // Wider screens than 9:16 keep the reference height, so the layout only widens.
    root.node().AddComponent<engine::CanvasScaler>().matchByAspect = true;
    // Created before any of the controls, because the builders below store their buttons and
    // panels in it.
    auto& manager = root.node().AddComponent<RandomUIManager>();
    editor.uiManager = manager;

    BuildToolBar(root.node(), editor, manager, switchButton);
    // What only the random editor shows: its tier list and the buttons that open its item grid and saved cakes.
    auto& own = ShellView::Stretch(&root.node(), "RandomControls");
    // Whatever is placed under this node belongs to the random mode alone. The tool bar and the
    // pop-ups hang from the root instead and are not part of that group.
    switchButton.randomComponents.emplace_back(&own.node());
    BuildLayerList(own.node(), manager);

    auto& items = widgets::PillButton(own.node(), "ItemsButton", {460.f, 150.f}, {0.f, 0.f},
                                      widgets::TextKey{"RandomLevel_Items"});
    auto* itemsRect = items.node().GetComponent<engine::RectTransform>();
    // The pill button is made without a choice of anchor, so it is tied to the bottom centre
    // afterwards and keeps its distance from the lower edge on any screen height.
    itemsRect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    itemsRect->SetPivot({0.5f, 0.f});
    itemsRect->SetAnchoredPosition({-80.f, 60.f});
    items.OnClick.Add([&editor] { editor.OnDecorButtonClick(); }, &editor);

    auto& saved = widgets::IconButton(own.node(), "SavedCakesButton", 150.f, {0.f, 0.f}, glyph::Saved);
    auto* savedRect = saved.node().GetComponent<engine::RectTransform>();
    savedRect->SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    savedRect->SetPivot({0.5f, 0.f});
    // The Items button reaches from -310 to 150 and this one from 175 to 325, a gap of 25;
    // together they are roughly centred on the screen.
    savedRect->SetAnchoredPosition({250.f, 60.f});

    // The pop-ups are added to the root after the random controls, so they are drawn over them.
    // The list must also exist before the row of recent decorations, which takes a reference to
    // it.
    editor.itemsList = BuildItemsList(root.node(), editor);
    editor.lastUsedList = BuildLastUsedRow(own.node(), *editor.itemsList);
    BuildSeedPanel(root.node(), editor);
    BuildLoadPanel(root.node(), manager);
    // Read only after BuildLoadPanel has filled in the manager's field; taken earlier, the
    // reference would be empty and the button would do nothing.
    engine::Ref<CakeLoadPanel> panel(manager.loadPanel.get());
    saved.OnClick.Add(
        [panel] {
            if (panel) panel->Setup();
        },
        &saved);
}

// What the camera keeps free below the cake: the full editor's strips, or the item buttons.
constexpr float kCameraBottomOffset = 900.f;
// Between the top row and the full editor's second strip, clear of the button columns with room
// to spare for the plate and stand, which reach past the tiers the framing measures. Above the
// cake stays room for the menu of a topping, which opens above the tier's top, below the tool bar.
constexpr float kToolBarBottom = 200.f;
constexpr float kMenuRoom = 200.f;
// 30 + 160 + 80 = 270 kept free at the side: the margin, the button column and the room to spare.
constexpr float kCakeSide = kColumnMargin + kColumnWidth + 80.f;
// The middle value comes to 200 + 200 = 400, the tool bar's lower edge plus the room for a
// topping's menu.
constexpr CakeArea kCakeArea{782.f, kToolBarBottom + kMenuRoom, kCakeSide};

// Order matters throughout: the stage comes first because everything else refers to its cake, then
// the editors and the switch, then the interface that wires them together, and last the activation
// of the controller.
void BuildRandomLevel(engine::Scene& scene) {
    Node& root = scene.root();
    root.AddChild("EditorApp").AddComponent<EditorApp>();
    const CakeStage stage = BuildCakeStage(scene, LookHooks::Color("Background"));
    auto& touch = stage.cake->node().AddComponent<CakeTouchController>();
    touch.cake = *stage.cake;
    touch.SetActive(true);

    Node& controller = root.AddChild("RandomEditor");
    // Inactive until the end of this function, so neither the editor nor the components added
    // beside it start while their references are still empty.
    controller.SetActive(false);
    auto& editor = controller.AddComponent<RandomEditor>();
    editor.cakeModel = *stage.cake;
    // As a child of the turntable this pivot turns with it, while the environment's pivot hangs
    // from the scene root and stays still.
    editor.platePivot = stage.turntable->AddChild("platePivot");
    editor.environmentPivot = root.AddChild("environmentPivot");
    stage.cake->tableParent = editor.environmentPivot;

    // The preview for saving: the game camera's view, rendered on demand into a square picture.
    if (Node* gameCamera = root.Find("GameCamera/Pivot/Camera")) {
        // Being a child of the game camera with no offset of its own, it follows every move and
        // looks from the same place.
        Node& previewNode = gameCamera->AddChild("PreviewCamera");
        auto& previewCamera = previewNode.AddComponent<engine::Camera>();
        previewCamera.backgroundColor = LookHooks::Color("Background");
        // The field of view is copied once, while the scene is built, so that the saved picture is
        // framed like the main view.
        if (auto* main = gameCamera->GetComponent<engine::Camera>()) previewCamera.fieldOfView = main->fieldOfView;
        auto& saver = previewNode.AddComponent<SavePreviewCamera>();
        saver.previewCamera = previewCamera;
        editor.previewCamera = saver;
    }
    // The reduced full editor: the designer's mode tabs, strips and tier list, on the same cake.
    auto& designerUi = controller.AddComponent<EditorUIManager>();
    // Shares the controller's node with RandomEditor and so becomes active together with it.
    auto& simple = controller.AddComponent<SimpleCakeEditor>();
    simple.cakeModel = *stage.cake;
    simple.uiManager = designerUi;
    editor.simpleEditor = simple;
    Node& strips = BuildDesignerStrips(root, designerUi);
    // The tier list stands on the left, where the challenge's own one does: the right has the camera buttons.
    if (Node* tiers = strips.Find("LayerSelector")) {
        auto* rect = tiers->GetComponent<engine::RectTransform>();
        // The strips' tier list is moved to the upper left corner, 260 down, which puts it 60
        // below the tool bar's lower edge.
        rect->SetAnchors({0.f, 1.f}, {0.f, 1.f});
        rect->SetPivot({0.f, 1.f});
        rect->SetAnchoredPosition({30.f, -260.f});
    }

    // Stands directly under the scene root, outside both groups of controls that it switches, so
    // it stays active whichever of them is hidden.
    Node& switchNode = root.AddChild("SwitchModeButton");
    auto& switchButton = switchNode.AddComponent<SwitchModeButton>();
    switchButton.fullEditor = simple;
    switchButton.randomEditor = editor;
    // The full editor's side is registered here and the random side inside BuildUi, so the switch
    // has to exist before that call.
    switchButton.fullComponents.emplace_back(&strips);

    BuildUi(scene, editor, switchButton);
    // Refers by name to the "RandomUI" node that BuildUi creates, so it has to come after it.
    FrameCakeAboveControls(root, *stage.cake, "RandomUI", kCameraBottomOffset, kCakeArea);
    BuildDesignerContextMenus(scene, *stage.cake, false);
    // By now BuildUi has given the editor its manager, lists and seed panel, so everything on this
    // node starts fully wired.
    controller.SetActive(true);
}

}  // namespace

// Passes on the builder itself, not a built scene; the scene it fills arrives as its argument.
void RegisterRandomLevelScene() { engine::SceneManager::Register(RandomEditor::kSceneName, BuildRandomLevel); }
