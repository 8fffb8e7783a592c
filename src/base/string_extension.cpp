/*
 * Answers membership by a linear scan, and rebuilds text word by word into a new string.
 */
#include "base/string_extension.h"

bool StringExtension::IsOneOf(std::string_view str,
                              std::initializer_list<std::string_view> strings) {
    for (std::string_view s : strings)
        if (s == str) return true;
    return false;
}

std::string StringExtension::RemoveMultiWhiteSpaces(std::string_view str) {
    std::string out;
    out.reserve(str.size());
    std::size_t pos = 0;
    while (pos < str.size()) {
        const std::size_t blank = str.find(' ', pos);
        const std::size_t end = blank == std::string_view::npos ? str.size() : blank;
        // Two blanks in a row give an empty word here: in "a  b" the second pass has pos 2 and end
        // 2, so nothing is added.
        if (end > pos) {
            if (!out.empty()) out += ' ';
            out += str.substr(pos, end - pos);
        }
        pos = end + 1;
    }
    return out;
}
