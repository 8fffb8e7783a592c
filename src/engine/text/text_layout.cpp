/*
 * Turns a string into positioned glyphs inside a rectangle. Shape splits the styled characters
 * into runs of one face for HarfBuzz, and ICU marks where lines may break; the result is measured
 * per unit of font size, so one cached shape serves different sizes. Arrange breaks the lines,
 * aligns them and places the glyphs, with y growing upwards. LayoutText runs it once, or
 * repeatedly to search for the best size. The shape cache is shared without a lock, so layout
 * calls must not overlap between threads.
 */
#include "engine/text/text_layout.h"

#include <hb.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/text/font.h"
#include "engine/text/font_face.h"
#include "engine/text/rich_text.h"

namespace engine {

namespace {

constexpr char32_t kNoBreakSpace = 0x00A0;
// A line may exceed its width by this much before it breaks (rounding of advances).
constexpr float kWidthTolerance = 0.01f;
// Shaped texts kept for reuse; labels are re-laid out far more often than re-written.
constexpr std::size_t kShapeCacheLimit = 512;

// The no-break space counts as Unicode white space, so it is excluded by hand: it must not hang
// off a line's end or be left undrawn.
bool IsSpace(char32_t c) {
    return c != kNoBreakSpace && (c == '\n' || c == '\t' || u_isUWhiteSpace(c));
}

// face is a raw pointer, so the face must outlive each cached entry that refers to it.
struct ShapedGlyph {
    const FontFace* face = nullptr;
    std::uint32_t glyph = 0;
    int cluster = 0;                              // index into chars
    float advance = 0, xOffset = 0, yOffset = 0;  // per unit of font size
};

struct Shaped {
    std::vector<StyledChar> chars;
    std::vector<ShapedGlyph> glyphs;
    // The advance is booked on the first character of a cluster, so the other characters of a
    // ligature have 0 here.
    std::vector<float> charAdvance;  // per unit of font size
    std::vector<bool> breakBefore;   // a soft line break is allowed before char i
};

// The first fallback that has the character wins. White space stays with the primary face even if
// its glyph is absent there, and a character found nowhere gets the primary's missing glyph.
const FontFace& FaceFor(const Font& font, bool bold, char32_t c) {
    const FontFace& primary = font.face(bold);
    if (IsSpace(c) || primary.GlyphIndex(c) != 0) return primary;
    for (const auto& fb : font.fallbacks())
        if (fb && fb->face(bold).GlyphIndex(c) != 0) return fb->face(bold);
    return primary;
}

// ICU counts UTF-16 units while chars holds code points, so unitToChar translates. For a letter,
// an emoji and a letter it holds 0, 1, 1, 2, 3, where the last entry is the text's end, and a
// boundary at unit 3 allows a break before char 2.
void FindBreaks(Shaped& s) {
    const std::size_t n = s.chars.size();
    s.breakBefore.assign(n + 1, false);
    if (n == 0) return;
    icu::UnicodeString u;
    std::vector<int> unitToChar;
    for (std::size_t i = 0; i < n; ++i) {
        const int before = u.length();
        u.append(static_cast<UChar32>(s.chars[i].code));
        for (int k = before; k < u.length(); ++k) unitToChar.push_back(static_cast<int>(i));
    }
    unitToChar.push_back(static_cast<int>(n));
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> it(
        icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !it) {
        // Without ICU's rules a line may still break after white space.
        for (std::size_t i = 1; i < n; ++i) s.breakBefore[i] = IsSpace(s.chars[i - 1].code);
        return;
    }
    it->setText(u);
    for (int b = it->first(); b != icu::BreakIterator::DONE; b = it->next())
        if (b > 0 && b < static_cast<int>(unitToChar.size())) s.breakBefore[unitToChar[b]] = true;
}

Shaped Shape(std::string_view text, const Font& font, bool bold, bool rich) {
    Shaped s;
    s.chars = ParseRichText(text, rich);
    const std::size_t n = s.chars.size();
    s.charAdvance.assign(n, 0.f);
    std::vector<std::uint32_t> codes(n);
    for (std::size_t i = 0; i < n; ++i) codes[i] = s.chars[i].code;

    hb_buffer_t* buf = hb_buffer_create();
    std::size_t start = 0;
    while (start < n) {
        // A run: same face, same weight, no line feed inside.
        const bool runBold = bold || s.chars[start].bold;
        const FontFace& face = FaceFor(font, runBold, s.chars[start].code);
        std::size_t end = start + 1;
        // A line feed forms a run of its own, so no glyph is shaped across it.
        if (s.chars[start].code != '\n') {
            while (end < n && s.chars[end].code != '\n' && (bold || s.chars[end].bold) == runBold &&
                   &FaceFor(font, runBold, s.chars[end].code) == &face)
                ++end;
        }
        hb_buffer_clear_contents(buf);
        // The whole text is passed with a window on the run, so HarfBuzz sees the neighbours as
        // context and returns clusters that index the full chars array.
        hb_buffer_add_utf32(buf, codes.data(), static_cast<int>(n), static_cast<unsigned>(start),
                            static_cast<int>(end - start));
        hb_buffer_guess_segment_properties(buf);
        // Set after the guess, which picks right-to-left for some scripts. Arrange walks the
        // glyphs once from front to back and needs ascending clusters.
        hb_buffer_set_direction(buf, HB_DIRECTION_LTR);
        hb_shape(face.shaper(), buf, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
        // Converts font units to ems: with 1000 units per em, an advance of 500 becomes 0.5, or 10
        // at size 20.
        const float unit = 1.f / face.unitsPerEm();
        for (unsigned g = 0; g < count; ++g) {
            ShapedGlyph sg;
            sg.face = &face;
            sg.glyph = info[g].codepoint;
            sg.cluster = static_cast<int>(info[g].cluster);
            sg.advance = pos[g].x_advance * unit;
            sg.xOffset = pos[g].x_offset * unit;
            sg.yOffset = pos[g].y_offset * unit;
            if (s.chars[sg.cluster].code == '\n') sg.advance = 0.f;
            // Added rather than assigned, because several glyphs can share a cluster, such as a
            // letter and a separate accent.
            s.charAdvance[sg.cluster] += sg.advance;
            s.glyphs.push_back(sg);
        }
        start = end;
    }
    hb_buffer_destroy(buf);
    FindBreaks(s);
    return s;
}

std::unordered_map<std::string, Shaped>& ShapeCache() {
    static std::unordered_map<std::string, Shaped> cache;
    return cache;
}

// The reference points into the cache, and a later call may clear the full map, so finish with it
// before shaping another text.
const Shaped& ShapeCached(std::string_view text, const Font& font, bool bold, bool rich) {
    auto& cache = ShapeCache();
    std::string key(text);
    key += '\0';
    key += std::to_string(font.face(false).id()) + '/' + std::to_string(font.fallbacks().size());
    key += bold ? 'b' : 'r';
    key += rich ? 'm' : 'p';
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (cache.size() >= kShapeCacheLimit) cache.clear();
    return cache.emplace(std::move(key), Shape(text, font, bold, rich)).first->second;
}

struct LineRange {
    std::size_t start, end;  // chars [start, end); a line feed ending the line is not inside
};

float RangeWidth(const Shaped& s, std::size_t a, std::size_t b, float size) {
    while (b > a && IsSpace(s.chars[b - 1].code)) --b;  // trailing spaces hang past the edge
    float w = 0.f;
    for (std::size_t i = a; i < b; ++i) w += s.charAdvance[i];
    return w * size;
}

// `splitWord`, when given, is set when a line had to be cut inside a word, with no break allowed.
std::vector<LineRange> BreakLines(const Shaped& s, float size, float maxWidth,
                                  bool* splitWord = nullptr) {
    // With characters one unit wide and a maximum of 5, "aaa bbb" overflows at index 5; the last
    // break is 4, so the lines are [0, 4) and [4, 7).
    std::vector<LineRange> lines;
    const std::size_t n = s.chars.size();
    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;  // last allowed soft break inside the line (0: none)
    for (std::size_t i = 0; i < n; ++i) {
        if (s.chars[i].code == '\n') {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            lastBreak = 0;
            continue;
        }
        if (i > lineStart && s.breakBefore[i]) lastBreak = i;
        if (IsSpace(s.chars[i].code)) continue;
        // The i > lineStart test leaves at least one character on each wrapped line; without it a
        // very small width would loop forever.
        if (i > lineStart && RangeWidth(s, lineStart, i + 1, size) > maxWidth + kWidthTolerance) {
            const std::size_t cut = lastBreak > lineStart ? lastBreak : i;
            if (splitWord && lastBreak <= lineStart) *splitWord = true;
            lines.push_back({lineStart, cut});
            lineStart = cut;
            lastBreak = 0;
            i = cut - 1;  // the loop's ++i resumes at the cut
        }
    }
    // Pushed even when nothing is left: an empty text has one line, and a final line feed opens an
    // empty one.
    lines.push_back({lineStart, n});
    return lines;
}

TextLayout Arrange(const Shaped& s, const TextSettings& st, Rect rect, float size,
                   bool* splitWord = nullptr) {
    TextLayout out;
    out.fontSize = size;
    const Font& font = *st.font;
    const bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap;
    const auto ranges =
        BreakLines(s, size, wrap ? rect.width : std::numeric_limits<float>::infinity(), splitWord);
    const float lineHeight = font.lineHeight() * size * st.lineSpacing;
    const float ascent = font.ascender() * size;
    // The spacing beyond the natural line height, taken off once because the last line has none
    // below it. With a natural height of 12 and spacing 1.5, lineHeight is 18 and gap is 6, so two
    // lines take 36 - 6 = 30.
    const float gap = font.lineHeight() * size * (st.lineSpacing - 1.f);

    std::size_t keep = ranges.size();
    if (st.verticalOverflow == VerticalWrapMode::Truncate) {
        // Lines are kept while they fit; the last line needs no spacing below it.
        keep = 0;
        while (keep < ranges.size() && (keep + 1) * lineHeight - gap <= rect.height + 0.5f) ++keep;
        out.truncated = keep < ranges.size();
    }
    const float total = keep > 0 ? keep * lineHeight - gap : 0.f;
    // The alignment's number is read as three times the row plus the column: 5 gives column 2 and
    // row 1, the right edge at middle height.
    const int column = static_cast<int>(st.alignment) % 3;
    const int row = static_cast<int>(st.alignment) / 3;
    float top = rect.yMax();
    // Text taller than the rectangle sticks out equally above and below.
    if (row == 1) top = rect.yMax() - (rect.height - total) * 0.5f;
    if (row == 2) top = rect.y + total;

    // Runs on across the lines without going back; the skip at the start of each line passes over
    // the line feed's glyph.
    std::size_t g = 0;
    for (std::size_t li = 0; li < keep; ++li) {
        const LineRange& r = ranges[li];
        TextLine line;
        // Counted in source characters, tags included; an empty last line gets the index after the
        // last styled character.
        line.startChar = r.start < s.chars.size()
                             ? s.chars[r.start].sourceIndex
                             : (s.chars.empty() ? 0 : s.chars.back().sourceIndex + 1);
        line.top = top - li * lineHeight;
        line.height = lineHeight;
        line.baseline = line.top - ascent;
        line.width = RangeWidth(s, r.start, r.end, size);
        out.extents.x = std::max(out.extents.x, line.width);
        float x = rect.x;
        if (column == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) x = rect.xMax() - line.width;
        while (g < s.glyphs.size() && static_cast<std::size_t>(s.glyphs[g].cluster) < r.start) ++g;
        for (; g < s.glyphs.size() && static_cast<std::size_t>(s.glyphs[g].cluster) < r.end; ++g) {
            const ShapedGlyph& sg = s.glyphs[g];
            const StyledChar& ch = s.chars[sg.cluster];
            LaidGlyph lg;
            lg.face = sg.face;
            lg.glyph = sg.glyph;
            lg.charIndex = ch.sourceIndex;
            lg.origin = {x + sg.xOffset * size, line.baseline + sg.yOffset * size};
            lg.advance = sg.advance * size;
            lg.fontSize = size;
            lg.color = ch.hasColor ? ch.color : st.color;
            lg.richColor = ch.hasColor;
            lg.line = static_cast<int>(li);
            // White space still gets a glyph entry with its position and advance, but quads()
            // leaves it out.
            lg.drawn = !IsSpace(ch.code);
            // The no-break space gets a box as wide as its advance, from descender to ascender, in
            // place of the glyph's own outline box.
            if (ch.code == kNoBreakSpace) {
                lg.quad = Rect{lg.origin.x, lg.origin.y + font.descender() * size, lg.advance,
                               (font.ascender() - font.descender()) * size};
            } else {
                const GlyphBox b = sg.face->Box(sg.glyph);
                lg.quad = Rect{lg.origin.x + b.xMin * size, lg.origin.y + b.yMin * size,
                               (b.xMax - b.xMin) * size, (b.yMax - b.yMin) * size};
            }
            out.glyphs.push_back(lg);
            x += lg.advance;
        }
        out.lines.push_back(line);
    }
    out.extents.y = total;
    return out;
}

// Width is tested only when lines may overflow sideways; in wrap mode BreakLines has already
// broken against it and reports cut words separately.
bool Fits(const TextLayout& l, const TextSettings& st, Rect rect) {
    if (l.truncated) return false;
    if (l.extents.y > rect.height + 0.5f) return false;
    if (st.horizontalOverflow == HorizontalWrapMode::Overflow &&
        l.extents.x > rect.width + kWidthTolerance)
        return false;
    return true;
}

}  // namespace

// The pointers lead into this layout's own glyphs, so they hold only while the layout lives and
// that vector is unchanged.
std::vector<const LaidGlyph*> TextLayout::quads() const {
    std::vector<const LaidGlyph*> out;
    for (const auto& g : glyphs)
        if (g.drawn) out.push_back(&g);
    return out;
}

TextLayout LayoutText(std::string_view text, const TextSettings& st, Rect rect) {
    if (!st.font) return {};
    const Shaped& s = ShapeCached(text, *st.font, st.bold, st.richText);
    if (!st.bestFit) return Arrange(s, st, rect, st.fontSize);
    // Best fit: the largest whole size that fits, by bisection; the smallest when none does. A size
    // that has to cut a word in two does not fit: the text shrinks until its words stay whole.
    TextSettings probe = st;
    // All lines are kept while probing, so extents.y measures the full text height.
    probe.verticalOverflow = VerticalWrapMode::Overflow;
    int lo = static_cast<int>(std::ceil(st.minSize));
    int hi = std::max(lo, static_cast<int>(std::floor(st.maxSize)));
    int best = lo;
    // From 10 to 20 with 14 as the largest fit, the sizes tried are 15, 12, 13 and 14. The search
    // relies on sizes below a fitting one fitting too.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        bool splitWord = false;
        const TextLayout laid = Arrange(s, probe, rect, static_cast<float>(mid), &splitWord);
        if (!splitWord && Fits(laid, st, rect)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The caller's own settings apply again, so truncation can still happen when even the smallest
    // size is too tall.
    return Arrange(s, st, rect, static_cast<float>(best));
}

// Lines break only at line feeds here, so the empty rectangle does not matter and the widest line
// counts. Rounding up to a hundredth, as from 12.341 to 12.35, keeps the result from being
// narrower than the text.
float PreferredTextWidth(std::string_view text, const TextSettings& st) {
    if (!st.font) return 0.f;
    TextSettings s = st;
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.bestFit = false;
    return std::ceil(LayoutText(text, s, Rect{0, 0, 0, 0}).extents.x * 100.f) / 100.f;
}

// Horizontal wrapping stays as the caller set it, so width matters only in wrap mode. An empty
// text still has the height of one line.
float PreferredTextHeight(std::string_view text, const TextSettings& st, float width) {
    if (!st.font) return 0.f;
    TextSettings s = st;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.bestFit = false;
    return LayoutText(text, s, Rect{0, 0, width, 0}).extents.y;
}

// Cached glyphs point at font faces, so this has to run before those faces are destroyed.
void ClearShapedTexts() {
    ShapeCache().clear();
}

}  // namespace engine
