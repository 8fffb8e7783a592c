#pragma once
// Small queries over the catalogue and the progress records: filtering
// episodes by the lobby's category and search text, finding episodes marked
// new, picking the next level inside a filtered list, moving within an
// episode, and naming a level's preview bundles. Stateless.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class EpisodeInfo;
class EpisodeProfile;
class LevelInfo;
class LevelProfile;

// The lobby filter's category.
enum class EpisodeCategory : std::int32_t { None = -1, All = 0, Completed = 1, Uncompleted = 2, Favorite = 3 };

struct EpisodeExtension {
    using Episodes = std::vector<std::shared_ptr<EpisodeProfile>>;

    static bool InCategory(const EpisodeProfile& episode, EpisodeCategory category);
    // The title in the current language contains / equals `filter`, ignoring case.
    static bool MatchFilter(const EpisodeProfile& episode, std::string_view filter);
    static bool MatchFilterExact(const EpisodeProfile& episode, std::string_view filter);
    // The episodes in the category that match a non-empty filter, in their order.
    static Episodes Filtered(const Episodes& episodes, EpisodeCategory category, std::string_view filter);
    // Backwards from min(endIndex, count - 1), -1 meaning the last: the first marked new.
    static std::shared_ptr<EpisodeProfile> GetLastNewUnseenEpisode(const Episodes& episodes, int endIndex);
    // Forwards from max(startIndex, 0): the first marked new.
    static std::shared_ptr<EpisodeProfile> GetFirstNewUnseenEpisode(const Episodes& episodes, int startIndex);
    static bool IsMoreThenHalfLevelsCompleted(const EpisodeProfile& episode);
    // The next uncompleted level after `currentLevel` within the category's list, wrapping around.
    static std::shared_ptr<LevelProfile> GetNextLevelFiltered(const Episodes& episodes,
                                                              const std::shared_ptr<LevelProfile>& currentLevel,
                                                              EpisodeCategory category);
};

struct LevelExtensions {
    // The next level of the same episode; after the last, the first.
    static std::shared_ptr<LevelProfile> NextLevel(LevelProfile& level);
    static bool IsLast(const LevelProfile& level);
};

struct InfoExtensions {
    static std::string MakeLevelPreviewUrl(const EpisodeInfo& episode, const LevelInfo& level);
    static std::string MakeLevelBwPreviewUrl(const EpisodeInfo& episode, const LevelInfo& level);
    static std::uint32_t GetPreviewChecksum(const LevelInfo& level);
    static std::uint32_t GetBwPreviewChecksum(const LevelInfo& level);
};
