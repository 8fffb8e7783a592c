/*
 * Clears, fills and re-resolves the static requests that decide where the level list starts. A
 * notification's JSON can name the episode to open, while the hot reload switch lives in
 * preferences and so survives Reset. Once the store has built new profiles, Refresh swaps the four
 * held pointers for the live ones.
 */
#include "levels/level_list_requests.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_profile.h"

void LevelListRequests::Reset() {
    showEpisodeComplete = false;
    skipCompletionScroll = false;
    showComingSoon = false;
    // True again, since a notified episode is honoured only while this flag is set.
    first = true;
    nextUncompletedLevel.reset();
    completedEpisodeLevel.reset();
    notificationEpisode.reset();
    closestNewEpisode.reset();
    scrollPositionsByCategory.clear();
}

bool LevelListRequests::HotReload() { return engine::Engine::Get().prefs().GetInt(HOT_RELOAD_KEY, 0) == 1; }

void LevelListRequests::SetHotReload(bool value) {
    engine::Engine::Get().prefs().SetInt(HOT_RELOAD_KEY, value ? 1 : 0);
}

void LevelListRequests::CheckNotificationOpening(const std::optional<std::string>& intentData, const GameData& data) {
    if (!intentData || intentData->empty()) return;
    std::string error;
    const auto node = engine::JsonNode::Parse(*intentData, &error);
    if (!node || !node->isObject()) {
        engine::Log::Warning("Can't parse notification data. error: {}", error.empty() ? "not an object" : error);
        return;
    }
    const std::string path = (*node)["episode"].AsString();
    // A path that finds no episode leaves null here and drops one named earlier, whereas absent or
    // malformed data returns above and keeps it.
    notificationEpisode = data.FindEpisodeByPath(path);
    if (notificationEpisode)
        engine::Log::Info("Episode from notification: {}", engine::LogText(path));
    else
        engine::Log::Warning("Episode from notiofication is not recognised. episode: {}",
                             engine::LogText(path));
}

namespace {
std::shared_ptr<LevelProfile> Relook(const std::shared_ptr<LevelProfile>& level, const GameData& data) {
    // Episode path plus index identifies a level across a refresh, as the old pointer can't; a
    // null request stays null.
    return level ? data.FindLevel(level->episode().Path(), level->Index()) : nullptr;
}
std::shared_ptr<EpisodeProfile> Relook(const std::shared_ptr<EpisodeProfile>& episode, const GameData& data) {
    return episode ? data.FindEpisodeByPath(episode->Path()) : nullptr;
}
}  // namespace

void LevelListRequests::Refresh(const GameData& data) {
    nextUncompletedLevel = Relook(nextUncompletedLevel, data);
    completedEpisodeLevel = Relook(completedEpisodeLevel, data);
    notificationEpisode = Relook(notificationEpisode, data);
    closestNewEpisode = Relook(closestNewEpisode, data);
}
