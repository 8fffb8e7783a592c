/*
 * Checks the player's profile, a single JSON record kept under one preference key and reached
 * through static getters and setters. A setter compares the new value with the current one, and a
 * change is written through and passed on to listeners, the engine or the look of the cake. Tests
 * therefore look at both sides: the text in the preferences and the events or hooks that fired.
 * Profile, OutlineLook, the hooks and the event bus are static state, so a test that needs a fresh
 * load calls Reset or Relaunch, and the order of these calls matters.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "cake/live/outline_look.h"
#include "engine/support/listening.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/info.h"
#include "levels/level_profile.h"
#include "services/analytics/game_event.h"
#include "support/shell_fixture.h"

namespace shell_test {
namespace {

using ProfileTest = ShellTest;

TEST_F(ProfileTest, RecordIsWrittenWithItsKeysInOrderAndTheDefaults) {
    // One changed field is enough to write the whole record, defaults included.
    Profile::SetLastPlayedVersion(Version{1, 4, 2, 57});
    // The exact text pins down the short keys, their order and the defaults. Renaming a key would
    // lose stored values, because unknown keys are ignored and missing ones fall back to the
    // default.
    EXPECT_EQ(
        prefs().GetString(Profile::kDataKey),
        R"({"hc":5,"tsp":false,"sc":1,"ssc":1,"ar":false,"tc":false,"sf":true,"asn":true,"dm":false,"shk":0,)"
        R"("ds":false,"ina":true,"fps":0,"te":true,"tev":0,"fr":true,"usn":-1,"esc":2,"oes":false,"cesc":2,)"
        R"("she":false,"csm":2,"llvn":"Default","ollv":false,"cllvn":"Default",)"
        R"("lstpld":{"major":1,"minor":4,"build":2,"revision":57},"dvu":false})");
}

TEST_F(ProfileTest, StoredRecordsLoadWhateverTheyHoldAndFallBackWhenUnreadable) {
    // A stored text, the values the getters should then give, and whether loading it logs an
    // error.
    struct Case {
        const char* stored;
        int hints;
        float score;
        std::string variant;
        bool readError;
    } cases[] = {
        // Missing keys keep their defaults; keys the record does not know are ignored.
        {R"({"hc":12,"zz":"new","sc":3.5})", 12, 3.5f, "Default", false},
        // Records are tolerant: trailing commas, numbers as text, a bad number reads as 0.
        {R"({"hc":"7","llvn":"Cards","sc":"x",})", 7, 0.f, "Cards", false},
        // Text that is no record at all: the default record, and the fault is logged.
        {"not json", 5, 1.f, "Default", true},
    };
    for (const auto& c : cases) {
        prefs().SetString(Profile::kDataKey, c.stored);
        errors.clear();
        // Makes the getters below work from the text just stored and not from the previous row's
        // record. The errors are cleared first, so that only this load counts.
        Profile::Reset();
        EXPECT_EQ(Profile::hintsCount(), c.hints) << c.stored;
        EXPECT_FLOAT_EQ(Profile::score(), c.score) << c.stored;
        EXPECT_EQ(Profile::levelListVariant(), c.variant) << c.stored;
        EXPECT_EQ(!errors.empty(), c.readError) << c.stored;
        // The record stays usable: a change is stored.
        Profile::SetHintsCount(c.hints + 1);
        // The added one matters, since setting the current value would write nothing. In the "not
        // json" row the hints go from the default 5 to 6, and a readable record replaces the
        // broken text.
        EXPECT_EQ(Profile::ProfileJSON::FromJson(prefs().GetString(Profile::kDataKey))->hc,
                  c.hints + 1);
    }
}

TEST_F(ProfileTest, SettersStoreOnlyChangesAndTellTheirListeners) {
    int hintEvents = 0;
    const engine::testing::Listening listening1(Profile::OnHintsChange, [&] { ++hintEvents; });
    Profile::SetHintsCount(5);  // the current value
    EXPECT_EQ(hintEvents, 0);
    // Neither reading the defaults nor setting an equal value creates the record.
    EXPECT_FALSE(prefs().HasKey(Profile::kDataKey));

    Profile::SetHintsCount(6);
    EXPECT_EQ(hintEvents, 1);
    ASSERT_TRUE(prefs().HasKey(Profile::kDataKey));

    // Written through at once: a new process reads it back.
    Relaunch();
    EXPECT_EQ(Profile::hintsCount(), 6);
}

TEST_F(ProfileTest, LastPlayedVersionReadsBackWithoutItsRevision) {
    EXPECT_FALSE(Profile::LastPlayedVersion());
    Profile::SetLastPlayedVersion(Version{1, 4, 2, 57});
    EXPECT_EQ(Profile::LastPlayedVersion(), (Version{1, 4, 2, 0}));
    // The getter lacks the revision, so the same version is written again.
    prefs().DeleteKey(Profile::kDataKey);
    Profile::SetLastPlayedVersion(Version{1, 4, 2, 57});
    // Only the stored text was deleted, not the record in memory, so the key can be back only if
    // the setter wrote.
    EXPECT_TRUE(prefs().HasKey(Profile::kDataKey));
    // A version without revision matches and writes nothing.
    prefs().DeleteKey(Profile::kDataKey);
    Profile::SetLastPlayedVersion(Version{1, 4, 2, 0});
    EXPECT_FALSE(prefs().HasKey(Profile::kDataKey));
}

TEST_F(ProfileTest, InitAsksForTheLightSchemeUntilTheThemeWasOfferedAndDrawsTheSlot) {
    Profile::Init();
    EXPECT_EQ(LookHooks::requestedColorScheme(), 1);
    // The slot lies between 0 and 999. It is drawn once: the second Init below must keep it.
    const int slot = Profile::userSlotNumber();
    EXPECT_GE(slot, 0);
    EXPECT_LT(slot, 1000);

    Profile::SetThemeSelectionProposed(true);
    // Fails the test if the second Init asks for a scheme again. FAIL() returns from the lambda
    // only, so the test body carries on.
    LookHooks::Get().setColorScheme = [](int) {
        FAIL() << "the scheme is the player's once offered";
    };
    Profile::Init();
    EXPECT_EQ(Profile::userSlotNumber(), slot);
}

TEST_F(ProfileTest, ScoreLevelsUpOnlyWhenItsWholePartGrows) {
    std::vector<float> changes;
    const engine::testing::Listening listening2(Profile::OnScoreChange,
                                                [&] { changes.push_back(Profile::score()); });
    // Every new value is reported, whether or not its whole part changes. The second 2.5 equals
    // the current score and adds nothing, so four calls give three entries.
    Profile::SetScore(1.93f);
    Profile::SetScore(2.f);
    Profile::SetScore(2.5f);
    Profile::SetScore(2.5f);
    EXPECT_EQ(changes, (std::vector<float>{1.93f, 2.f, 2.5f}));
}

TEST_F(ProfileTest, TheLevelUpEventCarriesTheNewWholeScoreOnlyWhenItGrows) {
    std::vector<std::int32_t> levels;
    auto& bus = GameEventManager::instance();
    const auto sub = bus.AddEventHandler(GameEventType::LevelUp, [&](const GameEvent& e) {
        levels.push_back(e.Get<std::int32_t>(GameEventFields::UserLevel));
    });
    // Starting from 1, the score 1.93 still has whole part 1, 2 raises the event, and 2.5 does
    // not. Falling to 1.5 is silent, and 3.2 then raises a single event with 3, without one for
    // the 2 it skips.
    for (float score : {1.93f, 2.f, 2.5f, 1.5f, 3.2f}) Profile::SetScore(score);
    // The handler writes to a local vector while the bus outlives the test, so it has to be
    // removed here.
    bus.RemoveEventHandler(GameEventType::LevelUp, sub);
    EXPECT_EQ(levels, (std::vector<std::int32_t>{2, 3}));
}

TEST_F(ProfileTest, TheScoreCatchesUpWithTheProgressAndARefreshKeepsTheCurrentLevel) {
    Info::Init();
    ASSERT_EQ(Profile::InitGameData(), 0);
    const auto& data = Profile::gameData();
    // Episode index 1 is used further down, so the test stops here if there are fewer than two.
    ASSERT_GE(data->episodes().size(), 2u);
    auto& first = *data->episodes()[0];
    // Completing levels directly does not raise the score, which creates the gap to be closed.
    for (int i = 0; i < 3; ++i) first[i].SetIsCompleted(true);
    Profile::CompensateScoreDiff();
    // Each completed level is worth 0.07, so three of them lift the starting score of 1 to 1.21.
    // The difference of 0.21 is the one in the log line.
    EXPECT_NEAR(Profile::score(), 1.f + 3 * 0.07f, 1e-5f);
    // Matches only the start of the line, so further digits or text after 0.21 do no harm. The
    // spelling has to be the same as in the logged message.
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) {
        return l.rfind("Score missmatch. diff=0.21", 0) == 0;
    }));
    // A score already ahead of the progress is left alone.
    Profile::SetScore(5.f);
    Profile::CompensateScoreDiff();
    EXPECT_EQ(Profile::score(), 5.f);

    data->SetCurrentLevel(1, 2);
    Profile::RefreshGameData();
    EXPECT_EQ(data->CurrentEpisodeIndex(), 1);
    EXPECT_EQ(data->CurrentLevelIndex(), 2);
    // Compares addresses: the current level must be the object inside the refilled episode, not
    // one left from before the refresh.
    EXPECT_EQ(data->currentLevel().get(), &(*data->episodes()[1])[2]);
    // The episodes are made again from the stored progress, which the refill keeps.
    EXPECT_TRUE((*data->episodes()[0])[2].IsCompleted());
}

TEST_F(ProfileTest, FrameRateModesMapToTargetRates) {
    // Modes 0 to 5 have their own rates; anything outside, such as 6 or -3, falls back to 60.
    const std::pair<int, int> cases[] = {{0, 60},  {1, 30}, {2, 60}, {3, 90},
                                         {4, 120}, {5, -1}, {6, 60}, {-3, 60}};
    for (auto [mode, fps] : cases) EXPECT_EQ(App::TargetFrameRate(mode), fps) << mode;
    // The setter also hands the rate to the engine at once, without a restart.
    Profile::SetFrameRateMode(Profile::FrameRateMode::Target30);
    EXPECT_EQ(eng().targetFrameRate(), 30);
}

TEST(VersionTest, DisplayedTextParsesIntoFourParts) {
    EXPECT_EQ(Version::ParseDisplayed("1.4.2 (57)"), (Version{1, 4, 2, 57}));
    // A line break at the end is accepted, whereas other text after the bracket is refused below.
    EXPECT_EQ(Version::ParseDisplayed("10.0.99 (3)\n"), (Version{10, 0, 99, 3}));
    for (const char* bad : {"", "1.4.2", "1.4 (2)", "1.4.x (2)", "1.4.2 (57) extra"})
        EXPECT_FALSE(Version::ParseDisplayed(bad)) << bad;
    // The three versions differ only in the third part, so that part decides: 9912 counts as a
    // develop version, 9 and 199 do not.
    EXPECT_TRUE(AdsManager::IsDevelopVersion({1, 0, 9912, 1}));
    EXPECT_FALSE(AdsManager::IsDevelopVersion({1, 0, 9, 1}));
    EXPECT_FALSE(AdsManager::IsDevelopVersion({1, 0, 199, 1}));
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(ProfileTest, AStoredVersionOfZerosMeansNone) {
    prefs().SetString(Profile::kDataKey,
                      R"({"lstpld":{"major":0,"minor":0,"build":0,"revision":0}})");
    EXPECT_FALSE(Profile::LastPlayedVersion());
    EXPECT_TRUE(VersionExtensions::IsNullOrEmpty(Version{0, 0, 0, 0}));
    // A revision alone is enough to make a version count as present.
    EXPECT_FALSE(VersionExtensions::IsNullOrEmpty(Version{0, 0, 0, 1}));
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(ProfileTest, ANewRecordAllowsNotificationsOnlyWhereTheSystemDoesNotAsk) {
    EXPECT_TRUE(Profile::IsNotificationsAllowed());
    // Android 13 and later ask the player themselves.
    platform::PlatformOptions options;
    // The new platform keeps the engine's clock and folders, so the system level is what the test
    // sets differently.
    options.clock = &eng().clock();
    options.dataDir = engine::DataDir().string();
    options.cacheDir = engine::CacheDir().string();
    options.sdkLevel = Profile::kAndroid13Level;
    platform::Platform::Install(std::make_unique<platform::Platform>(options));
    // Has to come after the new platform is installed, because the default is chosen when a record
    // is made.
    Profile::Reset();
    EXPECT_FALSE(Profile::IsNotificationsAllowed());

    int cleared = 0, scheduled = 0, told = 0;
    AppServices::Get().clearAllNotifications = [&] { ++cleared; };
    AppServices::Get().scheduleSpecialNotifications = [&] { ++scheduled; };
    const engine::testing::Listening listening3(Profile::OnNotificationAllowedChange,
                                                [&] { ++told; });
    // The new record starts at false, so both calls are changes: the first schedules, the second
    // clears, and each tells the listener.
    Profile::SetIsNotificationsAllowed(true);
    Profile::SetIsNotificationsAllowed(false);
    EXPECT_EQ(scheduled, 1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(told, 2);
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(ProfileTest, TheCakesLookFollowsTheColoringSettingsFromStartUpOn) {
    Profile::SetIsShowFill(false);
    Profile::SetSelectionHighlight(Profile::SelectionHighlightKind::Grey);
    // Wipes whatever the two setters passed on, so the values checked below can only have come
    // from Init.
    OutlineLook::Reset();
    Profile::Init();
    EXPECT_FALSE(OutlineLook::isShowFill);
    EXPECT_EQ(OutlineLook::selectionHighlight, SelectionHighlight::Grey);

    std::vector<SelectionHighlight> heard;
    const engine::testing::Listening listening4(OutlineLook::OnSelectionHighlightChanged,
                                                [&](SelectionHighlight h) { heard.push_back(h); });
    Profile::SetIsShowFill(true);
    Profile::SetSelectionHighlight(Profile::SelectionHighlightKind::Glowing);
    Profile::SetColoringShadowMode(Profile::ColoringShadowMode::KeepEnabled);
    EXPECT_TRUE(OutlineLook::isShowFill);
    EXPECT_EQ(OutlineLook::selectionHighlight, SelectionHighlight::Glowing);
    EXPECT_EQ(OutlineLook::coloringShadowMode, ColoringShadowMode::KeepEnabled);
    // The listener was added after Init, so Grey is missing, and the fill and shadow changes do
    // not raise this event.
    EXPECT_EQ(heard, std::vector<SelectionHighlight>{SelectionHighlight::Glowing});
    // The look is static, so it is put back for whatever runs next.
    OutlineLook::Reset();
}

}  // namespace
}  // namespace shell_test
