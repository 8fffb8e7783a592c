#pragma once
// DevLine: one line of a developer script, split into its command and its
// words. Words are separated by blanks; a word in double quotes may hold
// blanks and JSON escapes ("Play Button", "a \"b\""). Blank lines and lines
// starting with '#' are no lines at all.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct DevLine {
    std::string text;               // the line, trimmed
    std::string command;            // its first word
    std::vector<std::string> args;  // the words after it
    std::string rest;               // everything after the command, trimmed, as written
};

// nullopt for a blank line or a comment; throws std::invalid_argument for an unclosed quote.
std::optional<DevLine> ParseDevLine(std::string_view raw);

// The text of `text TEXT`: a quoted argument is unescaped, anything else taken as written.
std::string DevLineText(const DevLine& line);
