#pragma once
// WriteBundle: packs named assets into the bundle format that Bundle reads
// (a ZIP of `.glb` models and `.png` pictures), for the content tools. The
// output depends on the assets alone - entries in name order, one fixed time
// stamp - so packing the same content twice gives the same bytes and the
// same checksum, and players do not download an unchanged bundle again.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct BundleEntry {
    std::string name;  // "round_base.glb", "round_base_th.png"
    std::vector<std::uint8_t> bytes;
};

// Null and `error` set when an entry's name is not a plain asset name or the archive cannot be made.
std::optional<std::vector<std::uint8_t>> WriteBundle(std::vector<BundleEntry> entries, std::string* error = nullptr);

}  // namespace engine
