/*
 * Answers questions about episodes and levels from the records it is handed. Filtered combines the
 * category and title tests, and GetNextLevelFiltered works on its result, putting the current
 * episode back if the category left it out. The searches return shared pointers to the caller's
 * own records, not copies, and nullptr or the current level when nothing fits. The preview
 * functions turn catalogue records into bundle paths.
 */
#include "levels/episode_extension.h"

#include <algorithm>
#include <fmt/format.h>

#include "engine/text/unicode.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"

namespace {
std::string Title(const EpisodeProfile& episode) {
    return episode.Info() ? episode.Info()->title.ToString() : std::string();
}
}  // namespace

bool EpisodeExtension::InCategory(const EpisodeProfile& episode, EpisodeCategory category) {
    switch (category) {
        case EpisodeCategory::All: return true;
        case EpisodeCategory::Completed: return episode.IsCompleted();
        case EpisodeCategory::Uncompleted: return !episode.IsCompleted();
        case EpisodeCategory::Favorite: return episode.IsFavorite();
        default: return false;
    }
}

bool EpisodeExtension::MatchFilter(const EpisodeProfile& episode, std::string_view filter) {
    return engine::ContainsIgnoreCase(Title(episode), filter);
}

bool EpisodeExtension::MatchFilterExact(const EpisodeProfile& episode, std::string_view filter) {
    return engine::EqualsIgnoreCase(Title(episode), filter);
}

EpisodeExtension::Episodes EpisodeExtension::Filtered(const Episodes& episodes, EpisodeCategory category,
                                                      std::string_view filter) {
    Episodes out;
    for (const auto& episode : episodes)
        if (InCategory(*episode, category) && (filter.empty() || MatchFilter(*episode, filter))) out.push_back(episode);
    return out;
}

std::shared_ptr<EpisodeProfile> EpisodeExtension::GetLastNewUnseenEpisode(const Episodes& episodes, int endIndex) {
    const int last = static_cast<int>(episodes.size()) - 1;
    // In a list of 5, an endIndex of -1 or 9 starts at 4. With an empty list `last` is -1 and the
    // loop does not run.
    const int start = endIndex < 0 ? last : std::min(endIndex, last);
    for (int i = start; i >= 0; --i)
        if (episodes[static_cast<std::size_t>(i)]->IsNew()) return episodes[static_cast<std::size_t>(i)];
    return nullptr;
}

std::shared_ptr<EpisodeProfile> EpisodeExtension::GetFirstNewUnseenEpisode(const Episodes& episodes, int startIndex) {
    for (std::size_t i = static_cast<std::size_t>(std::max(startIndex, 0)); i < episodes.size(); ++i)
        if (episodes[i]->IsNew()) return episodes[i];
    return nullptr;
}

bool EpisodeExtension::IsMoreThenHalfLevelsCompleted(const EpisodeProfile& episode) {
    // Strictly more than half: 5 of 10 is not enough, 3 of 5 is, and an episode without levels
    // gives 0 > 0, which is false.
    return static_cast<float>(episode.GetCompletedLevelsCount()) > static_cast<float>(episode.Length()) * 0.5f;
}

std::shared_ptr<LevelProfile> EpisodeExtension::GetNextLevelFiltered(const Episodes& episodes,
                                                                     const std::shared_ptr<LevelProfile>& currentLevel,
                                                                     EpisodeCategory category) {
    Episodes list = Filtered(episodes, category, {});
    // An empty category ends the search here, even when the current episode still has uncompleted
    // levels.
    if (list.empty() || !currentLevel) return currentLevel;
    auto current = currentLevel->episode().shared_from_this();
    // The current episode always takes part, at its place in list order.
    auto place = std::find(list.begin(), list.end(), current);
    // The insertion point counts on the list being in ascending Index order: with 1, 4, 7 and a
    // current episode of 5 it goes before 7, with 9 at the end. `place` takes the result of
    // insert, as the old iterator is no longer valid.
    if (place == list.end()) {
        place = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e->Index() > current->Index(); });
        place = list.insert(place, current);
    }
    const std::size_t p = static_cast<std::size_t>(place - list.begin());
    const int l = currentLevel->Index();
    // Looks through the half-open range [from, to), cut to the episode's bounds.
    auto uncompleted = [](EpisodeProfile& episode, int from, int to) -> std::shared_ptr<LevelProfile> {
        for (int i = std::max(from, 0); i < std::min(to, episode.Length()); ++i)
            if (!episode[i].IsCompleted()) return episode.level(i);
        return nullptr;
    };
    // With l = 3 of 6 levels the order is 4, 5, then 0 to 3. The current level comes last and is
    // returned if it is the one left uncompleted.
    if (auto found = uncompleted(*current, l + 1, current->Length())) return found;
    if (auto found = uncompleted(*current, 0, l + 1)) return found;
    // The other episodes follow in list order, wrapping around: with p = 2 of 4 they are 3, 0, 1.
    for (std::size_t k = 1; k < list.size(); ++k)
        if (auto found = uncompleted(*list[(p + k) % list.size()], 0, list[(p + k) % list.size()]->Length()))
            return found;
    // Everything in reach is completed: simply the level after this one.
    if (l + 1 < current->Length()) return current->level(l + 1);
    // Here k goes up to list.size(), back to the current episode, so a list of one completed
    // episode starts over at its first level. Episodes without levels are passed over.
    for (std::size_t k = 1; k <= list.size(); ++k) {
        auto& next = list[(p + k) % list.size()];
        if (next->Length() > 0) return next->level(0);
    }
    return currentLevel;
}

std::shared_ptr<LevelProfile> LevelExtensions::NextLevel(LevelProfile& level) {
    auto& episode = level.episode();
    const int next = level.Index() + 1 < episode.Length() ? level.Index() + 1 : 0;
    return episode.level(next);
}

bool LevelExtensions::IsLast(const LevelProfile& level) { return level.Index() == level.episode().Length() - 1; }

namespace {
constexpr const char* kPlatformFolder = "android";
}  // namespace

std::string InfoExtensions::MakeLevelPreviewUrl(const EpisodeInfo& episode, const LevelInfo& level) {
    // The path is lower-cased and the id used as it stands: path "Forest" with id 7 gives
    // LevelPreviews/forest/forest_7/android/forest_7.bundle.
    return fmt::format("LevelPreviews/{0}/{0}_{1}/{2}/{0}_{1}.bundle", engine::ToLower(episode.path), level.id,
                       kPlatformFolder);
}
std::string InfoExtensions::MakeLevelBwPreviewUrl(const EpisodeInfo& episode, const LevelInfo& level) {
    return fmt::format("LevelPreviews/{0}/{0}_{1}/{2}/{0}_{1}_bw.bundle", engine::ToLower(episode.path), level.id,
                       kPlatformFolder);
}
std::uint32_t InfoExtensions::GetPreviewChecksum(const LevelInfo& level) { return level.androidPreviewChecksum; }
std::uint32_t InfoExtensions::GetBwPreviewChecksum(const LevelInfo& level) { return level.androidPreviewBwChecksum; }
