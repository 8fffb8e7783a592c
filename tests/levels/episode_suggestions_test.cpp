/*
 * Checks which titles are suggested for a search text, how they follow favorite changes, and how
 * they are turned into display text. The fixture loads seven titled episodes; a test fills an
 * EpisodeSuggestions from them and then asks Generate for one category. Flags are set here through
 * the WithoutNotify setters, so they have to be in place before Fill or be announced through
 * OnFavoriteChanged.
 */
#include "levels/episode_suggestions.h"

#include <gtest/gtest.h>

#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "support/catalogue_fixture.h"

namespace {

using namespace levels_testing;

class Suggestions : public CatalogueTest {
  protected:
    void SetUp() override {
        UseCatalogue({{"a", "", false, 1, "Strawberry Dream"},
                      {"b", "", false, 1, "Berry Tart"},
                      {"c", "", false, 1, "Blueberry Hill"},
                      {"d", "", false, 1, "Classic Cream"},
                      {"e", "", false, 1, "Elderberry Pie"},
                      {"f", "", false, 1, "Cranberry Frost"},
                      {"g", "", false, 1, "Gooseberry Fool"}});
        data = GameData::Load(*prefs, Info::episodes()).data;
    }
    std::shared_ptr<GameData> data;
};

TEST_F(Suggestions, OffersTheFiveBestMatchesOfTheCategory) {
    EpisodeSuggestions suggestions;
    data->FindEpisodeByPath("c")->SetCompletedWithoutNotify(true);
    suggestions.Fill(data->episodes());
    // Six of the seven titles contain the word, whatever its case. "strawberry dream" is the one
    // cut: it comes last both alphabetically and by where the match starts (offset 5).
    EXPECT_EQ(suggestions.Generate(EpisodeCategory::All, "BERRY"),
              (std::vector<std::string>{"berry tart", "blueberry hill", "cranberry frost", "elderberry pie",
                                        "gooseberry fool"}));
    EXPECT_EQ(suggestions.Generate(EpisodeCategory::Completed, "berry"), std::vector<std::string>{"blueberry hill"});
    EXPECT_TRUE(suggestions.Generate(EpisodeCategory::All, "berryx").empty());
}

TEST_F(Suggestions, FollowFavoritesBothWays) {
    EpisodeSuggestions suggestions;
    suggestions.Fill(data->episodes());
    auto tart = data->FindEpisodeByPath("b");
    tart->SetFavoriteWithoutNotify(true);
    // The setter above tells nobody, so the suggestions learn of the change only from this call.
    suggestions.OnFavoriteChanged(*tart, data->episodes());
    EXPECT_EQ(suggestions.Generate(EpisodeCategory::Favorite, "tart"), std::vector<std::string>{"berry tart"});
    tart->SetFavoriteWithoutNotify(false);
    suggestions.OnFavoriteChanged(*tart, data->episodes());
    EXPECT_TRUE(suggestions.Generate(EpisodeCategory::Favorite, "").empty());
}

TEST(SuggestionText, HighlightsTheMatchAndNormalizesBlanks) {
    EXPECT_EQ(EpisodeSuggestions::Label("blueberry hill", "berry"), "BLUE<COLOR=AAA>BERRY</COLOR> HILL");
    // Cyrillic letters take two bytes each in UTF-8, so upper-casing and placing the tags must
    // both respect whole characters.
    EXPECT_EQ(EpisodeSuggestions::Label("ягодный сон", "сон"), "ЯГОДНЫЙ <COLOR=AAA>СОН</COLOR>");
    EXPECT_EQ(EpisodeSuggestions::Normalize("  berry   tart "), "berry tart");
    EXPECT_EQ(EpisodeSuggestions::Normalize("   "), "");
}

}  // namespace
