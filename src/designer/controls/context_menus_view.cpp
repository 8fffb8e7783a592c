/*
 * Builds the designer's context menus in code: nodes, cards, handles, the controls on them and
 * their click wiring. BuildDesignerContextMenus makes a canvas, and BuildContextMenus fills it
 * with the icons, the five menus, the optional button column and the multiselection badge, then
 * ties them to the touch controller with a ContextMenusLink. A menu starts from Frame, which makes
 * its nodes, and Attach, which adds the menu component and points it at them; the handles and
 * controls follow. The overload taking an EditorUIManager also hands it the menus and tells them
 * which rectangles to keep clear of.
 */
#include "designer/controls/context_menus_view.h"

#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/ui/layout.h>
#include <engine/render/camera.h>
#include <engine/render/line_renderer.h>
#include <engine/text/font.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <string>
#include <vector>

#include "app/look/palette_widgets.h"
#include "app/look/ui_palette.h"
#include "app/shell_view.h"
#include "app/templates.h"
#include "app/widgets/kit.h"
#include "cake/live/cake_model.h"
#include "designer/editor_ui_manager.h"
#include "designer/controls/context_menu_icons.h"
#include "designer/controls/decor_axis_line.h"
#include "designer/controls/decor_context_menu.h"
#include "designer/controls/decor_mirror_controls.h"
#include "designer/controls/decor_shift_controls.h"
#include "designer/controls/decor_transform_controls.h"
#include "designer/controls/context_menus_link.h"
#include "designer/controls/delete_buttons.h"
#include "designer/controls/garniture_context_menu.h"
#include "designer/controls/garniture_controls.h"
#include "designer/controls/grouping_controls.h"
#include "designer/controls/picker_buttons.h"
#include "designer/controls/right_click_relay.h"
#include "designer/controls/right_side_buttons.h"
#include "designer/controls/selection_buttons.h"
#include "designer/controls/layer_context_menu.h"
#include "designer/controls/layer_controls.h"
#include "designer/controls/ribbon_context_menu.h"
#include "designer/controls/ribbon_controls.h"
#include "designer/controls/topping_context_menu.h"
#include "designer/controls/topping_controls.h"

using engine::Node;

namespace {

// Material icons.
namespace glyph {
// A name stands for a use, not for a picture: CenterLine and ThicknessIgnored hold the same code,
// as do Vertical and IncreasedShift. Changing one leaves the other use as it is.
constexpr const char* Move = "\uE89F";
constexpr const char* Rotate = "\uE41A";
constexpr const char* Roll = "\uE84D";
constexpr const char* Scale = "\uE56B";
constexpr const char* Shift = "\uE5D8";
constexpr const char* CenterLine = "\uE8D4";
constexpr const char* Vertical = "\uE8D5";
constexpr const char* Plane = "\uE55B";
constexpr const char* AxisRotate = "\uE577";
constexpr const char* Mirror = "\uE3E8";
constexpr const char* Turn = "\uE419";
constexpr const char* Tilt = "\uE1B8";
constexpr const char* Delete = "\uE872";
constexpr const char* Thickness = "\uE22F";
constexpr const char* ThicknessIgnored = "\uE8D4";
constexpr const char* Switch = "\uE5D5";
constexpr const char* Group = "\uE886";
constexpr const char* UnGroup = "\uE16F";
constexpr const char* SelectGroup = "\uE8B0";
constexpr const char* SelectSame = "\uE8F4";
constexpr const char* Replace = "\uE881";
constexpr const char* Picker = "\uE3B8";
constexpr const char* Info = "\uE88E";
constexpr const char* SelectAll = "\uE162";
constexpr const char* Colour = "\uE40A";
constexpr const char* Multiselect = "\uE877";
constexpr const char* Duplicate = "\uE14D";
constexpr const char* TurnMirror = "\uE863";
constexpr const char* ScaleExact = "\uE3C2";
constexpr const char* IncreasedShift = "\uE8D5";
constexpr const char* Drop = "\uE5D4";
constexpr const char* Close = "\uE5CD";
}  // namespace glyph

// Canvas units.
constexpr float kHandle = 120.f;
// Stands between two handles and also as the card's padding around the row.
constexpr float kGap = 16.f;
// Both the size of an icon's node and the font size of its glyph.
constexpr float kBigIcon = 420.f;
// The content stands up and to the right of the part, the callout joining the two.
constexpr glm::vec2 kContentOffset{90.f, 150.f};
// The fill behind white glyphs and text: column buttons, their caption and the badge's close
// button. It is a fixed color and does not follow the palette.
constexpr engine::Color kIdleBack{0.f, 0.f, 0.f, 0.3f};
// The menus take the scheme's colors: a card holding soft round handles with ink glyphs.
constexpr const char* kPanelKey = "Card";
constexpr const char* kHandleKey = "AccentSoft";
constexpr const char* kGlyphKey = "Text";
constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};

// Adds a child with a RectTransform and returns that, the node being reached through it. The
// offset is an anchored position, so it counts from the anchors, which many callers set only
// afterwards.
engine::RectTransform& Box(Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset = {}) {
    Node& n = parent.AddChild(name);
    auto& rt = n.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(offset);
    return rt;
}

// The box is 1.3 times the font size to leave room round the glyph: a handle's 60 unit glyph gets
// a box of 78. The text takes no raycasts, so a press on it reaches the handle or button beneath.
// It starts white, and Handle recolors it.
engine::Text& Glyph(Node& parent, const char* code, float size) {
    auto& rt = Box(parent, "Icon", {size * 1.3f, size * 1.3f});
    auto& text = rt.node().AddComponent<engine::Text>();
    text.SetFont(engine::Font::Icons());
    text.SetFontSize(size);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetText(code);
    text.SetColor(kWhite);
    text.raycastTarget = false;
    return text;
}

// A round handle of the menu's row, `slot` places from the left.
Node& Handle(Node& row, const std::string& name, int slot, const char* code) {
    // The offset is the handle's centre, counted from the row's left end: slot 0 stands at 60,
    // slot 2 at 60 + 2 * 136 = 332.
    auto& rt = Box(row, name, {kHandle, kHandle}, {kHandle * 0.5f + slot * (kHandle + kGap), 0.f});
    rt.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    widgets::Paint(rt, {kHandleKey}, kHandle * 0.5f);
    // AddGrouped fetches this group later and dereferences it, so each handle must have one.
    rt.node().AddComponent<engine::CanvasGroup>();
    engine::Text& icon = Glyph(rt.node(), code, kHandle * 0.5f);
    icon.SetColor(UIPalette::GetColor(kGlyphKey));
    // The color set above is the one of this moment; the key goes along so that the component
    // knows which palette entry the text belongs to.
    icon.node().AddComponent<UIPaletteText>().colorKey = kGlyphKey;
    return rt.node();
}

// A handle that is a button: the click reaches `onClick`.
template <class F>
Node& ButtonHandle(Node& row, const std::string& name, int slot, const char* code, F onClick) {
    Node& n = Handle(row, name, slot, code);
    auto& button = n.AddComponent<engine::Button>();
    // The handle's own background is the target graphic, so the button's states show on the whole
    // circle and not on the glyph.
    button.SetTargetGraphic(n.GetComponent<engine::UiImage>());
    button.OnClick.Add(onClick, &n);
    return n;
}

// The parts every menu has: the node that follows the part, its callout and its content row.
struct MenuFrame {
    // Plain pointers into the node tree, carried from Frame to Attach and the builders. They do
    // not own anything.
    Node* root = nullptr;
    Node* callout = nullptr;
    // ContextMenu shows and hides through this group's alpha, interactable and blocksRaycasts,
    // which covers the row and all its handles at once.
    engine::CanvasGroup* content = nullptr;
    Node* row = nullptr;
};

// The card behind `slots` handles of a row, from its left end.
engine::RectTransform& RowCard(Node& row, int slots) {
    // Four slots give 4 * 120 + 3 * 16 + 2 * 16 = 560. With its centre at 280 - 16 = 264 the card
    // runs from -16 to 544, one gap beyond the first handle's left edge at 0 and the last one's
    // right edge at 528.
    const float width = slots * kHandle + (slots - 1) * kGap + 2 * kGap;
    auto& rt = Box(row, "Card", {width, kHandle + 2 * kGap}, {width * 0.5f - kGap, 0.f});
    rt.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    // The radius is half the card's height, 76 of 152, so the ends are half circles that follow
    // the round handles.
    widgets::Raise(widgets::Paint(rt, {kPanelKey}, (kHandle + 2 * kGap) * 0.5f));
    return rt;
}

// `grouped`: the menu shows one group row at a time, each on a card of its own length.
MenuFrame Frame(Node& parent, const std::string& name, int slots, bool grouped = false) {
    MenuFrame f;
    auto& rt = Box(parent, name, {0.f, 0.f});
    // The root has no size: it is a point that PlaceAt moves over the part, and the content and
    // callout are laid out from it.
    rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    f.root = &rt.node();
    const float width = slots * kHandle + (slots - 1) * kGap + 2 * kGap;
    // Moving the centre by half the width less half a handle makes a longer menu grow to the right
    // only. For four slots the centre is at 90 + 280 - 60 = 310, and the first handle's centre
    // comes to 106, as it does for any other number of slots.
    auto& content = Box(*f.root, "Content", {width, kHandle + 2 * kGap}, kContentOffset + glm::vec2(width * 0.5f - kHandle * 0.5f, 0.f));
    // The callout: a short line from the part up to the content.
    auto& callout = Box(*f.root, "Callout", {6.f, glm::length(kContentOffset)}, kContentOffset * 0.5f);
    // The line is upright before it is turned, so the angle is measured from the vertical:
    // atan2(90, 150) is about 31 degrees, and the minus sign leans it to the right. Its centre at
    // half the offset puts one end on the part. FitContent works out place, length and angle again
    // whenever it fits the content.
    callout.node().transform().SetLocalEulerAngles({0.f, 0.f, -glm::degrees(std::atan2(kContentOffset.x, kContentOffset.y))});
    auto& line = callout.node().AddComponent<engine::UiImage>();
    line.SetColor({1.f, 1.f, 1.f, 0.8f});
    // The callout is only drawn; without this it could take touches meant for the cake behind it.
    line.raycastTarget = false;
    f.callout = &callout.node();
    f.content = &content.node().AddComponent<engine::CanvasGroup>();
    // One gap smaller than the content on each side, which is the space the card's padding fills.
    auto& row = Box(content.node(), "Row", {width - 2 * kGap, kHandle});
    f.row = &row.node();
    // Added before the handles, the card is the row's first child and lies behind them. A grouped
    // menu gets its cards from EndGroupRow instead, because a single card here would stand behind
    // every group at full length.
    if (!grouped) RowCard(row.node(), slots);
    return f;
}

// Adds the menu component to the frame's root, the node it will move. uiCamera is left unset, so
// ToUi yields screen pixels, and a null gameCamera makes ToUi look for the game camera and then
// the main one.
template <class Menu>
Menu& Attach(const MenuFrame& f, engine::Camera* gameCamera) {
    auto& menu = f.root->AddComponent<Menu>();
    menu.gameCamera = gameCamera;
    menu.content = *f.content;
    menu.callout = *f.callout;
    return menu;
}

// Gives the control its menu but does not make the menu aware of the control. The builder must
// still put it into the menu's list or member.
template <class Control, class Menu>
Control& Add(Node& handle, Menu& menu) {
    auto& control = handle.AddComponent<Control>();
    control.contextMenu = menu;
    return control;
}

// A row of its own for each group of a menu that switches between groups.
Node& GroupRow(const MenuFrame& f, const std::string& name) {
    // Each group row takes the full row's size, so slot 0 stands at the same place in every group,
    // however few handles a group has.
    auto& rt = Box(*f.row, name, f.row->GetComponent<engine::RectTransform>()->sizeDelta());
    return rt.node();
}

// Ends a group row of `slots` controls: its card, and the switch button right after the last.
template <class F>
Node& EndGroupRow(Node& row, int slots, F onSwitch) {
    // The card counts one slot more for the switch: three controls get a card for four, and the
    // switch lands in slot 3. The card is made after the controls, so it has to be moved to the
    // front of the children to lie behind them.
    RowCard(row, slots + 1).node().SetSiblingIndex(0);
    return ButtonHandle(row, "Switch", slots, glyph::Switch, onSwitch);
}

// A button handle whose click reaches the control's OnClick.
template <class Control, class Menu>
Control& AddButton(Node& row, const std::string& name, int slot, const char* code, Menu& menu) {
    // The empty callback only satisfies ButtonHandle: the control can be added only once its node
    // exists, so the real handler is bound two steps later.
    Node& n = ButtonHandle(row, name, slot, code, [] {});
    auto& control = Add<Control>(n, menu);
    n.GetComponent<engine::Button>()->OnClick.Add(&control, &Control::OnClick);
    return control;
}

template <class Control, class Menu>
Control& AddGrouped(Node& row, const std::string& name, int slot, const char* code, Menu& menu) {
    auto& control = AddButton<Control>(row, name, slot, code, menu);
    // The group is the one Handle put on the node, so the control can act on its own handle
    // without touching the rest of the menu.
    control.canvasGroup = *control.node().template GetComponent<engine::CanvasGroup>();
    return control;
}

// Builds four group rows, Transform, Moves, Grouping and Edit, and registers each control in one
// list and each row in another. The parts decide whether the free move handle and the picker are
// there, so slots are counted while building.
DecorContextMenu& BuildDecorMenu(Node& parent, engine::Camera* gameCamera, const ContextMenuParts& parts) {
    // Six slots hold the longest group: five controls, in Moves or in Transform with free move,
    // and the switch.
    MenuFrame f = Frame(parent, "DecorContextMenu", 6, true);
    auto& menu = Attach<DecorContextMenu>(f, gameCamera);
    // Takes the base class, so controls of different classes go into one list that spans all four
    // groups.
    auto list = [&](DecorControls& c) { menu.decorControls.emplace_back(c); };
    // Each row fills its slots from the left, so a control left out leaves no hole.
    int slot = 0;

    Node& transform = GroupRow(f, "Transform");
    if (parts.freeMove) list(Add<DecorMoveControls>(Handle(transform, "Move", slot++, glyph::Move), menu));
    auto& yaw = Add<DecorRotateControls>(Handle(transform, "Rotate", slot++, glyph::Rotate), menu);
    // Yaw and roll share one class; the flag set after Add is what tells the two handles apart.
    yaw.yaw = true;
    list(yaw);
    auto& roll = Add<DecorRotateControls>(Handle(transform, "Roll", slot++, glyph::Roll), menu);
    roll.roll = true;
    list(roll);
    list(Add<DecorScaleControls>(Handle(transform, "Scale", slot++, glyph::Scale), menu));
    Node& shiftHandle = Handle(transform, "Shift", slot++, glyph::Shift);
    auto& shift = Add<DecorShiftControls>(shiftHandle, menu);
    // The glyph made by Handle is expected as the handle's first child. A child inserted before it
    // would be taken for the icon.
    shift.icon = shiftHandle.child(0);
    // The shift control is kept twice, by its own type here and as one of the common list below.
    menu.shiftControls = shift;
    list(shift);
    // Saved because `slot` is counted anew for the Grouping row: 5 with free move, 4 without. The
    // card and the switch of this row depend on it.
    const int transformSlots = slot;

    Node& moves = GroupRow(f, "Moves");
    const std::pair<const char*, DecorCustomMoveControl::MoveType> moveTypes[] = {
        {glyph::CenterLine, DecorCustomMoveControl::MoveType::CenterLine},
        {glyph::Vertical, DecorCustomMoveControl::MoveType::Vertical},
        {glyph::Plane, DecorCustomMoveControl::MoveType::HorizontalPlane}};
    // Runs parallel to moveTypes: entry i names the handle whose glyph and type stand at i there,
    // so both must be reordered together.
    const char* moveNames[] = {"MoveCenterLine", "MoveVertical", "MoveHorizontalPlane"};
    for (int i = 0; i < 3; ++i) {
        auto& move = Add<DecorCustomMoveControl>(Handle(moves, moveNames[i], i, moveTypes[i].first), menu);
        move.moveType = moveTypes[i].second;
        list(move);
    }
    list(Add<DecorRelativeRotateControls>(Handle(moves, "AxisRotate", 3, glyph::AxisRotate), menu));
    auto& mirror = AddGrouped<DecorMirrorControls>(moves, "Mirror", 4, glyph::Mirror, menu);
    list(mirror);
    // Three custom moves, the axis rotation and the mirror. This must follow the slots used above,
    // or the switch would cover a handle or leave a hole.
    const int movesSlots = 5;

    Node& grouping = GroupRow(f, "Grouping");
    const std::pair<const char*, GroupingAction> groupings[] = {
        {glyph::Group, GroupingAction::Group}, {glyph::UnGroup, GroupingAction::UnGroup}, {glyph::SelectGroup, GroupingAction::Select}};
    const char* groupingNames[] = {"Group", "UnGroup", "SelectGroup"};
    for (int i = 0; i < 3; ++i) {
        auto& g = AddGrouped<DecorGroupingControls>(grouping, groupingNames[i], i, groupings[i].first, menu);
        g.actionType = groupings[i].second;
        list(g);
    }
    // The three grouping handles hold slots 0 to 2. With the picker the row ends at 5 slots,
    // without it at 4, and that final value goes into the table of rows below.
    slot = 3;
    if (parts.pickers) list(AddGrouped<DecorPickerButton>(grouping, "Picker", slot++, glyph::Picker, menu));
    list(AddGrouped<DecorInfoButton>(grouping, "Info", slot++, glyph::Info, menu));

    Node& edit = GroupRow(f, "Edit");
    const std::pair<const char*, DeleteButtonAction> edits[] = {
        {glyph::Delete, DeleteButtonAction::Delete}, {glyph::SelectSame, DeleteButtonAction::SelectSame}, {glyph::Replace, DeleteButtonAction::Replace}};
    // Matches the `edits` table entry by entry; the loop takes name, glyph and action from the
    // same index.
    const char* editNames[] = {"Delete", "SelectSame", "Replace"};
    for (int i = 0; i < 3; ++i) {
        auto& b = AddGrouped<DecorDeleteButton>(edit, editNames[i], i, edits[i].first, menu);
        b.actionType = edits[i].second;
        list(b);
    }

    // A right click on the switch steps back, as the left Control key does.
    const std::pair<Node*, int> rows[] = {{&transform, transformSlots}, {&moves, movesSlots}, {&grouping, slot}, {&edit, 3}};
    for (auto [row, slots] : rows) {
        // The callback captures the menu by reference. The switch is a descendant of the menu's
        // own node, so it goes away together with the menu.
        Node& switchHandle = EndGroupRow(*row, slots, [&menu] { menu.SwitchControls(); });
        switchHandle.AddComponent<RightClickRelay>().OnRightClick.Add(&menu, &DecorContextMenu::SwitchControls);
        // Rows are registered in the order of the table, Transform first, and each row forms a
        // group of one node.
        menu.controlsGroups.push_back({{*row}});
    }
    return menu;
}

// Follows the decor menu's plan with three group rows. Only the picker is optional here, so the
// slots are written as numbers instead of being counted.
GarnitureContextMenu& BuildGarnitureMenu(Node& parent, engine::Camera* gameCamera, const ContextMenuParts& parts) {
    // Four Transform controls with the picker, plus the switch, make the longest row.
    MenuFrame f = Frame(parent, "GarnitureContextMenu", 5, true);
    auto& menu = Attach<GarnitureContextMenu>(f, gameCamera);
    auto list = [&](GarnitureControls& c) { menu.garnitureControls.emplace_back(c); };

    Node& transform = GroupRow(f, "Transform");
    list(Add<GarnitureRotateControls>(Handle(transform, "Rotate", 0, glyph::Rotate), menu));
    Node& shiftHandle = Handle(transform, "Shift", 1, glyph::Shift);
    auto& shift = Add<GarnitureShiftControls>(shiftHandle, menu);
    shift.icon = shiftHandle.child(0);
    menu.shiftControls = shift;
    list(shift);
    list(AddGrouped<GarnitureMirrorControls>(transform, "Mirror", 2, glyph::Mirror, menu));
    if (parts.pickers) list(AddGrouped<GarniturePickerButton>(transform, "Picker", 3, glyph::Picker, menu));
    // Has to agree with the picker condition above: the picker is last, so leaving it out shortens
    // the row by one and leaves no hole.
    const int transformSlots = parts.pickers ? 4 : 3;

    Node& grouping = GroupRow(f, "Grouping");
    const std::pair<const char*, GroupingAction> groupings[] = {
        {glyph::Group, GroupingAction::Group}, {glyph::UnGroup, GroupingAction::UnGroup}, {glyph::SelectGroup, GroupingAction::Select}};
    const char* groupingNames[] = {"Group", "UnGroup", "SelectGroup"};
    for (int i = 0; i < 3; ++i) {
        auto& g = AddGrouped<GarnitureGroupingControls>(grouping, groupingNames[i], i, groupings[i].first, menu);
        g.actionType = groupings[i].second;
        list(g);
    }

    Node& edit = GroupRow(f, "Edit");
    const std::pair<const char*, DeleteButtonAction> edits[] = {
        {glyph::Delete, DeleteButtonAction::Delete}, {glyph::SelectSame, DeleteButtonAction::SelectSame}, {glyph::Replace, DeleteButtonAction::Replace}};
    const char* editNames[] = {"Delete", "SelectSame", "Replace"};
    for (int i = 0; i < 3; ++i) {
        // AddButton rather than AddGrouped, so no canvas group is handed to these controls.
        auto& b = AddButton<GarnitureDeleteButton>(edit, editNames[i], i, edits[i].first, menu);
        b.actionType = edits[i].second;
        list(b);
    }

    const std::pair<Node*, int> rows[] = {{&transform, transformSlots}, {&grouping, 3}, {&edit, 3}};
    for (auto [row, slots] : rows) {
        // The switch gets a plain click only; the right click relay of the decor menu is not added
        // here.
        EndGroupRow(*row, slots, [&menu] { menu.SwitchControls(); });
        menu.controlsGroups.push_back({{*row}});
    }
    return menu;
}

// A single row without groups, so Frame has already laid the card for six slots and no switch is
// added. The slot numbers below must stay within 0 to 5.
LayerContextMenu& BuildLayerMenu(Node& parent, engine::Camera* gameCamera) {
    MenuFrame f = Frame(parent, "LayerContextMenu", 6);
    auto& menu = Attach<LayerContextMenu>(f, gameCamera);
    auto& horizontal = Add<LayerMoveControls>(Handle(*f.row, "MoveHorizontal", 0, glyph::Plane), menu);
    // Both move handles share one class, as do the two rotations; the type set after Add decides
    // what each one does.
    horizontal.moveType = LayerMoveControls::MoveType::Horizontal;
    auto& vertical = Add<LayerMoveControls>(Handle(*f.row, "MoveVertical", 1, glyph::Vertical), menu);
    vertical.moveType = LayerMoveControls::MoveType::Vertical;
    auto& turn = Add<LayerRotateControls>(Handle(*f.row, "Turn", 2, glyph::Turn), menu);
    turn.rotateType = LayerRotateControls::RotateType::Turn;
    auto& tilt = Add<LayerRotateControls>(Handle(*f.row, "Tilt", 3, glyph::Tilt), menu);
    tilt.rotateType = LayerRotateControls::RotateType::Tilt;
    auto& scale = Add<LayerScaleControls>(Handle(*f.row, "Scale", 4, glyph::Scale), menu);
    Node& deleteHandle = ButtonHandle(*f.row, "Delete", 5, glyph::Delete, [] {});
    auto& remove = Add<LayerDeleteButton>(deleteHandle, menu);
    // The same wiring as in AddButton, spelled out: the button is made with an empty callback,
    // then its control is added and bound.
    deleteHandle.GetComponent<engine::Button>()->OnClick.Add(&remove, &LayerDeleteButton::OnClick);
    // The element type is written out because the six pointers have different classes and a bare
    // braced list could not deduce a common one.
    for (LayerControls* c : std::initializer_list<LayerControls*>{&horizontal, &vertical, &turn, &tilt, &scale, &remove})
        menu.layerControls.emplace_back(*c);
    return menu;
}

// Also one plain row, but the menu keeps its controls in named members instead of a list, so a new
// control needs a member of its own.
RibbonContextMenu& BuildRibbonMenu(Node& parent, engine::Camera* gameCamera) {
    MenuFrame f = Frame(parent, "RibbonContextMenu", 4);
    auto& menu = Attach<RibbonContextMenu>(f, gameCamera);
    menu.rotateControls = Add<RibbonRotateControls>(Handle(*f.row, "Rotate", 0, glyph::Rotate), menu);
    Node& shiftHandle = Handle(*f.row, "Shift", 1, glyph::Shift);
    auto& shift = Add<RibbonShiftControls>(shiftHandle, menu);
    shift.icon = shiftHandle.child(0);
    menu.shiftControls = shift;
    Node& thicknessHandle = ButtonHandle(*f.row, "Thickness", 2, glyph::Thickness, [] {});
    auto& thickness = Add<RibbonThicnessControls>(thicknessHandle, menu);
    // The control gets the glyph's text itself, as it changes the character and not just the
    // color.
    thickness.iconText = *thicknessHandle.child(0).GetComponent<engine::Text>();
    // The handle was built with the Thickness glyph, the same as disabledGlyph, so its picture
    // matches the disabled state from the start.
    thickness.enabledGlyph = glyph::ThicknessIgnored;
    thickness.disabledGlyph = glyph::Thickness;
    thicknessHandle.GetComponent<engine::Button>()->OnClick.Add(&thickness, &RibbonThicnessControls::OnClick);
    menu.thicnessControls = thickness;
    Node& deleteHandle = ButtonHandle(*f.row, "Delete", 3, glyph::Delete, [] {});
    auto& remove = Add<RibbonDeleteButton>(deleteHandle, menu);
    deleteHandle.GetComponent<engine::Button>()->OnClick.Add(&remove, &RibbonDeleteButton::OnClick);
    menu.deleteButton = remove;
    return menu;
}

ToppingContextMenu& BuildToppingMenu(Node& parent, engine::Camera* gameCamera) {
    // Two slots give the shortest card, 2 * 120 + 16 + 32 = 288 units wide.
    MenuFrame f = Frame(parent, "ToppingContextMenu", 2);
    auto& menu = Attach<ToppingContextMenu>(f, gameCamera);
    menu.rotateControls = Add<ToppingRotateControls>(Handle(*f.row, "Rotate", 0, glyph::Rotate), menu);
    Node& deleteHandle = ButtonHandle(*f.row, "Delete", 1, glyph::Delete, [] {});
    auto& remove = Add<ToppingDeleteButton>(deleteHandle, menu);
    deleteHandle.GetComponent<engine::Button>()->OnClick.Add(&remove, &ToppingDeleteButton::OnClick);
    menu.deleteButton = remove;
    return menu;
}

// The icons share one point in the middle of the screen, as each box is made without an offset.
// They are built visible; ContextMenuIcons::Start sets their alpha to 0 and deactivates them.
ContextMenuIcons& BuildIcons(Node& parent) {
    auto& rt = Box(parent, "ContextMenuIcons", {0.f, 0.f});
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto& icons = rt.node().AddComponent<ContextMenuIcons>();
    // The first of each pair becomes the node's name, by which ContextMenuIcons finds the icon. It
    // must equal the text callers pass, such as the "Move" that ContextMenusLink::HideIcon asks
    // for.
    const std::pair<const char*, const char*> names[] = {
        {"Move", glyph::Move}, {"Rotate", glyph::Rotate}, {"Scale", glyph::Scale}, {"Shift", glyph::Shift}};
    for (auto [name, code] : names) {
        auto& icon = Box(rt.node(), name, {kBigIcon, kBigIcon});
        Glyph(icon.node(), code, kBigIcon);
        // The fades run on this group's alpha, so the glyph itself can stay opaque white.
        icons.icons.emplace_back(icon.node().AddComponent<engine::CanvasGroup>());
    }
    return icons;
}

Node& BuildDecorAxisLine(Node* parent) {
    Node& line = engine::CreateNode("DecorAxisLine", parent);
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    // The points are local, so the line moves and turns with its node.
    renderer.useWorldSpace = false;
    renderer.SetWidth(kDecorAxisLineWidth);
    renderer.SetColor({0.2f, 0.8f, 1.f, 1.f});
    // Runs along the node's local Y axis, equally far both ways, so the node's position is the
    // middle of the line.
    renderer.SetPositions({{0.f, -kDecorAxisLineReach, 0.f}, {0.f, kDecorAxisLineReach, 0.f}});
    return line;
}

// A round button of the right-hand column with its glyph as label.
struct ColumnButton {
    // Pointers to the components MakeColumnButton has just added, so that the caller can hand them
    // to the button's control.
    engine::Button* button = nullptr;
    engine::UiImage* background = nullptr;
    engine::Text* label = nullptr;
};
// The size given to Box is provisional, as the grid sets its cells to 84 units. The radius of 42
// is half of that, which makes the button a circle.
ColumnButton MakeColumnButton(Node& grid, const std::string& name, const char* code) {
    auto& rt = Box(grid, name, {kHandle, kHandle});
    ColumnButton b;
    b.background = &rt.node().AddComponent<engine::UiImage>();
    b.background->cornerRadius = 42.f;
    b.background->SetColor(kIdleBack);
    b.button = &rt.node().AddComponent<engine::Button>();
    b.button->SetTargetGraphic(b.background);
    b.label = &Glyph(rt.node(), code, 42.f);
    return b;
}

// Builds a root holding two things: a grid of eight buttons and the drop button that opens and
// folds it. The root carries RightSideButtons, and the controls sit on the buttons they serve.
void BuildRightSideButtons(Node& parent, CakeModel* cake) {
    // The designer's own columns hold the screen's edges; this one stands beside the tool column,
    // folded to its button just above the strips (also above the second strip raised by the
    // search), and opens upwards.
    constexpr float kCell = 84.f;
    constexpr float kCellGap = 8.f;
    constexpr glm::vec2 kPlace{208.f, 880.f};
    auto& root = Box(parent, "RightSideButtons", {kCell, kCell});
    root.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    // With the pivot in the lower left corner, kPlace is where that corner stands, counted from
    // the lower left of the screen area.
    root.SetPivot({0.f, 0.f});
    root.SetAnchoredPosition(kPlace);
    auto& column = root.node().AddComponent<RightSideButtons>();
    // Two columns keep the open column below the matching panel at the top left.
    constexpr int kColumns = 2;
    // Eight buttons in two columns make four rows. A ninth button needs another row here, or it
    // would stand outside the grid's rectangle.
    constexpr int kRows = 4;
    // The width is 2 * 84 + 8 = 176. The height is 4 * 92 + 16 = 384: four cells and three gaps
    // take 360, and the layout's padding of 16 and 8 takes the other 24.
    auto& grid = Box(root.node(), "Grid", {kColumns * kCell + kCellGap, kRows * (kCell + kCellGap) + 2 * kCellGap});
    // The grid's lower left corner sits on the root's upper left one, which is what makes the
    // column rise from the drop button.
    grid.SetAnchors({0.f, 1.f}, {0.f, 1.f});
    grid.SetPivot({0.f, 0.f});
    grid.SetAnchoredPosition({0.f, 0.f});
    // ContextMenu::Shows reads this alpha, so a grid faded to 0 no longer pushes the menus aside.
    grid.node().AddComponent<engine::CanvasGroup>();
    auto& layout = grid.node().AddComponent<engine::GridLayoutGroup>();
    layout.cellSize = {kCell, kCell};
    layout.spacing = {kCellGap, kCellGap};
    layout.padding = {0.f, 0.f, 2 * kCellGap, kCellGap};
    // Filling from the lower left puts the first button, SelectAll, into the bottom row on the
    // left. The offset of its caption relies on that place.
    layout.startCorner = engine::GridLayoutGroup::Corner::LowerLeft;
    layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = kColumns;
    engine::Ref<CakeModel> cakeRef(cake);
    // Each grid button must be passed through here, as this is what enters its node into the
    // column's activeButtons.
    auto keep = [&](const ColumnButton& b) { column.activeButtons.emplace_back(b.button->node()); };

    ColumnButton all = MakeColumnButton(grid.node(), "SelectAll", glyph::SelectAll);
    auto& selectAll = all.button->node().AddComponent<SelectAllButton>();
    selectAll.cake = cakeRef;
    selectAll.background = *all.background;
    selectAll.label = *all.label;
    // The caption stands right of the grid's bottom row, clear of the second column.
    auto& captionBack = Box(all.button->node(), "CaptionBack", {300.f, 64.f},
                            {kCell * 0.5f + kCellGap + kCell + 16.f + 150.f, 0.f});
    // The pill is 300 wide with its centre 300 to the right of the button's, so it begins at 150.
    // The second column ends at 42 + 8 + 84 = 134, which leaves 16 units between them.
    auto& captionPill = captionBack.node().AddComponent<engine::UiImage>();
    captionPill.cornerRadius = 32.f;
    captionPill.SetColor(kIdleBack);
    captionPill.raycastTarget = false;
    auto& caption = Box(captionBack.node(), "Caption", {270.f, 64.f});
    auto& captionText = caption.node().AddComponent<engine::Text>();
    captionText.SetFontSize(34.f);
    captionText.SetBold(true);
    captionText.SetAlignment(engine::TextAnchor::MiddleCenter);
    captionText.SetColor(kWhite);
    captionText.raycastTarget = false;
    selectAll.caption = captionText;
    all.button->OnClick.Add(&selectAll, &SelectAllButton::OnButtonClick);
    keep(all);

    ColumnButton colour = MakeColumnButton(grid.node(), "Colorize", glyph::Colour);
    // This button has no control of its own: the click goes to the SelectAllButton on the
    // neighbouring node, which must therefore be built first.
    colour.button->OnClick.Add(&selectAll, &SelectAllButton::OnColorClick);
    keep(colour);

    ColumnButton multi = MakeColumnButton(grid.node(), "Multiselect", glyph::Multiselect);
    auto& switchMulti = multi.button->node().AddComponent<SwitchMultiselectButton>();
    switchMulti.cake = cakeRef;
    switchMulti.background = *multi.background;
    switchMulti.label = *multi.label;
    multi.button->OnClick.Add(&switchMulti, &SwitchMultiselectButton::Switch);
    keep(multi);

    ColumnButton dup = MakeColumnButton(grid.node(), "Duplicate", glyph::Duplicate);
    auto& duplicate = dup.button->node().AddComponent<DuplicateButton>();
    duplicate.cake = cakeRef;
    duplicate.background = *dup.background;
    duplicate.label = *dup.label;
    dup.button->OnClick.Add(&duplicate, &DuplicateButton::Duplicate);
    keep(dup);

    // Mirror and RotateMirror differ only in name, glyph and the rotateMirror flag, so one loop
    // builds both.
    for (bool turned : {false, true}) {
        ColumnButton m = MakeColumnButton(grid.node(), turned ? "RotateMirror" : "Mirror", turned ? glyph::TurnMirror : glyph::Mirror);
        auto& mirror = m.button->node().AddComponent<MirrorButton>();
        mirror.cake = cakeRef;
        mirror.background = *m.background;
        mirror.iconText = *m.label;
        mirror.rotateMirror = turned;
        m.button->OnClick.Add(&mirror, &MirrorButton::Mirror);
        keep(m);
    }

    ColumnButton exact = MakeColumnButton(grid.node(), "ScaleExact", glyph::ScaleExact);
    auto& scale = exact.button->node().AddComponent<DecorsScaleExactButton>();
    scale.cake = cakeRef;
    scale.background = *exact.background;
    scale.iconText = *exact.label;
    exact.button->OnClick.Add(&scale, &DecorsScaleExactButton::OnButtonClick);
    keep(exact);

    ColumnButton inc = MakeColumnButton(grid.node(), "IncreasedShift", glyph::IncreasedShift);
    // Given no cake, unlike the controls before it.
    auto& increased = inc.button->node().AddComponent<SwitchIncreaseShiftButton>();
    increased.background = *inc.background;
    increased.label = *inc.label;
    inc.button->OnClick.Add(&increased, &SwitchIncreaseShiftButton::Switch);
    keep(inc);

    // The drop button folds the column; it stands above it.
    auto& dropRt = Box(root.node(), "DropButton", {kHandle, kHandle});
    dropRt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Replaces the size passed to Box, so the button covers the 84 unit root exactly and the
    // radius of 42 makes it round.
    dropRt.SetSizeDelta({kCell, kCell});
    auto& dropBase = dropRt.node().AddComponent<engine::UiImage>();
    dropBase.cornerRadius = 42.f;
    dropBase.SetColor(kIdleBack);
    // The open column lights the button up from behind its icon.
    auto& dropLight = Box(dropRt.node(), "Light", {84.f, 84.f});
    auto& dropBack = dropLight.node().AddComponent<engine::UiImage>();
    dropBack.cornerRadius = 42.f;
    // The light covers the whole button, so it must let presses through to the base, which is the
    // button's target graphic.
    dropBack.raycastTarget = false;
    auto& dropButton = dropRt.node().AddComponent<engine::Button>();
    dropButton.SetTargetGraphic(&dropBase);
    // Added after the light, so that the glyph is drawn over it.
    Glyph(dropRt.node(), glyph::Drop, kHandle * 0.5f);
    auto& drop = dropRt.node().AddComponent<RightSideDropButton>();
    drop.panel = column;
    drop.backImage = dropBack;
    dropButton.OnClick.Add(&drop, &RightSideDropButton::Click);
}

// A pill at the top centre, 300 units below the edge, with a label and a close button. The
// returned node is what ContextMenusLink switches on and off.
Node& BuildMultiselectionIndicator(Node& parent, CakeModel* cake) {
    auto& rt = Box(parent, "MultiselectionIndicator", {520.f, 110.f}, {0.f, -300.f});
    rt.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    auto& back = rt.node().AddComponent<engine::UiImage>();
    back.cornerRadius = 55.f;
    back.SetColor({1.f, 1.f, 1.f, 1.f});
    // The label is shifted left to make room: it spans -240 to 140, and the close button 155 to
    // 245, within the pill's half width of 260.
    auto& label = Box(rt.node(), "Label", {380.f, 110.f}, {-50.f, 0.f});
    auto& text = label.node().AddComponent<engine::Text>();
    text.SetFontSize(38.f);
    text.SetBold(true);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetText("MULTISELECT");
    text.SetColor({0.f, 0.f, 0.f, 1.f});
    text.raycastTarget = false;
    auto& closeRt = Box(rt.node(), "Close", {90.f, 90.f}, {200.f, 0.f});
    auto& closeBack = closeRt.node().AddComponent<engine::UiImage>();
    closeBack.cornerRadius = 45.f;
    closeBack.SetColor(kIdleBack);
    auto& close = closeRt.node().AddComponent<engine::Button>();
    close.SetTargetGraphic(&closeBack);
    Glyph(closeRt.node(), glyph::Close, 44.f);
    auto& indicator = rt.node().AddComponent<MultiSelectionIndicator>();
    indicator.cakeModel = cake;
    // Bound to the close button alone; a tap on the rest of this pill calls nothing here.
    close.OnClick.Add(&indicator, &MultiSelectionIndicator::OnDisableMultiSelectionButtonClick);
    return rt.node();
}

}  // namespace

// Files the axis line's builder under its template name, so the line is made when the template is
// asked for and not along with the menus. BuildContextMenus repeats the call each time it runs,
// with the same name and builder.
void RegisterContextMenuTemplates() { Templates::Register(kDecorAxisLineTemplate, BuildDecorAxisLine); }

// Builds the parts as children of one root, in drawing order: the large icons come first and so
// lie behind the menus, and the badge comes last. The returned pointers are borrowed from the node
// tree.
ContextMenusView BuildContextMenus(Node& canvas, CakeModel* cake, engine::Camera* gameCamera, const ContextMenuParts& parts) {
    RegisterContextMenuTemplates();
    ContextMenusView v;
    auto& root = Box(canvas, "ContextMenus", {0.f, 0.f});
    // Fills the canvas, so that anchors of the children refer to the whole screen area.
    root.StretchToParent();
    v.root = &root.node();
    v.icons = &BuildIcons(root.node());
    v.layer = &BuildLayerMenu(root.node(), gameCamera);
    v.ribbon = &BuildRibbonMenu(root.node(), gameCamera);
    v.topping = &BuildToppingMenu(root.node(), gameCamera);
    v.garniture = &BuildGarnitureMenu(root.node(), gameCamera, parts);
    v.decor = &BuildDecorMenu(root.node(), gameCamera, parts);
    // A bare point without size, 300 left of the middle and 560 above the lower edge. Only the
    // decor menu is given one.
    auto& pivot = Box(root.node(), "MultiselectionPivot", {0.f, 0.f}, {-300.f, 560.f});
    pivot.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    v.decor->multiselectionPivot = pivot.node();
    if (parts.buttonColumn) BuildRightSideButtons(root.node(), cake);
    Node& indicator = BuildMultiselectionIndicator(root.node(), cake);

    // Comes after the menus because it refers to them. The link tests each reference before use,
    // so a call that arrives before these are set is simply dropped.
    auto& link = root.node().AddComponent<ContextMenusLink>();
    link.decorMenu = *v.decor;
    link.garnitureMenu = *v.garniture;
    link.layerMenu = *v.layer;
    link.ribbonMenu = *v.ribbon;
    link.toppingMenu = *v.topping;
    link.multiselectionIndicator = indicator;
    v.link = &link;
    return v;
}

namespace {
ContextMenusView BuildOnCanvas(engine::Scene& scene, CakeModel& cake, bool buttonColumn, Node** canvasOut) {
    Node& canvas = ShellView::Stretch(&scene.root(), "ContextMenusUI").node();
    // The sorting order of 1 draws the menus over canvases of order 0.
    canvas.AddComponent<engine::Canvas>().SetSortingOrder(1);
    // Wider screens than 9:16 keep the reference height, so the layout only widens.
    canvas.AddComponent<engine::CanvasScaler>().matchByAspect = true;
    *canvasOut = &canvas;
    // Only the button column is chosen here; the other parts keep the defaults of
    // ContextMenuParts.
    ContextMenuParts parts;
    parts.buttonColumn = buttonColumn;
    // With a null game camera the menus look one up at each conversion, so the camera need not
    // exist yet.
    return BuildContextMenus(canvas, &cake, nullptr, parts);
}
}  // namespace

// The menus built this way have an empty keepClearOf, so FitContent keeps them within the screen's
// edges and avoids nothing else.
Node& BuildDesignerContextMenus(engine::Scene& scene, CakeModel& cake, bool buttonColumn) {
    Node* canvas = nullptr;
    BuildOnCanvas(scene, cake, buttonColumn, &canvas);
    return *canvas;
}

// Builds with the button column included, then joins the menus to the designer's own UI. With a
// null `ui` it stops after building, which equals the other overload called with the column on.
Node& BuildDesignerContextMenus(engine::Scene& scene, CakeModel& cake, EditorUIManager* ui) {
    Node* canvas = nullptr;
    ContextMenusView v = BuildOnCanvas(scene, cake, true, &canvas);
    if (!ui) return *canvas;
    // The menus float clear of the file buttons, the tier list and its add and remove buttons on
    // the right, the tool column on the left, the matching panel at the top, and at the bottom the
    // mode tabs, both item strips and the search bar with its tag list: a tap meant for the strip
    // must never land on a menu's button.
    std::vector<engine::Ref<engine::RectTransform>> columns;
    // The paths are looked up once, now, so the designer's UI must already be in the scene. A path
    // that finds nothing is skipped, and a node that is found must carry a RectTransform.
    for (const char* path :
         {"DesignerUI/RightButtons", "DesignerUI/LayerSelector", "DesignerUI/LayersButtons",
          "DesignerToolsUI/ToolColumn", "DesignerToolsUI/CakeMatching/Container",
          "DesignerUI/ModeSelectionPanel", "DesignerUI/EditModePanel",
          "DesignerUI/EditSubModePanel", "DesignerUI/Search", "DesignerUI/SearchTagsList"})
        if (Node* column = scene.root().Find(path))
            columns.emplace_back(*column->GetComponent<engine::RectTransform>());
    // And of the selection's own button column while it is open.
    if (Node* grid = v.root->Find("RightSideButtons/Grid"))
        columns.emplace_back(*grid->GetComponent<engine::RectTransform>());
    // Each menu gets its own copy of the list. Visibility and bounds are read at every fit, so a
    // rectangle may move, open or fold later without the list being set again.
    for (ContextMenu* menu :
         std::initializer_list<ContextMenu*>{v.decor, v.garniture, v.layer, v.ribbon, v.topping})
        menu->keepClearOf = columns;
    ui->decorContextMenu = *v.decor;
    ui->garnitureContextMenu = *v.garniture;
    ui->layerContextMenu = *v.layer;
    ui->ribbonContextMenu = *v.ribbon;
    ui->toppingContextMenu = *v.topping;
    // One badge: the designer's own, which a tap now turns multiselection off with.
    if (Node* own = ui->multiselectionIndicator.get()) {
        // The badge built with the menus is destroyed, and the link still refers to it at this
        // point; the assignment at the end of this block moves the link to the designer's badge.
        // Without a designer's badge the built one stays in use.
        if (Node* badge = v.root->Find("MultiselectionIndicator")) engine::Destroy(*badge);
        auto& indicator = own->AddComponent<MultiSelectionIndicator>();
        indicator.cakeModel = cake;
        auto& button = own->AddComponent<engine::Button>();
        if (auto* back = own->GetComponent<engine::UiImage>()) {
            // The image has to take raycasts for the button to receive taps. Here the whole badge
            // is the button, with no separate close mark.
            back->raycastTarget = true;
            button.SetTargetGraphic(back);
        }
        button.OnClick.Add(&indicator, &MultiSelectionIndicator::OnDisableMultiSelectionButtonClick);
        v.link->multiselectionIndicator = *own;
    }
    return *canvas;
}
