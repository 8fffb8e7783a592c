#include "app/shell_view.h"

#include "app/look_hooks.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

engine::RectTransform& ShellView::Rect(engine::Node* parent, const std::string& name) {
    engine::Node& n = parent ? parent->AddChild(name) : engine::CreateNode(name);
    return n.AddComponent<engine::RectTransform>();
}

engine::RectTransform& ShellView::Stretch(engine::Node* parent, const std::string& name) {
    auto& rt = Rect(parent, name);
    rt.StretchToParent();
    return rt;
}

engine::RectTransform& ShellView::Sized(engine::Node* parent, const std::string& name,
                                        glm::vec2 size, glm::vec2 offset) {
    auto& rt = Rect(parent, name);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(offset);
    return rt;
}

engine::UiImage& ShellView::Fill(engine::RectTransform& rect, engine::Color color, float radius) {
    auto& image = rect.node().AddComponent<engine::UiImage>();
    image.SetColor(color);
    image.cornerRadius = radius;
    return image;
}

engine::UiImage& ShellView::Card(engine::RectTransform& rect) {
    auto& image = Fill(rect, LookHooks::Color("Card"), kCardRadius);
    image.shadow.color = {0.24f, 0.12f, 0.08f, 0.22f};
    image.shadow.blur = 40.f;
    image.shadow.offset = {0.f, -14.f};
    return image;
}

engine::Text& ShellView::Label(engine::Node& parent, const std::string& name, glm::vec2 size,
                               glm::vec2 offset, const std::string& text, float fontSize, bool bold,
                               engine::TextAnchor anchor) {
    auto& rt = Sized(&parent, name, size, offset);
    auto& label = rt.node().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetBold(bold);
    label.SetAlignment(anchor);
    label.SetColor(LookHooks::Color("Text"));
    label.raycastTarget = false;
    return label;
}

engine::Button& ShellView::PillButton(engine::Node& parent, const std::string& name, glm::vec2 size,
                                      glm::vec2 offset, const std::string& label, bool primary,
                                      engine::Text** labelOut) {
    auto& rt = Sized(&parent, name, size, offset);
    auto& back =
        Fill(rt, primary ? LookHooks::Color("Accent") : LookHooks::Color("Track"), size.y * 0.5f);
    auto& button = rt.node().AddComponent<engine::Button>();
    button.SetTargetGraphic(&back);
    auto& text = Label(rt.node(), "Label", size, {}, label, kButtonTextSize, true);
    text.SetColor(primary ? LookHooks::Color("TextOnAccent") : LookHooks::Color("Text"));
    if (labelOut) *labelOut = &text;
    return button;
}

engine::Button& ShellView::Backdrop(engine::Node& window, engine::CanvasGroup** groupOut) {
    auto& rt = Stretch(&window, "background");
    Fill(rt, LookHooks::Color("Dim"));
    auto& group = rt.node().AddComponent<engine::CanvasGroup>();
    if (groupOut) *groupOut = &group;
    auto& button = rt.node().AddComponent<engine::Button>();
    button.transition = engine::Selectable::Transition::None;
    return button;
}

engine::Slider& ShellView::ProgressBar(engine::Node& parent, const std::string& name,
                                       glm::vec2 size, glm::vec2 offset) {
    auto& rt = Sized(&parent, name, size, offset);
    Fill(rt, LookHooks::Color("Track"), size.y * 0.5f);
    auto& area = Stretch(&rt.node(), "Fill Area");
    auto& fill = Stretch(&area.node(), "Fill");
    Fill(fill, LookHooks::Color("Accent"), size.y * 0.5f);
    auto& slider = rt.node().AddComponent<engine::Slider>();
    slider.SetFillRect(&fill);
    slider.SetInteractable(false);
    slider.transition = engine::Selectable::Transition::None;
    slider.SetValueWithoutNotify(0.f);
    return slider;
}
