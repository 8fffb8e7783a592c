// The level designer's scene: the cake stage, the controller with its UI
// registry, and the designer's UI around the cake: tools on the right, camera
// tools behind the menu button, undo and redo at the top, the tier list on
// the left, and the mode tabs with the two option strips along the bottom.
// Only nodes and looks; the controller, the strips and the modes bring the
// behaviour.

#include <engine/core/node.h>
#include <engine/core/scene.h>
#include <engine/render/camera.h>
#include <engine/text/font.h>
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

#include "app/look/palette_widgets.h"
#include "app/look_hooks.h"
#include "app/scene_components.h"
#include "app/shell_view.h"
#include "app/ui/animated_buttons.h"
#include "app/ui/matched_label_sizes.h"
#include "app/widgets/kit.h"
#include "base/layout_adjusters.h"
#include "levels/category_tabs_scroll.h"
#include "bundles/approximate_size_button.h"
#include "cake/layer_info.h"
#include "cake/live/background_holder.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/tier_parts.h"
#include "camera/cake_stage.h"
#include "camera/game_camera.h"
#include "camera/game_camera_adjuster.h"
#include "camera/screen_capture.h"
#include "designer/cake_editor.h"
#include "designer/controls/context_menus_view.h"
#include "designer/editor_app.h"
#include "designer/editor_ui_manager.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/strip/option_strip_view.h"
#include "designer/tools/designer_tools_ui.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/ui/cake_framing.h"
#include "designer/ui/cake_size_checker.h"
#include "designer/ui/designer_windows.h"
#include "designer/ui/layer_selection_panel.h"
#include "designer/ui/mode_selection_panel.h"
#include "designer/ui/search_tags_list.h"
#include "designer/ui/template_selection_panel.h"

namespace {
using engine::Node;

// A text in a palette colour that follows the scheme.
void Ink(engine::Text& text, const char* key) {
    text.SetColor(LookHooks::Color(key));
    text.node().AddComponent<UIPaletteText>().colorKey = key;
}
using engine::RectTransform;

// Canvas units of the reference 1125 x 2000 screen.
constexpr float kScreenWidth = 1125.f;
constexpr float kMargin = 36.f;
constexpr float kSearchGlyphInset = 44.f;  // the magnifier's middle from the field's left end
constexpr float kTabsHeight = 200.f;
constexpr float kTabHeight = 180.f;
// A tab's highlight, and its name, keep this much from its sides.
constexpr float kTabInset = 8.f;
constexpr float kTabLabelInset = 18.f;
constexpr float kTabLabelSize = 34.f;
// The least a tab's name shrinks to and still reads on a phone; a strip of more tabs than that
// holds scrolls.
constexpr float kTabLabelSmallest = 29.f;
// The markers at the ends of a strip of tabs that scrolls.
constexpr float kStripEndWidth = 64.f;
constexpr const char* kChevronLeftGlyph = "\uE5CB";
constexpr float kMainStripBottom = 210.f;
constexpr float kSubStripBottom = 522.f;
constexpr float kSubStripHeight = OptionStripView::kHeight;
constexpr float kSearchHeight = 66.f;
constexpr float kToolButton = 104.f;
constexpr float kToolGap = 16.f;
constexpr float kHistoryButton = 112.f;
// The multiselection badge: its width, and its middle right of the screen's, past the matching panel.
constexpr float kBadgeWidth = 360.f;
constexpr float kBadgeShift = 210.f;
constexpr float kTierRowHeight = 84.f;
constexpr float kTierListWidth = 104.f;
// The tier controls start below the right-hand column of seven buttons.
constexpr float kTierControlsTop = kMargin + 7 * (kToolButton + kToolGap) + 4.f;
// What the camera keeps free of the cake below it, for the strips and the tier buttons.
constexpr float kCameraBottomOffset = kSubStripBottom + kSubStripHeight + 200.f;
// Where the cake stands: between the matching panel and the second strip, clear of the button
// columns and of the tier buttons beside the right-hand one, which a narrow screen brings close.
constexpr float kCakeSide = kMargin + kTierListWidth + kToolGap + kToolButton + kToolGap;
constexpr CakeArea kCakeArea{kSubStripBottom + kSubStripHeight, kMatchingPanelBottom + 10.f, kCakeSide};

namespace glyph {
constexpr const char* Menu = "\uE5D2";
constexpr const char* Undo = "\uE166";
constexpr const char* Redo = "\uE15A";
constexpr const char* Save = "\uE161";
constexpr const char* Open = "\uE2C7";
constexpr const char* Copy = "\uE14D";
constexpr const char* Paste = "\uE14F";
constexpr const char* Share = "\uE80D";
constexpr const char* Play = "\uE037";
constexpr const char* Reset = "\uE5D5";
constexpr const char* Camera = "\uE412";
constexpr const char* CameraOff = "\uE3AD";
constexpr const char* Restore = "\uE8B3";
constexpr const char* Movie = "\uE04B";
constexpr const char* List = "\uE896";
constexpr const char* FullView = "\uE5D0";
constexpr const char* Add = "\uE145";
constexpr const char* Remove = "\uE15B";
constexpr const char* Search = "\uE8B6";
constexpr const char* Tag = "\uE54E";
constexpr const char* Download = "\uE2C4";
constexpr const char* Home = "\uE88A";
constexpr const char* Template = "\uE871";
}  // namespace glyph

// The template picker: a card over the cake with one picture button per catalogue template.
constexpr float kTemplateCell = 300.f;
constexpr float kTemplatePickerWidth = 820.f;  // clear of the file buttons on the right
constexpr float kTemplatePickerHeight = kTemplateCell + 160.f;

// A rectangle at `pos` from the parent's anchor corner.
RectTransform& Anchored(Node& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    auto& rect = ShellView::Rect(&parent, name);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(pos);
    rect.SetSizeDelta(size);
    return rect;
}

// A strip across the screen, `bottom` above the screen's bottom edge.
RectTransform& Band(Node& parent, const std::string& name, float bottom, float height) {
    auto& rect = ShellView::Rect(&parent, name);
    rect.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    rect.SetPivot({0.5f, 0.f});
    rect.SetAnchoredPosition({0.f, bottom});
    rect.SetSizeDelta({0.f, height});
    return rect;
}

engine::Text& Glyph(Node& parent, const std::string& name, const char* code, float size, glm::vec4 color,
                    const char* colorKey = nullptr) {
    auto& rect = ShellView::Sized(&parent, name, {size * 1.3f, size * 1.3f});
    auto& text = rect.node().AddComponent<engine::Text>();
    text.SetFont(engine::Font::Icons());
    text.SetFontSize(size);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetText(code);
    text.raycastTarget = false;
    text.SetColor(color);
    if (colorKey) rect.node().AddComponent<UIPaletteText>().colorKey = colorKey;
    return text;
}

// A round tool button in a column that grows downwards from the top.
engine::Button& ColumnButton(Node& column, const std::string& name, int row, const char* code,
                             std::function<void()> onClick, const engine::Object* owner) {
    auto& slot = Anchored(column, name, {0.5f, 1.f}, {0.f, -row * (kToolButton + kToolGap)}, {kToolButton, kToolButton});
    auto& button = widgets::IconButton(slot.node(), "Button", kToolButton, {}, code);
    button.OnClick.Add(std::move(onClick), owner);
    return button;
}

RectTransform& Column(Node& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, int rows) {
    return Anchored(parent, name, anchor, pos, {kToolButton, rows * kToolButton + (rows - 1) * kToolGap});
}

// Undo or redo: a round button that fades to half while the history has nothing to give, with
// an icon of its own that dims to its own opacity (beside the button's content, so that the two
// do not multiply).
UIFlashButton& HistoryButton(Node& parent, const std::string& name, glm::vec2 pos, const char* code,
                             engine::CanvasGroup** iconOut) {
    auto& rect = Anchored(parent, name, {0.5f, 1.f}, pos, {kHistoryButton, kHistoryButton});
    auto& contentRect = ShellView::Stretch(&rect.node(), "Content");
    auto& content = contentRect.node().AddComponent<engine::CanvasGroup>();
    auto& back = contentRect.node().AddComponent<engine::UiImage>();
    back.cornerRadius = kHistoryButton * 0.5f;
    back.SetColor(LookHooks::Color("IconButton"));
    contentRect.node().AddComponent<UIPaletteImage>().colorKey = "IconButton";
    back.shadow.color = LookHooks::Color("CardShadow");
    back.shadow.blur = 20.f;
    back.shadow.offset = {0.f, -6.f};
    auto& flashRect = ShellView::Stretch(&rect.node(), "Flash");
    widgets::Paint(flashRect, {"AccentSoft"}, kHistoryButton * 0.5f).raycastTarget = false;
    auto& flash = flashRect.node().AddComponent<engine::CanvasGroup>();
    auto& iconRect = ShellView::Stretch(&rect.node(), "Icon");
    *iconOut = &iconRect.node().AddComponent<engine::CanvasGroup>();
    Glyph(iconRect.node(), "Glyph", code, kHistoryButton * 0.5f, LookHooks::Color("IconButtonIcon"), "IconButtonIcon");
    auto& button = rect.node().AddComponent<UIFlashButton>();
    button.flash = flash;
    button.content = content;
    return button;
}

// The tab template: icon (a picture, or its glyph), the mode's name, the
// highlight behind them and a badge in the corner.
Node& BuildTabTemplate(Node& content) {
    auto& rect = ShellView::Rect(&content, "ItemSource");
    rect.SetSizeDelta({ModeSelectionPanel::kItemWidth, kTabHeight});
    Node& tab = rect.node();
    auto& hit = tab.AddComponent<engine::UiImage>();
    hit.SetColor({1.f, 1.f, 1.f, 0.f});

    // The highlight follows the tab's width, which its name sets.
    auto& selectionRect = ShellView::Stretch(&tab, "Selection");
    selectionRect.SetOffsetMin({kTabInset, 10.f});
    selectionRect.SetOffsetMax({-kTabInset, -10.f});
    widgets::Paint(selectionRect, {"Accent"}, 36.f).raycastTarget = false;
    auto& selection = selectionRect.node().AddComponent<engine::CanvasGroup>();

    auto& iconRect = ShellView::Sized(&tab, "Image", {96.f, 96.f}, {0.f, 24.f});
    auto& image = iconRect.node().AddComponent<engine::UiImage>();
    image.raycastTarget = false;
    const glm::vec4 normal = LookHooks::Color("Text");
    auto& code = Glyph(tab, "Glyph", "", 72.f, normal);
    code.rectTransform().SetAnchoredPosition({0.f, 24.f});
    auto& name = ShellView::Label(tab, "Label", {ModeSelectionPanel::kItemWidth, 50.f}, {0.f, -52.f}, "", kTabLabelSize);
    name.rectTransform().SetAnchors({0.f, 0.5f}, {1.f, 0.5f});
    name.rectTransform().SetSizeDelta({-2.f * kTabLabelInset, 50.f});
    // One line: a long name shrinks with the others instead of breaking.
    name.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    name.SetColor(normal);
    name.raycastTarget = false;

    auto& badgeRect = ShellView::Sized(&tab, "Indicator", {56.f, 56.f}, {62.f, 52.f});
    widgets::Paint(badgeRect, {"Card"}, 28.f).raycastTarget = false;
    auto& badgeImageRect = ShellView::Sized(&badgeRect.node(), "Image", {44.f, 44.f});
    auto& badge = badgeImageRect.node().AddComponent<engine::UiImage>();
    badge.raycastTarget = false;

    auto& item = tab.AddComponent<ModeSelectionPanelItem>();
    item.selection = selection;
    item.image = image;
    item.glyph = code;
    item.label = name;
    item.indicatorObj = badgeRect.node();
    item.indicatorImg = badge;
    item.normalColor = normal;
    item.selectedColor = LookHooks::Color("OnAccent");
    item.normalColorKey = "Text";
    item.selectedColorKey = "OnAccent";
    auto& button = tab.AddComponent<engine::Button>();
    button.SetTargetGraphic(&hit);
    return tab;
}

ModeSelectionPanel& BuildModeStrip(Node& canvas) {
    auto& stripRect = Band(canvas, "ModeSelectionPanel", 0.f, kTabsHeight);
    Node& strip = stripRect.node();
    widgets::Paint(stripRect, {"Card"});
    strip.GetComponent<engine::UiImage>()->shadow.color = LookHooks::Color("CardShadow");
    strip.GetComponent<engine::UiImage>()->shadow.blur = 30.f;
    strip.AddComponent<engine::RectMask2D>();

    auto& contentRect = ShellView::Rect(&strip, "Content");
    contentRect.SetAnchors({0.f, 0.f}, {0.f, 1.f});
    contentRect.SetPivot({0.f, 0.5f});
    contentRect.SetSizeDelta({0.f, 0.f});
    auto& row = contentRect.node().AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = ModeSelectionPanel::kItemSpacing;
    // The first and the last tab keep the screen's margin from the strip's ends.
    row.padding = {kMargin, kMargin, 0.f, 0.f};
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    // Each tab keeps the width its name gives it.
    row.childControlWidth = row.childControlHeight = false;
    row.childAlignment = engine::TextAnchor::MiddleLeft;
    contentRect.node().AddComponent<engine::ContentSizeFitter>().horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;

    auto& scroll = strip.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&contentRect);
    scroll.SetViewport(&stripRect);
    scroll.vertical = false;

    auto made = std::make_unique<ModeSelectionPanel>();
    made->scrollRect = scroll;
    made->itemSource = BuildTabTemplate(contentRect.node());
    made->revealInset = kStripEndWidth;
    // The tabs read as one set: their names share one size, and a strip too narrow for the tabs'
    // full width narrows them to their names, as far as those still read.
    auto& sizes = contentRect.node().AddComponent<MatchedLabelSizes>();
    sizes.largest = kTabLabelSize;
    sizes.smallest = kTabLabelSmallest;
    sizes.room = &stripRect;
    sizes.minBoxWidth = ModeSelectionPanel::kItemWidth;
    made->labelSizes = sizes;
    ModeSelectionPanel& panel = *made;
    strip.AddComponent(std::move(made));

    // A strip of more tabs than it holds says so at the end that hides some: a chevron on the
    // strip's ground covers the cut tab, as the lobby's category strip does.
    auto& rowSize = contentRect.node().AddComponent<RectSizeEvent>();
    auto end = [&strip](const char* name, const char* glyph, float x) -> Node& {
        auto& rect = ShellView::Rect(&strip, name);
        rect.SetAnchors({x, 0.f}, {x, 1.f});
        rect.SetPivot({x, 0.5f});
        rect.SetSizeDelta({kStripEndWidth, 0.f});
        widgets::Paint(rect, {"Card"}).raycastTarget = false;
        widgets::Icon(rect.node(), "Chevron", {}, glyph, 64.f);
        return rect.node();
    };
    auto& ends = strip.AddComponent<CategoryTabsScroll>();
    ends.scrollRect = &scroll;
    ends.contentSizeEvent = &rowSize;
    ends.leftEnd = &end("LeftEnd", kChevronLeftGlyph, 0.f);
    ends.rightEnd = &end("RightEnd", widgets::icon::Chevron, 1.f);
    panel.leftEnd = ends.leftEnd.get();
    panel.rightEnd = ends.rightEnd.get();
    return panel;
}

void BuildTierList(Node& canvas, EditorUIManager& ui) {
    // Below the right-hand column, down to the second strip; more tiers than fit scroll.
    const float height = 2000.f - kTierControlsTop - (kSubStripBottom + kSubStripHeight) - kToolGap;
    auto& selector = Anchored(canvas, "LayerSelector", {1.f, 1.f}, {-kMargin, -kTierControlsTop},
                              {kTierListWidth, height});
    selector.node().AddComponent<engine::RectMask2D>();
    // The card is the content itself, so it is as tall as the rows.
    auto& contentRect = ShellView::Rect(&selector.node(), "Content");
    contentRect.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    contentRect.SetPivot({0.5f, 1.f});
    contentRect.SetSizeDelta({0.f, 0.f});
    widgets::Card(contentRect);
    auto& tierScroll = selector.node().AddComponent<engine::ScrollRect>();
    tierScroll.SetContent(&contentRect);
    tierScroll.SetViewport(&selector);
    tierScroll.horizontal = false;
    auto& column = contentRect.node().AddComponent<engine::VerticalLayoutGroup>();
    column.childForceExpandHeight = false;
    column.childAlignment = engine::TextAnchor::UpperCenter;

    auto& rowRect = ShellView::Rect(&contentRect.node(), "ItemSource");
    rowRect.SetSizeDelta({kTierListWidth, kTierRowHeight});
    Node& row = rowRect.node();
    auto& layout = row.AddComponent<engine::LayoutElement>();
    layout.SetPreferredHeight(kTierRowHeight);
    auto& hit = row.AddComponent<engine::UiImage>();
    hit.SetColor({1.f, 1.f, 1.f, 0.f});
    auto& selectionRect = ShellView::Sized(&row, "Selection", {kTierRowHeight - 12.f, kTierRowHeight - 12.f});
    widgets::Paint(selectionRect, {"Accent"}, (kTierRowHeight - 12.f) * 0.5f).raycastTarget = false;
    auto& scaleRect = ShellView::Stretch(&row, "Scale");
    auto& number = ShellView::Label(scaleRect.node(), "Label", {kTierListWidth, kTierRowHeight}, {}, "", 46.f, true);
    Ink(number, "Text");
    number.raycastTarget = false;
    auto& item = row.AddComponent<LayerSelectionPanelItem>();
    item.selection = selectionRect.node();
    item.scaleNode = scaleRect.node();
    item.label = number;
    auto& button = row.AddComponent<engine::Button>();
    button.SetTargetGraphic(&hit);

    auto made = std::make_unique<LayerSelectionPanel>();
    made->itemSource = row;
    made->content = contentRect;
    made->itemHeight = kTierRowHeight;
    LayerSelectionPanel& list = *made;
    selector.node().AddComponent(std::move(made));
    ui.layerSelectionPanel = list;
    ui.layerSelectorObj = selector.node();
    selector.node().SetActive(false);
}

// Hidden until the templates button opens it; a pick starts a new cake from that template and
// closes the picker.
Node& BuildTemplatePicker(Node& canvas, CakeEditor& editor) {
    auto& card = Anchored(canvas, "TemplatePicker", {0.5f, 0.5f}, {0.f, 200.f}, {kTemplatePickerWidth, kTemplatePickerHeight});
    widgets::Card(card);
    ShellView::Label(card.node(), "Title", {kTemplatePickerWidth - 80.f, 80.f}, {0.f, kTemplatePickerHeight * 0.5f - 60.f}, "Templates",
                     44.f, true)
        .node()
        .AddComponent<UIPaletteText>()
        .colorKey = "Text";
    auto& row = Anchored(card.node(), "Row", {0.5f, 0.f}, {0.f, 30.f}, {kTemplatePickerWidth - 60.f, kTemplateCell});
    auto& layout = row.node().AddComponent<engine::HorizontalLayoutGroup>();
    layout.spacing = 30.f;
    layout.childAlignment = engine::TextAnchor::MiddleCenter;
    layout.childForceExpandWidth = false;
    layout.childForceExpandHeight = false;

    auto& source = ShellView::Sized(&row.node(), "Item", {kTemplateCell, kTemplateCell}, {});
    auto& element = source.node().AddComponent<engine::LayoutElement>();
    element.SetPreferredWidth(kTemplateCell);
    element.SetPreferredHeight(kTemplateCell);
    auto& back = widgets::Paint(source, {"Track"}, 36.f);
    auto& pictureRect = ShellView::Stretch(&source.node(), "Icon");
    pictureRect.SetOffsetMin({12.f, 12.f});
    pictureRect.SetOffsetMax({-12.f, -12.f});
    auto& picture = pictureRect.node().AddComponent<engine::UiImage>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    auto& button = source.node().AddComponent<engine::Button>();
    button.SetTargetGraphic(&back);
    auto& item = source.node().AddComponent<TemplateSelectionPanelItem>();
    item.icon = picture;

    auto& panel = card.node().AddComponent<TemplateSelectionPanel>();
    panel.itemSource = source.node();
    Node* cardNode = &card.node();
    panel.OnConfirmSelection.Add(
        [&panel, &editor, cardNode] {
            if (panel.selectedTemplate) editor.StartFromTemplate(*panel.selectedTemplate);
            cardNode->SetActive(false);
        },
        &panel);
    card.node().SetActive(false);
    return card.node();
}

void BuildSearch(Node& canvas, EditorUIManager& ui) {
    auto& bar = Band(canvas, "Search", kSubStripBottom, kSearchHeight);
    bar.SetSizeDelta({-2.f * kMargin, kSearchHeight});
    auto& group = bar.node().AddComponent<engine::CanvasGroup>();
    group.alpha = 0.f;
    group.interactable = false;
    group.blocksRaycasts = false;

    auto& fieldRect = ShellView::Rect(&bar.node(), "SearchInput");
    fieldRect.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    fieldRect.SetOffsetMin({0.f, 0.f});
    fieldRect.SetOffsetMax({-2.f * (kSearchHeight + 16.f), 0.f});
    widgets::Paint(fieldRect, {"Card"}, kSearchHeight * 0.5f);
    // At the field's left end, before the text: anchored there, since the field has no width yet
    // while the view is built.
    auto& magnifier =
        Glyph(fieldRect.node(), "Glyph", glyph::Search, 40.f, LookHooks::Color("TextSecondary"), "TextSecondary").rectTransform();
    magnifier.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    magnifier.SetAnchoredPosition({kSearchGlyphInset, 0.f});
    auto& input = fieldRect.node().AddComponent<engine::InputField>();
    auto& text = ShellView::Label(fieldRect.node(), "Text", {900.f, kSearchHeight}, {}, "", 38.f, false,
                                  engine::TextAnchor::MiddleLeft);
    text.rectTransform().SetAnchors({0.f, 0.f}, {1.f, 1.f});
    text.rectTransform().SetOffsetMin({80.f, 0.f});
    text.rectTransform().SetOffsetMax({-20.f, 0.f});
    Ink(text, "Text");
    input.SetTextComponent(&text);

    auto& modesRect = Anchored(bar.node(), "SearchModesButton", {1.f, 0.5f}, {-(kSearchHeight + 16.f), 0.f},
                               {kSearchHeight, kSearchHeight});
    modesRect.SetPivot({1.f, 0.5f});
    widgets::Paint(modesRect, {"AccentSoft"}, kSearchHeight * 0.5f);
    auto& modesLabel = ShellView::Label(modesRect.node(), "Label", {kSearchHeight, kSearchHeight}, {}, "T", 36.f, true);
    Ink(modesLabel, "Accent");
    modesLabel.raycastTarget = false;
    auto& modesButton = modesRect.node().AddComponent<engine::Button>();

    auto& tagsRect = Anchored(bar.node(), "TagsListButton", {1.f, 0.5f}, {0.f, 0.f}, {kSearchHeight, kSearchHeight});
    tagsRect.SetPivot({1.f, 0.5f});
    widgets::Paint(tagsRect, {"AccentSoft"}, kSearchHeight * 0.5f);
    Glyph(tagsRect.node(), "Glyph", glyph::Tag, 38.f, LookHooks::Color("Accent"), "Accent");
    auto& tagsButton = tagsRect.node().AddComponent<engine::Button>();

    // The tag list opens above the search field.
    auto& listRect = Anchored(canvas, "SearchTagsList", {1.f, 0.f}, {-kMargin, kSubStripBottom + kSearchHeight + 12.f},
                              {560.f, 640.f});
    widgets::Card(listRect);
    listRect.node().AddComponent<engine::RectMask2D>();
    auto& tagsContent = ShellView::Rect(&listRect.node(), "Content");
    tagsContent.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    tagsContent.SetPivot({0.5f, 1.f});
    tagsContent.SetSizeDelta({0.f, 0.f});
    auto& tagColumn = tagsContent.node().AddComponent<engine::VerticalLayoutGroup>();
    tagColumn.childForceExpandHeight = false;
    tagsContent.node().AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& tagsScroll = listRect.node().AddComponent<engine::ScrollRect>();
    tagsScroll.SetContent(&tagsContent);
    tagsScroll.SetViewport(&listRect);
    tagsScroll.horizontal = false;
    auto& tagRect = ShellView::Rect(&tagsContent.node(), "TagSource");
    tagRect.SetSizeDelta({560.f, 84.f});
    tagRect.node().AddComponent<engine::LayoutElement>().SetPreferredHeight(84.f);
    auto& tagHit = tagRect.node().AddComponent<engine::UiImage>();
    tagHit.SetColor({1.f, 1.f, 1.f, 0.f});
    auto& tagLabel = ShellView::Label(tagRect.node(), "Label", {500.f, 84.f}, {}, "", 38.f);
    Ink(tagLabel, "Text");
    tagLabel.raycastTarget = false;
    tagRect.node().AddComponent<engine::Button>().SetTargetGraphic(&tagHit);
    auto madeTags = std::make_unique<SearchTagsList>();
    madeTags->tagSource = tagRect.node();
    madeTags->tagItemsParent = tagsContent.node();
    madeTags->searchInputField = input;
    SearchTagsList& tags = *madeTags;
    listRect.node().AddComponent(std::move(madeTags));
    listRect.node().SetActive(false);
    tagsButton.OnClick.Add([&tags] { tags.Switch(); }, &tags);

    ui.searchInputCanvasGroup = group;
    ui.searchInputField = input;
    ui.searchTagsList = tags;
    ui.tagsListButton = tagsButton;
    ui.searchModesButon = modesButton;
    ui.modesButtonLabel = modesLabel;
    modesRect.node().SetActive(false);
}

// The designer's canvas with its strips of modes and options, the search and the tier list.
Node& BuildStripCanvas(engine::Node& parent, EditorUIManager& ui) {
    auto& root = ShellView::Stretch(&parent, "DesignerUI");
    root.node().AddComponent<engine::Canvas>();
    // Wider screens than 9:16 keep the reference height, so the layout only widens.
    root.node().AddComponent<engine::CanvasScaler>().matchByAspect = true;
    Node& canvas = root.node();
    ui.modeSelectionPanel = BuildModeStrip(canvas);
    ui.editModePanel = OptionStripView::Build(canvas, "EditModePanel", kMainStripBottom);
    EditModePanel& sub = OptionStripView::Build(canvas, "EditSubModePanel", kSubStripBottom);
    sub.node().SetActive(false);
    ui.editSubModePanel = sub;
    ui.editSubModeRect = *sub.node().GetComponent<RectTransform>();
    BuildSearch(canvas, ui);
    BuildTierList(canvas, ui);
    return canvas;
}

}  // namespace

void BuildDesignerUi(engine::Node& parent, CakeEditor& editor, EditorUIManager& ui) {
    Node& canvas = BuildStripCanvas(parent, ui);

    // Undo and redo, side by side at the top.
    engine::CanvasGroup* undoIcon = nullptr;
    engine::CanvasGroup* redoIcon = nullptr;
    const float historyY = -kMargin;
    ui.undoFlashButton = HistoryButton(canvas, "UndoButton", {-(kHistoryButton * 0.5f + 14.f), historyY}, glyph::Undo, &undoIcon);
    ui.redoFlashButton = HistoryButton(canvas, "RedoButton", {kHistoryButton * 0.5f + 14.f, historyY}, glyph::Redo, &redoIcon);
    ui.undoIcon = undoIcon;
    ui.redoIcon = redoIcon;

    // The cake's files on the right.
    auto& right = Column(canvas, "RightButtons", {1.f, 1.f}, {-kMargin, -kMargin}, 7);
    ColumnButton(right.node(), "SaveButton", 0, glyph::Save, [&editor] { editor.OnSaveButtonClick(); }, &editor);
    ColumnButton(right.node(), "LoadButton", 1, glyph::Open, [&editor] { editor.OnLoadButtonClick(); }, &editor);
    ColumnButton(right.node(), "CopyButton", 2, glyph::Copy, [&editor] { editor.OnCopyButtonClick(); }, &editor);
    ColumnButton(right.node(), "PasteButton", 3, glyph::Paste, [&editor] { editor.OnPasteButtonClick(); }, &editor);
    ColumnButton(right.node(), "ShareButton", 4, glyph::Share, [&editor] { editor.OnShareAsTextFileButtonClick(); }, &editor);
    ColumnButton(right.node(), "PlaytestButton", 5, glyph::Play, [&editor] { editor.OnPlaytestButtonClick(); }, &editor);
    ColumnButton(right.node(), "ResetButton", 6, glyph::Reset, [&editor] { editor.ResetCake(); }, &editor);
    ui.rightButtons = right.node();

    // The menu button opens the camera and level-list tools below it.
    auto& menuSlot = Anchored(canvas, "MenuButton", {0.f, 1.f}, {kMargin, -kMargin}, {kToolButton, kToolButton});
    auto& menu = widgets::IconButton(menuSlot.node(), "Button", kToolButton, {}, glyph::Menu);
    ui.menuButton = menu;
    auto& fullSlot = Anchored(canvas, "FullViewButton", {0.f, 1.f}, {kMargin + kToolButton + kToolGap, -kMargin},
                              {kToolButton, kToolButton});
    ui.fullViewButton = widgets::IconButton(fullSlot.node(), "Button", kToolButton, {}, glyph::FullView);
    // Two columns under the top bar, between the matching panel and the file buttons.
    constexpr int kCameraColumns = 2;
    constexpr float kCameraToolsLeft = 700.f;
    auto& tools = Anchored(canvas, "CameraButtons", {0.f, 1.f}, {kCameraToolsLeft, -(kMargin + kToolButton + kToolGap)},
                           {kCameraColumns * kToolButton + (kCameraColumns - 1) * kToolGap, 4 * kToolButton + 3 * kToolGap});
    struct Tool {
        const char* name;
        const char* glyph;
        void (CakeEditor::*handler)();
    };
    const Tool cameraTools[] = {{"SetCameraButton", glyph::Camera, &CakeEditor::OnSetCameraButtonClick},
                                {"ResetCameraButton", glyph::CameraOff, &CakeEditor::OnResetCameraButtonClick},
                                {"RestoreCameraButton", glyph::Restore, &CakeEditor::OnRestoreCameraButtonClick},
                                {"StartAnimationButton", glyph::Movie, &CakeEditor::OnPlayStartAnimationButtonClick},
                                {"LevelListButton", glyph::List, &CakeEditor::OnLoadLevelFromLevelListButtonClick}};
    for (int i = 0; i < 5; ++i) {
        const Tool& tool = cameraTools[i];
        const float x = static_cast<float>(i % kCameraColumns) * (kToolButton + kToolGap);
        const float y = -static_cast<float>(i / kCameraColumns) * (kToolButton + kToolGap);
        auto& slot = Anchored(tools.node(), tool.name, {0.f, 1.f}, {x, y}, {kToolButton, kToolButton});
        auto& button = widgets::IconButton(slot.node(), "Button", kToolButton, {}, tool.glyph);
        auto handler = tool.handler;
        button.OnClick.Add([&editor, handler] { (editor.*handler)(); }, &editor);
    }
    // The cake's estimated download, in the slot after the camera tools.
    auto& sizeSlot = Anchored(tools.node(), "ApproximateSizeButton", {0.f, 1.f}, {kToolButton + kToolGap, -2.f * (kToolButton + kToolGap)}, {kToolButton, kToolButton});
    auto& estimate = sizeSlot.node().AddComponent<ApproximateSizeButton>();
    widgets::IconButton(sizeSlot.node(), "Button", kToolButton, {}, glyph::Download).OnClick.Add([&estimate] { estimate.OnButtonClick(); }, &estimate);
    // A new cake from a template, beside the way back.
    auto& templatesSlot = Anchored(tools.node(), "TemplatesButton", {0.f, 1.f}, {kToolButton + kToolGap, -3.f * (kToolButton + kToolGap)},
                                   {kToolButton, kToolButton});
    auto& picker = BuildTemplatePicker(canvas, editor);
    engine::Node* pickerNode = &picker;
    Node* toolsFold = &tools.node();
    // The picker opens over everything else, and folds the tools away.
    widgets::IconButton(templatesSlot.node(), "Button", kToolButton, {}, glyph::Template)
        .OnClick.Add(
            [pickerNode, toolsFold] {
                pickerNode->SetActive(!pickerNode->activeSelf());
                pickerNode->SetAsLastSibling();
                toolsFold->SetActive(false);
            },
            &editor);
    // Back to the lobby, under the camera tools; unsaved changes are asked about first. The back
    // key leaves too, with the tools folded away.
    auto& exitSlot = Anchored(tools.node(), "ExitButton", {0.f, 1.f}, {0.f, -3.f * (kToolButton + kToolGap)}, {kToolButton, kToolButton});
    ExitButton::On(widgets::IconButton(exitSlot.node(), "Button", kToolButton, {}, glyph::Home), true, &menuSlot.node());
    tools.node().SetActive(false);
    Node* toolsNode = &tools.node();
    menu.OnClick.Add([toolsNode] { toolsNode->SetActive(!toolsNode->activeSelf()); }, &menu);

    // Adding and removing tiers, beside the tier list.
    auto& layerButtons = Anchored(canvas, "LayersButtons", {1.f, 1.f}, {-(kMargin + kTierListWidth + kToolGap), -kTierControlsTop},
                                  {kToolButton, 2 * kToolButton + kToolGap});
    auto& removeSlot = Anchored(layerButtons.node(), "RemoveLayer", {0.5f, 0.f}, {0.f, 0.f}, {kToolButton, kToolButton});
    ui.removeLayerButton = widgets::IconButton(removeSlot.node(), "Button", kToolButton, {}, glyph::Remove);
    auto& addSlot = Anchored(layerButtons.node(), "AddLayer", {0.5f, 1.f}, {0.f, 0.f}, {kToolButton, kToolButton});
    ui.addLayerButton = widgets::IconButton(addSlot.node(), "Button", kToolButton, {}, glyph::Add);
    ui.layersButtons = layerButtons.node();

    // Under the history buttons, between the matching panel on the left and the file buttons on
    // the right, so that neither covers the badge that turns multiselection off.
    auto& multi = Anchored(canvas, "MultiselectionIndicator", {0.5f, 1.f}, {kBadgeShift, -(kMargin + kHistoryButton + 24.f)},
                           {kBadgeWidth, 72.f});
    widgets::Paint(multi, {"Accent"}, 36.f).raycastTarget = false;
    ShellView::Label(multi.node(), "Label", {kBadgeWidth - 30.f, 72.f}, {}, "Multiselection", 36.f, true).node().AddComponent<UIPaletteText>().colorKey = "OnAccent";
    ui.multiselectionIndicator = multi.node();
    multi.node().SetActive(false);
    ui.CollectModeWidgets();
}

namespace {
// The cake stands at the world origin: placement measures its angles about it.
void BuildLevelDesign(engine::Scene& scene) {
    Node& root = scene.root();
    root.AddChild("EditorApp").AddComponent<EditorApp>();
    const CakeStage stage = BuildCakeStage(scene, LookHooks::Color("Background"));
    auto& touch = stage.cake->node().AddComponent<CakeTouchController>();
    touch.cake = *stage.cake;
    touch.SetActive(true);

    Node& controller = root.AddChild("CakeEditor");
    auto& ui = controller.AddComponent<EditorUIManager>();
    auto& editor = controller.AddComponent<CakeEditor>();
    editor.cakeModel = *stage.cake;
    editor.uiManager = ui;
    editor.platePivot = stage.turntable->AddChild("platePivot");
    editor.environmentPivot = root.AddChild("environmentPivot");
    // The backdrop the developer menu's background list puts behind the cake.
    root.AddChild("BackgroundHolder").AddComponent<BackgroundHolder>();

    // The preview of a save looks at the cake as the orbit camera does.
    if (Node* cameraNode = root.FindInChildren("Camera")) {
        Node& previewNode = cameraNode->AddChild("PreviewCamera");
        auto& previewCamera = previewNode.AddComponent<engine::Camera>();
        previewCamera.backgroundColor = LookHooks::Color("Background");
        auto& preview = controller.AddComponent<SavePreviewCamera>();
        preview.previewCamera = previewCamera;
        editor.previewCamera = preview;
    }
    root.AddChild("CakeSizeChecker").AddComponent<CakeSizeChecker>();
    BuildDesignerUi(root, editor, ui);
    FrameCakeAboveControls(root, *stage.cake, "DesignerUI", kCameraBottomOffset, kCakeArea);
    BuildDesignerToolColumn(scene, *stage.cake);
    BuildDesignerContextMenus(scene, *stage.cake, &ui);
}
}  // namespace

void RegisterLevelDesignScene() {
    RegisterDesignerWindowTemplates();
    engine::SceneManager::Register(CakeEditor::kSceneName, BuildLevelDesign);
}

engine::Node& BuildDesignerStrips(engine::Node& parent, EditorUIManager& ui) {
    Node& canvas = BuildStripCanvas(parent, ui);
    ui.CollectModeWidgets();
    return canvas;
}
