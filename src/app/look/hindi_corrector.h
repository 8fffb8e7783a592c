#pragma once
// Devanagari for a text font without complex-script shaping: clusters are
// replaced by the ready-made glyphs that the Devanagari font keeps in the
// private-use range, and the vowel sign I, which follows its consonant in
// logical order, is moved in front of it, where it is drawn.

#include <string>
#include <string_view>

class HindiCorrector {
  public:
    struct GSUB {
        std::u32string_view source;
        std::u32string_view dest;
    };

    // The substitutions, in the order they apply: later sources contain code points that
    // earlier entries produce.
    static const GSUB* gsub();
    static std::size_t gsubCount();

    // `text` is UTF-8; so is the result.
    static std::string Correct(std::string_view text);
};
