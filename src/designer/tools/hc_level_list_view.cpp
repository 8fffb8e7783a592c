// The level browser, under "Windows/HCLevelList": a tall card with a title,
// a search row that appears on demand, and the scrolling episode blocks of
// four level cells a row.
#include <engine/core/node.h>
#include <engine/text/font.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/input_field.h>
#include <engine/ui/mask.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include <memory>

#include "app/look/level_dark_material.h"
#include "app/look/palette_widgets.h"
#include "app/look_hooks.h"
#include "app/templates.h"
#include "designer/tools/designer_tools_setup.h"
#include "designer/tools/hc_level_list.h"
#include "designer/tools/tool_view_kit.h"

namespace {

using engine::Node;
namespace kit = ToolViewKit;

constexpr glm::vec2 kCard{1060.f, 1840.f};
// Matches the viewport's width: the card's 1060 less the 30 left free on each side.
constexpr float kContentWidth = 1000.f;
// A row of four cells has five gaps, three between the cells and one at each end: (1000 - 5 * 30)
// / 4 = 212.5 units a cell. Changing kColumns or kRowGap resizes the cells with it.
constexpr float kCellWidth =
    (kContentWidth - (HCLevelList::kColumns + 1) * HCLevelList::kRowGap) / HCLevelList::kColumns;
constexpr float kLabelHeight = 56.f;

HCLevel& MakeLevelCell(Node& block) {
    auto& rt = ShellView::Rect(&block, "HCLevel");
    rt.SetSizeDelta({kCellWidth, HCLevelList::kRowHeight});
    ShellView::Fill(rt, LookHooks::Color("Ground"), 28.f);
    // The button comes first: the cell wires it when it is made.
    rt.node().AddComponent<engine::Button>();
    auto& cell = rt.node().AddComponent<HCLevel>();
    // The picture takes the cell above the label strip: in a cell of 212.5 by 320 it gets 192.5 by
    // 254, and preserveAspect fits the preview inside that without stretching it.
    auto& pictureRect = ShellView::Rect(&rt.node(), "Icon");
    pictureRect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    pictureRect.SetOffsetMin({10.f, kLabelHeight});
    pictureRect.SetOffsetMax({-10.f, -10.f});
    auto& picture = pictureRect.node().AddComponent<engine::UiImage>();
    picture.preserveAspect = true;
    // The button on the cell takes the clicks, so the picture must not catch them.
    picture.raycastTarget = false;
    // A level's colored picture is baked in the light: the dark scheme shows it at dusk, as the
    // lobby's finished cakes, instead of as a cream sheet on the plum card.
    pictureRect.node().AddComponent<UIPaletteImageMaterial>().DarkMaterial =
        LevelDarkMaterial::Dusk();
    // This ref and the label's point into the template, so a copied cell must have them remapped,
    // or it would change the template's picture and text.
    cell.icon = picture;
    auto& label = ShellView::Label(rt.node(), "Label", {kCellWidth, kLabelHeight}, {}, "", 34.f);
    label.rectTransform().SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    label.rectTransform().SetAnchoredPosition({0.f, kLabelHeight * 0.5f});
    label.SetColor(LookHooks::Color("Text"));
    cell.label = label;
    return cell;
}

HCEpisode& MakeEpisodeBlock(Node& content) {
    auto& rt = ShellView::Rect(&content, "HCEpisode");
    rt.SetSizeDelta({kContentWidth, HCLevelList::kHeadHeight});
    auto& block = rt.node().AddComponent<HCEpisode>();
    auto& title = ShellView::Label(rt.node(), "Title", {kContentWidth - 60.f, 110.f}, {}, "", 52.f,
                                   true, engine::TextAnchor::MiddleLeft);
    title.rectTransform().SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    // Hung from the top edge at half the head height, 105 units down, so the title stays in its
    // strip when the block grows taller for its rows.
    title.rectTransform().SetAnchoredPosition({0.f, -HCLevelList::kHeadHeight * 0.5f});
    title.SetColor(LookHooks::Color("Accent"));
    block.titleObject = title;
    return block;
}

Node& BuildLevelList(Node* parent) {
    const kit::Frame f =
        kit::MakeFrame(parent, HCLevelList::kName, kCard, {}, kit::Backdrop::Dimmed);
    auto made = std::make_unique<HCLevelList>();
    made->background.Reset(f.background);
    made->container.Reset(f.cardGroup);
    // Moving the pointer hands ownership to the root but leaves the object where it is, so w stays
    // valid for the handlers below, which capture it by reference.
    HCLevelList& w = *made;
    f.root->AddComponent(std::move(made));
    f.outside->OnClick.Add([&w] { w.OnOutsideClick(); }, &w);
    Node& card = *f.card;

    w.title = &kit::Caption(card, "title", {700.f, 100.f}, {0.f, kCard.y / 2 - 80.f}, "",
                            ShellView::kTitleSize, true);
    kit::SmallButton(card, "CloseButton", {96.f, 96.f}, {kCard.x / 2 - 70.f, kCard.y / 2 - 80.f},
                     "\u00D7")
        .OnClick.Add([&w] { w.Close(); }, &w);
    auto& search = kit::SmallButton(card, "SearchButton", {96.f, 96.f},
                                    {-kCard.x / 2 + 70.f, kCard.y / 2 - 80.f}, "");
    auto& glyph = ShellView::Label(search.node(), "Icon", {96.f, 96.f}, {}, "\uE8B6", 52.f);
    glyph.SetFont(engine::Font::Icons());
    search.OnClick.Add([&w] { w.OnSearchButtonClick(); }, &w);

    // Reaches from 145 to 255 units below the card's top, clear of the viewport, which starts at
    // 270. The layout reserves this space whether or not the row is shown.
    auto& searchRow =
        ShellView::Sized(&card, "SearchRow", {kContentWidth, 110.f}, {0.f, kCard.y / 2 - 200.f});
    auto& rowGroup = searchRow.node().AddComponent<engine::CanvasGroup>();
    w.searchCanvasGroups.emplace_back(&rowGroup);
    w.searchInput =
        &kit::NumberField(searchRow.node(), "SearchInput", {760.f, 100.f}, {-110.f, 0.f});
    w.searchInput->OnEndEdit.Add([&w](const std::string& text) { w.OnSearchInputEnd(text); }, &w);
    kit::SmallButton(searchRow.node(), "ClearButton", {200.f, 100.f}, {390.f, 0.f}, "Clear")
        .OnClick.Add([&w] { w.OnClearButtonClick(); }, &w);

    w.notes =
        &kit::Caption(card, "notes", {kContentWidth, 60.f}, {0.f, -kCard.y / 2 + 50.f}, "", 32.f);

    auto& viewport = ShellView::Rect(&card, "Viewport");
    viewport.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // The viewport leaves 100 units at the bottom for the notes line and 270 at the top for the
    // title and search row, so 1840 - 370 = 1470 units of blocks are in view.
    viewport.SetOffsetMin({30.f, 100.f});
    viewport.SetOffsetMax({-30.f, -270.f});
    ShellView::Fill(viewport, engine::Color(1.f, 1.f, 1.f, 0.f));
    viewport.node().AddComponent<engine::RectMask2D>();
    auto& content = ShellView::Rect(&viewport.node(), "Content");
    // Stretched across the viewport and pinned to its top edge, with the pivot there too: height
    // given to the content later extends it downward, and its top stays put. It starts with no
    // height, since no block is placed yet.
    content.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    content.SetPivot({0.5f, 1.f});
    content.SetSizeDelta({0.f, 0.f});
    auto& scroll = viewport.node().AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetViewport(&viewport);
    scroll.horizontal = false;
    w.scrollRect = scroll;
    // The templates: a block stands in the content, where its copies go; a cell is copied into each
    // block.
    HCEpisode& episodeSource = MakeEpisodeBlock(content.node());
    episodeSource.node().SetActive(false);
    w.sourceEpisodeItem = episodeSource.node();
    // The cell template stands beside the block template, not inside it, so copying a block brings
    // no cells along.
    HCLevel& levelSource = MakeLevelCell(content.node());
    levelSource.node().SetActive(false);
    w.sourceHCLevelItem = levelSource.node();
    return *f.root;
}

}  // namespace

void RegisterLevelListTemplate() {
    Templates::Register("Windows/HCLevelList", BuildLevelList);
}
