#pragma once
// The widget kit: the few pieces every window of the game is composed from —
// card, title, label, pill button, round icon button, switch row, navigation
// row and dialog frame. Each takes its colors from palette keys and its texts
// from string keys and carries the components that keep both current, so a
// scheme or language switch repaints an open window at once. The kit only
// builds nodes and sets looks; behaviour is wired by the caller.

#include <string>

#include <glm/glm.hpp>

#include "engine/core/math.h"
#include "engine/text/text_layout.h"

namespace engine {
class Node;
class RectTransform;
class UiImage;
class Text;
class Button;
class CanvasGroup;
class Dropdown;
class VerticalLayoutGroup;
}  // namespace engine
class SettingsRowFlashButton;
class CustomToggle;

namespace widgets {

// A key of the strings table, and one of the palette; views write them out
// so that tests can check every key a view uses against both files.
struct TextKey {
    const char* key;
};
struct ColorKey {
    const char* key;
};

// Material Icons code points used by the windows.
namespace icon {
inline constexpr const char* Close = "\uE5CD";
inline constexpr const char* Back = "\uE5C4";
inline constexpr const char* FullView = "\uE5D0";
inline constexpr const char* Chevron = "\uE5CC";
inline constexpr const char* ExpandMore = "\uE5CF";
inline constexpr const char* Check = "\uE5CA";
inline constexpr const char* Vibration = "\uE62D";
inline constexpr const char* Notifications = "\uE7F4";
inline constexpr const char* Fill = "\uE23A";
inline constexpr const char* AutoNext = "\uE65F";
inline constexpr const char* Touch = "\uE913";
inline constexpr const char* Sound = "\uE050";
inline constexpr const char* Highlight = "\uE25F";
inline constexpr const char* Speed = "\uE9E4";
inline constexpr const char* Language = "\uE894";
inline constexpr const char* Palette = "\uE40A";
inline constexpr const char* Mail = "\uE0BE";
inline constexpr const char* Support = "\uE94C";
inline constexpr const char* Delete = "\uE872";
inline constexpr const char* Policy = "\uE897";
inline constexpr const char* Terms = "\uE873";
inline constexpr const char* Photo = "\uE412";
// The network's own mark, not a globe that the language row already wears.
inline constexpr const char* Facebook = "\uF234";
inline constexpr const char* Shield = "\uE32A";
inline constexpr const char* Bug = "\uE868";
inline constexpr const char* Build = "\uE869";
inline constexpr const char* Exit = "\uE879";
inline constexpr const char* DarkMode = "\uE51C";
inline constexpr const char* LightMode = "\uE518";
inline constexpr const char* Progress = "\uE863";
inline constexpr const char* Cake = "\uE7E9";
}  // namespace icon

// Canvas units (reference 1125 x 2000).
inline constexpr float kMargin = 48.f;
inline constexpr float kCardRadius = 48.f;
inline constexpr float kRowHeight = 150.f;
inline constexpr float kTitleSize = 66.f;
inline constexpr float kBodySize = 46.f;
inline constexpr float kSmallSize = 36.f;
inline constexpr float kIconSize = 60.f;
// The standard dialog's card, and its two answers side by side along the card's foot, each this
// far from the middle.
inline constexpr glm::vec2 kDialogCard{920.f, 640.f};
inline constexpr glm::vec2 kDialogAnswer{400.f, 130.f};
inline constexpr float kDialogAnswerX = 210.f;
// The lobby's row of page tabs along the screen's foot; a window opened from it ends clear above.
inline constexpr float kTabRowHeight = 170.f;

// A node with a rectangle of `size` at `offset` from the parent's centre.
engine::RectTransform& Box(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset = {});
// A plain palette-colored rectangle.
engine::UiImage& Paint(engine::RectTransform& rect, ColorKey color, float radius = 0.f);
// A soft shadow `blur` wide, dropped `drop` units, in the scheme's card shadow as schemes change.
void Shade(engine::UiImage& image, float blur, float drop);
// Gives a painted shape the soft shadow of a card, so that it stands off a ground of its own color.
engine::UiImage& Raise(engine::UiImage& image);
// Tints a button painted in a card's color, while it is held, by the scheme's own shade of it,
// rather than the neutral grey that a white card takes under a button's default tint. Switched
// off, as the coloring screen's controls are while they fade out at a win, it keeps its color.
engine::Button& PressTint(engine::Button& button);
// A rounded card with a soft shadow.
engine::UiImage& Card(engine::RectTransform& rect, ColorKey color = {"Card"});
// A label in a fixed color, the caller's to recolor: the base of every label.
engine::Text& PlainText(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset,
                        float fontSize, engine::Color color, bool bold = false,
                        engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft);
// A localized label; an empty key leaves the text to the caller.
engine::Text& Label(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset, TextKey text,
                    float fontSize = kBodySize, ColorKey color = {"Text"}, bool bold = false,
                    engine::TextAnchor anchor = engine::TextAnchor::MiddleLeft);
engine::Text& Title(engine::Node& parent, glm::vec2 size, glm::vec2 offset, TextKey text);
// A Material Icons glyph.
engine::Text& Icon(engine::Node& parent, const std::string& name, glm::vec2 offset, const char* glyph,
                   float size = kIconSize, ColorKey color = {"Accent"});
// A pill with a localized label; the quiet variant for secondary actions.
engine::Button& PillButton(engine::Node& parent, const std::string& name, glm::vec2 size, glm::vec2 offset,
                           TextKey label, bool primary = true);
// A round button showing one icon.
engine::Button& IconButton(engine::Node& parent, const std::string& name, float diameter, glm::vec2 offset,
                           const char* glyph);
// The turning mark of a window that waits.
engine::Text& Spinner(engine::Node& parent, const std::string& name, glm::vec2 offset, float size = 96.f);
// A row of a settings list: icon, localized label and a switch on the right.
engine::Node& SwitchRow(engine::Node& list, const std::string& name, const char* glyph, TextKey label,
                        CustomToggle** toggleOut);
// A pressable row: icon, label, an optional value text and a chevron.
engine::Node& NavRow(engine::Node& list, const std::string& name, const char* glyph, TextKey label,
                     engine::Button** buttonOut, engine::Text** valueOut = nullptr);
// The same row for the settings screen: its ground deepens while it is held and fades back
// when let go (SettingsRowFlashButton), and a click runs its OnClick.
SettingsRowFlashButton& FlashRow(engine::Node& list, const std::string& name, const char* glyph,
                                 TextKey label, engine::Text** valueOut = nullptr);
// A row with a drop-down list: the caption shows the chosen option and the
// list, `listWidth` wide with room for `optionCount` rows `optionHeight`
// high, opens under the row's right end. The caller adds the options.
engine::Dropdown& DropdownRow(engine::Node& list, const std::string& name, const char* glyph, TextKey label,
                              float listWidth, float optionHeight, int optionCount);
// A section heading inside a settings list.
engine::Text& SectionHeader(engine::Node& list, const std::string& name, TextKey text);
// A vertical list that stacks its rows from the top inside a card.
engine::Node& RowList(engine::RectTransform& card, float padding = 24.f);
// A card inside `parent`, inset by `insetMin` (left, bottom) and `insetMax`
// (right, top), whose rows scroll up and down; the rows go into the
// returned layout's node.
engine::VerticalLayoutGroup& ScrollingRowList(engine::Node& parent, glm::vec2 insetMin, glm::vec2 insetMax);

// A window's frame: a stretched root, the dimmed backdrop that catches taps
// outside, and the content card (the window's container).
struct DialogFrame {
    engine::RectTransform* root = nullptr;
    engine::CanvasGroup* background = nullptr;
    engine::Button* outside = nullptr;
    engine::RectTransform* container = nullptr;
    engine::CanvasGroup* containerGroup = nullptr;
};
DialogFrame MakeDialogFrame(engine::Node* parent, const std::string& name, glm::vec2 cardSize,
                            glm::vec2 offset = {});
// A card as tall as a screen's list window (settings, the developer screens) grows with a taller
// screen than the reference: its top and bottom keep the margins they have there and its list
// takes the extra height. Pieces pinned to its top or bottom keep their place at that edge, their
// offsets counted from it.
void GrowWithScreen(engine::RectTransform& card);
void PinToTop(engine::RectTransform& piece);
void PinToBottom(engine::RectTransform& piece);

}  // namespace widgets
