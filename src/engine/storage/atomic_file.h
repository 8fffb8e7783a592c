#pragma once
// Whole-file reading and writing. A write goes to a temporary name in the
// same folder, is flushed to the disk and then renamed over the target, so a
// crash or a full disk leaves either the old file or the new one, never a
// torn mixture. The temporary is removed when anything fails.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AtomicWriteOptions {
    unsigned mode = 0644;  // permissions of the new file (0600 for private data)
    bool sync = true;      // flush file and folder to the disk before returning
};

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr, AtomicWriteOptions options = {});
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string* error = nullptr,
                         AtomicWriteOptions options = {});

// nullopt (and `error`) when the file cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& path, std::string* error = nullptr);
std::optional<std::string> ReadFileText(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine
