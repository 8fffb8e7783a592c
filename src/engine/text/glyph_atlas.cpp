/*
 * Packs glyph coverage into pages and remembers each result by face, pixel size and glyph. On a
 * miss, Get rasterises the glyph, asks Place for room on the last page and copies the pixels in;
 * Place fills shelves from left to right and opens further pages through NewPage. Each page keeps
 * a range of changed rows for the uploader, which MarkUploaded empties. Clear invalidates the
 * references Get has returned and raises the epoch.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/text/font_face.h"

namespace engine {

namespace {
constexpr int kPadding = 1;    // transparent border, so bilinear sampling never bleeds
constexpr int kWhiteSize = 4;  // the white patch in each page's first corner
}  // namespace

GlyphAtlas::GlyphAtlas() {
    NewPage();
}

void GlyphAtlas::NewPage() {
    Page p;
    // Transparent everywhere but the white patch.
    p.coverage.assign(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
    for (int y = 0; y < kWhiteSize; ++y)
        std::memset(p.coverage.data() + static_cast<std::size_t>(y) * kPageSize, 255, kWhiteSize);
    // The whole page starts dirty, so its first upload includes the white patch and the clear
    // background.
    p.dirtyMin = 0;
    p.dirtyMax = kPageSize;
    p.generation = 1;
    p.shelfY = 0;
    p.shelfHeight = kWhiteSize + kPadding;
    // The first shelf starts beside the white patch, at x = 5, and is at least 5 rows high, so no
    // glyph overwrites the patch.
    p.cursorX = kWhiteSize + kPadding;
    pages_.push_back(std::move(p));
}

std::vector<std::uint8_t> GlyphAtlas::Page::Rgba(int firstRow, int rowCount) const {
    firstRow = std::clamp(firstRow, 0, kPageSize);
    rowCount = std::clamp(rowCount, 0, kPageSize - firstRow);
    const std::size_t from = static_cast<std::size_t>(firstRow) * kPageSize;
    const std::size_t count = static_cast<std::size_t>(rowCount) * kPageSize;
    // Filling with 255 makes every pixel opaque white; the loop then replaces only the alpha.
    std::vector<std::uint8_t> rgba(count * 4, 255);
    for (std::size_t i = 0; i < count; ++i) rgba[i * 4 + 3] = coverage[from + i];
    return rgba;
}

glm::vec2 GlyphAtlas::whiteUv() const {
    const float c = (kWhiteSize * 0.5f) / kPageSize;
    return {c, c};
}

void GlyphAtlas::MarkUploaded(int page) {
    // An inverted range means nothing to upload, and lets the next glyph's min and max set exactly
    // its own rows.
    pages_[page].dirtyMin = kPageSize;
    pages_[page].dirtyMax = 0;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    pages_.clear();
    NewPage();
    ++epoch_;
    full_ = false;
}

bool GlyphAtlas::Place(int w, int h, int& page, int& x, int& y) {
    Page& p = pages_.back();
    // With the cursor at 1000, a width of 30 would end at 1030, past 1024, so a new shelf starts
    // above the tallest glyph of this one.
    if (p.cursorX + w > kPageSize) {  // next shelf
        p.shelfY += p.shelfHeight;
        p.shelfHeight = 0;
        p.cursorX = 0;
    }
    if (p.shelfY + h > kPageSize) {
        if (static_cast<int>(pages_.size()) >= kMaxPages) {
            full_ = true;
            return false;
        }
        // NewPage may move the pages in memory, so `p` must not be used after it; the repeated
        // call takes a new reference.
        NewPage();
        return Place(w, h, page, x, y);
    }
    page = static_cast<int>(pages_.size()) - 1;
    x = p.cursorX;
    y = p.shelfY;
    p.cursorX += w;
    p.shelfHeight = std::max(p.shelfHeight, h);
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(const FontFace& face, std::uint32_t glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Face id from bit 40, size from bit 24, glyph in the low 24 bits. The clamp above keeps the
    // size inside its 16 bits.
    const std::uint64_t key = (static_cast<std::uint64_t>(face.id()) << 40) |
                              (static_cast<std::uint64_t>(pixelSize) << 24) | (glyph & 0xFFFFFFu);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    AtlasGlyph g;
    GlyphBitmap bm;
    if (face.Rasterize(glyph, pixelSize, bm) && bm.width > 0 && bm.height > 0) {
        int page = 0, x = 0, y = 0;
        if (Place(bm.width + kPadding, bm.height + kPadding, page, x, y)) {
            Page& p = pages_[page];
            // Rows of the bitmap run top down; the page's rows run bottom up.
            for (int row = 0; row < bm.height; ++row) {
                // In a bitmap 3 rows high, row 0 goes to y + 2 and row 2 to y.
                const int py = y + (bm.height - 1 - row);
                for (int col = 0; col < bm.width; ++col)
                    p.coverage[static_cast<std::size_t>(py) * kPageSize + x + col] =
                        bm.coverage[static_cast<std::size_t>(row) * bm.width + col];
            }
            p.dirtyMin = std::min(p.dirtyMin, y);
            p.dirtyMax = std::max(p.dirtyMax, y + bm.height);
            ++p.generation;
            g.page = page;
            g.width = bm.width;
            g.height = bm.height;
            g.left = bm.left;
            g.top = bm.top;
            g.uv = Rect{static_cast<float>(x) / kPageSize, static_cast<float>(y) / kPageSize,
                        static_cast<float>(bm.width) / kPageSize,
                        static_cast<float>(bm.height) / kPageSize};
        }
    }
    // Blank and failed glyphs are stored too, as empty entries, so they are not tried again until
    // Clear. Map growth does not move entries, so earlier references stay valid.
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
