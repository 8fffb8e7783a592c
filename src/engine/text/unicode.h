#pragma once
// Unicode text helpers for UTF-8 strings: conversion to and from UTF-16
// (the unit some stored checksums and scramblers count in), upper and lower
// case, case-blind search and a collation order. Case and order follow the
// language-neutral Unicode rules, so Cyrillic and Greek titles search and
// sort as well as Latin ones. Invalid UTF-8 reads as U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
std::u32string Utf8ToUtf32(std::string_view text);
std::string Utf32ToUtf8(std::u32string_view text);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// Byte offset in `text` of the first occurrence of `pattern`, ignoring case;
// npos when there is none. An empty pattern is found at 0.
std::size_t FindIgnoreCase(std::string_view text, std::string_view pattern);
bool ContainsIgnoreCase(std::string_view text, std::string_view pattern);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Negative, zero or positive, in the language-neutral collation order
// ("apple" < "Banana" < "cherry"; "ё" next to "е").
int CollationCompare(std::string_view a, std::string_view b);

}  // namespace engine
