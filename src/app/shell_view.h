#pragma once
// The widget kit in the form the shell's templates are written with: texts
// given as they are shown rather than by key, stretched and sized rectangles,
// the tap-outside backdrop and a progress bar. Cards, labels, pills and the
// keyed fills are the kit's own, so they follow a scheme switch like every
// other window. They only make nodes and set looks; behaviour is wired by the
// caller.

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/math.h"
#include "app/widgets/kit.h"
#include "engine/text/text_layout.h"

namespace engine {
class Node;
class RectTransform;
class UiImage;
class Text;
class Button;
class CanvasGroup;
class Slider;
}  // namespace engine

class ShellView {
  public:
    // Canvas units of the shell's texts.
    static constexpr float kTitleSize = 64.f;
    static constexpr float kBodySize = 46.f;
    static constexpr float kButtonTextSize = 48.f;
    static constexpr float kCardRadius = 48.f;

    // A new node under `parent` (null: a root of the active scene) with a rectangle.
    static engine::RectTransform& Rect(engine::Node* parent, const std::string& name);
    // Covers the parent.
    static engine::RectTransform& Stretch(engine::Node* parent, const std::string& name);
    // A centred rectangle of a size, moved by `offset`.
    static engine::RectTransform& Sized(engine::Node* parent, const std::string& name,
                                        glm::vec2 size, glm::vec2 offset = {});
    // A fixed color, or a palette key that repaints on a scheme switch.
    static engine::UiImage& Fill(engine::RectTransform& rect, engine::Color color,
                                 float radius = 0.f);
    static engine::UiImage& Fill(engine::RectTransform& rect, widgets::ColorKey color,
                                 float radius = 0.f);
    // A white card with round corners and a soft shadow.
    static engine::UiImage& Card(engine::RectTransform& rect);
    static engine::Text& Label(engine::Node& parent, const std::string& name, glm::vec2 size,
                               glm::vec2 offset, const std::string& text, float fontSize,
                               bool bold = false,
                               engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
    // A raspberry pill with a label; `primary` false gives the quiet variant.
    static engine::Button& PillButton(engine::Node& parent, const std::string& name, glm::vec2 size,
                                      glm::vec2 offset, const std::string& label,
                                      bool primary = true, engine::Text** labelOut = nullptr);
    // The dimmed full-screen backdrop of a dialog, catching taps outside the content.
    static engine::Button& Backdrop(engine::Node& window, engine::CanvasGroup** groupOut,
                                    const char* colorKey = "Dim");
    // A veil of the ground, which lets what lies under it recede into the paper where a dim would
    // turn a light screen taupe or grey: under the first questions, which stand over the launch
    // picture, and over the lobby's list while a search is typed.
    static constexpr const char* kGroundVeil = "GroundVeil";
    // A rounded progress bar: a track and a fill from 0 to 1.
    static engine::Slider& ProgressBar(engine::Node& parent, const std::string& name,
                                       glm::vec2 size, glm::vec2 offset);
};
