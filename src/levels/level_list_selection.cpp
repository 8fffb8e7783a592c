/*
 * Filters episodes by category and text, and picks the episode and level to open on. The static
 * requests are tried in a fixed order: completion, notification, coming soon, then the current
 * level. KeepStartInSelection checks such a start against a selection and empties it when its
 * episode isn't there. No request is cleared here, so the caller has to do that.
 */
#include "levels/level_list_selection.h"

#include <algorithm>

#include "engine/text/unicode.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_list_requests.h"
#include "levels/level_profile.h"

namespace {
std::string Title(const EpisodeProfile& episode) {
    return episode.Info() ? episode.Info()->title.ToString() : std::string();
}
bool Holds(const LevelListSelection::Episodes& list, const std::shared_ptr<EpisodeProfile>& episode) {
    // Compares pointers, not paths, so a profile from before a refresh isn't found even when its
    // successor is listed.
    return episode && std::find(list.begin(), list.end(), episode) != list.end();
}
}  // namespace

LevelListSelection::Episodes LevelListSelection::Select(const Episodes& episodes, EpisodeCategory category,
                                                        std::string_view filter) {
    Episodes selection = EpisodeExtension::Filtered(episodes, category, filter);
    // Without a search text the order given by Filtered stands.
    if (!filter.empty()) SortByTitle(selection, filter);
    return selection;
}

void LevelListSelection::SortByTitle(Episodes& episodes, std::string_view filter) {
    std::stable_sort(episodes.begin(), episodes.end(), [filter](const auto& a, const auto& b) {
        // For the filter "cake", "Cake Pop" matches at 0 and comes before "Ice Cake", which
        // matches at 4; equal positions fall through to collation.
        const std::size_t x = engine::FindIgnoreCase(Title(*a), filter);
        const std::size_t y = engine::FindIgnoreCase(Title(*b), filter);
        if (x != y) return x < y;
        return engine::CollationCompare(Title(*a), Title(*b)) < 0;
    });
}

LevelListSelection::Start LevelListSelection::DefineStartingEpisodeAndLevel(const GameData& data,
                                                                            EpisodeCategory category) {
    using R = LevelListRequests;
    Start start;
    if (R::showEpisodeComplete && R::completedEpisodeLevel) {
        const auto completed = R::completedEpisodeLevel->episode().shared_from_this();
        if (category != EpisodeCategory::Uncompleted) {
            start.episode = completed;
            start.level = R::completedEpisodeLevel;
            return start;
        }
        // The completed episode has left the Uncompleted selection: start at the one after it.
        const auto shown = EpisodeExtension::Filtered(data.episodes(), category, {});
        // With the completed episode at index 5, shown indexes 2, 4, 8 start at 8, while 2, 4
        // start at 4 with completedEpisodeLast set. An empty list leaves the start empty.
        auto next = std::find_if(shown.begin(), shown.end(),
                                 [&](const auto& e) { return e->Index() > completed->Index(); });
        if (next != shown.end()) {
            start.episode = *next;
        } else if (!shown.empty() && shown.back()->Index() < completed->Index()) {
            start.episode = shown.back();
            start.completedEpisodeLast = true;
        }
        return start;
    }
    // Only the episode is set, so the level stays null.
    if (R::first && R::notificationEpisode) {
        start.episode = R::notificationEpisode;
        return start;
    }
    // An empty start stands for the top; on a fresh start this request is passed over and the
    // current level is used.
    if (!R::first && R::showComingSoon) return start;
    start.episode = data.currentEpisode();
    start.level = data.currentLevel();
    return start;
}

LevelListSelection::Start LevelListSelection::KeepStartInSelection(Start start, const Episodes& selection,
                                                                   const GameData& data) {
    const auto current = data.currentEpisode();
    const bool currentShown = Holds(selection, current);
    if ((start.episode == current && currentShown) || Holds(selection, start.episode)) return start;
    // Both are reset together, so no level is left pointing into an episode the list doesn't hold.
    start.episode.reset();
    start.level.reset();
    return start;
}
