#pragma once
// EpisodeInfo: one episode of the shipped level catalogue — its key (`path`),
// title, release date and levels — and LevelListVariant, a named order of
// episodes. Both are read from the shipped resources; episodes are written
// back by the level-list editor in the levels file's own layout.
//
// Every build of the catalogue makes new records; holders of old ones keep
// them alive through shared pointers, and old records are never updated.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/date_time.h"
#include "levels/level_info.h"
#include "app/look/localized_string.h"

namespace engine {
class JsonNode;
}

class EpisodeInfo {
  public:
    // How release dates are written in the levels file.
    static constexpr const char* kDateFormat = "M/d/yyyy hh:mm:ss tt";

    std::string id;
    std::string path;
    LocalizedString title;
    // A format text with one "{0}" around the upper-case title in notifications; "" when none.
    std::string emoji;
    // Local time of the release; an undated episode holds DateTime::Min().
    engine::DateTime date;
    bool hidden = false;
    std::vector<std::shared_ptr<LevelInfo>> levels;
    // Position in the levels file, hidden and unreleased episodes counted.
    std::int32_t listIndex = 0;

    EpisodeInfo() = default;
    // A date that does not parse is logged and the episode counts as undated.
    explicit EpisodeInfo(const engine::JsonNode& node);
    bool isDated() const { return date != engine::DateTime::Min(); }
    // Several lines, the levels file's own layout.
    std::string GetJSON() const;
};

class LevelListVariant {
  public:
    std::string name;
    std::vector<std::string> episodes;  // paths, in the variant's order

    LevelListVariant() = default;
    explicit LevelListVariant(const engine::JsonNode& node);
    bool Contains(const EpisodeInfo& episode) const { return Order(episode) >= 0; }
    // Index of the episode's path in the variant; -1 when absent.
    int Order(const EpisodeInfo& episode) const;
    int Compare(const EpisodeInfo& a, const EpisodeInfo& b) const;
};
