#pragma once
// Small file routines for the desktop providers' own records in the data
// folder. Records are written to a temporary name and renamed, so a crash
// leaves the old record or the new one, never half of one. A damaged record
// is read as far as it goes and never throws.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::optional<std::string> ReadTextFile(const std::string& path);
// Makes `dir` and its missing parents; the folders it makes are owner-only, as the
// game's data folder is. False when `dir` is not a folder afterwards.
bool MakePrivateDirectories(const std::string& dir);
// Creates the parent folders; false (and logged) on any failure. `ownerOnly` records (ids and
// the like) are readable by this user alone from the moment they exist.
bool WriteTextFileAtomically(const std::string& path, const std::string& text,
                             bool ownerOnly = false);
// Takes away every other user's access to an existing file (one an older build wrote).
void RestrictToOwner(const std::string& path);

// The JSON object in `path`; nullopt when there is none, and a warning from `owner` when the
// file is there but is not a JSON object.
std::optional<nlohmann::json> ReadJsonRecord(const std::string& path, std::string_view owner);

// A member of the type asked for, else `fallback`.
template <class T>
T JsonField(const nlohmann::json& json, const char* key, T fallback) {
    if (!json.is_object()) return fallback;
    const auto it = json.find(key);
    if (it == json.end()) return fallback;
    try {
        return it->template get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

}  // namespace platform
