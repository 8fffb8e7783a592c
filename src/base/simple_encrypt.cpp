/*
 * Scrambles text by adding a position-dependent offset to both bytes of each UTF-16 unit and
 * spelling every byte as two letters; decoding subtracts the same offset. Both directions share
 * OffsetOf, so they must agree on the key number and on the unit count, which the decoder recovers
 * from the text's length. The clock-keyed overload picks three small keys and appends them as
 * letters, from which the optional-returning decoder rebuilds the key number.
 */
#include "base/simple_encrypt.h"

#include <chrono>
#include <stdexcept>

#include "base/time_point.h"
#include "engine/text/unicode.h"

namespace Util {
namespace {

// The byte 0x4F becomes "ey": 'a' + 4, then 'j' + 15.
void PutByte(std::string& out, std::uint8_t b) {
    out += static_cast<char>(SimpleEncrypt::kHighBase + (b >> 4));
    out += static_cast<char>(SimpleEncrypt::kLowBase + (b & 0x0F));
}

std::uint8_t GetByte(char high, char low, std::uint8_t offset) {
    const int value =
        16 * (high - SimpleEncrypt::kHighBase) + (low - SimpleEncrypt::kLowBase) - offset;
    // The difference can be negative and % keeps the sign, hence the second round: "ey" is 79, and
    // with offset 100 the result is -21, which wraps to 235.
    return static_cast<std::uint8_t>(((value % 256) + 256) % 256);
}

// The running offset of character `index` of `count`, as the encoder adds it.
std::uint8_t OffsetOf(int nKey, std::size_t count, std::size_t index) {
    // Going through an unsigned type gives a negative key a defined value. With key 5, count 4 and
    // index 2 the offset is 4 + 5 + 10 = 19.
    const std::uint64_t key = static_cast<std::uint32_t>(nKey);
    return static_cast<std::uint8_t>((count + key + index * key) & 0xFF);
}

}  // namespace

void SimpleEncrypt::SimpleEncryptURL(std::string& sb) {
    using namespace std::chrono;
    const TimePoint::Local now = TimePoint::Now();
    const auto day = floor<days>(now);
    const hh_mm_ss<milliseconds> time(floor<milliseconds>(now - day));
    const year_month_day date(day);
    const int dayOfYear =
        static_cast<int>((day - local_days(date.year() / January / 1)).count()) + 1;
    const int ms = static_cast<int>(time.subseconds().count());
    const int second = static_cast<int>(time.seconds().count());
    const int minute = static_cast<int>(time.minutes().count());
    // All the sums are non-negative, so the remainders stay in 0..25 as the key letters need. For
    // 500 ms, second 30, minute 15 and day 40 the keys are 6, 10 and 13, sent as "gkn".
    SimpleEncryptURL(sb, ms % kKeyLetters, (ms + second) % kKeyLetters,
                     (ms + second + minute + dayOfYear) % kKeyLetters);
}

void SimpleEncrypt::SimpleEncryptURL(std::string& sb, int keyA, int keyB, int keyC) {
    const std::u16string text = engine::Utf8ToUtf16(sb);
    std::string result;
    // This call clears result, so the key letters have to be appended after it. An empty text
    // yields just those three letters, which decode back to an empty text.
    SimpleEncryptURL(result, text, KeyNumber(keyA, keyB, keyC), true);
    result += static_cast<char>('a' + keyA);
    result += static_cast<char>('a' + keyB);
    result += static_cast<char>('a' + keyC);
    sb = std::move(result);
}

std::string& SimpleEncrypt::SimpleEncryptURL(std::string& strResult, std::u16string_view str,
                                             int nKey, bool bUseVerification) {
    strResult.clear();
    // Must come before the wrapping, because back() and front() are undefined on an empty view.
    if (str.empty()) return strResult;
    std::u16string text;
    if (bUseVerification) {
        text.reserve(str.size() + 2);
        // "abc" becomes "cabca".
        text += str.back();
        text += str;
        text += str.front();
    } else {
        text = str;
    }
    // Counts the wrapper too, as the decoder sees it.
    const std::size_t n = text.size();
    strResult.reserve(4 * n + 1);
    const std::uint64_t s = static_cast<std::uint32_t>(nKey) + n + text.front();
    // The decoder notices this letter by the odd length alone and drops it without reading its
    // value.
    if (s % kLeadDivisor != 0) strResult += static_cast<char>('a' + s % kKeyLetters);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t offset = OffsetOf(nKey, n, i);
        const Bytes16 bytes = Bytes16::Of(text[i]);
        PutByte(strResult, static_cast<std::uint8_t>(bytes.byte0 + offset));
        PutByte(strResult, static_cast<std::uint8_t>(bytes.byte1 + offset));
    }
    return strResult;
}

std::u16string SimpleEncrypt::SimpleDecryptURL(std::optional<std::string_view> str, int nKey) {
    if (!str) return {};
    std::string_view body = *str;
    if (body.size() % 2 == 1) body.remove_prefix(1);
    // A length of 5 loses its leading letter and leaves one group; 6 and 7 both end up at six
    // letters and throw.
    if (body.size() % 4 != 0)
        throw std::invalid_argument(
            "SimpleDecryptURL: the text is not whole groups of four letters");
    const std::size_t n = body.size() / 4;
    std::u16string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t offset = OffsetOf(nKey, n, i);
        const char* g = body.data() + 4 * i;
        out += Bytes16{GetByte(g[0], g[1], offset), GetByte(g[2], g[3], offset)}.value();
    }
    return out;
}

std::u16string SimpleEncrypt::SimpleDecryptURL_UseVerification(std::string_view str, int nKey,
                                                               bool& bVerified) {
    const std::u16string decoded = SimpleDecryptURL(str, nKey);
    // The encoder turns an empty text into an empty body, so this counts as verified.
    if (decoded.empty()) {
        bVerified = true;
        return {};
    }
    // Two characters cannot be a wrapped text: the wrapper alone takes two.
    if (decoded.size() <= 2) {
        bVerified = false;
        return {};
    }
    std::u16string inner = decoded.substr(1, decoded.size() - 2);
    // For "cabca" the inner text is "abc": its 'a' must equal the last character and its 'c' the
    // first.
    bVerified = inner.front() == decoded.back() && decoded.front() == inner.back();
    return inner;
}

std::optional<std::string> SimpleEncrypt::SimpleDecryptURL_UseVerification(
    std::optional<std::string_view> str) {
    if (!str || str->size() < 3) return std::nullopt;
    const std::string_view keys = str->substr(str->size() - 3);
    const int nKey = KeyNumber(keys[0] - 'a', keys[1] - 'a', keys[2] - 'a');
    bool verified = false;
    std::u16string text =
        SimpleDecryptURL_UseVerification(str->substr(0, str->size() - 3), nKey, verified);
    // A damaged message gives nullopt, whereas a verified empty one gives an empty string.
    if (!verified) return std::nullopt;
    return engine::Utf16ToUtf8(text);
}

}  // namespace Util
