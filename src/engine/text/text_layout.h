#pragma once
// TextLayout: shaped, wrapped and aligned text inside a rectangle, in the
// rectangle's own units. It knows nothing of pixels: the UI draws it through
// the glyph atlas at whatever size the label ends up on screen. Indices count
// characters (code points) of the source text, markup included, so a label's
// text and its layout agree on where a character is.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Font;
class FontFace;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextSettings {
    std::shared_ptr<Font> font;
    float fontSize = 40.f;
    bool bold = false;
    Color color{1.f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.f;
    bool richText = true;
    // Best fit: the largest size in min..max (whole units) at which the text fits.
    bool bestFit = false;
    float minSize = 10.f;
    float maxSize = 40.f;
    bool operator==(const TextSettings&) const = default;
};

struct LaidGlyph {
    const FontFace* face = nullptr;
    std::uint32_t glyph = 0;
    int charIndex = 0;      // source character of the glyph's cluster
    glm::vec2 origin{0.f};  // pen position on the baseline
    float advance = 0.f;
    float fontSize = 0.f;
    Color color{1.f};
    bool richColor = false;  // the color comes from markup, not from the label
    int line = 0;
    // False for white space; a no-break space is drawn (as an empty quad), so
    // that quads and non-space characters still pair up.
    bool drawn = true;
    Rect quad;  // the glyph's box (for a no-break space, its advance by the line's height)
};

struct TextLine {
    int startChar = 0;  // source character index of the line's first character
    float top = 0.f;    // y of the line's top edge
    float height = 0.f;
    float baseline = 0.f;
    float width = 0.f;  // without trailing white space
};

struct TextLayout {
    std::vector<LaidGlyph> glyphs;  // in text order, white space included
    std::vector<TextLine> lines;
    float fontSize = 0.f;    // the size used (differs from the settings' under best fit)
    glm::vec2 extents{0.f};  // width of the widest line, height of all lines
    bool truncated = false;  // lines were dropped to fit the rectangle

    // Glyphs that draw a quad, in order (none for white space, one for U+00A0).
    std::vector<const LaidGlyph*> quads() const;
};

// Lays `text` out in `rect` (local units). With wrapping, lines break at the
// rectangle's width; with truncation, lines that do not fit its height are dropped.
TextLayout LayoutText(std::string_view text, const TextSettings& settings, Rect rect);

// Width of the text on one line (no wrapping) and height when wrapped at `width`.
float PreferredTextWidth(std::string_view text, const TextSettings& settings);
float PreferredTextHeight(std::string_view text, const TextSettings& settings, float width);

// Forgets the shaped texts kept for reuse (they are shaped again when next laid out).
void ClearShapedTexts();

}  // namespace engine
