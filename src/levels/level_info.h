#pragma once
// The shipped catalogue's records for one level and its credits. LevelInfo is
// read from the levels file and written back by the level-list editor, with
// the exact layout the file keeps. Read-only for everyone else; progress
// records and cards hold it through a shared pointer, so a level from an
// older build of the catalogue stays valid while something still shows it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class JsonNode;
}

// The credit shown under a level: a designer's name and a link.
struct DesignedByInfo {
    std::string name;
    std::string link;

    DesignedByInfo() = default;
    explicit DesignedByInfo(const engine::JsonNode& node);
    // Compact object, "name" then "link".
    std::string ToJSON() const;
};

class LevelInfo {
  public:
    std::string id;
    // The preview picture's size in pixels; cards are laid out from its ratio.
    std::int32_t previewWidth = 1;
    std::int32_t previewHeight = 1;
    // Versions of the preview bundles; 0 when there is none.
    std::uint32_t androidPreviewChecksum = 0;
    std::uint32_t iosPreviewChecksum = 0;
    std::uint32_t androidPreviewBwChecksum = 0;
    std::uint32_t iosPreviewBwChecksum = 0;
    std::optional<DesignedByInfo> designedBy;
    std::string author;

    LevelInfo() = default;
    // A level without a readable "ratio" of two positive numbers is logged and laid out square.
    explicit LevelInfo(const engine::JsonNode& node);
    // One line, the levels file's own layout.
    std::string GetJSON() const;
};
