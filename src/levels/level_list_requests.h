#pragma once
// LevelListRequests: what other screens ask of the next opening of the level
// list, kept for the whole process — the win flow's "show this episode's
// completion", "scroll to something new", the fresh-start flag, the episode a
// notification named, and the scroll position last left in each category.
// The next arrangement of the list consumes them.
//
// Static, main thread only. The profiles they name are looked up again after
// the progress store is refreshed (Refresh), since a refresh makes new ones.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "levels/episode_extension.h"

class EpisodeProfile;
class GameData;
class LevelProfile;

struct LevelListRequests {
    static constexpr const char* HOT_RELOAD_KEY = "LevelList.HotReload";

    static inline bool showEpisodeComplete = false;
    static inline bool skipCompletionScroll = false;
    static inline bool showComingSoon = false;
    static inline bool first = true;
    static inline std::shared_ptr<LevelProfile> nextUncompletedLevel;
    static inline std::shared_ptr<LevelProfile> completedEpisodeLevel;
    static inline std::shared_ptr<EpisodeProfile> notificationEpisode;
    static inline std::shared_ptr<EpisodeProfile> closestNewEpisode;
    // The layout's normalized position (0 top, 1 bottom) by category number.
    static inline std::map<int, float> scrollPositionsByCategory;

    static void ResetFirst() { first = true; }
    // Forgets every request, as a new process starts (the game's end).
    static void Reset();
    static void ResetCategoryScroll(EpisodeCategory category) {
        scrollPositionsByCategory.erase(static_cast<int>(category));
    }

    // Developer switch: a release found while the list is open refreshes it in place.
    static bool HotReload();
    static void SetHotReload(bool value);

    // Reads the data of the notification the app was opened from ({"episode": path}).
    static void CheckNotificationOpening(const std::optional<std::string>& intentData, const GameData& data);

    // After the store made new profiles: every request names the live one of the same path and position.
    static void Refresh(const GameData& data);
};
