#pragma once
// The content build's file work: reading the sources, writing files whole
// (to a temporary name, then renamed), packing a bundle into both platform
// folders with its exact size and checksum, and contact sheets of pictures.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/bundle_writer.h"
#include "engine/render/image.h"

namespace content {

// What stops the build: the message names the item, level or file at fault.
struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string ReadText(const std::filesystem::path& path);
nlohmann::json ReadJson(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const void* data, std::size_t size);
void WriteFile(const std::filesystem::path& path, const std::string& text);

struct Packed {
    std::uint32_t checksum = 0;
    std::uint32_t size = 0;
};

// Packs one bundle into both platform folders, `<dir>/android/<name>.bundle` and
// `<dir>/ios/...`; refused when it would trip the game's size warning `warnAbove`.
Packed Pack(const std::filesystem::path& dir, const std::string& name,
            std::vector<engine::BundleEntry> entries, std::uint64_t warnAbove);
// The catalogue's record of a packed bundle.
nlohmann::json BundleRecord(const std::string& name, const Packed& packed);

std::vector<std::uint8_t> Png(const engine::Image& image);
// A grid of pictures on cream paper, for looking at everything at once.
engine::Image ContactSheet(const std::vector<engine::Image>& pictures, int columns);
// Half the size each way, each pixel the mean of four: small sheets for documents.
engine::Image Half(const engine::Image& in);

}  // namespace content
