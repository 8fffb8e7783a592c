#pragma once
// Percent-encoding of one query value (RFC 3986: letters, digits and "-._~"
// stay, everything else, UTF-8 byte by byte, becomes %XX). Private to the
// base library, for addresses it builds itself.

#include <string>
#include <string_view>

namespace Base::detail {

std::string UrlEncode(std::string_view text);

}  // namespace Base::detail
