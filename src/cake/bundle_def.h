#pragma once
// BundleDef: the catalogue's record of one asset bundle: its name and, per
// platform, its checksum (the bundle's version in the on-device cache) and
// its download size. Plain value; the catalogue keeps them by name.

#include <cstdint>
#include <string>
#include <utility>

namespace engine {
class JsonNode;
}

struct BundleDef {
    std::string name;
    std::uint32_t androidChecksum = 0;
    std::uint32_t iosChecksum = 0;
    std::uint32_t androidSize = 0;
    std::uint32_t iosSize = 0;

    BundleDef() = default;
    BundleDef(std::string name, std::uint32_t androidChecksum = 0, std::uint32_t iosChecksum = 0,
              std::uint32_t androidSize = 0, std::uint32_t iosSize = 0)
        : name(std::move(name)),
          androidChecksum(androidChecksum),
          iosChecksum(iosChecksum),
          androidSize(androidSize),
          iosSize(iosSize) {}
    // From an object {"name", "androidChecksum", "androidSize", "iosChecksum",
    // "iosSize"} whose numbers are decimal texts; an empty or missing one reads
    // as 0. Any other text, or one beyond 32 bits, throws std::invalid_argument.
    explicit BundleDef(const engine::JsonNode& json);
};
