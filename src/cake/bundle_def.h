#pragma once
// BundleDef: the catalogue's record of one asset bundle: its name and, per
// platform, its checksum (the bundle's version in the on-device cache) and
// its download size. Plain value; the catalogue keeps them by name.

#include <cstdint>
#include <string>

struct BundleDef {
    std::string name;
    std::uint32_t androidChecksum = 0;
    std::uint32_t iosChecksum = 0;
    std::uint32_t androidSize = 0;
    std::uint32_t iosSize = 0;
};
