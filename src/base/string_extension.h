#pragma once
// Text utilities shared by the game.

#include <initializer_list>
#include <string>
#include <string_view>

class StringExtension {
  public:
    // Ordinal equality with any of the texts.
    static bool IsOneOf(std::string_view str, std::initializer_list<std::string_view> strings);
    template <class... S>
    static bool IsOneOf(std::string_view str, const S&... strings) {
        return ((str == std::string_view(strings)) || ...);
    }
    // Collapses runs of blanks into one and drops leading and trailing blanks.
    // Only the blank itself counts: tabs and line breaks stay.
    static std::string RemoveMultiWhiteSpaces(std::string_view str);
};
