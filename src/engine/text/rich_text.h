#pragma once
// Rich text markup of UI labels: <b>...</b> and <color=VALUE>...</color>,
// tag names in any case. VALUE is an HTML color ("red", "#RRGGBB", ...),
// optionally quoted; a value that is no color still highlights, in a fixed
// strong color, rather than showing the tag. Any other '<' is plain text.

#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct StyledChar {
    char32_t code = 0;
    int sourceIndex = 0;  // index of the character in the source, counted in characters
    bool bold = false;
    bool hasColor = false;
    Color color{1.f};
};

// Decodes UTF-8 (malformed bytes become U+FFFD) and, when `rich`, applies the tags.
std::vector<StyledChar> ParseRichText(std::string_view utf8, bool rich);

// The color a <color=...> tag with an unusable value gives.
inline constexpr unsigned kFallbackHighlight = 0xE0245EFFu;

// UTF-8 conversions shared by the text code.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace engine
