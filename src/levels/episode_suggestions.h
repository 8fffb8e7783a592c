#pragma once
// EpisodeSuggestions: the search suggestions under the lobby's search field —
// the lower-cased episode titles of each filter category, and the few that
// contain what the player has typed so far, best matches first. The filter
// panel owns one and fills it when it is set up and when the language
// changes; favorites are followed as they change, completions are not (they
// happen in another scene, and every new lobby fills the sets anew).
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "levels/episode_extension.h"

class EpisodeProfile;

class EpisodeSuggestions {
  public:
    static constexpr int MAX_SUGGESTION_COUNT = 5;

    void Fill(const std::vector<std::shared_ptr<EpisodeProfile>>& episodes);
    // A new favorite joins its set; an old one leaves by a refill from every favorite.
    void OnFavoriteChanged(const EpisodeProfile& episode, const std::vector<std::shared_ptr<EpisodeProfile>>& episodes);
    // At most MAX_SUGGESTION_COUNT titles of the category's set that contain `text` (lower-cased).
    std::vector<std::string> Generate(EpisodeCategory category, std::string_view text) const;

    // The line's label: the matched part highlighted, the whole upper-cased.
    static std::string Label(std::string_view suggestedString, std::string_view corePart);
    // Blanks cut from both ends and runs of blanks inside reduced to one.
    static std::string Normalize(std::string_view text);

    const std::set<std::string>& set(EpisodeCategory category) const;

  private:
    std::set<std::string> all_, completed_, uncompleted_, favorite_;
};
