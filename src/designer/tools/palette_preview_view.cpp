// The palette preview of the level designer: the strip of entries as the
// level will number them, and above it the order and icon colour panels.
#include <engine/core/node.h>
#include <engine/text/font.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/mask.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>
#include <engine/ui/selectable.h>
#include <engine/ui/slider.h>
#include <engine/ui/text.h>

#include "app/look/level_dark_material.h"
#include "app/look_hooks.h"
#include "app/widgets/kit.h"
#include "designer/tools/designer_tools_ui.h"
#include "designer/tools/hc_thumbnail_color_panel.h"
#include "designer/tools/hc_thumbnail_order_override_panel.h"
#include "designer/tools/hc_thumbnails_list.h"
#include "designer/tools/tool_view_kit.h"

namespace {

namespace kit = ToolViewKit;
using Kind = HCThumbnailItem::Kind;

// Heights and widths here are shared by the entries, the strip and the root, so a change to one
// moves the others with it.
constexpr float kStripHeight = 280.f;
constexpr float kEntryWidth = 210.f;
constexpr float kIconSize = 150.f;
constexpr float kPanelsHeight = 420.f;
constexpr float kAnswerTextSize = 38.f;
// The badge's side. Its centre works out at (-63, 88), so it reaches 93 to the left where the pot
// reaches 85, and stands out 8 units past the pot's corner on both edges.
constexpr float kNumberBadge = 60.f;
constexpr float kNumberSize = 38.f;
// The badge's centre from the entry's: the pot's upper left corner, a little inside it.
constexpr glm::vec2 kNumberBadgeAt{-(kIconSize + 20.f) * 0.5f + 22.f,
                                   25.f + (kIconSize + 20.f) * 0.5f - 22.f};

// One entry: the tinted icon on a card, its number in a corner, the count under it.
HCThumbnailItem& MakeEntry(Kind kind, engine::Node& parent) {
    auto& rect = ShellView::Rect(&parent, "Entry");
    rect.SetSizeDelta({kEntryWidth, kStripHeight});
    engine::Node& n = rect.node();
    // The strip's row and size fitter work from preferred sizes, so the entry states its own here;
    // the content's width then follows from the entries in it.
    auto& layout = n.AddComponent<engine::LayoutElement>();
    layout.SetPreferredWidth(kEntryWidth);
    layout.SetPreferredHeight(kStripHeight);

    // Made before the pot so that it lies behind it, and larger than the pot so that its border
    // shows around the card.
    auto& marker = ShellView::Sized(&n, "Selection", {kEntryWidth - 10.f, kStripHeight - 20.f});
    ShellView::Fill(marker, LookHooks::Color("AccentSoft"), 36.f);
    auto& pot = ShellView::Sized(&n, "Pot", {kIconSize + 20.f, kIconSize + 20.f}, {0.f, 25.f});
    ShellView::Card(pot);
    // An entry whose picture has not come shows what kind it is; the picture covers the letter.
    static const char* kLetters[] = {"D", "G", "R", "T", "B", "P", "Tb", "Bg"};
    // The letter is picked by the Kind's numeric value, so kLetters must keep the enum's order and
    // grow with it; a Kind without a letter would read past the end of the array.
    ShellView::Label(pot.node(), "Kind", {kIconSize, kIconSize}, {},
                     kLetters[static_cast<int>(kind)], 60.f, true)
        .SetColor(LookHooks::Color("TextMuted"));
    auto& icon = ShellView::Sized(&pot.node(), "Icon", {kIconSize, kIconSize});
    auto& iconImage = icon.node().AddComponent<engine::UiImage>();
    // Presses are meant for the button on the entry's own node, so the picture stays out of hit
    // testing.
    iconImage.raycastTarget = false;
    // The picture lies on its paper as the level's palette shows it, in either scheme; a backdrop's
    // shows a whole view rather than an item.
    LevelDarkMaterial::OnStudioPaper(icon.node(), kind == Kind::Background);
    // The number on the level's badge, at the pot's corner and clear of its picture's edge.
    auto& badge = ShellView::Sized(&n, "NumberBadge", {kNumberBadge, kNumberBadge}, kNumberBadgeAt);
    widgets::Paint(badge, {"Accent"}, kNumberBadge * 0.5f);
    auto& number = ShellView::Label(badge.node(), "Number", {kNumberBadge, kNumberBadge}, {}, "",
                                    kNumberSize, true);
    number.SetColor(LookHooks::Color("OnAccent"));
    // The centre is at -140 + 40 = -100, so the text box spans -128 to -72 and clears the pot,
    // whose lower edge is at -60.
    auto& count = ShellView::Label(n, "Count", {kEntryWidth, 56.f},
                                   {0.f, -kStripHeight * 0.5f + 40.f}, "", 38.f);
    count.SetColor(LookHooks::Color("Text"));

    // The button comes before the entry, which wires it when it is made.
    auto& button = n.AddComponent<engine::Button>();
    // The button adds no tint of its own; the marker behind the pot is what shows the selection.
    button.transition = engine::Selectable::Transition::None;
    HCThumbnailItem& entry = HCThumbnailItem::AddTo(kind, n);
    // These references are filled after AddTo returns, so code that runs inside AddTo cannot count
    // on them.
    entry.icon = iconImage;
    entry.numberLabel = number;
    entry.countLabel = count;
    entry.selection = marker.node();
    return entry;
}

HCThumbnailOrderOverridePanel& BuildOrderPanel(engine::Node& parent) {
    // Centred at -270 with a width of 520, the panel ends at x = -10, exactly where the colour
    // panel begins (270 - 280). Widening either one makes them overlap.
    auto& rect = ShellView::Sized(&parent, "OrderPanel", {520.f, 150.f}, {-270.f, 110.f});
    ShellView::Card(rect);
    auto& panel = rect.node().AddComponent<HCThumbnailOrderOverridePanel>();
    // One row ties together a button's name, caption and place, the panel field that will refer to
    // it, and the member function it calls. A new button needs only a new row and a matching field
    // and handler.
    struct B {
        const char* name;
        const char* label;
        float x;
        engine::Ref<engine::Button>* ref;
        void (HCThumbnailOrderOverridePanel::*handler)();
    };
    const B buttons[] = {
        {"FullLeftButton", "|<", -190.f, &panel.fullLeftButton,
         &HCThumbnailOrderOverridePanel::OnFullLeftClick},
        {"StepLeftButton", "<", -65.f, &panel.stepLeftButton,
         &HCThumbnailOrderOverridePanel::OnStepLeftClick},
        {"StepRightButton", ">", 65.f, &panel.stepRightButton,
         &HCThumbnailOrderOverridePanel::OnStepRightClick},
        {"FullRightButton", ">|", 190.f, &panel.fullRightButton,
         &HCThumbnailOrderOverridePanel::OnFullRightClick},
    };
    for (const B& b : buttons) {
        auto& button = kit::SmallButton(rect.node(), b.name, {110.f, 100.f}, {b.x, 0.f}, b.label);
        *b.ref = &button;
        // The table is local to this function, while the click handler lives on with the button.
        // The member pointer is therefore copied out of the row and captured by value; capturing b
        // would leave a dangling reference.
        auto handler = b.handler;
        button.OnClick.Add([&panel, handler] { (panel.*handler)(); }, &panel);
    }
    return panel;
}

// Builds the icon, the three channel sliders and the three answer buttons, storing the icon,
// sliders and slider backs in the panel and routing all input to its handlers. The panel component
// is added first because every later step writes into it or captures it.
HCThumbnailColorPanel& BuildColorPanel(engine::Node& parent) {
    auto& rect = ShellView::Sized(&parent, "ColorPanel", {560.f, 400.f}, {270.f, 0.f});
    ShellView::Card(rect);
    auto& panel = rect.node().AddComponent<HCThumbnailColorPanel>();
    auto& iconRect = ShellView::Sized(&rect.node(), "Icon", {110.f, 110.f}, {-200.f, 110.f});
    auto& icon = iconRect.node().AddComponent<engine::UiImage>();
    LevelDarkMaterial::OnStudioPaper(iconRect.node());
    panel.icon = icon;
    iconRect.node().AddComponent<engine::Button>().OnClick.Add([&panel] { panel.OnIconClick(); },
                                                               &panel);
    const char* names[] = {"Red", "Green", "Blue"};
    // names, sliders and backs are parallel arrays read with the same index, so red, green and
    // blue must keep the same order in all three.
    engine::Ref<engine::Slider>* sliders[] = {&panel.redValueSlider, &panel.greenValueSlider,
                                              &panel.blueValueSlider};
    engine::Ref<engine::UiImage>* backs[] = {&panel.redSliderBack, &panel.greenSliderBack,
                                             &panel.blueSliderBack};
    // The rows step down by 80 from 140, which puts red at 140, green at 60 and blue at -20.
    for (int ch = 0; ch < 3; ++ch) {
        // ChannelSlider hands back the slider as its result and the back image through this
        // pointer.
        engine::UiImage* back = nullptr;
        *sliders[ch] =
            &kit::ChannelSlider(rect.node(), std::string(names[ch]) + "Slider", {300.f, 40.f},
                                {90.f, 140.f - 80.f * static_cast<float>(ch)}, &back);
        *backs[ch] = back;
    }
    // The handlers are added only after the loop has filled every slider and back, so a handler
    // that reads all three channels finds them set.
    panel.redValueSlider->OnValueChanged.Add([&panel](float v) { panel.OnRedValueChange(v); },
                                             &panel);
    panel.greenValueSlider->OnValueChanged.Add([&panel](float v) { panel.OnGreenValueChange(v); },
                                               &panel);
    panel.blueValueSlider->OnValueChanged.Add([&panel](float v) { panel.OnBlueValueChange(v); },
                                              &panel);
    // The three answers share one label size, the one their longest word fits.
    const struct {
        const char* name;
        const char* label;
        float x;
        void (HCThumbnailColorPanel::*handler)();
    } answers[] = {{"CopyButton", "Copy", -185.f, &HCThumbnailColorPanel::OnCopyColorClick},
                   {"PasteButton", "Paste", 0.f, &HCThumbnailColorPanel::OnPasteColorClick},
                   {"ResetButton", "Reset", 185.f, &HCThumbnailColorPanel::OnResetColorClick}};
    // Buttons 170 wide stand 185 apart, leaving gaps of 15; the row reaches 270 to each side
    // inside a half width of 280.
    for (const auto& a : answers) {
        engine::Text* label = nullptr;
        // Copied for the same reason as in the order panel: the answers table is gone by the time
        // a button is pressed.
        auto handler = a.handler;
        kit::SmallButton(rect.node(), a.name, {170.f, 90.f}, {a.x, -130.f}, a.label, false, &label)
            .OnClick.Add([&panel, handler] { (panel.*handler)(); }, &panel);
        // Equal bounds pin best fit to a single size; with a range, a short word could come out
        // larger than a long one.
        label->SetBestFitRange(kAnswerTextSize, kAnswerTextSize);
    }
    return panel;
}

}  // namespace

// Builds the strip, then the list component, then the templates and panels that the list refers
// to. The list has to exist before the templates, because each is stored in a slot the list
// provides, and before the two buttons, whose handlers capture it.
HCThumbnailsList& BuildPalettePreview(engine::Node& canvas) {
    auto& root = ShellView::Rect(&canvas, "PalettePreview");
    // Stretched along the canvas's bottom edge, so the width in SizeDelta is a difference: -40
    // leaves 20 free on each side.
    root.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    root.SetPivot({0.5f, 0.f});
    root.SetAnchoredPosition({0.f, 30.f});
    // 280 + 420 + 20 = 720 high. The panels start at 290, just above the strip, and end at 710,
    // which leaves 10 on either side of them.
    root.SetSizeDelta({-40.f, kStripHeight + kPanelsHeight + 20.f});

    auto& stripRect = ShellView::Rect(&root.node(), "Strip");
    stripRect.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    stripRect.SetPivot({0.5f, 0.f});
    stripRect.SetSizeDelta({0.f, kStripHeight});
    ShellView::Fill(stripRect, LookHooks::Color("Card"), ShellView::kCardRadius);
    // Cuts off the entries that are scrolled past the strip's ends.
    stripRect.node().AddComponent<engine::RectMask2D>();
    auto& contentRect = ShellView::Rect(&stripRect.node(), "Content");
    contentRect.SetAnchors({0.f, 0.f}, {0.f, 1.f});
    // Anchored and pivoted at the left edge, so the content grows to the right as entries are
    // added and the first one keeps its place.
    contentRect.SetPivot({0.f, 0.5f});
    // Zero height means the strip's full height; the zero width is only a start, since the size
    // fitter below sets it.
    contentRect.SetSizeDelta({0.f, 0.f});
    auto& row = contentRect.node().AddComponent<engine::HorizontalLayoutGroup>();
    // Keeps a few entries at their own width instead of spreading them over the row.
    row.childForceExpandWidth = false;
    row.childAlignment = engine::TextAnchor::MiddleLeft;
    contentRect.node().AddComponent<engine::ContentSizeFitter>().horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = stripRect.node().AddComponent<engine::ScrollRect>();
    // The scroll range comes from the content's width against the viewport's, which is why the
    // content needs the size fitter.
    scroll.SetContent(&contentRect);
    scroll.SetViewport(&stripRect);
    scroll.vertical = false;

    auto& panels = ShellView::Rect(&root.node(), "Panels");
    panels.SetAnchors({0.f, 0.f}, {1.f, 0.f});
    panels.SetPivot({0.5f, 0.f});
    panels.SetAnchoredPosition({0.f, kStripHeight + 10.f});
    panels.SetSizeDelta({0.f, kPanelsHeight});

    auto& list = root.node().AddComponent<HCThumbnailsList>();
    list.content = contentRect.node();
    // The eight templates stand first in the strip, hidden; entries are copied after them.
    for (Kind kind : {Kind::Decor, Kind::Base, Kind::Topping, Kind::Ribbon, Kind::Plate,
                      Kind::Background, Kind::Garniture, Kind::Table}) {
        HCThumbnailItem& source = MakeEntry(kind, contentRect.node());
        // Hidden before it is handed to the list, so that a template is never shown as an entry of
        // the level.
        source.node().SetActive(false);
        // Stored by kind, so the order of the loop sets only the order of the nodes. A Kind left
        // out of the loop gets no template here.
        list.SourceFor(kind) = source.node();
    }
    list.orderPanel = BuildOrderPanel(panels.node());
    list.colorPanel = BuildColorPanel(panels.node());
    auto& refresh = kit::SmallButton(panels.node(), "RefreshButton", {250.f, 100.f},
                                     {-400.f, -100.f}, "Refresh", true);
    // The list sits on the root, above this button in the tree, and the handler refers to it
    // directly.
    refresh.OnClick.Add([&list] { list.OnRefresButtonClick(); }, &list);
    auto& clear = kit::SmallButton(panels.node(), "ClearSelectionButton", {250.f, 100.f},
                                   {-145.f, -100.f}, "Unselect");
    clear.OnClick.Add([&list] { list.OnClearSelectionClick(); }, &list);
    list.clearButton = clear.node();
    return list;
}
