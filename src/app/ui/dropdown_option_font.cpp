/*
 * Finds the Text on the component's own node and switches its bold flag and font together.
 */
#include "app/ui/dropdown_option_font.h"

#include "engine/core/node.h"
#include "engine/ui/text.h"

engine::Text* DropdownOptionFont::label() const { return GetComponent<engine::Text>(); }

void DropdownOptionFont::SetBold(bool isActive) {
    auto* text = label();
    if (!text) return;
    text->SetBold(isActive ? ActiveFontStyleBold : UnactiveFontStyleBold);
    const auto& font = isActive ? ActiveFont : UnactiveFont;
    // A null font leaves the label's present font.
    if (font) text->SetFont(font);
}
