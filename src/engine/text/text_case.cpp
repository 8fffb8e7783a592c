/*
 * Wraps ICU for case mapping, case-blind search and collation. Text goes from UTF-8 to ICU's
 * UTF-16 strings and back, except in collation, which compares the UTF-8 directly. The root locale
 * is passed for case mapping and collation, so the device's language does not change their
 * results.
 */
#include "engine/text/text_case.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>
#include <vector>

namespace engine {

namespace {

icu::UnicodeString ToIcu(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string FromIcu(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

// Built on the first call and kept for later ones. A failure is kept too, as null, and
// CollationCompare then orders by bytes.
icu::Collator* RootCollator() {
    static std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(icu::Locale::getRoot(), status));
        return U_FAILURE(status) ? nullptr : std::move(c);
    }();
    return collator.get();
}

}  // namespace

std::string ToUpper(std::string_view text) { return FromIcu(ToIcu(text).toUpper(icu::Locale::getRoot())); }
std::string ToLower(std::string_view text) { return FromIcu(ToIcu(text).toLower(icu::Locale::getRoot())); }

std::size_t FindIgnoreCase(std::string_view haystack, std::string_view needle) {
    // An empty needle is found at the start, so ContainsIgnoreCase is true for it.
    if (needle.empty()) return 0;
    // Fold each character on its own so that a match maps back to a byte offset.
    const icu::UnicodeString n = ToIcu(needle).foldCase();
    const icu::UnicodeString h = ToIcu(haystack);
    icu::UnicodeString folded;
    std::vector<int32_t> unitStart;  // for each folded unit, the haystack unit it came from
    for (int32_t i = 0; i < h.length();) {
        const UChar32 c = h.char32At(i);
        const int32_t len = U16_LENGTH(c);
        icu::UnicodeString one = h.tempSubString(i, len);
        one.foldCase();
        // One unit may fold to several, as ß does to ss, and each of them gets the same start.
        for (int32_t k = 0; k < one.length(); ++k) unitStart.push_back(i);
        folded.append(one);
        i += len;
    }
    const int32_t at = folded.indexOf(n);
    if (at < 0) return std::string_view::npos;
    // Goes from folded index to haystack unit to bytes: X in ßÄx is found at index 3 of ssäx,
    // which is unit 2, and the prefix ßÄ takes 4 bytes.
    return FromIcu(h.tempSubString(0, unitStart[at])).size();
}

bool ContainsIgnoreCase(std::string_view haystack, std::string_view needle) {
    return FindIgnoreCase(haystack, needle) != std::string_view::npos;
}

// Zero means equal in collation order, which texts with different bytes can be too.
int CollationCompare(std::string_view a, std::string_view b) {
    icu::Collator* c = RootCollator();
    if (!c) return a.compare(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = c->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

}  // namespace engine
