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

// The engine points both at the folders it was given (tests use a folder of
// their own per process); an empty path goes back to the XDG folders.
void SetDataDir(std::filesystem::path dir);
void SetCacheDir(std::filesystem::path dir);

// Makes `dir` and its parents, new folders owner-only; false (and `error`) on failure.
bool EnsureDirectory(const std::filesystem::path& dir, std::string* error = nullptr);
// Takes the group's and others' rights off `dir`, a folder of the game's own that an older
// build or another umask left open; true when it is owner-only now (or does not exist).
bool MakeOwnerOnly(const std::filesystem::path& dir);

}  // namespace engine
