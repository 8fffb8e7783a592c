#pragma once
// Unicode-aware text operations for the game's searches and sorting: case
// mapping, case-blind search and a collation order as a person expects it
// (not byte order, which breaks Cyrillic and accented titles). All texts are UTF-8.

#include <string>
#include <string_view>

namespace engine {

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);
// Byte offset of the first case-blind occurrence of `needle`, or npos.
std::size_t FindIgnoreCase(std::string_view haystack, std::string_view needle);
bool ContainsIgnoreCase(std::string_view haystack, std::string_view needle);
// <0, 0, >0 in the root locale's collation order.
int CollationCompare(std::string_view a, std::string_view b);

}  // namespace engine
