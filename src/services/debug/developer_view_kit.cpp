/*
 * Builds the plain panels and rows of the developer windows out of the game's ordinary widgets. A
 * window's builder calls MakePanel, connects the result to its window component with Attach, and
 * then adds rows to panel.list, where they follow one another in the order of the calls. The row
 * functions return the live control, which the builder subscribes to or stores. Captions are set
 * as literal text on the finished widgets, so these screens need no entries among the translated
 * texts.
 */
#include "services/debug/developer_view_kit.h"

#include "app/ui/custom_toggle.h"
#include "app/windows/center_window.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace devkit {

namespace {

using engine::Node;
using widgets::TextKey;

// Height of the strip above the list. The title and the close button are centred at half of it, 95
// below the top edge, and the list starts at the full 190, so changing it moves all three
// together.
constexpr float kHeader = 190.f;
constexpr float kOptionHeight = 110.f;
constexpr float kListWidth = 520.f;
constexpr float kInputHeight = 130.f;
constexpr const char* kRowGlyph = "\uE869";    // build
constexpr const char* kSwitchGlyph = "\uE8B8";  // settings
constexpr const char* kValueGlyph = "\uE88E";   // info
constexpr const char* kListGlyph = "\uE5CF";    // expand_more

// Does nothing when the row has no "Label" child or the child has no text, so it can be used on
// rows of different make.
void SetLabel(Node& row, const std::string& caption) {
    if (auto* label = row.Find("Label"))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(caption);
}

}  // namespace

// The title is 300 narrower than the card, which leaves room at both sides, and the close button
// sits 100 in from the right edge. The list takes the rest of the card below the header.
Panel MakePanel(Node* parent, const std::string& name, const std::string& title, glm::vec2 size) {
    Panel panel;
    panel.frame = widgets::MakeDialogFrame(parent, name, size);
    // The container may grow with the screen, so the title and the close button are pinned to the
    // top edge below; otherwise their distance to it would change with the height.
    widgets::GrowWithScreen(*panel.frame.container);
    Node& card = panel.frame.container->node();
    auto& heading = widgets::Title(card, {size.x - 300.f, 110.f}, {0.f, -kHeader / 2}, TextKey{""});
    heading.SetText(title);
    widgets::PinToTop(heading.rectTransform());
    panel.close = &widgets::IconButton(card, "CloseButton", 110.f,
                                       {size.x / 2 - 100.f, -kHeader / 2}, widgets::icon::Close);
    widgets::PinToTop(*panel.close->node().GetComponent<engine::RectTransform>());

    panel.list = &widgets::ScrollingRowList(card, {widgets::kMargin * 0.5f, widgets::kMargin * 0.5f},
                                            {widgets::kMargin * 0.5f, kHeader})
                       .node();
    return panel;
}

// Gives the window the parts of the frame it works with and sends clicks outside the card to it.
// The handler holds the window by reference, so the window has to live as long as the frame can be
// clicked.
void Attach(CenterWindow& window, const Panel& panel) {
    window.background.Reset(panel.frame.background);
    window.container.Reset(panel.frame.containerGroup);
    panel.frame.outside->OnClick.Add([&window] { window.OnOutsideClick(); }, &window);
}

void Section(Node& list, const std::string& name, const std::string& caption) {
    widgets::SectionHeader(list, name, TextKey{""}).SetText(caption);
}

CustomToggle& Switch(Node& list, const std::string& name, const std::string& caption) {
    CustomToggle* toggle = nullptr;
    Node& row = widgets::SwitchRow(list, name, kSwitchGlyph, TextKey{""}, &toggle);
    SetLabel(row, caption);
    return *toggle;
}

// The label is stretched across the row and then pulled in on the right by the margin plus 90. The
// anchors are set first because the offsets are measured from them.
engine::Button& Button(Node& list, const std::string& name, const std::string& caption) {
    engine::Button* button = nullptr;
    Node& row = widgets::NavRow(list, name, kRowGlyph, TextKey{""}, &button);
    SetLabel(row, caption);
    // The caption may be long: give it the whole row.
    if (auto* label = row.Find("Label"))
        label->GetComponent<engine::RectTransform>()->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    if (auto* label = row.Find("Label"))
        label->GetComponent<engine::RectTransform>()->SetOffsetMax({-(widgets::kMargin + 90.f), 0.f});
    return *button;
}

// Gives access to the label that Button made, for captions that change later. Returns null if the
// row has no label, so callers must test it.
engine::Text* Caption(engine::Button& button) {
    auto* label = button.node().Find("Label");
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

// Returns the text to write to, which depends on the caption. With "Screen size" the label shows
// the caption and the separate value text is returned; with an empty caption the value is hidden
// and the label itself is returned.
engine::Text& Value(Node& list, const std::string& name, const std::string& caption) {
    engine::Button* button = nullptr;
    engine::Text* value = nullptr;
    Node& row = widgets::NavRow(list, name, kValueGlyph, TextKey{""}, &button, &value);
    SetLabel(row, caption);
    // A line to read, not to press.
    button->SetInteractable(false);
    if (auto* chevron = row.Find("Chevron")) chevron->SetActive(false);
    // With no chevron the texts reach the row's margin.
    row.GetComponent<engine::HorizontalLayoutGroup>()->padding.right = widgets::kMargin;
    if (!caption.empty()) return *value;
    // No caption: the value is the whole line.
    value->node().SetActive(false);
    return *row.Find("Label")->GetComponent<engine::Text>();
}

// The row is told the number of options when it is made, and the options are added after that. The
// first one is selected silently, before a caller has had the chance to subscribe. An empty list
// is allowed for windows that fill it later.
engine::Dropdown& Dropdown(Node& list, const std::string& name, const std::string& caption,
                           const std::vector<std::string>& options) {
    auto& dropdown = widgets::DropdownRow(list, name, kListGlyph, TextKey{""}, kListWidth, kOptionHeight,
                                          static_cast<int>(options.size()));
    SetLabel(dropdown.node(), caption);
    dropdown.AddOptions(options);
    dropdown.SetValueWithoutNotify(0);
    return dropdown;
}

// Nests a painted field in a row of height 130: insets of 14 above and below leave 102 for the
// field. The returned component sits on the inner "Field" node, so a caller that wants to hide the
// entire row has to go to its parent.
engine::InputField& Input(Node& list, const std::string& name, const std::string& placeholder) {
    auto& row = widgets::Box(list, name, {0.f, kInputHeight});
    row.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    // Tells the list's layout how tall the row should be, using the same constant as the box
    // itself so that the two agree.
    row.node().AddComponent<engine::LayoutElement>().SetPreferredHeight(kInputHeight);
    auto& field = widgets::Box(row.node(), "Field", {});
    field.StretchToParent({widgets::kMargin, 14.f}, {widgets::kMargin, 14.f});
    widgets::Paint(field, {"GroundDeep"}, 28.f);
    auto& input = field.node().AddComponent<engine::InputField>();
    auto& text = widgets::Label(field.node(), "Text", {}, {}, TextKey{""});
    text.rectTransform().SetAnchors({0.f, 0.f}, {1.f, 1.f});
    text.rectTransform().SetOffsetMin({36.f, 0.f});
    text.rectTransform().SetOffsetMax({-36.f, 0.f});
    auto& hint = widgets::Label(field.node(), "Placeholder", {}, {}, TextKey{""}, widgets::kBodySize,
                                {"TextMuted"});
    // The hint has the same anchors and 36 insets as the text, so typed text begins exactly where
    // the hint stood.
    hint.rectTransform().SetAnchors({0.f, 0.f}, {1.f, 1.f});
    hint.rectTransform().SetOffsetMin({36.f, 0.f});
    hint.rectTransform().SetOffsetMax({-36.f, 0.f});
    hint.SetText(placeholder);
    input.SetTextComponent(&text);
    input.SetPlaceholder(&hint);
    return input;
}

}  // namespace devkit
