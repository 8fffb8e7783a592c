/*
 * Reads a remote value's text as a whole number, a number or a boolean, and gives nullopt unless
 * the entire text fits.
 */
#include "platform/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace platform {

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

std::optional<std::int64_t> RemoteValue::AsLong() const {
    std::int64_t v = 0;
    const char* end = text_.data() + text_.size();
    const auto [ptr, ec] = std::from_chars(text_.data(), end, v);
    if (ec == std::errc() && ptr == end && !text_.empty()) return v;
    // The server may write a whole number as 5.0.
    constexpr double kLimit = 9.2e18;  // inside the 64-bit range, so the conversion is defined
    // "5.0" stops the integer parse at the point, reads as a double and returns 5. "5.5" fails the
    // trunc test and NaN fails the comparisons, so both give nullopt.
    if (const auto d = AsDouble(); d && *d > -kLimit && *d < kLimit && *d == std::trunc(*d))
        return static_cast<std::int64_t>(*d);
    return std::nullopt;
}

std::optional<double> RemoteValue::AsDouble() const {
    double v = 0;
    const char* end = text_.data() + text_.size();
    const auto [ptr, ec] = std::from_chars(text_.data(), end, v);
    // Reaching the end matters: "12px" parses as 12 but leaves characters over, so it gives
    // nullopt.
    if (ec == std::errc() && ptr == end && !text_.empty()) return v;
    return std::nullopt;
}

std::optional<bool> RemoteValue::AsBool() const {
    // "TRUE" matches after lower-casing; "yes" gives nullopt.
    const std::string t = Lower(text_);
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0") return false;
    return std::nullopt;
}

}  // namespace platform
