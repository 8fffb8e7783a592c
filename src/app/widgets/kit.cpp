/*
 * Builds pieces of the interface as nodes and components and hands back references into that tree,
 * keeping no state of its own. Box makes each child node except a dialog's root, and the larger
 * pieces are layered on it: Label on PlainText, Card on Paint and Shade, the settings rows on Row.
 * A palette color is usually read once for the first look, and its key is left in a component on
 * the same node for later scheme changes. NavRow and FlashRow share NavRowFace, and DropdownRow
 * takes a finished NavRow and swaps its button for a list. Anchors are often changed after Box has
 * run, which changes what the size and offset mean.
 */
#include "app/widgets/kit.h"

#include "app/look/localized_widgets.h"
#include "app/look/palette_widgets.h"
#include "app/look/strings.h"
#include "app/look/ui_palette.h"
#include "app/ui/animated_buttons.h"
#include "app/ui/custom_toggle.h"
#include "app/ui/dropdown_option_font.h"
#include "app/widgets/palette_shadow.h"
#include "app/widgets/turning_icon.h"
#include "engine/core/node.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "base/safe_area.h"

namespace widgets {

namespace {

// These sizes depend on one another: the knob is 76 - 2 * 8 = 60 units across, and the label in
// SwitchRow ends 132 + 48 + 24 = 204 units short of the row's right edge to leave room for the
// switch.
constexpr float kSwitchWidth = 132.f;
constexpr float kSwitchHeight = 76.f;
constexpr float kKnobInset = 8.f;
constexpr float kToggleSpeed = 6.f;  // a sixth of a second across
// Between a row's label and its value.
constexpr float kValueGap = 24.f;

// The minimum equals the preferred height, so a list that runs short of room has no slack to take
// from the row.
engine::LayoutElement& RowHeight(engine::Node& row, float height) {
    auto& element = row.AddComponent<engine::LayoutElement>();
    element.SetPreferredHeight(height);
    element.SetMinHeight(height);
    return element;
}

// A row stretched across its list, `height` tall, laid out by the list.
engine::RectTransform& Row(engine::Node& list, const std::string& name, float height) {
    // The width of 0 is not final: once the anchors span the list from left to right, the size
    // counts as an addition to that span, so 0 means exactly as wide as the list.
    auto& rt = Box(list, name, {0.f, height});
    rt.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    RowHeight(rt.node(), height);
    return rt;
}

// The pressable face of a settings row: a rounded back tinted from the palette as it is pressed.
engine::Button& RowButton(engine::Node& row) {
    auto& back = row.AddComponent<engine::UiImage>();
    back.cornerRadius = 28.f;
    auto& button = row.AddComponent<engine::Button>();
    button.SetTargetGraphic(&back);
    button.colors.normalColor = UIPalette::GetColor("SettingsRow_Normal");
    // Highlighted and selected repeat the normal color, so of these four states only a press
    // changes the look, and a row does not stay tinted after it was tapped.
    button.colors.highlightedColor = UIPalette::GetColor("SettingsRow_Normal");
    button.colors.pressedColor = UIPalette::GetColor("SettingsRow_Pressed");
    button.colors.selectedColor = UIPalette::GetColor("SettingsRow_Normal");
    // The key is the shared stem of the color names above, without a state's ending.
    row.AddComponent<UIPaletteButton>().colorKey = "SettingsRow";
    return button;
}

// Anchors a child rectangle to the left or right edge of its row, vertically centred.
engine::RectTransform& Edge(engine::Node& row, const std::string& name, glm::vec2 size, float inset, bool right) {
    // Anchor and pivot lie on the same edge, so the inset is the clear gap between that edge and
    // the piece, whatever its width. On the right, an inset of 48 gives x = -48, and a piece 132
    // wide covers the stretch from 180 to 48 units off the edge.
    auto& rt = Box(row, name, size);
    const float x = right ? 1.f : 0.f;
    rt.SetAnchors({x, 0.5f}, {x, 0.5f});
    rt.SetPivot({x, 0.5f});
    rt.SetAnchoredPosition({right ? -inset : inset, 0.f});
    return rt;
}

}  // namespace

// The offset counts from the parent's centre only while the new rectangle keeps its starting
// anchors. A caller that sets other anchors afterwards must read both size and offset against
// those.
engine::RectTransform& Box(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset) {
    auto& rt = parent.AddChild(name).AddComponent<engine::RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(offset);
    return rt;
}

// Each call adds a new image and a new palette component, so a rectangle is meant to be painted
// once; to change the look later, use the returned image.
engine::UiImage& Paint(engine::RectTransform& rect, ColorKey color, float radius) {
    auto& image = rect.node().AddComponent<engine::UiImage>();
    image.cornerRadius = radius;
    image.SetColor(UIPalette::GetColor(color.key));
    rect.node().AddComponent<UIPaletteImage>().colorKey = color.key;
    return image;
}

// A negative drop moves the shadow down, as the callers here pass it. The color is set at once so
// that the first look is right.
void Shade(engine::UiImage& image, float blur, float drop) {
    image.shadow.color = UIPalette::GetColor(PaletteShadow::kColorKey);
    image.shadow.blur = blur;
    image.shadow.offset = {0.f, drop};
    // The check lets a shape be shaded again: blur and offset are overwritten, but no second
    // component is added.
    if (!image.node().GetComponent<PaletteShadow>()) image.node().AddComponent<PaletteShadow>();
}

engine::UiImage& Raise(engine::UiImage& image) {
    Shade(image, 44.f, -16.f);
    return image;
}

engine::Button& PressTint(engine::Button& button) {
    // A button that already has a palette component keeps its key, so one made by PillButton stays
    // with "PillButton" and does not turn to the card's tint.
    if (!button.node().GetComponent<UIPaletteButton>())
        button.node().AddComponent<UIPaletteButton>().colorKey = "CardPress";
    return button;
}

engine::UiImage& Card(engine::RectTransform& rect, ColorKey color) {
    return Raise(Paint(rect, color, kCardRadius));
}

// No palette component is attached, so a scheme switch does not reach this color through the label
// itself. The text ignores presses, which lets a tap on a caption land on the button beneath it.
engine::Text& PlainText(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset,
                        float fontSize, engine::Color color, bool bold, engine::TextAnchor anchor) {
    auto& rt = Box(parent, name, size, offset);
    auto& label = rt.node().AddComponent<engine::Text>();
    label.SetFontSize(fontSize);
    label.SetBold(bold);
    label.SetAlignment(anchor);
    label.raycastTarget = false;
    label.SetColor(color);
    return label;
}

engine::Text& Label(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset, TextKey text,
                    float fontSize, ColorKey color, bool bold, engine::TextAnchor anchor) {
    auto& label = PlainText(parent, name, size, offset, fontSize, UIPalette::GetColor(color.key), bold, anchor);
    auto& rt = label.rectTransform();
    label.SetResizeTextForBestFit(true);
    // The given font size is the upper bound, not a fixed size: a body label of 46 may shrink to
    // 27.6 when its text is long.
    label.SetBestFitRange(fontSize * 0.6f, fontSize);
    rt.node().AddComponent<UIPaletteText>().colorKey = color.key;
    // A null or empty key adds no LocalizedText, so nothing attached here replaces the text that
    // the caller sets later when the language changes.
    if (text.key && *text.key) {
        label.SetText(Tr(text.key));
        rt.node().AddComponent<LocalizedText>().key = text.key;
    }
    return label;
}

// The least share of its size that a title shrinks to when its text runs long.
constexpr float kTitleSmallestShare = 0.75f;

engine::Text& Title(engine::Node& parent, glm::vec2 size, glm::vec2 offset, TextKey text) {
    auto& title = Label(parent, "title", size, offset, text, kTitleSize, {"Text"}, true, engine::TextAnchor::MiddleCenter);
    // A title that runs long in some language shrinks a little rather than
    // breaking into a second line or reaching a corner button.
    title.SetResizeTextForBestFit(true);
    // This has to follow Label, whose own range for this size would be 39.6 to 66; the title's is
    // 49.5 to 66.
    title.SetBestFitRange(kTitleSize * kTitleSmallestShare, kTitleSize);
    return title;
}

engine::Text& Icon(engine::Node& parent, const std::string& name, glm::vec2 offset, const char* glyph, float size,
                   ColorKey color) {
    // The box is 1.3 times the glyph's size, so the standard icon of 60 sits centred in a square
    // of 78. Positions given for an icon place that square.
    auto& rt = Box(parent, name, {size * 1.3f, size * 1.3f}, offset);
    auto& text = rt.node().AddComponent<engine::Text>();
    // The glyphs are private-use code points, which have no meaning in an ordinary text font, so
    // the icon font is required for them to show.
    text.SetFont(engine::Font::Icons());
    text.SetFontSize(size);
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetText(glyph);
    text.raycastTarget = false;
    text.SetColor(UIPalette::GetColor(color.key));
    rt.node().AddComponent<UIPaletteText>().colorKey = color.key;
    return text;
}

engine::Button& PillButton(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset,
                           TextKey label, bool primary) {
    auto& rt = Box(parent, name, size, offset);
    auto& back = rt.node().AddComponent<engine::UiImage>();
    // Half the height as radius makes both ends half circles: a button 130 high gets a radius of
    // 65.
    back.cornerRadius = size.y * 0.5f;
    if (primary) Shade(back, 24.f, -8.f);
    auto& button = rt.node().AddComponent<engine::Button>();
    button.SetTargetGraphic(&back);
    // Unlike RowButton, this sets no starting colors and leaves the button's colors to the palette
    // component under one of two keys.
    rt.node().AddComponent<UIPaletteButton>().colorKey = primary ? "PillButton" : "PillButtonSecondary";
    // One line that shrinks to fit: a pill label broken over two lines crowds the pill's edges.
    Label(rt.node(), "Label", {size.x - 60.f, size.y * 0.8f}, {}, label, kBodySize, {primary ? "OnAccent" : "Text"},
          true, engine::TextAnchor::MiddleCenter)
        .SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    return button;
}

// The glyph scales with the button: a diameter of 120 gives a glyph of 60, in a box of 78 that
// stays inside the circle.
engine::Button& IconButton(engine::Node& parent, const std::string& name, float diameter, glm::vec2 offset,
                           const char* glyph) {
    auto& rt = Box(parent, name, {diameter, diameter}, offset);
    auto& back = rt.node().AddComponent<engine::UiImage>();
    back.cornerRadius = diameter * 0.5f;
    Shade(back, 20.f, -6.f);
    auto& button = rt.node().AddComponent<engine::Button>();
    button.SetTargetGraphic(&back);
    rt.node().AddComponent<UIPaletteButton>().colorKey = "IconButtonBack";
    Icon(rt.node(), "Icon", {}, glyph, diameter * 0.5f, {"IconButtonIcon"});
    return button;
}

engine::Text& Spinner(engine::Node& parent, const std::string& name, glm::vec2 offset, float size) {
    // The variable is already in scope inside its own initializer, but a name before :: is looked
    // up among namespaces and types only, so icon::Progress still finds the glyph.
    auto& icon = Icon(parent, name, offset, icon::Progress, size);
    icon.node().AddComponent<TurningIcon>();
    return icon;
}

engine::Node& SwitchRow(engine::Node& list, const std::string& name, const char* glyph, TextKey label,
                        CustomToggle** toggleOut) {
    auto& row = Row(list, name, kRowHeight);
    // The whole row is the switch's button: a tap on its label or icon flips it too.
    engine::Button& rowButton = RowButton(row.node());
    Icon(row.node(), "Icon", {}, glyph).rectTransform().SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    // The icon is found as child 0, so it must remain the first child added to the row; RowButton
    // adds components only and does not disturb this. Its x is 48 + 20 = 68 units from the row's
    // left edge.
    row.node().child(0).GetComponent<engine::RectTransform>()->SetAnchoredPosition({kMargin + 20.f, 0.f});
    auto& text = Label(row.node(), "Label", {0.f, kRowHeight}, {}, label);
    text.rectTransform().SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // With the anchors stretched over the row, the offsets alone decide the label's room: it
    // starts 158 units from the left, past the icon, and ends 24 units before the switch.
    text.rectTransform().SetOffsetMin({kMargin + 110.f, 0.f});
    text.rectTransform().SetOffsetMax({-(kSwitchWidth + kMargin + 24.f), 0.f});

    auto& back = Edge(row.node(), "Switch", {kSwitchWidth, kSwitchHeight}, kMargin, true);
    auto& backImage = back.node().AddComponent<engine::UiImage>();
    backImage.cornerRadius = kSwitchHeight * 0.5f;
    backImage.raycastTarget = false;  // taps on the switch reach the row's button as well
    // This square, as high as the switch, carries the knob centred within it. That leaves (76 -
    // 60) / 2 = 8 units around the knob, and moving the square moves both without changing that
    // margin.
    auto& pivot = Box(back.node(), "Pivot", {kSwitchHeight, kSwitchHeight});
    pivot.SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    pivot.SetPivot({0.f, 0.5f});
    auto& knob = Box(pivot.node(), "Knob", {kSwitchHeight - 2 * kKnobInset, kSwitchHeight - 2 * kKnobInset});
    auto& knobImage = knob.node().AddComponent<engine::UiImage>();
    knobImage.cornerRadius = (kSwitchHeight - 2 * kKnobInset) * 0.5f;
    knobImage.raycastTarget = false;
    knobImage.shadow.color = {0.f, 0.f, 0.f, 0.18f};
    knobImage.shadow.blur = 8.f;
    knobImage.shadow.offset = {0.f, -2.f};
    auto& toggle = back.node().AddComponent<CustomToggle>();
    toggle.speed = kToggleSpeed;
    // The capture refers to the component itself, not to a local, so it stays valid after this
    // function returns. The toggle sits below the row in the tree and so shares the life of the
    // button that calls it.
    rowButton.OnClick.Add([&toggle] { toggle.Flip(); }, &toggle);
    if (toggleOut) *toggleOut = &toggle;
    return row.node();
}

namespace {
// What a pressable row shows: icon, label, an optional value and a chevron.
void NavRowFace(engine::RectTransform& row, const char* glyph, TextKey label,
                engine::Text** valueOut);
}  // namespace

// Either out pointer may be null when the caller has no use for that part; the value text is
// created all the same and stays empty.
engine::Node& NavRow(engine::Node& list, const std::string& name, const char* glyph, TextKey label,
                     engine::Button** buttonOut, engine::Text** valueOut) {
    auto& row = Row(list, name, kRowHeight);
    engine::Button& button = RowButton(row.node());
    NavRowFace(row, glyph, label, valueOut);
    if (buttonOut) *buttonOut = &button;
    return row.node();
}

SettingsRowFlashButton& FlashRow(engine::Node& list, const std::string& name, const char* glyph,
                                 TextKey label, engine::Text** valueOut) {
    // The face is the same as NavRow's, but RowButton is not used: the row gets no engine::Button
    // from here, and its press behaviour comes from SettingsRowFlashButton alone.
    auto& row = Row(list, name, kRowHeight);
    auto& back = row.node().AddComponent<engine::UiImage>();
    back.cornerRadius = 28.f;
    auto& button = row.node().AddComponent<SettingsRowFlashButton>();
    NavRowFace(row, glyph, label, valueOut);
    return button;
}

namespace {
void NavRowFace(engine::RectTransform& row, const char* glyph, TextKey label,
                engine::Text** valueOut) {
    // The label and the value share the room between the icon and the chevron by what their
    // texts ask: a short value leaves its label the rest, so the label breaks a line only when
    // the two together do not fit.
    auto& split = row.node().AddComponent<engine::HorizontalLayoutGroup>();
    // The padding keeps 158 units free on the left for the icon and 118 on the right for the
    // chevron. The chevron's centre is 68 units from the edge and its box reaches to 107, so the
    // value stops 11 units before it.
    split.padding = {kMargin + 110.f, kMargin + 70.f, 0.f, 0.f};
    split.spacing = kValueGap;
    split.childControlWidth = true;
    split.childControlHeight = true;
    split.childForceExpandWidth = false;
    split.childForceExpandHeight = true;
    auto& icon = Icon(row.node(), "Icon", {}, glyph);
    icon.rectTransform().SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    icon.rectTransform().SetAnchoredPosition({kMargin + 20.f, 0.f});
    // Without this the layout group would line the icon up as a column of its own; ignored, it
    // keeps its place in the padding. The chevron below needs the same.
    icon.node().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    auto& text = Label(row.node(), "Label", {0.f, kRowHeight}, {}, label);
    // Only the label may stretch, so spare width goes to it and the value is pushed against the
    // right end.
    text.node().AddComponent<engine::LayoutElement>().SetFlexibleWidth(1.f);
    auto& value = Label(row.node(), "Value", {0.f, kRowHeight}, {}, {""}, kBodySize * 0.9f, {"TextSecondary"}, false,
                        engine::TextAnchor::MiddleRight);
    // A value is one word or two: on one line it shrinks to fit rather than breaking inside a word.
    value.SetHorizontalOverflow(engine::HorizontalWrapMode::Overflow);
    auto& chevron = Icon(row.node(), "Chevron", {}, icon::Chevron, kIconSize, {"TextMuted"});
    chevron.rectTransform().SetAnchors({1.f, 0.5f}, {1.f, 0.5f});
    chevron.rectTransform().SetAnchoredPosition({-(kMargin + 20.f), 0.f});
    chevron.node().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    if (valueOut) *valueOut = &value;
}
}  // namespace

engine::Text& SectionHeader(engine::Node& list, const std::string& name, TextKey text) {
    auto& row = Row(list, name, 96.f);
    auto& label = Label(row.node(), "Label", {0.f, 96.f}, {}, text, kSmallSize, {"Accent"}, true);
    label.rectTransform().SetAnchors({0.f, 0.f}, {1.f, 1.f});
    label.rectTransform().SetOffsetMin({kMargin + 8.f, 0.f});
    // Lowering the top by 16 leaves 80 of the row's 96 units, so the text's middle is 8 units
    // below the row's and the heading sits nearer to the rows it introduces.
    label.rectTransform().SetOffsetMax({-kMargin, -16.f});
    return label;
}

engine::Node& RowList(engine::RectTransform& card, float padding) {
    auto& rt = Box(card.node(), "Rows", {});
    rt.StretchToParent();
    auto& layout = rt.node().AddComponent<engine::VerticalLayoutGroup>();
    layout.padding = {padding, padding, padding, padding};
    // Rows keep the heights they ask for instead of sharing out what is left of the card, so a
    // short list ends above the card's foot. Nothing scrolls or clips here; ScrollingRowList does
    // that.
    layout.childForceExpandHeight = false;
    layout.childControlHeight = true;
    layout.childControlWidth = true;
    layout.spacing = 0.f;
    return rt.node();
}

engine::VerticalLayoutGroup& ScrollingRowList(engine::Node& parent, glm::vec2 insetMin, glm::vec2 insetMax) {
    auto& viewport = Box(parent, "Viewport", {});
    viewport.StretchToParent(insetMin, insetMax);
    Card(viewport);
    // The mask clips the rows to the card, since the content below may be taller than its
    // viewport.
    viewport.node().AddComponent<engine::RectMask2D>();
    auto& scroll = viewport.node().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Elastic;
    auto& rows = Box(viewport.node(), "Content", {0.f, 0.f});
    rows.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    // The pivot at the top makes the content grow downwards as rows are added, so the first row
    // stays in place.
    rows.SetPivot({0.5f, 1.f});
    auto& layout = rows.node().AddComponent<engine::VerticalLayoutGroup>();
    layout.padding = {0.f, 0.f, 16.f, 24.f};
    layout.childForceExpandHeight = false;
    // The fitter sets the content's height, which starts at 0, from its rows: ten rows of 150 need
    // 1500 plus 40 of padding. This height is what tells the scroll how far it can go.
    rows.node().AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.SetViewport(&viewport);
    scroll.SetContent(&rows);
    return layout;
}

engine::Dropdown& DropdownRow(engine::Node& list, const std::string& name, const char* glyph, TextKey label,
                              float listWidth, float optionHeight, int optionCount) {
    engine::Button* unused = nullptr;
    engine::Text* caption = nullptr;
    engine::Node& row = NavRow(list, name, glyph, label, &unused, &caption);
    // The row's own button gives way to the list.
    auto* back = row.GetComponent<engine::UiImage>();
    // The button goes at once, before the dropdown is added, so the two never share the row and
    // answer the same press. The pointer in `unused` must not be used after this line.
    engine::DestroyImmediate(*row.GetComponent<engine::Button>());
    // The lookup relies on the name that NavRowFace gives the node, so the two must be changed
    // together.
    row.Find("Chevron")->GetComponent<engine::Text>()->SetText(icon::ExpandMore);
    auto& dropdown = row.AddComponent<engine::Dropdown>();
    dropdown.SetTargetGraphic(back);
    dropdown.SetCaptionText(caption);

    // The 24 units are the list's own padding, 12 above and 12 below: five options of 100 make
    // 524.
    auto& tmpl = Box(row, "Template", {listWidth, static_cast<float>(optionCount) * optionHeight + 24.f});
    tmpl.SetAnchors({1.f, 0.f}, {1.f, 0.f});
    // The list hangs from its top right corner, fixed to the row's bottom right, 48 units in from
    // the edge and overlapping the row by 10.
    tmpl.SetPivot({1.f, 1.f});
    tmpl.SetAnchoredPosition({-kMargin, 10.f});
    // The row's horizontal layout, added by NavRowFace, would otherwise squeeze the list in beside
    // the label and the value.
    tmpl.node().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    Card(tmpl, {"Dropdown_Back"});
    auto& layout = tmpl.node().AddComponent<engine::VerticalLayoutGroup>();
    layout.padding = {12.f, 12.f, 12.f, 12.f};
    layout.childForceExpandHeight = false;
    tmpl.node().AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& item = Box(tmpl.node(), "Item", {0.f, optionHeight});
    item.node().AddComponent<engine::LayoutElement>().SetPreferredHeight(optionHeight);
    auto& itemBack = item.node().AddComponent<engine::UiImage>();
    itemBack.cornerRadius = 24.f;
    itemBack.SetColor(engine::Color(0.f));
    item.node().AddComponent<engine::Toggle>().SetTargetGraphic(&itemBack);
    auto& itemLabel = Label(item.node(), "Label", {0.f, optionHeight}, {}, TextKey{""}, kBodySize, {"Dropdown_Label"},
                            false, engine::TextAnchor::MiddleCenter);
    itemLabel.rectTransform().SetAnchors({0.f, 0.f}, {1.f, 1.f});
    // Against stretched anchors a negative size is a margin: the label is 40 units narrower than
    // its option, 20 on each side.
    itemLabel.rectTransform().SetSizeDelta({-40.f, 0.f});
    itemLabel.node().AddComponent<DropdownOptionFont>();
    dropdown.SetItemText(&itemLabel);
    dropdown.SetTemplate(&tmpl);
    // The template is switched off last, when its parts are built and linked, so the list does not
    // show until the dropdown is opened.
    tmpl.node().SetActive(false);
    return dropdown;
}

DialogFrame MakeDialogFrame(engine::Node* parent, const std::string& name, glm::vec2 cardSize, glm::vec2 offset) {
    DialogFrame f;
    // A null parent is allowed and gives a window whose root hangs under no node yet.
    engine::Node& rootNode = parent ? parent->AddChild(name) : engine::CreateNode(name);
    f.root = &rootNode.AddComponent<engine::RectTransform>();
    f.root->StretchToParent();
    auto& backdrop = Box(rootNode, "background", {});
    backdrop.StretchToParent();
    backdrop.node().AddComponent<SafeAreaBleed>();
    Paint(backdrop, {"Scrim"});
    // The backdrop and the card are siblings with a group each, so one can be faded without the
    // other. The backdrop is added first, which puts the card in front of it.
    f.background = &backdrop.node().AddComponent<engine::CanvasGroup>();
    f.outside = &backdrop.node().AddComponent<engine::Button>();
    // The backdrop is a button only to catch taps; without this a press would tint the whole
    // scrim.
    f.outside->transition = engine::Selectable::Transition::None;
    f.container = &Box(rootNode, "container", cardSize, offset);
    Card(*f.container, {"Ground"});
    f.containerGroup = &f.container->node().AddComponent<engine::CanvasGroup>();
    return f;
}

// Call this once, on a card that still has its plain size. A card 1700 high on the reference
// height of 2000 gets 1700 - 2000 = -300, so it is 1700 high there and 2100 on a screen of 2400. A
// second call would subtract the reference height again.
void GrowWithScreen(engine::RectTransform& card) {
    const glm::vec2 size = card.sizeDelta();
    card.SetAnchors({0.5f, 0.f}, {0.5f, 1.f});
    card.SetSizeDelta({size.x, size.y - engine::CanvasScaler::kReferenceResolution.y});
}

// Only the anchors change; the stored offset is not converted. A piece at y = -80 has its pivot 80
// units below the top edge after the call, so the offset must be chosen with that edge in mind.
void PinToTop(engine::RectTransform& piece) {
    piece.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
}

// Here the offset has to be positive to bring a piece inside: y = 80 puts its pivot 80 units above
// the bottom edge.
void PinToBottom(engine::RectTransform& piece) {
    piece.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
}

}  // namespace widgets
