#pragma once
// Pieces shared by the saved-cake windows' views: the window frame with its
// scrolling list and bulk buttons, and one cake row.

#include <string>

#include <glm/vec2.hpp>

namespace engine {
class Node;
class Button;
class Text;
}  // namespace engine
namespace widgets {
struct TextKey;
}
class CakeListWindowBase;
class CakeWindowItemBase;

namespace cake_list_view {

inline constexpr float kRowWidth = 900.f;
inline constexpr float kRowHeight = 250.f;
inline constexpr glm::vec2 kCard{1000.f, 1720.f};
inline constexpr float kListHeight = 1100.f;
inline constexpr float kListTop = 640.f;

struct Frame {
    engine::Node* root = nullptr;
    engine::Node* card = nullptr;
    engine::Node* content = nullptr;
    engine::Button* markAll = nullptr;
    engine::Node* markAllNode = nullptr;
    engine::Node* markNoneNode = nullptr;
    engine::Node* removeMarkedNode = nullptr;
};

// Builds the frame and hands its parts to `window` (backdrop, card, list, bulk buttons, close).
Frame BuildFrame(engine::Node* parent, const std::string& name, widgets::TextKey title,
                 CakeListWindowBase& window);

// A row: picture, name, date, mark toggle, delete button and, when asked, a rename button.
// `deleteGlyph` lets a row put another action on the delete slot.
void BuildRow(engine::Node& row, CakeWindowItemBase& item, bool withMark, bool withRename, const char* deleteGlyph);

}  // namespace cake_list_view
