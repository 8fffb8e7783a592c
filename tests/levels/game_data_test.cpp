/*
 * Exercises how GameData keeps progress in the preferences: cakes, flags, the current level, the
 * list of partly completed episodes, older records and changes of the catalogue. A test sets a
 * catalogue, loads, changes profiles and then reads the raw stored strings, so these tests also
 * pin the storage format. State lives in one record, in range lists of episode indices and in one
 * key per partly completed episode. A restart is played by loading a second GameData, after
 * ReopenPreferences where the store itself must be read back.
 */
#include "levels/game_data.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cake/cake_info.h"
#include "cake/layer_info.h"
#include "levels/cake_profile.h"
#include "levels/episode_profile.h"
#include "levels/level_profile.h"
#include "support/catalogue_fixture.h"

namespace {

using namespace levels_testing;

class ProgressStore : public CatalogueTest {
  protected:
    // Loads over the fixture's preferences and expects success. Tests that expect a failed read,
    // or use a store of their own, call GameData::Load directly.
    std::shared_ptr<GameData> Load() {
        auto loaded = GameData::Load(*prefs, Info::episodes());
        EXPECT_EQ(loaded.result, DataReadResult::Success);
        return loaded.data;
    }
    // The smallest cake that counts as started: one layer with its first piece colored.
    static CakeInfo OnePartColored() {
        CakeInfo cake;
        cake.layerInfos.push_back(std::make_shared<LayerInfo>());
        cake.layerInfos[0]->isPiecesColorized[0] = true;
        return cake;
    }
    std::string Stored(const std::string& key) { return prefs->GetString(key); }
};

TEST_F(ProgressStore, AFillIsStoredAtOnceAndSurvivesARestart) {
    UseCatalogue(OldEpisodes(3));
    {
        // The inner scope lets go of this data before the store is reopened, so the second load
        // cannot lean on anything still in memory.
        auto data = Load();
        data->SetCurrentLevel(1, 0);
        (*data->currentEpisode())[0].SetCake(OnePartColored());
        const std::string episode = Stored("GameData.Episode_ep1");
        // The stored text is not strict JSON: booleans are capitalized, and a level without a cake
        // is written as "cake": with nothing after it. Reader and writer both depend on this form.
        EXPECT_NE(episode.find(R"({"id":"1","isCompleted":False,"hasPartialPreview":False,"cake":{"layers":[{"pieces":[{"c":1,"h":0})"),
                  std::string::npos)
            << episode;
        EXPECT_NE(episode.find(R"({"id":"2","isCompleted":False,"hasPartialPreview":False,"cake":})"), std::string::npos);
        const std::string record = Stored("Profile.GameData");
        // The arguments (1, 0) were episode, then level. The last seen index is 2, the end of
        // three episodes counted from zero. The odd spelling in the key for the partial list is
        // part of the stored format; changing it would lose touch with saved records.
        EXPECT_EQ(record, R"({"savedFormatVersion":2,"levelIndex":0,"episodeIndex":1,"episodePath":"ep1",)"
                          R"("lastSeenEpisodeListIndex":2,"patriallyCompletedEpisodesPaths":["ep1"]})");
    }
    ReopenPreferences();
    auto data = Load();
    EXPECT_EQ(data->currentLevel()->episode().Path(), "ep1");
    EXPECT_TRUE(data->currentLevel()->IsStarted());
    CakeInfo fresh;
    fresh.layerInfos.push_back(std::make_shared<LayerInfo>());
    // The saved coloring is applied to a cake that already has a matching layer but no colored
    // piece, so a set piece afterwards can only come from the store.
    data->currentLevel()->cake()->RestoreCakeState(fresh);
    EXPECT_TRUE(fresh.layerInfos[0]->isPiecesColorized[0]);
}

TEST_F(ProgressStore, ProgressWrittenBeforeAKillIsThereAfterIt) {
    UseCatalogue(OldEpisodes(2));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens its own store on the same directory, leaving the parent's copy
        // untouched.
        engine::Preferences own(dir.path());
        auto data = GameData::Load(own, Info::episodes()).data;
        (*data->episodes()[1])[3].SetIsCompleted(true);
        data->episodes()[0]->SetIsFavorite(true);
        // SIGKILL runs no destructors or exit handlers, so only what this commit has written can
        // be found afterwards.
        own.Commit();  // what the end of the frame does
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Makes sure the child was ended by a signal; a normal exit could have saved the data on its
    // way out.
    ASSERT_TRUE(WIFSIGNALED(status));
    // The parent's store was opened before the child wrote, so it has to be read anew.
    ReopenPreferences();
    auto data = Load();
    EXPECT_TRUE((*data->episodes()[1])[3].IsCompleted());
    EXPECT_TRUE(data->episodes()[0]->IsFavorite());
}

TEST_F(ProgressStore, FlagChangesRewriteTheirRangeListAtOnce) {
    UseCatalogue(OldEpisodes(9));
    // Written before the load, because the flags of the profiles are taken from the list at that
    // point.
    prefs->SetString("GameData.Favorites", "3_7");
    auto data = Load();
    auto fifth = std::find_if(data->episodes().begin(), data->episodes().end(),
                              [](const auto& e) { return e->ListIndex() == 5; });
    ASSERT_TRUE((*fifth)->IsFavorite());
    (*fifth)->SetIsFavorite(false);
    // Ranges include both ends: "3_7" stands for 3, 4, 5, 6 and 7, so taking out 5 splits it into
    // "3_4" and "6_7". A single index is written without an underscore, as in the checks below.
    EXPECT_EQ(Stored("GameData.Favorites"), "3_4,6_7");
    (*fifth)->SetIsCollapsed(true);
    EXPECT_EQ(Stored("GameData.Collapsed"), "5");
    (*fifth)->SetIsCompleted(true);
    EXPECT_EQ(Stored("GameData.Completed"), "5");
}

// At most thirty episodes may be partly completed. One more pushes out the oldest, which is
// settled for good: counted as completed with its missing levels credited, or reset with its
// completed levels taken back.
TEST_F(ProgressStore, AThirtyFirstPartialEpisodeSettlesTheOldest) {
    struct Case {
        int completedInOldest;
        float scoreChange;
        bool completed;
    };
    // Each episode has ten levels. With 6 done, the other 4 are credited at 0.07 plus 0.4 for the
    // episode: 2 becomes 2.68. With 5 done, those 5 are taken back: 2 becomes 1.65. The turning
    // point therefore lies between five and six.
    for (const Case c : {Case{6, 4 * 0.07f + 0.4f, true}, Case{5, -5 * 0.07f, false}}) {
        SCOPED_TRACE(c.completedInOldest);
        // Both cases run in one test and share the store, so the second must not find what the
        // first has saved.
        prefs->DeleteAll();
        UseCatalogue(OldEpisodes(31));
        auto data = Load();
        const auto& episodes = data->episodes();
        // Fills the list exactly to its limit, oldest first, without pushing anything out yet.
        for (int i = 0; i < 30; ++i) (*episodes[static_cast<std::size_t>(i)])[0].SetCake(OnePartColored());
        auto oldest = episodes[0];
        // Starts at level 1 because level 0 holds the started cake and stays unfinished.
        for (int l = 1; l <= c.completedInOldest; ++l) (*oldest)[l].SetCompletedWithoutNotify(true);
        // Set last, so that any difference found later comes from the eviction alone.
        player->scoreValue = 2.f;

        (*episodes[30])[0].SetCake(OnePartColored());
        const auto paths = data->GetPartialEpisodesList();
        ASSERT_EQ(paths.size(), 30u);
        EXPECT_EQ(paths.back(), episodes[30]->Path());
        EXPECT_NE(paths.front(), oldest->Path());
        EXPECT_FALSE(prefs->HasKey("GameData.Episode_" + oldest->Path()));
        EXPECT_NEAR(player->scoreValue, 2.f + c.scoreChange, 1e-5f);
        EXPECT_EQ(oldest->IsCompleted(), c.completed);
        EXPECT_EQ(oldest->GetCompletedLevelsCount(), c.completed ? 10 : 0);
        EXPECT_EQ(Base::RangeList(Stored("GameData.Completed")).contains(oldest->ListIndex()), c.completed);
        const auto log = data->GetPartialEpisodesLog();
        // The removal is logged before the addition, so the list does not pass its limit in
        // between.
        EXPECT_EQ(log[log.size() - 2].operation, GameData::EpisodeListOperation::Remove);
        EXPECT_EQ(log.back().operation, GameData::EpisodeListOperation::Add);
    }
}

TEST_F(ProgressStore, ResavingMovesAnEpisodeToTheEndAndFinishingItRemovesIt) {
    UseCatalogue(OldEpisodes(3));
    auto data = Load();
    auto& a = *data->episodes()[0];
    auto& b = *data->episodes()[1];
    a[0].SetCake(OnePartColored());
    b[0].SetCake(OnePartColored());
    a[0].SetCake(OnePartColored());
    a[0].SetCake(OnePartColored());
    // Saves ran a, b, a, a. The third moves a behind b, and the fourth finds it already last.
    EXPECT_EQ(data->GetPartialEpisodesList(), (std::vector<std::string>{b.Path(), a.Path()}));
    // The two equal updates are logged once.
    EXPECT_EQ(data->GetPartialEpisodesLog().size(), 3u);

    // Finishing the last of the ten levels takes the episode off the list and deletes its key.
    // This is checked before the episode's own completed flag is set below.
    for (int l = 0; l < 10; ++l) b[l].SetIsCompleted(true);
    EXPECT_EQ(data->GetPartialEpisodesList(), std::vector<std::string>{a.Path()});
    EXPECT_FALSE(prefs->HasKey("GameData.Episode_" + b.Path()));
    b.SetIsCompleted(true);
    EXPECT_EQ(Stored("GameData.Completed"), std::to_string(b.ListIndex()));
}

// The current episode can be put first in line for eviction; resaving every listed episode
// writes each again, newest first, and keeps the player's score.
TEST_F(ProgressStore, TheCurrentEpisodeCanBeEvictedFirstAndEveryListedEpisodeResaved) {
    UseCatalogue(OldEpisodes(3));
    auto data = Load();
    for (int e = 0; e < 3; ++e) (*data->episodes()[static_cast<std::size_t>(e)])[0].SetCake(OnePartColored());
    const std::string a = data->episodes()[0]->Path(), b = data->episodes()[1]->Path(), c = data->episodes()[2]->Path();
    ASSERT_EQ(data->GetPartialEpisodesList(), (std::vector<std::string>{a, b, c}));

    data->SetCurrentLevel(2, 0);
    data->MoveCurrentEpisodeToBottomOfPartiallyCompletedList();
    // The front of the list is the next to go, so moving c there makes it the first candidate for
    // eviction.
    EXPECT_EQ(data->GetPartialEpisodesList(), (std::vector<std::string>{c, a, b}));

    // Removing the key by hand lets the test see that resaving really writes it again.
    prefs->DeleteKey("GameData.Episode_" + a);
    PlayerRecord::Current().SetScore(2.5f);
    data->ResavePartialEpisodes();
    // From c, a, b the newest is saved first: b, then a, then c. Each save moves its episode to
    // the end, which turns the order around to b, a, c.
    EXPECT_EQ(data->GetPartialEpisodesList(), (std::vector<std::string>{b, a, c}));
    EXPECT_TRUE(prefs->HasKey("GameData.Episode_" + a)) << "each listed episode is written again";
    EXPECT_FLOAT_EQ(PlayerRecord::Current().score(), 2.5f);
}

TEST_F(ProgressStore, ANewerFormatOrADamagedRecordIsReportedAndNeverRewritten) {
    UseCatalogue(OldEpisodes(2));
    // One record has a format number above the current 2; the other breaks off in the middle. Both
    // must yield no data, and the stored text has to stay as it was, since overwriting it would
    // destroy progress that another build might still read.
    for (const auto& [record, expected] : std::vector<std::pair<std::string, DataReadResult>>{
             {R"({"savedFormatVersion":3,"levelIndex":1,"episodeIndex":0})", DataReadResult::VersionOutdated},
             {R"({"savedFormatVersion":2,"levelIndex":)", DataReadResult::ReadError}}) {
        prefs->SetString("Profile.GameData", record);
        const auto loaded = GameData::Load(*prefs, Info::episodes());
        EXPECT_EQ(loaded.result, expected) << record;
        EXPECT_FALSE(loaded.data);
        EXPECT_EQ(Stored("Profile.GameData"), record);
    }
}

TEST_F(ProgressStore, ALegacyRecordBecomesTheCurrentFormat) {
    UseCatalogue(OldEpisodes(4));
    player->scoreValue = 1.5f;
    // This record has no format number, which marks it as old. Index 1 means ep1, which is absent
    // from the episodes listed here, and "gone" is not in the catalogue. The empty "cake": value
    // must be accepted as well.
    prefs->SetString("Profile.GameData", R"({"levelIndex":2,"episodeIndex":1,"episodes":[
        {"path":"ep0","isFavorite":true,"isNew":true,"isNewSeen":true,"collapseState":2,"levels":[{"id":"1","isCompleted":true}]},
        {"path":"gone","isFavorite":true,"levels":[]},
        {"path":"ep2","isNew":true,"levels":[{"id":"1","isCompleted":true},{"id":"2","isCompleted":false,"cake":}]},
        {"path":"ep3","levels":[{"id":"1","isCompleted":true},{"id":"2","isCompleted":true}]}]})");
    auto data = Load();
    EXPECT_EQ(Stored("GameData.Favorites"), "0");
    EXPECT_EQ(Stored("GameData.Collapsed"), "0");
    // ep0 was new but already seen, so only ep2 keeps the mark.
    EXPECT_EQ(Stored("GameData.MarkedNew"), "2");
    // Completion is judged by the levels in the old record: ep0 has its single level done and ep3
    // both of its two, though the catalogue gives them more. ep2 has one of two and so goes to the
    // partial list. Indices 0 and 3 are not neighbors, hence the comma.
    EXPECT_EQ(Stored("GameData.Completed"), "0,3");
    EXPECT_EQ(data->GetPartialEpisodesList(), std::vector<std::string>{"ep2"});
    EXPECT_TRUE((*data->FindEpisodeByPath("ep2"))[0].IsCompleted());
    EXPECT_TRUE(data->FindEpisodeByPath("ep3")->IsCompleted());
    const std::string record = Stored("Profile.GameData");
    EXPECT_NE(record.find(R"("savedFormatVersion":2)"), std::string::npos) << record;
    EXPECT_EQ(data->CurrentLevelIndex(), 2);
    EXPECT_EQ(data->currentLevel()->episode().Path(), "ep1");
}

TEST_F(ProgressStore, EpisodesLeavingTheCatalogueTakeTheirProgressAlong) {
    UseCatalogue(OldEpisodes(3));
    {
        auto data = Load();
        (*data->episodes()[2])[0].SetCake(OnePartColored());
    }
    ASSERT_TRUE(prefs->HasKey("GameData.Episode_ep2"));
    UseCatalogue(OldEpisodes(2));
    auto data = Load();
    // An episode missing from the catalogue altogether loses its key, its place in the partial
    // list and its mention in the record. The next test covers one that is merely not released
    // yet, which keeps all three.
    EXPECT_FALSE(prefs->HasKey("GameData.Episode_ep2"));
    EXPECT_TRUE(data->GetPartialEpisodesList().empty());
    EXPECT_EQ(Stored("Profile.GameData").find("ep2"), std::string::npos);
}

// Release dates are local times: a clock set back, or another time zone, takes a released
// episode out of the list for a while. Its progress waits, and is all there once it is back.
TEST_F(ProgressStore, AnEpisodeThatIsNoLongerReleasedKeepsItsProgressUntilItIsAgain) {
    auto episodes = OldEpisodes(2);
    episodes.push_back({"late", "6/15/2026 12:00:00 PM"});
    episodes.push_back({"hidden", "1/1/2020 10:00:00 AM", true});
    UseCatalogue(episodes);
    {
        auto data = Load();
        (*data->FindEpisodeByPath("late"))[0].SetCake(OnePartColored());
    }
    const std::string progress = Stored("GameData.Episode_late");
    // An empty string here would make the later comparison pass without proving anything.
    ASSERT_FALSE(progress.empty());
    now = Date(2026, 6, 15, 11, 0);  // the clock set back before the release
    // The clock is moved first and the reset follows, so the next load works out the released
    // episodes at the new time.
    Info::Reset();
    {
        auto data = Load();
        ASSERT_FALSE(data->FindEpisodeByPath("late"));
        EXPECT_EQ(Stored("GameData.Episode_late"), progress);
        // The path stays in the partial list although no profile can be found for it, so code that
        // walks the list must allow for a failed lookup.
        EXPECT_EQ(data->GetPartialEpisodesList(), std::vector<std::string>{"late"});
    }
    now = Date(2026, 6, 15, 12, 30);
    Info::Reset();
    auto data = Load();
    ASSERT_TRUE(data->FindEpisodeByPath("late"));
    const auto& cake = (*data->FindEpisodeByPath("late"))[0].cake();
    ASSERT_TRUE(cake);
    EXPECT_TRUE(cake->IsColorizationStarted());
    EXPECT_EQ(data->GetPartialEpisodesList(), std::vector<std::string>{"late"});
}

TEST_F(ProgressStore, TheCurrentEpisodeFollowsItsPathWhenTheCatalogueMovesItAndTheRecordSaysSo) {
    auto episodes = OldEpisodes(3);
    UseCatalogue(episodes);
    // The data is dropped right after this statement; only the stored record carries the choice
    // on.
    Load()->SetCurrentLevel(2, 0);
    ASSERT_NE(Stored("Profile.GameData").find(R"("episodeIndex":2,"episodePath":"ep2")"),
              std::string::npos);
    // An episode ahead of it left the catalogue; nothing else about the record changes.
    episodes.erase(episodes.begin());
    UseCatalogue(episodes);
    auto data = Load();
    // The stored index 2 no longer fits a catalogue of two, so the path decides: ep2 is now at
    // index 1.
    EXPECT_EQ(data->currentLevel()->episode().Path(), "ep2");
    // The corrected index is written during the load itself, without waiting for another change.
    EXPECT_NE(Stored("Profile.GameData").find(R"("episodeIndex":1,"episodePath":"ep2")"),
              std::string::npos)
        << Stored("Profile.GameData");
}

TEST_F(ProgressStore, AReleaseAfterTheFirstRunIsMarkedNewOnce) {
    auto episodes = OldEpisodes(2);
    UseCatalogue(episodes);
    // This first run records how far the list has been seen. The episode added next lies beyond
    // that point, and that is why it counts as new.
    Load();
    episodes.push_back({"fresh", "6/1/2026 10:00:00 AM"});
    UseCatalogue(episodes);
    {
        auto data = Load();
        EXPECT_TRUE(data->FindEpisodeByPath("fresh")->IsNew());
        EXPECT_EQ(Stored("GameData.MarkedNew"), "2");
    }
    // Next time the mark comes only from the stored list.
    prefs->SetString("GameData.MarkedNew", "");
    auto data = Load();
    // The second load has moved the seen mark past the episode, so with the stored list emptied
    // nothing marks it again.
    EXPECT_FALSE(data->FindEpisodeByPath("fresh")->IsNew());
}

TEST_F(ProgressStore, TheNextLevelWrapsToTheFirstWhenAllAreDone) {
    UseCatalogue(OldEpisodes(2, 3));
    auto data = Load();
    for (const auto& e : data->episodes())
        for (int l = 0; l < 3; ++l) (*e)[l].SetCompletedWithoutNotify(true);
    data->SetCurrentLevel(1, 2);
    // Starting from -1 makes the check fail if either output is left unset.
    int e = -1, l = -1;
    data->GetNextLevelIndex(e, l);
    EXPECT_EQ(std::pair(e, l), std::pair(0, 0));
    (*data->episodes()[0])[1].SetCompletedWithoutNotify(false);
    // The search starts at the last level of the last episode and has to wrap round to reach the
    // one unfinished level, index 1 of the first episode.
    EXPECT_TRUE(data->SetNextCurrentLevel());
    EXPECT_EQ(data->currentLevel()->Index(), 1);
    // A level that does not exist is refused rather than followed.
    data->SetCurrentLevel(7, 0);
    EXPECT_EQ(data->CurrentEpisodeIndex(), 0);
}

TEST_F(ProgressStore, HoldersOfOldProfilesKeepThemAfterARefresh) {
    UseCatalogue(OldEpisodes(2));
    auto data = Load();
    data->SetCurrentLevel(1, 4);
    // Holds on to the profile across the refresh, as a screen showing that level might.
    auto old = data->currentLevel();
    auto episodes = OldEpisodes(2);
    episodes.push_back({"fresh", "6/1/2026 10:00:00 AM"});
    UseCatalogue(episodes);
    // Builds new profiles from the given episodes, so level objects obtained earlier are no longer
    // the ones in use.
    data->Refresh(Info::episodes());
    // The old level and its episode are still whole, and the live one is found by path and index.
    EXPECT_EQ(old->episode().Path(), "ep1");
    EXPECT_EQ(old->episode().Length(), 10);
    // Path and index are the lasting identity of a level; pointers and list positions may change
    // with a refresh.
    auto live = data->FindLevel(old->episode().Path(), old->Index());
    EXPECT_NE(live, old);
    EXPECT_EQ(data->currentLevel(), live);
    EXPECT_EQ(data->CurrentEpisodePath(), "ep1");
    EXPECT_EQ(data->episodes()[static_cast<std::size_t>(data->CurrentEpisodeIndex())]->Path(), "ep1");
    // An old profile changing no longer writes anything.
    old->SetCake(OnePartColored());
    EXPECT_TRUE(data->GetPartialEpisodesList().empty());
}

TEST_F(ProgressStore, TheTestLevelIsNeverSaved) {
    UseCatalogue(OldEpisodes(1));
    auto data = Load();
    const auto& test = data->testLevel();
    EXPECT_EQ(test->Id(), "test");
    EXPECT_EQ(test->info().previewHeight, 512);
    test->SetCake(OnePartColored());
    test->SetIsCompleted(true);
    EXPECT_TRUE(data->GetPartialEpisodesList().empty());
    // The bare prefix is the key that a save under an empty path would leave behind.
    EXPECT_FALSE(prefs->HasKey("GameData.Episode_"));
}

TEST_F(ProgressStore, DebugResetClearsProgressButKeepsInMemoryFlags) {
    UseCatalogue(OldEpisodes(2));
    auto data = Load();
    (*data->episodes()[0])[0].SetCake(OnePartColored());
    data->episodes()[1]->SetIsFavorite(true);
    data->episodes()[1]->SetIsCompleted(true);
    data->DebugReset();
    EXPECT_FALSE(prefs->HasKey("GameData.Episode_ep0"));
    EXPECT_FALSE(prefs->HasKey("GameData.Favorites"));
    EXPECT_FALSE(data->episodes()[1]->IsCompleted());
    // The stored favorites are gone but the loaded profile still says favorite, so memory and
    // store differ after a reset. Completion and cakes, in contrast, are cleared in both.
    EXPECT_TRUE(data->episodes()[1]->IsFavorite());
    EXPECT_FALSE((*data->episodes()[0])[0].cake());
}

}  // namespace
