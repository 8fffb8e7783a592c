#pragma once
// Font: a typeface family for UI text, a regular and optionally a bold face,
// each read from a font file. Shaping works in the font's own units, so a
// layout does not depend on the window's size; pictures of glyphs are made at
// the real pixel size by the glyph atlas. Fonts are shared (std::shared_ptr)
// and live as long as a label holds them. Faces with a missing character fall
// back to the family's fallback fonts, in order.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontFace;

class Font {
public:
    // Null when a file cannot be read as a font; `bold` may be empty.
    static std::shared_ptr<Font> Load(const std::string& regular, const std::string& bold = {});
    // The game's text face (Comfortaa, regular and bold) and its icon font.
    static std::shared_ptr<Font> Default();
    static std::shared_ptr<Font> Icons();

    ~Font();
    Font(const Font&) = delete;

    const std::string& name() const { return name_; }
    // Bold falls back to regular when the family has no bold face.
    FontFace& face(bool bold) const;
    void AddFallback(std::shared_ptr<Font> fallback) { fallbacks_.push_back(std::move(fallback)); }
    const std::vector<std::shared_ptr<Font>>& fallbacks() const { return fallbacks_; }

    // Vertical metrics, per unit of font size.
    float ascender() const;
    float descender() const;  // negative
    float lineHeight() const;
    // Whether the family (not its fallbacks) can draw the character.
    bool HasCharacter(char32_t c) const;
    // The horizontal advance of one character at `size`, unshaped; 0 for a
    // character the family has no glyph for (line widths of underlines add these).
    float Advance(char32_t c, float size, bool bold = false) const;

private:
    Font() = default;
    std::string name_;
    std::unique_ptr<FontFace> regular_;
    std::unique_ptr<FontFace> bold_;
    std::vector<std::shared_ptr<Font>> fallbacks_;
};

}  // namespace engine
