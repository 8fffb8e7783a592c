#pragma once
// Format("{0} of {1}", a, b): the game's numbered-placeholder formatting for
// localized texts, whose translators reorder the placeholders. It is
// locale-free: numbers print as in number_text.h (a float 2.0f prints "2").
// "{{" and "}}" stand for braces; "{0:F2}" (fixed decimals), "{0:D2}"
// (zero-padded integer) and "{0:X}"/"{0:x}" (hexadecimal) are understood.
// A placeholder past the given arguments or a malformed one throws
// std::invalid_argument: a text with a broken placeholder is a content fault
// that should be seen, not silently printed.
//
// This is not fmt: fmt's "{}" syntax stays for the engine's own log lines.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

class FormatArg {
public:
    FormatArg(std::string_view s) : value_(std::string(s)) {}
    FormatArg(const std::string& s) : value_(s) {}
    FormatArg(const char* s) : value_(std::string(s ? s : "")) {}
    FormatArg(bool b) : value_(b) {}
    FormatArg(float f) : value_(f) {}
    FormatArg(double d) : value_(d) {}
    FormatArg(char c) : value_(std::string(1, c)) {}
    template <class T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>, int> = 0>
    FormatArg(T v) {
        if constexpr (std::is_signed_v<T>) value_ = static_cast<std::int64_t>(v);
        else value_ = static_cast<std::uint64_t>(v);
    }

    // The argument's text under `spec` (the part after ":", empty for none).
    std::string ToString(std::string_view specifier) const;

private:
    std::variant<std::string, std::int64_t, std::uint64_t, float, double, bool> value_;
};

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    if constexpr (sizeof...(A) == 0) {
        return FormatArgs(pattern, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(pattern, list);
    }
}

}  // namespace engine
