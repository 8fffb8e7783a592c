/*
 * Converts text between UTF-8, UTF-16 and UTF-32, changes its case, and searches, compares and
 * orders it, all on top of ICU. UTF-16 conversion and casing go through icu::UnicodeString. UTF-32
 * conversion, case-blind search and equality go through Decode, which records where each code
 * point began, so a match among folded code points can be reported as a byte offset in the
 * caller's text. The one piece of lasting state is the collator, opened on the first comparison.
 */
#include "engine/text/unicode.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <memory>
#include <vector>

namespace engine {

namespace {

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Code points with the byte offset each starts at.
struct CodePoints {
    std::vector<UChar32> points;
    std::vector<std::size_t> offsets;
};

CodePoints Decode(std::string_view text, bool fold) {
    CodePoints out;
    // The byte count is an upper bound, since a code point takes at least one byte.
    out.points.reserve(text.size());
    out.offsets.reserve(text.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT yields a negative value for an ill-formed sequence but still moves i forward, so
        // the loop ends and the replacement keeps its own offset.
        if (c < 0) c = 0xFFFD;
        // Simple folding maps one code point to one, so offsets stay exact.
        out.points.push_back(fold ? u_foldCase(c, U_FOLD_CASE_DEFAULT) : c);
        out.offsets.push_back(static_cast<std::size_t>(start));
    }
    return out;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    const icu::UnicodeString s = FromUtf8(text);
    // The explicit length keeps embedded zero characters.
    return std::u16string(reinterpret_cast<const char16_t*>(s.getBuffer()), static_cast<std::size_t>(s.length()));
}

std::string Utf16ToUtf8(std::u16string_view text) {
    return ToUtf8(icu::UnicodeString(text.data(), static_cast<int32_t>(text.size())));
}

std::u32string Utf8ToUtf32(std::string_view text) {
    const CodePoints cps = Decode(text, false);
    return std::u32string(cps.points.begin(), cps.points.end());
}

std::string Utf32ToUtf8(std::u32string_view text) {
    icu::UnicodeString s;
    // The range is tested while the value is unsigned; after the cast a huge one could be
    // negative.
    for (const char32_t c : text) s.append(static_cast<UChar32>(c <= 0x10FFFF ? c : 0xFFFD));
    return ToUtf8(s);
}

// Full case mapping can change the length ("ß" becomes "SS"), so offsets into the input don't
// carry over to the result.
std::string ToUpper(std::string_view text) { return ToUtf8(FromUtf8(text).toUpper(icu::Locale::getRoot())); }

std::string ToLower(std::string_view text) { return ToUtf8(FromUtf8(text).toLower(icu::Locale::getRoot())); }

std::size_t FindIgnoreCase(std::string_view text, std::string_view pattern) {
    if (pattern.empty()) return 0;
    const CodePoints hay = Decode(text, true);
    const CodePoints needle = Decode(pattern, true);
    // Without this test the unsigned subtraction below would wrap round.
    if (needle.points.size() > hay.points.size()) return std::string_view::npos;
    const std::size_t last = hay.points.size() - needle.points.size();
    for (std::size_t i = 0; i <= last; ++i) {
        std::size_t k = 0;
        while (k < needle.points.size() && hay.points[i + k] == needle.points[k]) ++k;
        // Searching "aÉb" for "B" matches at i = 2 and returns byte 3, because É takes two bytes.
        if (k == needle.points.size()) return hay.offsets[i];
    }
    return std::string_view::npos;
}

bool ContainsIgnoreCase(std::string_view text, std::string_view pattern) {
    return FindIgnoreCase(text, pattern) != std::string_view::npos;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Simple folding never expands a character, so "ß" and "ss" differ here.
    return Decode(a, true).points == Decode(b, true).points;
}

int CollationCompare(std::string_view a, std::string_view b) {
    // One collator for the process; ICU collators are costly to open.
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        // A failed open leaves null for the life of the process, and comparisons then use plain
        // byte order.
        return U_SUCCESS(status) ? std::move(c) : nullptr;
    }();
    if (!collator) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                     icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (U_FAILURE(status)) return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
    return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

}  // namespace engine
