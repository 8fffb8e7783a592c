/*
 * Keeps four sets of lower-cased titles, one per filter category plus one for everything, and
 * searches them by substring. Fill rebuilds the four from scratch, OnFavoriteChanged touches just
 * the favorites, and Generate reads whichever set the category selects. The sets hold titles
 * rather than episodes, so two episodes with the same title give one suggestion.
 */
#include "levels/episode_suggestions.h"

#include <algorithm>

#include "base/string_extension.h"
#include "engine/text/format.h"
#include "engine/text/unicode.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"

namespace {
std::string LowerTitle(const EpisodeProfile& episode) {
    // An episode without info counts as an empty title, which only an empty search text can match.
    return episode.Info() ? engine::ToLower(episode.Info()->title.ToString()) : std::string();
}
}  // namespace

void EpisodeSuggestions::Fill(const std::vector<std::shared_ptr<EpisodeProfile>>& episodes) {
    all_.clear();
    completed_.clear();
    uncompleted_.clear();
    favorite_.clear();
    for (const auto& episode : episodes) {
        const std::string title = LowerTitle(*episode);
        all_.insert(title);
        (episode->IsCompleted() ? completed_ : uncompleted_).insert(title);
        if (episode->IsFavorite()) favorite_.insert(title);
    }
}

void EpisodeSuggestions::OnFavoriteChanged(const EpisodeProfile& episode,
                                           const std::vector<std::shared_ptr<EpisodeProfile>>& episodes) {
    // The episode's flag must already hold its new value here, since both branches read
    // IsFavorite.
    if (episode.IsFavorite()) {
        favorite_.insert(LowerTitle(episode));
        return;
    }
    // Another favorite may share the title, so the set is built again.
    favorite_.clear();
    for (const auto& e : episodes)
        if (e->IsFavorite()) favorite_.insert(LowerTitle(*e));
}

const std::set<std::string>& EpisodeSuggestions::set(EpisodeCategory category) const {
    switch (category) {
        case EpisodeCategory::Favorite: return favorite_;
        case EpisodeCategory::Uncompleted: return uncompleted_;
        case EpisodeCategory::Completed: return completed_;
        default: return all_;
    }
}

std::vector<std::string> EpisodeSuggestions::Generate(EpisodeCategory category, std::string_view text) const {
    const std::string needle = engine::ToLower(text);
    std::vector<std::pair<std::size_t, std::string>> candidates;
    for (const auto& title : set(category))
        if (auto at = title.find(needle); at != std::string::npos) candidates.emplace_back(at, title);
    // Pairs compare by match position first, then by title: for "an", "android" (0) comes before
    // "banana" (1), and "banana" before "candy" (1).
    std::sort(candidates.begin(), candidates.end());
    std::vector<std::string> out;
    for (std::size_t i = 0; i < candidates.size() && i < static_cast<std::size_t>(MAX_SUGGESTION_COUNT); ++i)
        out.push_back(candidates[i].second);
    return out;
}

std::string EpisodeSuggestions::Label(std::string_view suggestedString, std::string_view corePart) {
    // The search is case-sensitive, so corePart must come in the title's case; the panel passes it
    // lower-cased. Without a match the title is returned with no highlight.
    const std::size_t at = suggestedString.find(corePart);
    if (at == std::string_view::npos) return engine::ToUpper(suggestedString);
    const auto before = suggestedString.substr(0, at);
    const auto match = suggestedString.substr(at, corePart.size());
    const auto after = suggestedString.substr(at + corePart.size());
    return engine::ToUpper(engine::Format("{0}<color=aaa>{1}</color>{2}", before, match, after));
}

std::string EpisodeSuggestions::Normalize(std::string_view text) { return StringExtension::RemoveMultiWhiteSpaces(text); }
