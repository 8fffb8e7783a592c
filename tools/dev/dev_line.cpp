/*
 * Splits a raw script line into a command and its words, and keeps the untouched remainder beside
 * them for commands that take free text. ParseDevLine walks the trimmed line once and leaves
 * quoted words to QuotedWord, which lets the JSON parser undo the escapes. DevLineText later
 * chooses between the unescaped word and the raw remainder.
 */
#include "dev/dev_line.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Reads a quoted word starting at s[i] == '"'; leaves i after the closing quote.
std::string QuotedWord(std::string_view s, std::size_t& i) {
    const std::size_t start = i++;
    while (i < s.size() && s[i] != '"') i += s[i] == '\\' ? 2 : 1;
    // A backslash skips two characters, so i can land past the end, not just on it.
    if (i >= s.size()) throw std::invalid_argument("unclosed quote");
    ++i;
    // The slice keeps both quotes, which makes it a JSON string; with exceptions off, a bad escape
    // yields a value that is not a string.
    const auto value = nlohmann::json::parse(s.substr(start, i - start), nullptr, false);
    if (!value.is_string()) throw std::invalid_argument("bad escape in a quoted word");
    return value.get<std::string>();
}

}  // namespace

std::optional<DevLine> ParseDevLine(std::string_view raw) {
    const std::string_view s = Trim(raw);
    if (s.empty() || s.front() == '#') return std::nullopt;
    DevLine line;
    line.text = std::string(s);
    std::vector<std::string> words;
    std::size_t restStart = std::string_view::npos;
    for (std::size_t i = 0; i < s.size();) {
        if (std::isspace(static_cast<unsigned char>(s[i]))) {
            ++i;
            continue;
        }
        // The second word's start marks the remainder, so blanks inside it survive.
        if (words.size() == 1 && restStart == std::string_view::npos) restStart = i;
        if (s[i] == '"') {
            words.push_back(QuotedWord(s, i));
            continue;
        }
        const std::size_t start = i;
        while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
        words.emplace_back(s.substr(start, i - start));
    }
    line.command = words.front();
    line.args.assign(words.begin() + 1, words.end());
    if (restStart != std::string_view::npos) line.rest = std::string(Trim(s.substr(restStart)));
    return line;
}

std::string DevLineText(const DevLine& line) {
    // Two quoted words also start and end with quotes; the count of one keeps them raw.
    if (line.args.size() == 1 && line.rest.size() >= 2 && line.rest.front() == '"' &&
        line.rest.back() == '"')
        return line.args.front();
    return line.rest;
}
