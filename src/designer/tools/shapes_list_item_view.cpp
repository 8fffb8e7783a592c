/*
 * Builds the cell in layers, from back to front: card, selection frame, picture. The frame is an
 * accent box with a smaller box in the ground colour on top, so only its rim shows. The card is
 * the button's target graphic, and the layers above it take no raycasts.
 */
#include "designer/tools/shapes_list_item_view.h"

#include <engine/core/node.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>

#include "app/look/level_dark_material.h"
#include "designer/tools/shapes_list_item.h"

namespace {
// Shares of the cell's side, so that a cell looks the same at any size.
constexpr float kCornerShare = 0.19f;
constexpr float kFrameShare = 0.085f;
constexpr float kPictureInsetShare = 0.19f;
}  // namespace

ShapesListItem& BuildShapeCell(engine::Node& strip, const std::string& name, float side, widgets::ColorKey ground) {
    const float corner = side * kCornerShare;
    const float frame = side * kFrameShare;
    engine::Node& cell = strip.AddChild(name);
    cell.SetActive(false);
    auto& rect = cell.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({side, side});
    auto& element = cell.AddComponent<engine::LayoutElement>();
    element.SetPreferredWidth(side);
    element.SetPreferredHeight(side);
    auto& back = widgets::Card(rect, ground);
    back.cornerRadius = corner;
    auto& selection = widgets::Box(cell, "Selection", {side, side});
    widgets::Paint(selection, {"Accent"}, corner).raycastTarget = false;
    auto& inner = widgets::Box(selection.node(), "Inner", {side - frame, side - frame});
    // The radius shrinks by half of `frame`, the rim's width on one edge. For a side of 100 the
    // card's corner is 19 and the frame 8.5, so the inner box is 91.5 wide with a radius of 14.75.
    widgets::Paint(inner, ground, corner - frame * 0.5f).raycastTarget = false;
    const float picture = side - side * kPictureInsetShare;
    auto& icon = widgets::Box(cell, "Icon", {picture, picture}).node().AddComponent<engine::UiImage>();
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    // Shot on the studio's cream paper, which takes the card's tone in the dark scheme.
    LevelDarkMaterial::OnStudioPaper(icon.node());
    auto& button = cell.AddComponent<engine::Button>();
    button.SetTargetGraphic(&back);
    auto& item = cell.AddComponent<ShapesListItem>();
    // ShapesListItem::Awake subscribes only to a button that is already set, so these references
    // must be in place before it runs.
    item.icon = icon;
    item.button = button;
    item.selection = selection.node();
    return item;
}
