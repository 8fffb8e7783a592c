/*
 * Lays out the container in memory: a 12-byte header, then each chunk as length, type and payload.
 * Both parts are padded before anything is written, so the stored lengths include the padding.
 */
#include "engine/assets/glb_writer.h"

namespace engine {
namespace {

// The container's numbers are little-endian 32-bit words.
void Append32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Shifting gives the same byte order on any host: 0x46546C67 goes out as 67 6C 54 46.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

constexpr std::uint32_t kMagic = 0x46546C67;  // "glTF"
constexpr std::uint32_t kVersion = 2;
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;  // "JSON"
constexpr std::uint32_t kBinChunk = 0x004E4942;   // "BIN"

}  // namespace

std::vector<std::uint8_t> PackGlb(std::string json, std::vector<std::uint8_t> bin) {
    while (json.size() % 4) json += ' ';
    while (bin.size() % 4) bin.push_back(0);
    std::vector<std::uint8_t> out;
    // Ten bytes of JSON pad to 12 and five of buffer to 8, giving 12 + 8 + 12 + 8 + 8 = 48.
    const std::size_t total = 12 + 8 + json.size() + (bin.empty() ? 0 : 8 + bin.size());
    Append32(out, kMagic);
    Append32(out, kVersion);
    Append32(out, static_cast<std::uint32_t>(total));
    Append32(out, static_cast<std::uint32_t>(json.size()));
    Append32(out, kJsonChunk);
    out.insert(out.end(), json.begin(), json.end());
    if (!bin.empty()) {
        Append32(out, static_cast<std::uint32_t>(bin.size()));
        Append32(out, kBinChunk);
        out.insert(out.end(), bin.begin(), bin.end());
    }
    return out;
}

}  // namespace engine
