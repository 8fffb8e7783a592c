/*
 * Builds the node tree of a strip and fills in the references that EditModePanel and
 * EditModePanelItem work with. Build makes the bar, which is card, mask and viewport at once, puts
 * a content row in it and hangs one hidden item template in that row. BuildItem makes that
 * template and calls itself once more for the smaller template of the item's own variations. No
 * events are wired and no options are loaded here; the panel does its work on copies of the
 * templates.
 */
#include "designer/strip/option_strip_view.h"

#include <engine/core/node.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/mask.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include "app/look/level_dark_material.h"
#include "app/look_hooks.h"
#include "app/shell_view.h"
#include "designer/strip/edit_mode_panel.h"

namespace OptionStripView {
namespace {

constexpr float kPicture = 170.f;
constexpr float kItemHeight = 230.f;
constexpr float kMark = 8.f;

// A row that lays out its children left to right at their preferred widths.
engine::RectTransform& Row(engine::Node& parent, const std::string& name) {
    // Anchored to the parent's left edge at full height with no width of its own: the fitter sets
    // the width to what the children prefer, and the left pivot makes the row grow to the right.
    auto& rect = ShellView::Rect(&parent, name);
    rect.SetAnchors({0.f, 0.f}, {0.f, 1.f});
    rect.SetPivot({0.f, 0.5f});
    rect.SetSizeDelta({0.f, 0.f});
    auto& row = rect.node().AddComponent<engine::HorizontalLayoutGroup>();
    row.childForceExpandWidth = false;
    row.childAlignment = engine::TextAnchor::MiddleLeft;
    rect.node().AddComponent<engine::ContentSizeFitter>().horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    return rect;
}

engine::Node& BuildItem(engine::Node& content, bool withVariations) {
    auto& rect = ShellView::Rect(&content, "ItemSource");
    rect.SetSizeDelta({188.f, kItemHeight});
    engine::Node& n = rect.node();
    // The row reads preferred widths, so this, not the size delta, is what makes room for an item.
    // 188 equals the item's default regularWidth.
    n.AddComponent<engine::LayoutElement>().SetPreferredWidth(188.f);
    auto& item = n.AddComponent<EditModePanelItem>();

    // The mark spans the item, so an unfolded item frames all its variations.
    auto& selection = ShellView::Stretch(&n, "Selection");
    selection.SetOffsetMin({kMark * 0.5f, kMark * 0.5f});
    selection.SetOffsetMax({-kMark * 0.5f, -kMark * 0.5f});
    ShellView::Fill(selection, LookHooks::Color("Accent"), ShellView::kCardRadius * 0.6f);
    selection.node().SetActive(false);

    // The group has a fixed size instead of stretching, so the picture keeps its place and shape
    // while the item around it widens. Its own CanvasGroup lets it fade apart from the variations.
    auto& group = ShellView::Sized(&n, "ItemGroup", {188.f, kItemHeight});
    item.itemGroup = group.node().AddComponent<engine::CanvasGroup>();
    auto& frame = ShellView::Sized(&group.node(), "Frame", {180.f, kItemHeight - 20.f});
    ShellView::Card(frame);
    auto& mask = ShellView::Sized(&group.node(), "Mask", {kPicture, kPicture});
    // Cuts the picture at 170 units, so one scaled up to 1.3 (221 units) shows a closer crop and
    // does not spill over the frame.
    mask.node().AddComponent<engine::RectMask2D>();
    auto& picture = ShellView::Sized(&mask.node(), "Image", {kPicture, kPicture});
    item.image = picture.node().AddComponent<engine::UiImage>();
    item.image->SetColor(engine::Color{1.f, 1.f, 1.f, 1.f});
    // The pictures are shot on the studio's cream paper: in the dark scheme the paper takes the
    // card's tone, as on the palette's entries.
    LevelDarkMaterial::OnStudioPaper(picture.node());
    auto& indicator = ShellView::Label(group.node(), "Indicator", {kPicture, kPicture}, {}, "...", 64.f, true);
    indicator.SetColor(LookHooks::Color("Text"));
    item.imageMask = mask.node();
    item.frame = frame.node();
    item.selection = selection.node();
    item.indicator = indicator.node();

    // The strip wires each copy's button to its item.
    n.AddComponent<engine::Button>();

    // Ends the recursion: the template of a variation has no Subitems node, and its subitemsGroup,
    // subitemsLayout and subitemsPanel stay null.
    if (!withVariations) return n;
    // The item's own strip of variations, one level deep.
    auto& subGroupRect = ShellView::Rect(&n, "Subitems");
    subGroupRect.SetAnchors({0.f, 0.f}, {0.f, 1.f});
    subGroupRect.SetPivot({0.f, 0.5f});
    subGroupRect.SetSizeDelta({0.f, 0.f});
    item.subitemsGroup = subGroupRect.node().AddComponent<engine::CanvasGroup>();
    auto& grid = subGroupRect.node().AddComponent<engine::GridLayoutGroup>();
    // A cell is as wide as the default selectedWidth, 250. With the row count fixed at one,
    // further variations extend the grid sideways and never wrap.
    grid.cellSize = {250.f, kItemHeight};
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = 1;
    grid.startAxis = engine::GridLayoutGroup::Axis::Horizontal;
    item.subitemsLayout = grid;
    auto& variations = subGroupRect.node().AddComponent<EditModePanel>();
    item.subitemsPanel = variations;
    // The inner panel gets only its template. Its container, scrollRect and background stay unset,
    // so code shared by both kinds of panel has to allow for null there.
    variations.itemSource = BuildItem(subGroupRect.node(), false);
    variations.itemSource->SetActive(false);
    return n;
}

}  // namespace

EditModePanel& Build(engine::Node& parent, const std::string& name, float bottom) {
    auto& bar = ShellView::Rect(&parent, name);
    bar.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    bar.SetPivot({0.5f, 0.f});
    bar.SetAnchoredPosition({0.f, bottom});
    // The anchors span the parent's width, so the delta is a difference: under a parent 1080 units
    // wide the bar is 1040 wide, with 20 free on each side.
    bar.SetSizeDelta({-40.f, kHeight});
    auto& card = ShellView::Fill(bar, LookHooks::Color("Card"), ShellView::kCardRadius);
    bar.node().AddComponent<engine::RectMask2D>();

    auto& content = Row(bar.node(), "Content");
    auto& scroll = bar.node().AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetViewport(&bar);
    scroll.vertical = false;

    auto& strip = bar.node().AddComponent<EditModePanel>();
    strip.container = bar.node();
    strip.scrollRect = scroll;
    strip.background = card;
    strip.itemSource = BuildItem(content.node(), true);
    strip.itemSource->SetActive(false);
    return strip;
}

}  // namespace OptionStripView
