#pragma once
// GlyphAtlas: pictures of glyphs at the pixel size they are drawn at, packed
// into square pages (RGBA: white, with coverage in alpha, so text draws with
// the same shader and batch as plain shapes). Each page also holds a white
// patch for untextured UI shapes. Only the coverage lives in memory, a byte a
// pixel, since every pixel is white; the UI renderer uploads the rows that
// changed, and samples them as white with the coverage for alpha. Owned by
// the UI system; cleared (and refilled on demand) when window resizes have
// filled it with stale sizes.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class FontFace;

struct AtlasGlyph {
    int page = 0;
    Rect uv;                    // 0..1, v up (row 0 at the bottom, as every texture)
    int width = 0, height = 0;  // pixels
    int left = 0, top = 0;      // pen to the picture's left edge and top row, pixels
    bool empty() const { return width == 0 || height == 0; }
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 4;
    static constexpr int kMaxPixelSize = 256;

    struct Page {
        std::vector<std::uint8_t> coverage;  // kPageSize^2, bottom row first
        int dirtyMin = 0, dirtyMax = 0;  // rows to upload, [min, max)
        std::uint64_t generation = 0;    // grows on every change
        int shelfY = 0, shelfHeight = 0, cursorX = 0;

        // `rowCount` rows from `firstRow` as RGBA pixels: white, with the coverage as alpha.
        std::vector<std::uint8_t> Rgba(int firstRow, int rowCount) const;
        std::vector<std::uint8_t> Rgba() const { return Rgba(0, kPageSize); }
    };

    GlyphAtlas();

    // The glyph at `pixelSize` pixels per em, rasterised on first use.
    const AtlasGlyph& Get(const FontFace& face, std::uint32_t glyph, int pixelSize);
    // Centre of the white patch (every page has one at the same place).
    glm::vec2 whiteUv() const;

    const std::vector<Page>& pages() const { return pages_; }
    void MarkUploaded(int page);
    // Grows when the atlas is cleared, so users drop what they cached.
    std::uint64_t epoch() const { return epoch_; }
    void Clear();
    bool full() const { return full_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    bool Place(int w, int h, int& page, int& x, int& y);
    void NewPage();
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    std::vector<Page> pages_;
    std::uint64_t epoch_ = 0;
    bool full_ = false;
};

}  // namespace engine
