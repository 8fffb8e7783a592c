/*
 * Builds the small visual parts of the shell's templates: rectangles, fills, labels, pills, a
 * backdrop and a progress bar. Rect makes the node, and Stretch and Sized build on it; the other
 * helpers paint a rectangle or compose several of them, mostly through the widget kit. The helpers
 * keep no state and return references to components owned by the node tree.
 */
#include "app/shell_view.h"

#include "app/look_hooks.h"
#include "app/widgets/kit.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "base/safe_area.h"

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
    // The kit's Box takes its parent by reference, so a root rectangle with no parent has to be
    // set up by hand below.
    if (parent) return widgets::Box(*parent, name, size, offset);
    auto& rt = Rect(parent, name);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(offset);
    return rt;
}

// Sets the color once and registers no palette key, so the image keeps it through a scheme switch.
// Use the overload with a ColorKey for colors that must follow the scheme.
engine::UiImage& ShellView::Fill(engine::RectTransform& rect, engine::Color color, float radius) {
    auto& image = rect.node().AddComponent<engine::UiImage>();
    image.SetColor(color);
    image.cornerRadius = radius;
    return image;
}

engine::UiImage& ShellView::Fill(engine::RectTransform& rect, widgets::ColorKey color,
                                 float radius) {
    return widgets::Paint(rect, color, radius);
}

engine::UiImage& ShellView::Card(engine::RectTransform& rect) {
    return widgets::Card(rect);
}

engine::Text& ShellView::Label(engine::Node& parent, const std::string& name, glm::vec2 size,
                               glm::vec2 offset, const std::string& text, float fontSize, bool bold,
                               engine::TextAnchor anchor) {
    // Callers recolor these labels themselves, so nothing repaints them behind their back; a text
    // longer than its box (a long translation) shrinks rather than being cut.
    auto& label =
        widgets::PlainText(parent, name, size, offset, fontSize, LookHooks::Color("Text"), bold, anchor);
    label.SetResizeTextForBestFit(true);
    // A text of size 46 may shrink to 27.6, but not further.
    label.SetBestFitRange(fontSize * 0.6f, fontSize);
    label.SetText(text);
    return label;
}

engine::Button& ShellView::PillButton(engine::Node& parent, const std::string& name, glm::vec2 size,
                                      glm::vec2 offset, const std::string& label, bool primary,
                                      engine::Text** labelOut) {
    // The kit's pill takes a text key, while this caller has finished text. The pill is made with
    // an empty key and the words are put into its label afterwards, which relies on the label
    // being the button's first child.
    auto& button = widgets::PillButton(parent, name, size, offset, {""}, primary);
    auto* text = button.node().child(0).GetComponent<engine::Text>();
    text->SetText(label);
    if (labelOut) *labelOut = text;
    return button;
}

engine::Button& ShellView::Backdrop(engine::Node& window, engine::CanvasGroup** groupOut,
                                    const char* colorKey) {
    auto& rt = Stretch(&window, "background");
    // Lets the backdrop reach beyond the safe area, to which the window's content may be confined.
    rt.node().AddComponent<SafeAreaBleed>();
    widgets::Paint(rt, {colorKey});
    auto& group = rt.node().AddComponent<engine::CanvasGroup>();
    if (groupOut) *groupOut = &group;
    auto& button = rt.node().AddComponent<engine::Button>();
    // The backdrop is a button only to catch taps, so it must not change its look when pressed.
    button.transition = engine::Selectable::Transition::None;
    return button;
}

engine::Slider& ShellView::ProgressBar(engine::Node& parent, const std::string& name,
                                       glm::vec2 size, glm::vec2 offset) {
    auto& rt = Sized(&parent, name, size, offset);
    // A radius of half the height gives round ends: a bar 24 high gets 12. The fill uses the same
    // radius so that its ends match the track's.
    widgets::Paint(rt, {"Track"}, size.y * 0.5f);
    auto& area = Stretch(&rt.node(), "Fill Area");
    auto& fill = Stretch(&area.node(), "Fill");
    widgets::Paint(fill, {"Accent"}, size.y * 0.5f);
    auto& slider = rt.node().AddComponent<engine::Slider>();
    slider.SetFillRect(&fill);
    // The slider only displays progress; the player cannot drag it.
    slider.SetInteractable(false);
    slider.transition = engine::Selectable::Transition::None;
    // Starts empty without raising a change event.
    slider.SetValueWithoutNotify(0.f);
    return slider;
}
