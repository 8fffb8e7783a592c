#pragma once
// LevelListSelection: which episodes the level list shows and where it
// starts. The selection is a category of the filter panel, optionally
// narrowed by a search text (then ordered by where the text occurs in the
// title); the start is the episode just completed, one a notification named,
// the top, or the current level, as the requests of the last visit say.
// Stateless; the list screen calls it at opening and on every filter change.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levels/episode_extension.h"

class EpisodeProfile;
class GameData;
class LevelProfile;

struct LevelListSelection {
    using Episodes = std::vector<std::shared_ptr<EpisodeProfile>>;

    struct Start {
        std::shared_ptr<EpisodeProfile> episode;
        std::shared_ptr<LevelProfile> level;
        // The completed episode sorts after every episode still shown.
        bool completedEpisodeLast = false;
    };

    // The episodes of `category` that match `filter`; a search result ordered by title.
    static Episodes Select(const Episodes& episodes, EpisodeCategory category, std::string_view filter);
    // Earlier occurrence of `filter` first, then by collation of the titles.
    static void SortByTitle(Episodes& episodes, std::string_view filter);
    // From the requests of the last visit (LevelListRequests) and the filter panel's category.
    static Start DefineStartingEpisodeAndLevel(const GameData& data, EpisodeCategory category);
    // The start kept for a selection: the current episode when shown, or an episode the selection holds.
    static Start KeepStartInSelection(Start start, const Episodes& selection, const GameData& data);
};
