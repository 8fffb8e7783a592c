/*
 * Converts versions between text, a four-number value and a serialized copy. Parsing is strict and
 * reports failure as an empty optional, which From passes on and IsNullOrEmpty accepts as empty.
 */
#include "app/version.h"

#include <fmt/format.h>

#include <charconv>

std::string Version::ToString() const {
    return fmt::format("{}.{}.{}.{}", major, minor, build, revision);
}

std::optional<Version> Version::ParseDisplayed(std::string_view text) {
    // "(" becomes ".", ")" and blanks go: "1.4.2 (57)" -> "1.4.2.57".
    std::string flat;
    // Blanks vanish without separating numbers: "1.4.2 57" becomes "1.4.257", which has three
    // parts and is refused.
    for (char c : text) {
        if (c == '(')
            flat += '.';
        else if (c != ')' && c != ' ' && c != '\t' && c != '\r' && c != '\n')
            flat += c;
    }
    int parts[4] = {};
    const char* p = flat.data();
    const char* end = flat.data() + flat.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (p == end || *p != '.') return std::nullopt;
            ++p;
        }
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        // from_chars reports a missing number or one too large for int, but it accepts a minus
        // sign, hence the separate test.
        if (ec != std::errc() || parts[i] < 0) return std::nullopt;
        p = next;
    }
    if (p != end) return std::nullopt;
    return Version{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<SerializedVesion> SerializedVesion::From(const std::optional<Version>& version) {
    if (!version) return std::nullopt;
    return SerializedVesion{version->major, version->minor, version->build, version->revision};
}

std::string SerializedVesion::ToString() const {
    return fmt::format("{}.{}.{}.{}", major, minor, build, revision);
}

std::string SerializedVesion::GetJSON() const {
    // Doubled braces are fmt's escape for literal ones.
    return fmt::format(R"({{"major":{},"minor":{},"build":{},"revision":{}}})", major, minor, build,
                       revision);
}

namespace VersionExtensions {
bool IsNullOrEmpty(const std::optional<Version>& version) {
    return !version || (version->major <= 0 && version->minor <= 0 && version->build <= 0 &&
                        version->revision <= 0);
}
}  // namespace VersionExtensions
