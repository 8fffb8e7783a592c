#pragma once
// Where the game keeps its files on this machine: the data folder
// ($XDG_DATA_HOME/frostory, by default ~/.local/share/frostory) holds the
// preferences, saved cakes and partial previews; the cache folder
// ($XDG_CACHE_HOME/frostory, by default ~/.cache/frostory) holds what can be
// downloaded again. A relative XDG variable is ignored, as the XDG rules say.
// These only name the folders; EnsureDirectory makes one.

#include <filesystem>
#include <string>

namespace engine {

std::filesystem::path DataDir();
std::filesystem::path CacheDir();

// Makes `dir` and its parents, new folders owner-only; false (and `error`) on failure.
bool EnsureDirectory(const std::filesystem::path& dir, std::string* error = nullptr);

}  // namespace engine
