// The colour override window, under "Windows/ColorizeWindow": a card in the
// lower half of the screen, so that the recoloured parts stay in view.
#include <engine/core/node.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/input_field.h>
#include <engine/ui/selectable.h>
#include <engine/ui/slider.h>

#include <memory>

#include "app/templates.h"
#include "designer/tools/designer_tools_setup.h"
#include "designer/tools/color_edit_panel.h"
#include "designer/tools/colorize_window.h"
#include "designer/tools/tool_view_kit.h"

namespace {

using engine::Node;
namespace kit = ToolViewKit;

// Child positions on the card count from its centre, so the half sizes 520 and 450 are the limits
// for anything placed on it.
constexpr glm::vec2 kCard{1040.f, 900.f};
constexpr glm::vec2 kOffset{0.f, -510.f};
constexpr glm::vec2 kButton{300.f, 110.f};

// The RGB editor: a swatch of the colour, one slider and one field per channel, copy, paste, reset.
ColorEditPanel& BuildEditPanel(Node& card) {
    // Centred 30 units below the card's middle, the 520 high area reaches down to -290, just above
    // the Apply row, whose top edge is at -350 + 55 = -295.
    auto& area = ShellView::Sized(&card, "ColorEditPanel", {980.f, 520.f}, {0.f, -30.f});
    auto& panel = area.node().AddComponent<ColorEditPanel>();
    panel.icon = &kit::Swatch(area.node(), "Icon", {120.f, 120.f}, {-400.f, 150.f}, engine::Color(1.f));
    const char* names[] = {"Red", "Green", "Blue"};
    const char* letters[] = {"R", "G", "B"};
    // These arrays let one loop fill the panel's separate members. They must all keep the order
    // red, green, blue, because the same index picks the name, the letter and the target refs.
    engine::Ref<engine::Slider>* sliders[] = {&panel.redValueSlider, &panel.greenValueSlider, &panel.blueValueSlider};
    engine::Ref<engine::InputField>* fields[] = {&panel.redValueInputField, &panel.greenValueInputField,
                                                 &panel.blueValueInputField};
    engine::Ref<engine::UiImage>* backs[] = {&panel.redSliderBack, &panel.greenSliderBack, &panel.blueSliderBack};
    for (int ch = 0; ch < 3; ++ch) {
        // Rows are 110 apart: red at 200, green at 90, blue at -20. The blue field, 84 high, ends
        // at -62, which leaves room above the buttons, whose top edge is at -95.
        const float y = 200.f - 110.f * static_cast<float>(ch);
        kit::Caption(area.node(), std::string(names[ch]) + "Label", {60.f, 80.f}, {-250.f, y}, letters[ch],
                     ShellView::kBodySize, true);
        // ChannelSlider returns the slider and hands back its background image through this
        // pointer, so that the panel can hold both.
        engine::UiImage* back = nullptr;
        auto& slider = kit::ChannelSlider(area.node(), std::string(names[ch]) + "Slider", {440.f, 44.f}, {50.f, y}, &back);
        *backs[ch] = back;
        *sliders[ch] = &slider;
        auto& field = kit::NumberField(area.node(), std::string(names[ch]) + "Field", {150.f, 84.f}, {380.f, y});
        *fields[ch] = &field;
    }
    // The subscriptions come after the loop because they go through the slider and field refs that
    // it fills. The lambdas hold the panel by reference, and the second argument names it as the
    // owner of the subscription.
    panel.redValueSlider->OnValueChanged.Add([&panel](float v) { panel.OnRedValueChange(v); }, &panel);
    panel.greenValueSlider->OnValueChanged.Add([&panel](float v) { panel.OnGreenValueChange(v); }, &panel);
    panel.blueValueSlider->OnValueChanged.Add([&panel](float v) { panel.OnBlueValueChange(v); }, &panel);
    // The fields report when an edit ends, while the sliders report each change of value.
    panel.redValueInputField->OnEndEdit.Add([&panel](const std::string& t) { panel.OnRedCaptionChanged(t); }, &panel);
    panel.greenValueInputField->OnEndEdit.Add([&panel](const std::string& t) { panel.OnGreenCaptionChanged(t); },
                                              &panel);
    panel.blueValueInputField->OnEndEdit.Add([&panel](const std::string& t) { panel.OnBlueCaptionChanged(t); },
                                             &panel);
    kit::SmallButton(area.node(), "CopyButton", kButton, {-320.f, -150.f}, "Copy")
        .OnClick.Add([&panel] { panel.OnCopyClick(); }, &panel);
    kit::SmallButton(area.node(), "PasteButton", kButton, {0.f, -150.f}, "Paste")
        .OnClick.Add([&panel] { panel.OnPasteClick(); }, &panel);
    kit::SmallButton(area.node(), "ResetButton", kButton, {320.f, -150.f}, "Reset")
        .OnClick.Add([&panel] { panel.OnResetClick(); }, &panel);
    return panel;
}

// Builds the frame, attaches the window component to its root and then fills the card. The click
// handlers capture the component by reference, which holds because moving the unique_ptr hands
// over the pointer and leaves the object at its address.
Node& BuildColorize(Node* parent) {
    const kit::Frame f = kit::MakeFrame(parent, ColorizeWindow::kName, kCard, kOffset, kit::Backdrop::Clear);
    auto made = std::make_unique<ColorizeWindow>();
    // Background and container are set before the component joins the node, so they are already
    // there for anything that runs on attaching.
    made->background.Reset(f.background);
    made->container.Reset(f.cardGroup);
    ColorizeWindow& w = *made;
    f.root->AddComponent(std::move(made));
    f.outside->OnClick.Add([&w] { w.OnOutsideClick(); }, &w);

    Node& card = *f.card;
    kit::Caption(card, "title", {kit::kTitleWidth, 90.f}, {0.f, 380.f}, "Colorize", ShellView::kTitleSize, true);
    // Half the card less 70 on both axes puts the button's centre at (450, 380), level with the
    // title.
    kit::SmallButton(card, "CloseButton", {96.f, 96.f}, {kCard.x / 2 - 70.f, kCard.y / 2 - 70.f}, "\u00D7")
        .OnClick.Add([&w] { w.Close(); }, &w);
    kit::SmallButton(card, "BaseModeButton", {260.f, 100.f}, {-300.f, 265.f}, "Base")
        .OnClick.Add([&w] { w.OnBaseModeEnable(true); }, &w);
    // The swatches start white and black, the same values as the window's initial baseColor and
    // emissionColor.
    w.baseColorIcon = &kit::Swatch(card, "BaseColorIcon", {90.f, 90.f}, {-110.f, 265.f}, engine::Color(1.f));
    kit::SmallButton(card, "EmissionModeButton", {260.f, 100.f}, {170.f, 265.f}, "Emission")
        .OnClick.Add([&w] { w.OnEmmissionModeEnable(true); }, &w);
    w.emissionColorIcon = &kit::Swatch(card, "EmissionColorIcon", {90.f, 90.f}, {360.f, 265.f}, engine::Color(0.f));

    // The editor and both icons are assigned after the component was attached, so code that runs
    // during AddComponent can't count on them.
    w.colorEditPanel = &BuildEditPanel(card);

    kit::SmallButton(card, "ApplyButton", kButton, {-170.f, -350.f}, "Apply", true)
        .OnClick.Add([&w] { w.OnColorizeClick(); }, &w);
    kit::SmallButton(card, "ClearButton", kButton, {170.f, -350.f}, "Clear")
        .OnClick.Add([&w] { w.OnClearClick(); }, &w);
    return *f.root;
}

}  // namespace

// The builder is passed, not called, so registering creates no nodes.
void RegisterColorizeWindowTemplate() { Templates::Register("Windows/ColorizeWindow", BuildColorize); }
