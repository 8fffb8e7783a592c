#pragma once
// Version: a four-part application version, major.minor.build.revision, as
// the shipped "versionDisplayed" text writes it for players: "1.4.2 (57)".

#include <optional>
#include <string>
#include <string_view>

struct Version {
    int major = 0;
    int minor = 0;
    int build = 0;
    int revision = 0;

    bool operator==(const Version&) const = default;
    std::string ToString() const;

    // "1.4.2 (57)" -> 1.4.2.57; nullopt for anything else.
    static std::optional<Version> ParseDisplayed(std::string_view text);
};

// SerializedVesion: a version as the preferences record stores it, four int
// members. Read back as a version it carries major.minor.build only.
struct SerializedVesion {
    int major = 0;
    int minor = 0;
    int build = 0;
    int revision = 0;

    static std::optional<SerializedVesion> From(const std::optional<Version>& version);
    std::optional<Version> ToVersion() const { return Version{major, minor, build, 0}; }
    std::string ToString() const;
    std::string GetJSON() const;
};

namespace VersionExtensions {
// No version, or one whose four parts are all zero or less.
bool IsNullOrEmpty(const std::optional<Version>& version);
}  // namespace VersionExtensions
