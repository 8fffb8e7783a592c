#pragma once
// Small file helpers for the desktop providers' own records in the data
// folder. Records are written to a temporary name and renamed, so a crash
// leaves the old record or the new one, never half of one.

#include <optional>
#include <string>

namespace platform {

std::optional<std::string> ReadTextFile(const std::string& path);
// Creates the parent folders; false (and logged) on any failure.
bool WriteTextFileAtomically(const std::string& path, const std::string& text);

}  // namespace platform
