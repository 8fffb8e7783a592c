#pragma once
// The few pieces the designer tools' windows are composed from: a window
// frame that may leave the cake visible and reachable, channel sliders with
// a picture behind them, number fields and small buttons. The designer's
// texts are English literals. Views only build; behaviour is wired by them.

#include <engine/core/math.h>

#include <string>

#include <glm/glm.hpp>

#include "app/shell_view.h"

namespace engine {
class Button;
class CanvasGroup;
class InputField;
class Node;
class Slider;
class Text;
class UiImage;
}  // namespace engine

namespace ToolViewKit {

// A tool window's title is centred on its card, clear of the close button in
// the corner of a card 1040 units wide.
inline constexpr float kTitleWidth = 700.f;

// How a tool window stands over the scene.
enum class Backdrop {
    Dimmed,       // a dimmed full-screen backdrop; a tap on it closes
    Clear,        // an invisible full-screen backdrop: the cake stays visible, a tap beside closes
    None,         // no backdrop at all: taps reach the cake
};

struct Frame {
    engine::Node* root = nullptr;
    engine::CanvasGroup* background = nullptr;  // null without a backdrop
    engine::Button* outside = nullptr;          // null without a backdrop
    engine::Node* card = nullptr;
    engine::CanvasGroup* cardGroup = nullptr;
};
Frame MakeFrame(engine::Node* parent, const std::string& name, glm::vec2 cardSize, glm::vec2 offset,
                Backdrop backdrop);

engine::Text& Caption(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset,
                      const std::string& text, float fontSize = ShellView::kBodySize, bool bold = false);
engine::Button& SmallButton(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset,
                            const std::string& label, bool primary = false, engine::Text** labelOut = nullptr);
// A slider from 0 to 1 with a handle; `back` is the picture across its track.
engine::Slider& ChannelSlider(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset,
                              engine::UiImage** back);
engine::InputField& NumberField(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset);
// A plain coloured swatch with round corners.
engine::UiImage& Swatch(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset,
                        engine::Color color);

}  // namespace ToolViewKit
