#pragma once
// FontFace: one font file, opened for shaping (HarfBuzz, in font units) and
// for rasterising (FreeType, at a pixel size). Private to the text and UI
// code; the rest of the engine sees Font only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct hb_font_t;

namespace engine {

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // pen to the bitmap's left edge and top row, pixels (top is up)
    std::vector<std::uint8_t> coverage;  // width * height, top row first
};

struct GlyphBox {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // per unit of font size, y up from the baseline
};

class FontFace {
public:
    // Null when the file is missing or is not a font.
    static std::unique_ptr<FontFace> Open(const std::string& path);
    ~FontFace();
    FontFace(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    std::uint32_t id() const { return id_; }
    float unitsPerEm() const { return upem_; }
    float ascender() const { return ascender_; }
    float descender() const { return descender_; }
    float lineGap() const { return lineGap_; }
    hb_font_t* shaper() const { return hbFont_; }

    // Glyph id of a character, 0 when the face has none.
    std::uint32_t GlyphIndex(char32_t c) const;
    GlyphBox Box(std::uint32_t glyph) const;
    // Horizontal advance per unit of font size.
    float Advance(std::uint32_t glyph) const;
    // Anti-aliased coverage of a glyph at `pixelSize` pixels per em.
    bool Rasterize(std::uint32_t glyph, int pixelSize, GlyphBitmap& out) const;

private:
    FontFace() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    hb_font_t* hbFont_ = nullptr;
    std::string path_;
    std::uint32_t id_ = 0;
    float upem_ = 1000.f;
    float ascender_ = 0.8f, descender_ = -0.2f, lineGap_ = 0.f;
};

}  // namespace engine
