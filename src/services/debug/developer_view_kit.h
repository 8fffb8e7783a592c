#pragma once
// The look shared by the developer windows: a tall card with a title, a
// close cross and one scrolling list of plain rows - switches, buttons,
// drop-down lists, input fields and value lines - captioned in the studio's
// own words rather than through the string table, since no player sees them.
// Only builds nodes; each window's view wires the behaviour.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/widgets/kit.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class Node;
class Text;
}  // namespace engine
class CustomToggle;
class CenterWindow;

namespace devkit {

inline constexpr glm::vec2 kPanel{1045.f, 1780.f};

struct Panel {
    widgets::DialogFrame frame;
    engine::Node* list = nullptr;  // the scrolling rows
    engine::Button* close = nullptr;
};

// The card, its title and close cross, and the list the rows go into.
Panel MakePanel(engine::Node* parent, const std::string& name, const std::string& title,
                glm::vec2 size = kPanel);
// Wires a center window to the panel: its backdrop, container and outside tap.
void Attach(CenterWindow& window, const Panel& panel);

void Section(engine::Node& list, const std::string& name, const std::string& caption);
CustomToggle& Switch(engine::Node& list, const std::string& name, const std::string& caption);
engine::Button& Button(engine::Node& list, const std::string& name, const std::string& caption);
// A row whose value text sits on the right; the returned text is that value.
// Without a caption the returned text is the whole line.
engine::Text& Value(engine::Node& list, const std::string& name, const std::string& caption);
engine::Dropdown& Dropdown(engine::Node& list, const std::string& name, const std::string& caption,
                           const std::vector<std::string>& options);
engine::InputField& Input(engine::Node& list, const std::string& name, const std::string& placeholder);
// The caption text of a button made by Button().
engine::Text* Caption(engine::Button& button);

}  // namespace devkit
