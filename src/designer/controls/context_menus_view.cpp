#include "designer/controls/context_menus_view.h"

#include <engine/core/node.h>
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

#include "app/templates.h"
#include "designer/controls/context_menu_icons.h"
#include "designer/controls/decor_axis_line.h"
#include "designer/controls/decor_context_menu.h"
#include "designer/controls/decor_mirror_controls.h"
#include "designer/controls/decor_shift_controls.h"
#include "designer/controls/decor_transform_controls.h"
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
constexpr const char* Switch = "\uE5D5";
}  // namespace glyph

// Canvas units.
constexpr float kHandle = 120.f;
constexpr float kGap = 16.f;
constexpr float kBigIcon = 420.f;
// The content stands up and to the right of the part, the callout joining the two.
constexpr glm::vec2 kContentOffset{90.f, 150.f};
constexpr engine::Color kIdleBack{0.f, 0.f, 0.f, 0.3f};
constexpr engine::Color kPanelBack{0.f, 0.f, 0.f, 0.18f};
constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};

engine::RectTransform& Box(Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset = {}) {
    Node& n = parent.AddChild(name);
    auto& rt = n.AddComponent<engine::RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(offset);
    return rt;
}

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
    auto& rt = Box(row, name, {kHandle, kHandle}, {kHandle * 0.5f + slot * (kHandle + kGap), 0.f});
    rt.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    auto& back = rt.node().AddComponent<engine::UiImage>();
    back.cornerRadius = kHandle * 0.5f;
    back.SetColor(kIdleBack);
    rt.node().AddComponent<engine::CanvasGroup>();
    Glyph(rt.node(), code, kHandle * 0.5f);
    return rt.node();
}

// A handle that is a button: the click reaches `onClick`.
template <class F>
Node& ButtonHandle(Node& row, const std::string& name, int slot, const char* code, F onClick) {
    Node& n = Handle(row, name, slot, code);
    auto& button = n.AddComponent<engine::Button>();
    button.SetTargetGraphic(n.GetComponent<engine::UiImage>());
    button.OnClick.Add(onClick, &n);
    return n;
}

// The parts every menu has: the node that follows the part, its callout and its content row.
struct MenuFrame {
    Node* root = nullptr;
    Node* callout = nullptr;
    engine::CanvasGroup* content = nullptr;
    Node* row = nullptr;
};

MenuFrame Frame(Node& parent, const std::string& name, int slots) {
    MenuFrame f;
    auto& rt = Box(parent, name, {0.f, 0.f});
    rt.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    f.root = &rt.node();
    // The callout: a short line from the part up to the content.
    auto& callout = Box(*f.root, "Callout", {6.f, glm::length(kContentOffset)}, kContentOffset * 0.5f);
    callout.node().transform().SetLocalEulerAngles({0.f, 0.f, -glm::degrees(std::atan2(kContentOffset.x, kContentOffset.y))});
    auto& line = callout.node().AddComponent<engine::UiImage>();
    line.SetColor({1.f, 1.f, 1.f, 0.8f});
    line.raycastTarget = false;
    f.callout = &callout.node();
    const float width = slots * kHandle + (slots - 1) * kGap + 2 * kGap;
    auto& content = Box(*f.root, "Content", {width, kHandle + 2 * kGap}, kContentOffset + glm::vec2(width * 0.5f - kHandle * 0.5f, 0.f));
    auto& panel = content.node().AddComponent<engine::UiImage>();
    panel.cornerRadius = (kHandle + 2 * kGap) * 0.5f;
    panel.SetColor(kPanelBack);
    f.content = &content.node().AddComponent<engine::CanvasGroup>();
    auto& row = Box(content.node(), "Row", {width - 2 * kGap, kHandle});
    f.row = &row.node();
    return f;
}

template <class Menu>
Menu& Attach(const MenuFrame& f, engine::Camera* gameCamera) {
    auto& menu = f.root->AddComponent<Menu>();
    menu.gameCamera = gameCamera;
    menu.content = *f.content;
    menu.callout = *f.callout;
    return menu;
}

template <class Control, class Menu>
Control& Add(Node& handle, Menu& menu) {
    auto& control = handle.AddComponent<Control>();
    control.contextMenu = menu;
    return control;
}

// A row of its own for each group of a menu that switches between groups.
Node& GroupRow(const MenuFrame& f, const std::string& name) {
    auto& rt = Box(*f.row, name, f.row->GetComponent<engine::RectTransform>()->sizeDelta());
    return rt.node();
}

DecorContextMenu& BuildDecorMenu(Node& parent, engine::Camera* gameCamera) {
    MenuFrame f = Frame(parent, "DecorContextMenu", 6);
    auto& menu = Attach<DecorContextMenu>(f, gameCamera);
    auto list = [&](DecorControls& c) { menu.decorControls.emplace_back(c); };

    Node& transform = GroupRow(f, "Transform");
    auto& yaw = Add<DecorRotateControls>(Handle(transform, "Rotate", 0, glyph::Rotate), menu);
    yaw.yaw = true;
    list(yaw);
    auto& roll = Add<DecorRotateControls>(Handle(transform, "Roll", 1, glyph::Roll), menu);
    roll.roll = true;
    list(roll);
    list(Add<DecorScaleControls>(Handle(transform, "Scale", 2, glyph::Scale), menu));
    Node& shiftHandle = Handle(transform, "Shift", 3, glyph::Shift);
    auto& shift = Add<DecorShiftControls>(shiftHandle, menu);
    shift.icon = shiftHandle.child(0);
    menu.shiftControls = shift;
    list(shift);
    Node& mirrorHandle = ButtonHandle(transform, "Mirror", 4, glyph::Mirror, [] {});
    auto& mirror = Add<DecorMirrorControls>(mirrorHandle, menu);
    mirror.canvasGroup = *mirrorHandle.GetComponent<engine::CanvasGroup>();
    mirrorHandle.GetComponent<engine::Button>()->OnClick.Add(&mirror, &DecorMirrorControls::OnClick);
    list(mirror);

    Node& moves = GroupRow(f, "Moves");
    const std::pair<const char*, DecorCustomMoveControl::MoveType> moveTypes[] = {
        {glyph::CenterLine, DecorCustomMoveControl::MoveType::CenterLine},
        {glyph::Vertical, DecorCustomMoveControl::MoveType::Vertical},
        {glyph::Plane, DecorCustomMoveControl::MoveType::HorizontalPlane}};
    const char* moveNames[] = {"MoveCenterLine", "MoveVertical", "MoveHorizontalPlane"};
    for (int i = 0; i < 3; ++i) {
        auto& move = Add<DecorCustomMoveControl>(Handle(moves, moveNames[i], i, moveTypes[i].first), menu);
        move.moveType = moveTypes[i].second;
        list(move);
    }
    list(Add<DecorRelativeRotateControls>(Handle(moves, "AxisRotate", 3, glyph::AxisRotate), menu));

    menu.controlsGroups.push_back({{transform}});
    menu.controlsGroups.push_back({{moves}});
    ButtonHandle(*f.row, "Switch", 5, glyph::Switch, [&menu] { menu.SwitchControls(); });
    return menu;
}

LayerContextMenu& BuildLayerMenu(Node& parent, engine::Camera* gameCamera) {
    MenuFrame f = Frame(parent, "LayerContextMenu", 6);
    auto& menu = Attach<LayerContextMenu>(f, gameCamera);
    auto& horizontal = Add<LayerMoveControls>(Handle(*f.row, "MoveHorizontal", 0, glyph::Plane), menu);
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
    deleteHandle.GetComponent<engine::Button>()->OnClick.Add(&remove, &LayerDeleteButton::OnClick);
    for (LayerControls* c : std::initializer_list<LayerControls*>{&horizontal, &vertical, &turn, &tilt, &scale, &remove})
        menu.layerControls.emplace_back(*c);
    return menu;
}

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
    thicknessHandle.GetComponent<engine::Button>()->OnClick.Add(&thickness, &RibbonThicnessControls::OnClick);
    menu.thicnessControls = thickness;
    Node& deleteHandle = ButtonHandle(*f.row, "Delete", 3, glyph::Delete, [] {});
    auto& remove = Add<RibbonDeleteButton>(deleteHandle, menu);
    deleteHandle.GetComponent<engine::Button>()->OnClick.Add(&remove, &RibbonDeleteButton::OnClick);
    menu.deleteButton = remove;
    return menu;
}

ToppingContextMenu& BuildToppingMenu(Node& parent, engine::Camera* gameCamera) {
    MenuFrame f = Frame(parent, "ToppingContextMenu", 2);
    auto& menu = Attach<ToppingContextMenu>(f, gameCamera);
    menu.rotateControls = Add<ToppingRotateControls>(Handle(*f.row, "Rotate", 0, glyph::Rotate), menu);
    Node& deleteHandle = ButtonHandle(*f.row, "Delete", 1, glyph::Delete, [] {});
    auto& remove = Add<ToppingDeleteButton>(deleteHandle, menu);
    deleteHandle.GetComponent<engine::Button>()->OnClick.Add(&remove, &ToppingDeleteButton::OnClick);
    menu.deleteButton = remove;
    return menu;
}

ContextMenuIcons& BuildIcons(Node& parent) {
    auto& rt = Box(parent, "ContextMenuIcons", {0.f, 0.f});
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    auto& icons = rt.node().AddComponent<ContextMenuIcons>();
    const std::pair<const char*, const char*> names[] = {
        {"Move", glyph::Move}, {"Rotate", glyph::Rotate}, {"Scale", glyph::Scale}, {"Shift", glyph::Shift}};
    for (auto [name, code] : names) {
        auto& icon = Box(rt.node(), name, {kBigIcon, kBigIcon});
        Glyph(icon.node(), code, kBigIcon);
        icons.icons.emplace_back(icon.node().AddComponent<engine::CanvasGroup>());
    }
    return icons;
}

Node& BuildDecorAxisLine(Node* parent) {
    Node& line = engine::CreateNode("DecorAxisLine", parent);
    auto& renderer = line.AddComponent<engine::LineRenderer>();
    renderer.useWorldSpace = false;
    renderer.SetWidth(kDecorAxisLineWidth);
    renderer.SetColor({0.2f, 0.8f, 1.f, 1.f});
    renderer.SetPositions({{0.f, -kDecorAxisLineReach, 0.f}, {0.f, kDecorAxisLineReach, 0.f}});
    return line;
}

}  // namespace

void RegisterContextMenuTemplates() { Templates::Register(kDecorAxisLineTemplate, BuildDecorAxisLine); }

ContextMenusView BuildContextMenus(Node& canvas, engine::Camera* gameCamera) {
    RegisterContextMenuTemplates();
    ContextMenusView v;
    auto& root = Box(canvas, "ContextMenus", {0.f, 0.f});
    root.StretchToParent();
    v.root = &root.node();
    v.icons = &BuildIcons(root.node());
    v.layer = &BuildLayerMenu(root.node(), gameCamera);
    v.ribbon = &BuildRibbonMenu(root.node(), gameCamera);
    v.topping = &BuildToppingMenu(root.node(), gameCamera);
    v.decor = &BuildDecorMenu(root.node(), gameCamera);
    auto& pivot = Box(root.node(), "MultiselectionPivot", {0.f, 0.f}, {-300.f, 560.f});
    pivot.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    v.decor->multiselectionPivot = pivot.node();
    return v;
}
