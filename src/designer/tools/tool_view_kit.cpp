/*
 * Composes the tool windows' widgets from ShellView pieces, taking most of the colours from
 * LookHooks. Each function adds nodes under the parent it is given and hands back the component
 * the caller will work with, while the node tree keeps ownership. No listener is attached here, so
 * the caller connects clicks and changes, the tap outside the card included.
 */
#include "designer/tools/tool_view_kit.h"

#include <engine/core/node.h>
#include <engine/ui/canvas.h>
#include <engine/ui/image.h>
#include <engine/ui/input_field.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>
#include <engine/ui/slider.h>
#include <engine/ui/text.h>

#include "app/look_hooks.h"

namespace ToolViewKit {

Frame MakeFrame(engine::Node* parent, const std::string& name, glm::vec2 cardSize, glm::vec2 offset,
                Backdrop backdrop) {
    Frame f;
    auto& root = ShellView::Stretch(parent, name);
    f.root = &root.node();
    // With Backdrop::None both outside and background stay null, so a caller that picks it must
    // not connect an outside tap.
    if (backdrop != Backdrop::None) {
        engine::CanvasGroup* group = nullptr;
        f.outside = &ShellView::Backdrop(root.node(), &group);
        f.background = group;
        // Clear builds the same backdrop as Dimmed and then only makes its image transparent, so
        // taps beside the card are still caught. The lookup relies on ShellView::Backdrop naming
        // that node "background".
        if (backdrop == Backdrop::Clear)
            root.node().Find("background")->GetComponent<engine::UiImage>()->SetColor(engine::Color(0.f));
    }
    auto& content = ShellView::Sized(&root.node(), "container", cardSize, offset);
    ShellView::Card(content);
    f.cardGroup = &content.node().AddComponent<engine::CanvasGroup>();
    f.card = &content.node();
    return f;
}

engine::Text& Caption(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset,
                      const std::string& text, float fontSize, bool bold) {
    return ShellView::Label(parent, name, size, offset, text, fontSize, bold);
}

engine::Button& SmallButton(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset,
                            const std::string& label, bool primary, engine::Text** labelOut) {
    return ShellView::PillButton(parent, name, size, offset, label, primary, labelOut);
}

engine::Slider& ChannelSlider(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset,
                              engine::UiImage** back) {
    auto& rt = ShellView::Sized(&parent, name, size, offset);
    auto& image = ShellView::Fill(rt, engine::Color(1.f), size.y * 0.5f);
    // Optional: a caller that will not change the picture behind the track may pass null.
    if (back) *back = &image;
    auto& area = ShellView::Stretch(&rt.node(), "Handle Slide Area");
    auto& handle = ShellView::Stretch(&area.node(), "Handle");
    // The handle reaches 18 units to either side of its anchors and 12 beyond the track above and
    // below, so on a track 60 high it stands 84 high.
    handle.SetOffsetMin({-18.f, -12.f});
    handle.SetOffsetMax({18.f, 12.f});
    ShellView::Fill(handle, LookHooks::Color("Card"), 18.f);
    auto& ring = ShellView::Stretch(&handle.node(), "Ring");
    // Inset by 6 on every side, which leaves a rim of card colour. The radius shrinks by the same
    // amount, 18 - 6 = 12, so the corners stay concentric.
    ring.SetOffsetMin({6.f, 6.f});
    ring.SetOffsetMax({-6.f, -6.f});
    ShellView::Fill(ring, LookHooks::Color("Text"), 12.f);
    auto& slider = rt.node().AddComponent<engine::Slider>();
    slider.SetHandleRect(&handle);
    slider.transition = engine::Selectable::Transition::None;
    // Sets the starting value without raising the change event.
    slider.SetValueWithoutNotify(0.f);
    return slider;
}

engine::InputField& NumberField(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset) {
    auto& rt = ShellView::Sized(&parent, name, size, offset);
    ShellView::Fill(rt, LookHooks::Color("Track"), 24.f);
    // The text is narrower than the field by 15 units at either side and 5 above and below: a
    // field of 240 by 110 gets a text of 210 by 100.
    auto& text = ShellView::Label(rt.node(), "Text", {size.x - 30.f, size.y - 10.f}, {}, "", ShellView::kBodySize);
    auto& field = rt.node().AddComponent<engine::InputField>();
    field.SetTextComponent(&text);
    return field;
}

engine::UiImage& Swatch(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset,
                        engine::Color color) {
    auto& rt = ShellView::Sized(&parent, name, size, offset);
    ShellView::Fill(rt, LookHooks::Color("Track"), 20.f);
    auto& inner = ShellView::Stretch(&rt.node(), "Color");
    inner.SetOffsetMin({6.f, 6.f});
    inner.SetOffsetMax({-6.f, -6.f});
    // The inner image is the one returned, so recolouring the swatch leaves the 6 unit rim around
    // it as it is.
    return ShellView::Fill(inner, color, 16.f);
}

}  // namespace ToolViewKit
