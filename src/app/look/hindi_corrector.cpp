#include "app/look/hindi_corrector.h"

#include <vector>

#include "engine/text/unicode.h"

namespace {

constexpr char32_t kVowelSignI = U'\u093F';

// The clusters the shipped Devanagari font draws as ready-made glyphs.
constexpr HindiCorrector::GSUB kGsub[] = {
    {U"\u091F\u094D\u091F", U"\uF5A2\uF61F"},  // conjunct TTA + TTA
    {U"\u0930\u0940", U"\u0930\uF322"},        // RA with vowel sign II
    {U"\u0915\u093F", U"\uF311\u0915"},        // KA with vowel sign I, the sign already in front
};

void ReplaceAll(std::u32string& text, std::u32string_view from, std::u32string_view to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::u32string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Each sign I changes places with the character before it, once.
void MoveVowelSignsI(std::u32string& word) {
    for (std::size_t i = 0; i + 1 < word.size(); ++i)
        if (word[i + 1] == kVowelSignI) std::swap(word[i], word[i + 1]);
}

}  // namespace

const HindiCorrector::GSUB* HindiCorrector::gsub() { return kGsub; }
std::size_t HindiCorrector::gsubCount() { return std::size(kGsub); }

std::string HindiCorrector::Correct(std::string_view text) {
    std::u32string s = engine::Utf8ToUtf32(text);
    for (const GSUB& pair : kGsub) ReplaceAll(s, pair.source, pair.dest);
    // Word by word at every plain space; empty words keep the spacing as it was.
    std::u32string out;
    out.reserve(s.size());
    std::size_t start = 0;
    while (true) {
        const std::size_t space = s.find(U' ', start);
        std::u32string word = s.substr(start, space == std::u32string::npos ? std::u32string::npos
                                                                              : space - start);
        MoveVowelSignsI(word);
        out += word;
        if (space == std::u32string::npos) break;
        out += U' ';
        start = space + 1;
    }
    return engine::Utf32ToUtf8(out);
}
