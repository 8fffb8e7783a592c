#pragma once
// A small generated level catalogue served to Info in place of the shipped
// resources, a frozen "now" and install date, a fresh in-memory player
// record and a preferences store in a temporary folder.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "engine/support/temp_dir.h"
#include "engine/text/date_time.h"
#include "levels/info.h"
#include "levels/player_record.h"

namespace levels_testing {

inline engine::DateTime Date(int y, int m, int d, int h = 0, int min = 0) {
    return *engine::DateTime::FromParts(y, m, d, h, min);
}

// One episode of the generated levels file.
struct EpisodeSpec {
    EpisodeSpec(std::string p, std::string d = {}, bool h = false, int n = 10, std::string t = {})
        : path(std::move(p)), date(std::move(d)), hidden(h), levels(n), title(std::move(t)) {}
    std::string path;
    std::string date;  // "" for none
    bool hidden = false;
    int levels = 10;
    std::string title;  // defaults to the path
    std::string otherTitles;  // more members of the title object: "ru":"..."
};

inline std::string LevelsJson(const std::vector<EpisodeSpec>& episodes) {
    std::string out = "{\"episodes\":[";
    for (std::size_t i = 0; i < episodes.size(); ++i) {
        const auto& e = episodes[i];
        out += fmt::format(R"({}{{"id":"{}","path":"{}","title":{{"en":"{}"{}}},"date":"{}","hidden":{},"levels":[)",
                           i ? "," : "", e.path, e.path, e.title.empty() ? e.path : e.title,
                           e.otherTitles.empty() ? "" : "," + e.otherTitles, e.date,
                           e.hidden ? "true" : "false");
        for (int l = 0; l < e.levels; ++l) out += fmt::format(R"({}{{"id":"{}","ratio":"408 512"}})", l ? "," : "", l + 1);
        out += "]}";
    }
    return out + "]}";
}

// `count` episodes "ep0".."epN", all released long before the install date.
inline std::vector<EpisodeSpec> OldEpisodes(int count, int levels = 10) {
    std::vector<EpisodeSpec> out;
    for (int i = 0; i < count; ++i) out.push_back({fmt::format("ep{}", i), "1/1/2020 10:00:00 AM", false, levels});
    return out;
}

// The seams set up for one test and put back afterwards.
class CatalogueWorld {
  public:
    CatalogueWorld() {
        player = std::make_shared<MemoryPlayerRecord>();
        PlayerRecord::Set(player);
        Info::Reset();
        // A game installed by an earlier test of the process left its own seams here.
        Info::SetNotifier(nullptr);
        Info::SetTextLookup(nullptr);
        Info::SetNow([this] { return now; });
        Info::SetFirstRun([this] { return firstRun; });
        Info::SetResourceReader([this](std::string_view path) -> std::optional<engine::JsonNode> {
            auto it = resources.find(std::string(path));
            if (it == resources.end()) return std::nullopt;
            return engine::JsonNode::Parse(it->second);
        });
        prefs = std::make_unique<engine::Preferences>(dir.path());
    }
    ~CatalogueWorld() {
        Info::Reset();
        Info::SetResourceReader(nullptr);
        Info::SetNow(nullptr);
        Info::SetFirstRun(nullptr);
        Info::SetNotifier(nullptr);
        Info::SetTextLookup(nullptr);
        PlayerRecord::Set(nullptr);
    }
    void UseCatalogue(const std::vector<EpisodeSpec>& episodes) {
        resources["HCLevels/levels"] = LevelsJson(episodes);
        Info::Reset();
    }
    std::vector<std::string> Paths(const Info::EpisodeList& list) const {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(e->path);
        return out;
    }
    // Closes the store and opens it again, as a restart does.
    void ReopenPreferences() {
        prefs->Commit();
        prefs.reset();
        prefs = std::make_unique<engine::Preferences>(dir.path());
    }

    engine::testing::TempDir dir;
    std::unique_ptr<engine::Preferences> prefs;
    std::shared_ptr<MemoryPlayerRecord> player;
    std::map<std::string, std::string> resources;
    engine::DateTime now = Date(2026, 6, 15, 12, 30);
    engine::DateTime firstRun = Date(2026, 1, 1);
};

class CatalogueTest : public ::testing::Test, public CatalogueWorld {};

}  // namespace levels_testing
