/*
 * Turns numbers into text and back with results that do not vary with the locale. The two general
 * printers first get scientific text, which SplitScientific reduces to bare digits and an
 * exponent, and GeneralLayout then places the point or writes an exponent form. The parsers trim
 * blanks, hand the characters to std::from_chars and demand that it consume them all.
 */
#include "engine/text/number_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

// Lays out `digits` (significant digits, no leading or trailing zeros) with
// decimal exponent `exponent` (the power of ten of the first digit) in the
// general form: positional unless the exponent is at least `precision` or
// -5 or below.
std::string GeneralLayout(bool negative, std::string digits, int exponent, int precision) {
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = negative ? "-" : "";
    if (exponent >= precision || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        // The sign is written apart so that the padding covers digits only; an exponent of 100
        // keeps its three digits.
        out += fmt::format("E{}{:02d}", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out;
    }
    // Digit 5 with exponent -3 gives 0.005: two zeros follow the point, then the digits.
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    // An exponent of 3 means four integer digits: 12 becomes 1200, with zeros filling up, while
    // 123456 becomes 1234.56.
    const auto intDigits = static_cast<std::size_t>(exponent + 1);
    if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
    } else {
        out.append(digits, 0, intDigits);
        out += '.';
        out.append(digits, intDigits);
    }
    return out;
}

// Splits scientific text "d.dddde[+-]x" into digits and exponent.
void SplitScientific(const char* text, std::string& digits, int& exponent) {
    digits.clear();
    const char* p = text;
    // Whatever is not a digit is skipped, so a decimal comma from the locale-aware snprintf drops
    // out just like a point.
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    exponent = (*p) ? std::atoi(p + 1) : 0;
}

std::string_view Trim(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// from_chars takes no leading plus, so one is removed first. The end check refuses trailing text
// such as the ".5" of 12.5, and a value too large for T gives nullopt rather than a clamped
// number.
template <class T>
std::optional<T> ParseInteger(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Only a is folded, and only its ASCII letters, so b must be given in lower case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] + 32) : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// The power of ten of the first significant digit of plain decimal text
// ("123.4" -> 2, "0.05e-3" -> -5); text without a non-zero digit gives 0.
long long DecimalMagnitude(std::string_view text) {
    const auto e = text.find_first_of("eE");
    const std::string_view mantissa = text.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = text.substr(e + 1);
        const bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
        for (const char c : digits) {
            // The cap stops the growth long before a long long could overflow; ParseReal needs
            // only the sign of the result.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (c - '0');
        }
        if (negative) exponent = -exponent;
    }
    // Without a point, find returns npos and min turns that into the mantissa's end, where the
    // point would be.
    const auto point = std::min(mantissa.find('.'), mantissa.size());
    const auto first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return 0;
    // In 0.05 the point is at 1 and the 5 at 3, which gives -2; in 123.4 they are at 3 and 0,
    // which gives 2.
    const long long position = first < point ? static_cast<long long>(point - first) - 1
                                             : -static_cast<long long>(first - point);
    return position + exponent;
}

// The sign is taken off first and applied at the end, because from_chars refuses a plus and the
// special words may carry a sign too.
template <class T>
std::optional<T> ParseReal(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // Only the game's own spellings of the special values, never "inf" or hex.
    if (EqualsNoCase(text, "infinity") || text == "\xE2\x88\x9E")
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    if (EqualsNoCase(text, "nan")) return std::numeric_limits<T>::quiet_NaN();
    // Requiring a digit or a point keeps from_chars from accepting its own spellings of the
    // special values, and refuses a second sign.
    if (!((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (end != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero, as a float parser does.
        const bool tiny = DecimalMagnitude(text) < 0;
        // from_chars reports both extremes with the same error and leaves value unchanged, so the
        // magnitude decides: 1e999 becomes infinity and 1e-999 becomes 0.
        value = tiny ? T(0) : std::numeric_limits<T>::infinity();
    } else if (ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

std::optional<std::string> SpecialText(double value) {
    if (std::isnan(value)) return std::string("NaN");
    if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
    return std::nullopt;
}

}  // namespace

std::string FloatToString(float value) {
    if (auto special = SpecialText(value)) return *special;
    // Zero has no first significant digit to place, so it is settled before the split; a negative
    // zero keeps its sign.
    if (value == 0.f) return std::signbit(value) ? "-0" : "0";
    constexpr int kPrecision = 7;
    char buffer[64];
    // The float's exact value, rounded once to seven significant digits.
    std::snprintf(buffer, sizeof buffer, "%.*e", kPrecision - 1, std::fabs(static_cast<double>(value)));
    std::string digits;
    int exponent = 0;
    SplitScientific(buffer, digits, exponent);
    return GeneralLayout(value < 0, digits, exponent, kPrecision);
}

std::string DoubleToString(double value) {
    if (auto special = SpecialText(value)) return *special;
    if (value == 0.0) return std::signbit(value) ? "-0" : "0";
    // This only sets where the exponent form begins. It does not round, so as many as 17 digits
    // may be printed.
    constexpr int kPrecision = 15;
    char buffer[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same double.
    // It adds no terminator, hence the spare byte and the zero written next, at which
    // SplitScientific stops.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value), std::chars_format::scientific);
    *result.ptr = '\0';
    std::string digits;
    int exponent = 0;
    SplitScientific(buffer, digits, exponent);
    return GeneralLayout(value < 0, digits, exponent, kPrecision);
}

std::string FixedToString(double value, int decimals) {
    if (auto special = SpecialText(value)) return *special;
    if (decimals < 0) decimals = 0;
    // Rounding comes before the sign check, so -0.004 at two decimals, first printed as -0.00,
    // ends as 0.00.
    std::string out = fmt::format("{:.{}f}", value, decimals);
    // "-0.00" is not a number anyone wants to read.
    if (out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    return out;
}

// Adding one before negating keeps the most negative int64 in range, since its magnitude does not
// fit a signed value. The sign stands outside the padded field, so -5 with two digits gives -05.
std::string PaddedToString(std::int64_t value, int digits) {
    const std::uint64_t magnitude =
        value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
    return fmt::format("{}{:0{}d}", value < 0 ? "-" : "", magnitude, digits < 1 ? 1 : digits);
}

std::optional<int> ParseInt(std::string_view text) { return ParseInteger<int>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }
std::optional<std::uint32_t> ParseUInt32(std::string_view text) {
    text = Trim(text);
    // A minus is refused outright, even in -0.
    if (!text.empty() && text.front() == '-') return std::nullopt;
    return ParseInteger<std::uint32_t>(text);
}
std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

}  // namespace engine
