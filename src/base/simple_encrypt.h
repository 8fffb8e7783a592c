#pragma once
// SimpleEncrypt: turns a text into lower-case letters keyed by the clock, and
// back. The news client sends its whole query this way and reads the reply
// with the verifying decoder. It is a wire format shared with the news
// server, not a secret: anyone with the constants below can read it.
//
// Layout: an optional leading letter (which makes the length odd), then four
// letters per UTF-16 code unit; the clock-keyed form appends the three key
// letters. The verifying form wraps the text in its last and first character,
// so a damaged message almost never decodes to something that verifies.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Util {

class SimpleEncrypt {
  public:
    // One UTF-16 code unit as two bytes.
    struct Bytes16 {
        std::uint8_t byte0 = 0;  // low
        std::uint8_t byte1 = 0;  // high
        static Bytes16 Of(char16_t c) {
            return {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>(c >> 8)};
        }
        char16_t value() const { return static_cast<char16_t>(byte0 | (byte1 << 8)); }
    };

    // Keys are 0..25 and travel as the letters 'a'..'z'.
    static constexpr int kKeyLetters = 26;
    // Positional weights of the three keys in the key number.
    static constexpr int kWeightA = 26 * 26;
    static constexpr int kWeightB = 26;
    static constexpr int kWeightC = 1;
    // A sum that is no multiple of this gets the extra leading letter.
    static constexpr int kLeadDivisor = 2;
    // Bases of the high and low half-byte letters ('a'..'p' and 'j'..'y').
    static constexpr char kHighBase = 'a';
    static constexpr char kLowBase = 'j';

    static int KeyNumber(int keyA, int keyB, int keyC) {
        return keyA * kWeightA + keyB * kWeightB + keyC * kWeightC;
    }

    // Replaces the UTF-8 text in `sb` by its scrambled form, keyed by the local clock.
    static void SimpleEncryptURL(std::string& sb);
    static void SimpleEncryptURL(std::string& sb, int keyA, int keyB, int keyC);
    // Writes the scrambled `str` into the cleared `strResult` and returns it.
    static std::string& SimpleEncryptURL(std::string& strResult, std::u16string_view str, int nKey,
                                         bool bUseVerification);

    // The UTF-8 text of a clock-keyed message; nothing when it is shorter than
    // three letters or does not verify. Throws std::invalid_argument on a
    // malformed length.
    static std::optional<std::string> SimpleDecryptURL_UseVerification(
        std::optional<std::string_view> str);
    static std::u16string SimpleDecryptURL_UseVerification(std::string_view str, int nKey,
                                                           bool& bVerified);
    // Plain decoding; throws std::invalid_argument on a malformed length.
    static std::u16string SimpleDecryptURL(std::optional<std::string_view> str, int nKey);
};

}  // namespace Util
