/*
 * Turns JSON nodes into episode records and named episode orders, and writes an episode back as
 * text put together piece by piece. A title that is not an object or a date that does not parse
 * leaves that field at its default without stopping the rest. A variant knows its episodes by path
 * and ranks them by position.
 */
#include "levels/episode_info.h"

#include "engine/core/log.h"
#include "engine/storage/json_node.h"

namespace {
std::string Quoted(std::string_view text) { return "\"" + engine::JsonEscape(text) + "\""; }
}  // namespace

EpisodeInfo::EpisodeInfo(const engine::JsonNode& node) {
    id = node["id"].AsString();
    // Read before the date, so that the warning below can name the episode.
    path = node["path"].AsString();
    if (node["title"].isObject()) title = LocalizedString(node["title"]);
    emoji = node["emoji"].AsString();
    const std::string dateText = node["date"].AsString();
    if (!dateText.empty()) {
        if (auto parsed = engine::DateTime::Parse(dateText)) {
            date = *parsed;
        } else {
            engine::Log::Warning("EpisodeInfo: episode {} has an unreadable date \"{}\"; listed as undated", path,
                                 dateText);
        }
    }
    hidden = node["hidden"].AsBool();
    for (const auto& level : node["levels"].items()) levels.push_back(std::make_shared<LevelInfo>(level));
}

std::string EpisodeInfo::GetJSON() const {
    std::string out = "{";
    out += "\"id\":" + Quoted(id) + ",\n";
    out += "\"path\":" + Quoted(path) + ",\n";
    out += "\"title\":" + title.GetJSON() + ",\n";
    // An empty emoji, an unset hidden flag and a missing date are left out instead of being
    // written as defaults.
    if (!emoji.empty()) out += "\"emoji\":" + Quoted(emoji) + ",\n";
    if (hidden) out += "\"hidden\":True,\n";
    if (isDated()) out += "\"date\":" + Quoted(date.ToString(kDateFormat)) + ",\n";
    out += "\"levels\":[\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        out += levels[i]->GetJSON();
        if (i + 1 < levels.size()) out += ",";
        out += "\n";
    }
    out += "]}\n";
    return out;
}

LevelListVariant::LevelListVariant(const engine::JsonNode& node) {
    name = node["name"].AsString();
    for (const auto& path : node["episodes"].items()) episodes.push_back(path.AsString());
}

int LevelListVariant::Order(const EpisodeInfo& episode) const {
    // A path listed twice counts at its first place.
    for (std::size_t i = 0; i < episodes.size(); ++i)
        if (episodes[i] == episode.path) return static_cast<int>(i);
    return -1;
}

int LevelListVariant::Compare(const EpisodeInfo& a, const EpisodeInfo& b) const {
    // An absent episode ranks -1 and so comes before the listed ones: absent against position 0
    // gives -1, and two absent ones compare equal.
    const int x = Order(a), y = Order(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}
