/*
 * Decodes UTF-8 label text into code points and resolves its markup into styled characters.
 * ParseRichText makes one pass with a bold depth and a stack of colors as its state; recognised
 * tags change that state and vanish, while the rest is copied with the style in force at that
 * point.
 */
#include "engine/text/rich_text.h"

#include <cctype>
#include <string>

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the length; 0 marks a stray continuation byte or an
        // impossible lead.
        int len = b < 0x80           ? 1
                  : (b >> 5) == 0x6  ? 2
                  : (b >> 4) == 0xE  ? 3
                  : (b >> 3) == 0x1E ? 4
                                     : 0;
        // The lead byte's payload comes first, then six bits from each continuation byte: E2 82 AC
        // gives 2, then 0x82, then 0x20AC.
        char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb >> 6) != 0x2) ok = false;
            c = (c << 6) | (cb & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        if (ok && ((len == 2 && c < 0x80) || (len == 3 && c < 0x800) || (len == 4 && c < 0x10000) ||
                   (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF))
            ok = false;
        if (!ok) {
            // Only one byte is skipped, so decoding picks up again at the next valid lead. A
            // three-byte sequence cut off after two bytes gives two U+FFFD.
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// c must be a valid code point, as it is encoded without a check; DecodeUtf8 yields only such
// values.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) AppendUtf8(out, c);
    return out;
}

namespace {

// b must be lower-case ASCII. The range test comes first because tolower is undefined for values
// beyond unsigned char.
bool EqualsIgnoreCase(std::u32string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] > 0x7F || std::tolower(static_cast<int>(a[i])) != b[i]) return false;
    }
    return true;
}

// Strips one matching pair of quotes, then tries the value as it stands and again with # in front,
// so that bare digits such as FF0000 can be read as #FF0000.
Color TagColor(std::u32string_view value) {
    if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    const std::string v = EncodeUtf8(value);
    Color c;
    if (ParseHtmlColor(v, c)) return c;
    if (!v.empty() && v[0] != '#' && ParseHtmlColor("#" + v, c)) return c;
    return ColorFromHex(kFallbackHighlight);
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view utf8, bool rich) {
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    // A depth rather than a flag, so closing an inner bold tag leaves the outer one in force.
    int bold = 0;
    std::vector<Color> colors;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (rich && text[i] == U'<') {
            const auto close = text.find(U'>', i + 1);
            if (close != std::u32string::npos) {
                const std::u32string_view tag(text.data() + i + 1, close - i - 1);
                bool consumed = true;
                if (EqualsIgnoreCase(tag, "b")) {
                    ++bold;
                } else if (EqualsIgnoreCase(tag, "/b")) {
                    if (bold > 0) --bold;
                } else if (tag.size() > 6 && EqualsIgnoreCase(tag.substr(0, 6), "color=")) {
                    colors.push_back(TagColor(tag.substr(6)));
                } else if (EqualsIgnoreCase(tag, "/color")) {
                    if (!colors.empty()) colors.pop_back();
                } else {
                    // Only the '<' becomes text and the scan goes on right after it, so a real tag
                    // that ends at the same '>' is still found.
                    consumed = false;
                }
                if (consumed) {
                    i = close;
                    continue;
                }
            }
        }
        StyledChar c;
        c.code = text[i];
        // Characters of removed tags are counted too, so the first letter after a bold tag that
        // opens the text has index 3.
        c.sourceIndex = static_cast<int>(i);
        c.bold = bold > 0;
        if (!colors.empty()) {
            c.hasColor = true;
            c.color = colors.back();
        }
        out.push_back(c);
    }
    return out;
}

}  // namespace engine
