#pragma once
// UTF-8 <-> UTF-16 for the pieces whose wire formats are defined on 16-bit
// code units (the query scrambler, the text checksums). Broken input becomes
// U+FFFD rather than an error: these run on text that may have been tampered
// with. Private to the base library.

#include <string>
#include <string_view>

namespace Base::detail {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);

}  // namespace Base::detail
