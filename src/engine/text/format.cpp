/*
 * Expands numbered placeholders in one pass from left to right. FormatArgs copies plain text,
 * reduces doubled braces to one, and hands the part after a placeholder's colon to that argument's
 * ToString. There ReadFieldFormat parses the specifier, and the type held in the variant selects
 * the printer. A malformed pattern or specifier throws, so no partial text is returned.
 */
#include "engine/text/format.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/text/number_text.h"

namespace engine {

namespace {

// Kind 0 is the general form. Width -1 means none was given, which lets each kind choose its own
// default.
struct FieldFormat {
    char kind = 0;  // 0, 'F', 'D', 'X', 'x'
    int width = -1;
};

// Letter case is dropped except for X, where it selects the case of the hex digits. G is the
// general form, and a width after it is checked but has no effect.
FieldFormat ReadFieldFormat(std::string_view text) {
    FieldFormat s;
    if (text.empty()) return s;
    const char k = text.front();
    if (k == 'F' || k == 'f') s.kind = 'F';
    else if (k == 'D' || k == 'd') s.kind = 'D';
    else if (k == 'X' || k == 'x') s.kind = k;
    else if (k == 'G' || k == 'g') s.kind = 0;
    else throw std::invalid_argument(fmt::format("unknown format specifier '{}'", text));
    if (text.size() > 1) {
        const auto width = ParseInt(text.substr(1));
        if (!width || *width < 0 || *width > 99) throw std::invalid_argument(fmt::format("bad format specifier '{}'", text));
        s.width = *width;
    }
    return s;
}

}  // namespace

std::string FormatArg::ToString(std::string_view specifier) const {
    // Parsed before the type is looked at, so a bad specifier throws even for strings and bools,
    // which otherwise ignore it.
    const FieldFormat field = ReadFieldFormat(specifier);
    return std::visit(
        [&](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                // A bare "F" gives two decimals, while "F0" keeps its explicit zero.
                if (field.kind == 'F') return FixedToString(v, field.width < 0 ? 2 : field.width);
                if (field.kind != 0) throw std::invalid_argument("integer format for a real number");
                if constexpr (std::is_same_v<T, float>) return FloatToString(v);
                else return DoubleToString(v);
            } else {
                switch (field.kind) {
                    case 'F': return FixedToString(static_cast<double>(v), field.width < 0 ? 2 : field.width);
                    case 'D':
                        if constexpr (std::is_same_v<T, std::int64_t>) return PaddedToString(v, field.width);
                        else return fmt::format("{:0{}d}", v, field.width < 1 ? 1 : field.width);
                    // A negative number prints as a sign and magnitude: -255 under "X" gives
                    // "-FF".
                    case 'X': return fmt::format("{:0{}X}", v, field.width < 1 ? 1 : field.width);
                    case 'x': return fmt::format("{:0{}x}", v, field.width < 1 ? 1 : field.width);
                    default: return fmt::format("{}", v);
                }
            }
        },
        value_);
}

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A placeholder's own closing brace is skipped below, so one met here is either half of
        // "}}" or stray.
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            throw std::invalid_argument(fmt::format("unmatched '}}' in \"{}\"", pattern));
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const auto close = pattern.find('}', i);
        if (close == std::string_view::npos) throw std::invalid_argument(fmt::format("unclosed '{{' in \"{}\"", pattern));
        // For "{1:D3}" the inner text is "1:D3", giving index 1 and specifier "D3". Without a
        // colon, the whole inner text is the index.
        const std::string_view inner = pattern.substr(i + 1, close - i - 1);
        const auto colon = inner.find(':');
        const auto index = ParseInt(inner.substr(0, colon));
        // The character check also refuses a sign, so "+1" is rejected whatever ParseInt makes of
        // it.
        if (!index || *index < 0 || inner.substr(0, colon).find_first_not_of("0123456789 ") != std::string_view::npos)
            throw std::invalid_argument(fmt::format("bad placeholder '{{{}}}'", inner));
        if (static_cast<std::size_t>(*index) >= args.size())
            throw std::invalid_argument(fmt::format("placeholder {{{}}} has no argument", *index));
        out += args[*index].ToString(colon == std::string_view::npos ? std::string_view{} : inner.substr(colon + 1));
        // Lands on the closing brace; the loop's increment then steps past it.
        i = close;
    }
    return out;
}

}  // namespace engine
