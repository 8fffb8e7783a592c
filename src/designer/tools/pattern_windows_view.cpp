// The windows of the circular pattern and line placement tools, under
// "Windows/CircularPatternWindow" and "Windows/LinePlacementWindow". Both
// sit low on the screen so the cake stays in view; the line window has no
// backdrop at all, since the author taps the cake while it is open.
#include <engine/core/node.h>
#include <engine/render/line_renderer.h>
#include <engine/render/material.h>
#include <engine/render/texture.h>
#include <engine/ui/canvas.h>
#include <engine/ui/dropdown.h>
#include <engine/ui/image.h>
#include <engine/ui/layout.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>
#include <engine/ui/toggle.h>

#include <memory>
#include <vector>

#include "app/look_hooks.h"
#include "app/templates.h"
#include "designer/tools/circular_pattern.h"
#include "designer/tools/designer_tools_setup.h"
#include "designer/tools/line_placement.h"
#include "designer/tools/tool_view_kit.h"

namespace {

using engine::Node;
namespace kit = ToolViewKit;

// The size of the "Change" buttons in both windows, so the two cards match.
constexpr glm::vec2 kButton{260.f, 110.f};
// One row of the open tier list; the template's starting height is reckoned from it as well.
constexpr float kOptionHeight = 100.f;
const engine::Color kPreviewTint{0.35f, 0.8f, 1.f, 0.45f};
const engine::Color kAxisTint{0.f, 1.f, 1.f, 1.f};
const engine::Color kDashTint{0.84f, 0.2f, 0.42f, 1.f};

// A new material per call, so giving one line its tint does not recolour another.
std::shared_ptr<engine::Material> LineMaterial(engine::Color tint) {
    auto m = std::make_shared<engine::Material>("Line");
    m->SetColor("_Color", tint);
    return m;
}

// A dash and a gap, repeated along the line by the texture's tiling.
std::shared_ptr<engine::Material> DashedMaterial() {
    // An 8 by 1 strip of four-byte pixels that starts fully transparent. The loop turns pixels 0
    // to 3 opaque white and leaves 4 to 7 clear, so one repeat is half dash, half gap.
    std::vector<std::uint8_t> pixels(8 * 4, 0);
    for (int x = 0; x < 4; ++x)
        for (int c = 0; c < 4; ++c) pixels[x * 4 + c] = 255;
    auto texture = std::make_shared<engine::Texture>(8, 1, std::move(pixels));
    texture->SetWrap(engine::TextureWrap::Repeat);
    // Nearest filtering keeps the step between dash and gap hard; blending would smear it over
    // neighbouring pixels.
    texture->SetFilter(engine::TextureFilter::Nearest);
    auto m = LineMaterial(kDashTint);
    m->SetTexture("_MainTex", texture);
    return m;
}

// The tier list: the caption shows the chosen tier; the options open above it.
engine::Dropdown& TierDropdown(Node& card, glm::vec2 size, glm::vec2 offset) {
    // The dropdown needs its caption, item label and template handed over, so these are built here
    // and linked by reference. Both texts start empty, as the tiers are not known at this point.
    auto& rt = ShellView::Sized(&card, "LayersDropdown", size, offset);
    auto& back = ShellView::Fill(rt, LookHooks::Color("Track"), 28.f);
    auto& caption = kit::Caption(rt.node(), "Label", {size.x - 40.f, size.y}, {}, "", ShellView::kBodySize);
    auto& dropdown = rt.node().AddComponent<engine::Dropdown>();
    dropdown.SetTargetGraphic(&back);
    dropdown.SetCaptionText(&caption);
    // Four rows and the 12 units of padding above and below: 4 * 100 + 24 = 424. The fitter added
    // further down then sets the height from the rows' preferred heights.
    auto& tmpl = ShellView::Sized(&rt.node(), "Template", {size.x, 4 * kOptionHeight + 24.f});
    // Anchored to the dropdown's top edge with the pivot at its own bottom edge, the list grows
    // upwards as rows are added and keeps the 10 unit gap.
    tmpl.SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
    tmpl.SetPivot({0.5f, 0.f});
    tmpl.SetAnchoredPosition({0.f, 10.f});
    ShellView::Card(tmpl);
    auto& layout = tmpl.node().AddComponent<engine::VerticalLayoutGroup>();
    layout.padding = {12.f, 12.f, 12.f, 12.f};
    layout.childForceExpandHeight = false;
    tmpl.node().AddComponent<engine::ContentSizeFitter>().verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& item = ShellView::Sized(&tmpl.node(), "Item", {0.f, kOptionHeight});
    item.node().AddComponent<engine::LayoutElement>().SetPreferredHeight(kOptionHeight);
    auto& itemBack = ShellView::Fill(item, engine::Color(0.f), 24.f);
    auto& toggle = item.node().AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&itemBack);
    auto& itemLabel = kit::Caption(item.node(), "Label", {size.x - 60.f, kOptionHeight}, {}, "", ShellView::kBodySize);
    dropdown.SetItemText(&itemLabel);
    dropdown.SetTemplate(&tmpl);
    // The template is a pattern for the list, so it stays hidden itself.
    tmpl.node().SetActive(false);
    return dropdown;
}

// Makes a window component of type W on the frame's root. W must have background, container and
// OnOutsideClick.
template <class W>
W& Wire(const kit::Frame& f) {
    auto made = std::make_unique<W>();
    // Both references are set before the component joins the node, so they are already in place
    // for whatever runs when it is attached.
    made->background.Reset(f.background);
    made->container.Reset(f.cardGroup);
    // The reference is taken before the pointer is moved away; the move hands over ownership and
    // leaves the object at the same address.
    W& w = *made;
    f.root->AddComponent(std::move(made));
    // A frame may come without an outside area, and then there is no click to wire.
    if (f.outside) f.outside->OnClick.Add([&w] { w.OnOutsideClick(); }, &w);
    return w;
}

// Builds the card, then gives the window component the parts it has to fill or read later: the
// dropdown, the two value labels, the confirm button and the line materials. The value labels are
// created empty.
Node& BuildCircularPattern(Node* parent) {
    constexpr glm::vec2 kCard{1040.f, 720.f};
    const kit::Frame f =
        kit::MakeFrame(parent, CircularPatternWindow::kName, kCard, {0.f, -580.f}, kit::Backdrop::Clear);
    auto& w = Wire<CircularPatternWindow>(f);
    Node& card = *f.card;
    kit::Caption(card, "title", {kit::kTitleWidth, 90.f}, {0.f, 280.f}, "Circular Pattern", ShellView::kTitleSize, true);
    // With a 1040 by 720 card the offset is (450, 290). Half the button is 48, which leaves a 22
    // unit margin to the card's right and top edges.
    kit::SmallButton(card, "CloseButton", {96.f, 96.f}, {kCard.x / 2 - 70.f, kCard.y / 2 - 70.f}, "\u00D7")
        .OnClick.Add([&w] { w.Close(); }, &w);
    kit::Caption(card, "AxisCaption", {240.f, 80.f}, {-360.f, 150.f}, "Axis", ShellView::kBodySize, true);
    w.layersDropdown = &TierDropdown(card, {560.f, 100.f}, {90.f, 150.f});
    kit::Caption(card, "CountCaption", {240.f, 80.f}, {-360.f, 20.f}, "Items", ShellView::kBodySize, true);
    w.countLabel = &kit::Caption(card, "CountLabel", {200.f, 80.f}, {-130.f, 20.f}, "", ShellView::kBodySize);
    kit::SmallButton(card, "CountButton", kButton, {230.f, 20.f}, "Change")
        .OnClick.Add([&w] { w.OnCountButtonClick(); }, &w);
    kit::Caption(card, "ArcCaption", {240.f, 80.f}, {-360.f, -110.f}, "Arc", ShellView::kBodySize, true);
    w.arcAngleLabel = &kit::Caption(card, "ArcAngleLabel", {240.f, 80.f}, {-130.f, -110.f}, "", ShellView::kBodySize);
    kit::SmallButton(card, "ArcButton", kButton, {230.f, -110.f}, "Change")
        .OnClick.Add([&w] { w.OnArcButtonClick(); }, &w);
    w.confirmButton = &kit::SmallButton(card, "ConfirmButton", {400.f, 120.f}, {0.f, -250.f}, "Make copies", true);
    // The axis tint is opaque, while the preview tint has an alpha of 0.45, which sets planned
    // copies apart from real ones.
    w.axisMaterial = LineMaterial(kAxisTint);
    w.previewMaterial = LineMaterial(kPreviewTint);
    return *f.root;
}

// A shorter card than the circular one, set lower, with the same wiring. The count button is
// stored in the window as well as wired, so the window can reach it later.
Node& BuildLinePlacement(Node* parent) {
    constexpr glm::vec2 kCard{1040.f, 470.f};
    const kit::Frame f =
        kit::MakeFrame(parent, LinePlacementWindow::kName, kCard, {0.f, -720.f}, kit::Backdrop::None);
    auto& w = Wire<LinePlacementWindow>(f);
    Node& card = *f.card;
    kit::Caption(card, "title", {800.f, 90.f}, {0.f, 160.f}, "Linear Placement", ShellView::kTitleSize, true);
    kit::Caption(card, "Hint", {900.f, 70.f}, {0.f, 80.f}, "Tap the cake where the line ends", 36.f);
    kit::Caption(card, "CountCaption", {240.f, 80.f}, {-360.f, -30.f}, "Items", ShellView::kBodySize, true);
    w.countLabel = &kit::Caption(card, "CountLabel", {200.f, 80.f}, {-140.f, -30.f}, "", ShellView::kBodySize);
    w.countButton = &kit::SmallButton(card, "CountButton", kButton, {220.f, -30.f}, "Change");
    w.countButton->OnClick.Add([&w] { w.OnCountButtonClick(); }, &w);
    kit::SmallButton(card, "CancelButton", {360.f, 120.f}, {-200.f, -160.f}, "Cancel")
        .OnClick.Add([&w] { w.OnCancelClick(); }, &w);
    w.confirmButton = &kit::SmallButton(card, "ConfirmButton", {360.f, 120.f}, {200.f, -160.f}, "Confirm", true);
    w.confirmButton->OnClick.Add([&w] { w.OnConfirmClick(); }, &w);
    // The line hangs from the window's root, beside the card's content, so it shares the window's
    // lifetime.
    auto& line = f.root->AddChild("Line").AddComponent<engine::LineRenderer>();
    // The points are world positions, since the line lies on the cake; the window's own place on
    // the screen must not shift them.
    line.useWorldSpace = true;
    line.SetWidth(CircularPatternWindow::kAxisWidth);
    line.SetSharedMaterial(DashedMaterial());
    w.lineRenderer = line;
    return *f.root;
}

}  // namespace

// The paths are the keys by which the windows are asked for, so this has to run before either is
// first needed.
void RegisterPatternWindowTemplates() {
    Templates::Register("Windows/CircularPatternWindow", BuildCircularPattern);
    Templates::Register("Windows/LinePlacementWindow", BuildLinePlacement);
}
