/*
 * Checks how the level list picks its episodes and where it opens, given a category, a search text
 * and the pending requests of the lobby. The requests are static values that outlive a page: a
 * finished level, a notification's episode, and flags for a fresh start or a coming-soon visit. A
 * test loads a small catalogue into GameData, sets some requests and compares the resulting start,
 * whose episode and level can each be empty. The last test covers a stored preference and needs an
 * engine of its own.
 */
#include "levels/level_list_selection.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_list_requests.h"
#include "levels/level_profile.h"
#include "support/catalogue_fixture.h"

namespace {

using namespace levels_testing;

class LevelListStart : public CatalogueTest {
  protected:
    // Static requests survive from one test to the next, so they return to a fresh start with
    // nothing pending.
    void SetUp() override {
        LevelListRequests::showEpisodeComplete = false;
        LevelListRequests::showComingSoon = false;
        LevelListRequests::first = true;
        LevelListRequests::completedEpisodeLevel.reset();
        LevelListRequests::notificationEpisode.reset();
    }
    // Running the same reset afterwards keeps the requests from leaking into other suites of the
    // same program.
    void TearDown() override { SetUp(); }
    // The catalogue goes in first, because Load is handed the episodes that Info holds at that
    // moment.
    std::shared_ptr<GameData> LoadWith(std::vector<EpisodeSpec> episodes) {
        UseCatalogue(episodes);
        return GameData::Load(*prefs, Info::episodes()).data;
    }
    static std::vector<std::string> Paths(const LevelListSelection::Episodes& list) {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(e->Path());
        return out;
    }
};

// Where the text stands first, then the titles in collation order ("Elderberry" before "Strawberry").
TEST_F(LevelListStart, SearchResultsComeInOrderOfWhereTheTextStands) {
    auto data = LoadWith({{"a", "", false, 1, "Strawberry Dream"},
                          {"b", "", false, 1, "Berry Tart"},
                          {"c", "", false, 1, "Blueberry Hill"},
                          {"d", "", false, 1, "Classic Cream"},
                          {"e", "", false, 1, "Elderberry Pie"}});
    // Case is ignored. "berry" stands at 0 in "Berry Tart", at 4 in "Blueberry Hill" and at 5 in
    // both "Elderberry Pie" and "Strawberry Dream", so the title settles the last two.
    EXPECT_EQ(Paths(LevelListSelection::Select(data->episodes(), EpisodeCategory::All, "berry")),
              (std::vector<std::string>{"b", "c", "e", "a"}));
    EXPECT_EQ(Paths(LevelListSelection::Select(data->episodes(), EpisodeCategory::All, "")).size(), 5u);
    data->episodes()[3]->SetFavoriteWithoutNotify(true);
    // Category and text must both match: "Classic Cream" is the favorite here, but it does not
    // contain the text.
    EXPECT_TRUE(LevelListSelection::Select(data->episodes(), EpisodeCategory::Favorite, "berry").empty());
}

TEST_F(LevelListStart, AfterACompletionUnderUncompletedTheListStartsAtTheNextOne) {
    auto data = LoadWith(OldEpisodes(4, 2));
    const auto& episodes = data->episodes();
    LevelListRequests::showEpisodeComplete = true;
    LevelListRequests::completedEpisodeLevel = episodes[1]->level(1);
    episodes[1]->SetCompletedWithoutNotify(true);

    auto start = LevelListSelection::DefineStartingEpisodeAndLevel(*data, EpisodeCategory::Uncompleted);
    // With ep1 finished, ep0, ep2 and ep3 remain, and the next one after ep1 is ep2, not the first
    // of the list.
    EXPECT_EQ(start.episode, episodes[2]);
    EXPECT_FALSE(start.level);
    EXPECT_FALSE(start.completedEpisodeLast);

    // Completing the one that sorted after every remaining uncompleted episode.
    episodes[2]->SetCompletedWithoutNotify(true);
    episodes[3]->SetCompletedWithoutNotify(true);
    LevelListRequests::completedEpisodeLevel = episodes[3]->level(0);
    start = LevelListSelection::DefineStartingEpisodeAndLevel(*data, EpisodeCategory::Uncompleted);
    // Nothing uncompleted follows ep3, so the start falls back to ep0, the one still open, and the
    // flag tells that the finished episode came last.
    EXPECT_EQ(start.episode, episodes[1 - 1]);
    EXPECT_TRUE(start.completedEpisodeLast);

    episodes[0]->SetCompletedWithoutNotify(true);
    start = LevelListSelection::DefineStartingEpisodeAndLevel(*data, EpisodeCategory::Uncompleted);
    EXPECT_FALSE(start.episode);

    start = LevelListSelection::DefineStartingEpisodeAndLevel(*data, EpisodeCategory::All);
    // Under All the finished episode is still listed, so the start is the finished level itself.
    EXPECT_EQ(start.level, episodes[3]->level(0));
}

TEST_F(LevelListStart, ANotificationNamesTheFreshStartOnly) {
    auto data = LoadWith(OldEpisodes(3));
    data->SetCurrentLevel(2, 4);
    for (const auto& [payload, expected] : std::vector<std::pair<std::string, std::string>>{
             {R"({"episode":"ep1"})", "ep1"}, {R"({"other":1})", ""}, {R"({"episode":"nope"})", ""}}) {
        // Without this, ep1 from the first payload could answer for the payloads after it.
        LevelListRequests::notificationEpisode.reset();
        LevelListRequests::CheckNotificationOpening(payload, *data);
        const auto start = LevelListSelection::DefineStartingEpisodeAndLevel(*data, EpisodeCategory::All);
        EXPECT_EQ(start.episode->Path(), expected.empty() ? "ep2" : expected) << payload;
        // A notification names an episode without a level. An unusable payload falls back to the
        // current level, which brings both.
        EXPECT_EQ(start.level != nullptr, expected.empty()) << payload;
    }
    // A payload that does not parse keeps what was there.
    LevelListRequests::CheckNotificationOpening(R"({"episode":"ep1"})", *data);
    LevelListRequests::CheckNotificationOpening("{not json", *data);
    EXPECT_EQ(LevelListRequests::notificationEpisode->Path(), "ep1");

    LevelListRequests::first = false;
    // The notification for ep1 is still pending here, but it is ignored once the first opening is
    // over.
    EXPECT_EQ(LevelListSelection::DefineStartingEpisodeAndLevel(*data, EpisodeCategory::All).episode->Path(), "ep2");
    LevelListRequests::showComingSoon = true;
    EXPECT_FALSE(LevelListSelection::DefineStartingEpisodeAndLevel(*data, EpisodeCategory::All).episode);
}

TEST_F(LevelListStart, RequestsNameTheLiveProfilesAfterARefresh) {
    auto data = LoadWith(OldEpisodes(2));
    LevelListRequests::completedEpisodeLevel = data->episodes()[1]->level(3);
    LevelListRequests::notificationEpisode = data->episodes()[0];
    auto episodes = OldEpisodes(2);
    episodes.push_back({"fresh", "6/1/2026 10:00:00 AM"});
    UseCatalogue(episodes);
    // The order matters: GameData takes in the new catalogue first, then the requests look up
    // their profiles in it by path and level index.
    data->Refresh(Info::episodes());
    LevelListRequests::Refresh(*data);
    EXPECT_EQ(LevelListRequests::completedEpisodeLevel, data->FindLevel("ep1", 3));
    EXPECT_EQ(LevelListRequests::notificationEpisode, data->FindEpisodeByPath("ep0"));
}

TEST_F(LevelListStart, KeepsAStartOnlyWhenTheSelectionHoldsIt) {
    auto data = LoadWith(OldEpisodes(3));
    // The current episode, ep1, is in neither selection below, so neither result can come from it.
    data->SetCurrentLevel(1, 0);
    const auto& episodes = data->episodes();
    LevelListSelection::Start start{episodes[2], episodes[2]->level(0)};
    EXPECT_EQ(LevelListSelection::KeepStartInSelection(start, {episodes[0], episodes[2]}, *data).episode, episodes[2]);
    // A start outside the selection loses its episode and its level together; a level left alone
    // would point at a card that is not listed.
    const auto dropped = LevelListSelection::KeepStartInSelection(start, {episodes[0]}, *data);
    EXPECT_FALSE(dropped.episode);
    EXPECT_FALSE(dropped.level);
}

TEST(LevelListHotReload, IsStoredAsOneOrZero) {
    engine::testing::TempDir dir;
    engine::EngineOptions options;
    options.video = false;
    options.audio = false;
    options.dataDir = dir.path().string();
    engine::Engine engine(options);
    EXPECT_FALSE(LevelListRequests::HotReload());
    LevelListRequests::SetHotReload(true);
    EXPECT_EQ(engine.prefs().GetInt("LevelList.HotReload"), 1);
    EXPECT_TRUE(LevelListRequests::HotReload());
    // Exactly 1 reads as on. An unset value and other numbers, such as this 2, read as off.
    engine.prefs().SetInt("LevelList.HotReload", 2);
    EXPECT_FALSE(LevelListRequests::HotReload());
}

}  // namespace
