#pragma once
// DropdownOptionFont: marks the label of a drop-down option row, so that
// code can find the rows of an open list (the settings grey the frame rates
// a screen cannot show), and switches the label between an active and an
// inactive weight.

#include <memory>

#include "engine/core/component.h"

namespace engine {
class Text;
class Font;
}  // namespace engine

class DropdownOptionFont : public engine::Cloneable<DropdownOptionFont> {
public:
    std::shared_ptr<engine::Font> ActiveFont;
    bool ActiveFontStyleBold = true;
    std::shared_ptr<engine::Font> UnactiveFont;
    bool UnactiveFontStyleBold = false;

    // The row's label: the one on this node.
    engine::Text* label() const;
    void SetBold(bool isActive);
};
