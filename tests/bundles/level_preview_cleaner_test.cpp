/*
 * Checks the low disk space warning with its stored state, the developer window that shows and
 * changes this state, and the clearing of old level preview pictures. Free space and wall clock
 * are both replaced by values the test sets, so limits and waiting times can be hit exactly. The
 * state is read back as the JSON text in the preferences, next to what the accessors return. The
 * clearing tests put small files where previews belong and look at which of them remain.
 */
#include "bundles/level_preview_cleaner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/look/look_install.h"
#include "app/look/ui_palette.h"
#include "app/profile.h"
#include "app/templates.h"
#include "app/ui/custom_toggle.h"
#include "bundles/content_server.h"
#include "bundles/disk_space_window.h"
#include "cake/cake_info.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/storage/disk_space.h"
#include "engine/storage/preferences.h"
#include "engine/text/unicode.h"
#include "engine/ui/text.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_profile.h"

namespace deliverytest {
namespace {

class PreviewCleanerTest : public DeliveryTest {
  protected:
    PreviewCleanerTest() {
        // The handler captures this fixture, so the subscription is kept and removed again in the
        // destructor.
        lowSpace = LevelPreviewCleaner::OnLowDiskSpace().Add([this] { ++warningsShown; });
        // With the wall clock frozen, time moves only through AdvanceDays, and a time read by the
        // test equals the one stored by the check.
        engine().clock().FreezeWallClock(
            engine::DateTime::FromParts(2026, 3, 7, 21, 5)->ToWallTime(0));
    }
    ~PreviewCleanerTest() override {
        LevelPreviewCleaner::OnLowDiskSpace().Remove(lowSpace);
        // The override is not held by the fixture, so it has to be taken back explicitly.
        engine::ClearDiskSpaceOverride();
    }
    void FreeMegabytes(long long mb) {
        engine::SetDiskSpaceOverride([mb] {
            // The first figure is the free space and the second the space in use; the window test
            // reads them back as 99 and 5000.
            return std::optional<engine::DiskSpace>(engine::DiskSpace{mb, 5000});
        });
    }
    void AdvanceDays(double days) {
        // The cast drops fractions of a second. 14.9 days are 1287360 seconds and 0.1 day is 8640,
        // which together make exactly fifteen days.
        engine().clock().FreezeWallClock(
            engine().clock().Now() + std::chrono::seconds(static_cast<long long>(days * 86400)));
    }
    std::string Stored() { return engine().prefs().GetString(LevelPreviewCleaner::DATA_KEY); }

    int warningsShown = 0;
    engine::Subscription lowSpace;
};

TEST_F(PreviewCleanerTest, WarnsBelowAHundredMegabytesAtMostOnceInFifteenDays) {
    // Exactly 100 is still enough. A check that does not warn stores nothing either, so it does
    // not start the waiting time.
    FreeMegabytes(100);
    EXPECT_FALSE(LevelPreviewCleaner::CheckDiskSpace());
    EXPECT_FALSE(engine().prefs().HasKey(LevelPreviewCleaner::DATA_KEY));

    FreeMegabytes(99);
    EXPECT_TRUE(LevelPreviewCleaner::CheckDiskSpace());
    EXPECT_EQ(warningsShown, 1);
    const double ole = engine::DateTime::Now(engine().clock()).ToOleDate();
    // "dct" holds the time of the warning as an OLE date, a count of days with the time of day as
    // the fraction, and "fls" holds the developer switch as 0 or 1.
    EXPECT_EQ(Stored(), fmt::format("{{\"dct\":{},\"fls\":0}}", ole));

    // A full disk does not shorten the waiting time: the check stays silent until the fifteen days
    // are over.
    FreeMegabytes(0);
    AdvanceDays(14.9);
    EXPECT_FALSE(LevelPreviewCleaner::CheckDiskSpace());
    // This completes the fifteen days to the second, so the limit itself already allows a new
    // warning.
    AdvanceDays(0.1);
    EXPECT_TRUE(LevelPreviewCleaner::CheckDiskSpace());
    EXPECT_EQ(warningsShown, 2);
}

TEST_F(PreviewCleanerTest, TheDeveloperSwitchReportsAFullDiskAndIsStored) {
    FreeMegabytes(5000);
    LevelPreviewCleaner::SetForceLowSpace(true);
    // The switch replaces the measured figure with 0, which is why the check further down warns
    // although 5000 are free.
    EXPECT_EQ(LevelPreviewCleaner::GetAvailableSpace(), 0);
    EXPECT_EQ(DiskUtilsWrapper::GetAvailableSpace(), 5000)
        << "the previews' own check sees the real figure";
    EXPECT_NE(Stored().find("\"fls\":1"), std::string::npos);
    EXPECT_TRUE(LevelPreviewCleaner::CheckDiskSpace());
    LevelPreviewCleaner::SetForceLowSpace(false);
    EXPECT_NE(Stored().find("\"fls\":0"), std::string::npos);
}

// Each test is a process of its own, so this one reads the stored form fresh.
TEST_F(PreviewCleanerTest, TheDiskWindowShowsTheRealFiguresAndDrivesTheSwitchAndTheWarningTime) {
    // The look and the template have to be in place before the window is instantiated by its
    // template name.
    InstallLook();
    RegisterDiskSpaceWindowTemplate();
    FreeMegabytes(99);
    // Switch and warning come before the window is made, so that it has a set toggle and a check
    // time to show.
    LevelPreviewCleaner::SetForceLowSpace(true);
    ASSERT_TRUE(LevelPreviewCleaner::CheckDiskSpace());
    engine::Node* made = Templates::Instantiate("Windows/DiskSpaceWindow");
    ASSERT_NE(made, nullptr);
    auto* window = made->GetComponent<DiskSpaceWindow>();
    ASSERT_NE(window, nullptr);
    Frames(1);
    EXPECT_EQ(window->availableSpaceLabel->text(), "99") << "the switch does not apply here";
    EXPECT_EQ(window->busySpaceLabel->text(), "5000");
    EXPECT_TRUE(window->forceLowSpaceToggle->value());
    // The frozen 21:05 appears in twelve-hour form.
    EXPECT_EQ(window->diskCheckTimeLabel->text(), "09:05 PM 03/7/2026");

    // Changing the toggle must reach both the state in memory and the stored text, so both are
    // checked.
    window->forceLowSpaceToggle->SetValue(false);
    EXPECT_FALSE(LevelPreviewCleaner::forceLowSpace());
    EXPECT_NE(Stored().find("\"fls\":0"), std::string::npos);
    window->OnResetDiskCheckTimeButtonClick();
    EXPECT_EQ(window->diskCheckTimeLabel->text(), "12:00 AM 01/1/0001");
    // What is stored for the reset time is a date the reader takes back.
    const auto stored = nlohmann::json::parse(Stored());
    // The label shows the earliest possible date, but the stored value is 0, the start of the OLE
    // count, which converts back to a valid date.
    EXPECT_EQ(stored["dct"], 0) << Stored();
    EXPECT_TRUE(engine::DateTime::FromOleDate(stored["dct"].get<double>()));
    // The switch is off by now, so the warning comes from the 99 free megabytes and the time that
    // was reset.
    EXPECT_TRUE(LevelPreviewCleaner::CheckDiskSpace()) << "the next check may warn at once";
}

TEST_F(PreviewCleanerTest, AStoredStateWithoutItsTimeReadsAsTheOleEpoch) {
    // Written before this test first touches the cleaner's state. The absent "dct" then reads like
    // a stored 0, while the switch that is present keeps its value.
    engine().prefs().SetString(LevelPreviewCleaner::DATA_KEY, "{\"fls\":1}");
    EXPECT_TRUE(LevelPreviewCleaner::forceLowSpace());
    EXPECT_EQ(LevelPreviewCleaner::diskCheckTime(), *engine::DateTime::FromParts(1899, 12, 30));
}

TEST_F(PreviewCleanerTest, ClearingPreviewsRemovesEachSchemesPictureThatExists) {
    const auto folder = dir / "LevelPreviews" / "spring_3";
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // clearing starts.
    std::ofstream(folder / "preview_pt_light.png") << "x";
    std::ofstream(folder / "other.png") << "x";
    // The scheme "Light" matches the lower-case file name. "Dark" has no picture here, which must
    // not stop the call, and files that belong to no scheme stay.
    LevelPreviewCleaner::TryClearPreviews(folder, {"Light", "Dark"});
    EXPECT_FALSE(std::filesystem::exists(folder / "preview_pt_light.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "other.png"));
}

TEST_F(PreviewCleanerTest, TheSweepClearsFinishedAndAbandonedLevelsOneAFrameAndKeepsThoseInProgress) {
    const auto& data = Profile::gameData();
    ASSERT_TRUE(data && !data->episodes().empty());
    EpisodeProfile& episode = *data->episodes().front();
    // The four cases below take the first four levels of this episode.
    ASSERT_GE(episode.Length(), 4);
    std::vector<std::string> schemes;
    // Picture file names carry the scheme in lower case, so the names are converted once here.
    for (const auto& scheme : UIPalette::colorSchemes()) schemes.push_back(engine::ToLower(scheme.name));
    ASSERT_FALSE(schemes.empty());
    const auto picture = [&](LevelProfile& level, const std::string& scheme) {
        return std::filesystem::path(level.PartialPreviewPath()) / ("preview_pt_" + scheme + ".png");
    };
    // 0 finished, 1 in progress, 2 abandoned (no cake), 3 finished but without a preview flag.
    struct Case {
        // The first three members are the state set on the level and the last is the expected
        // result: cleared when the flag is set and the level is either finished or has no cake.
        bool completed, cake, flag, cleared;
    };
    const Case cases[] = {{true, true, true, true}, {false, true, true, false},
                          {false, false, true, true}, {true, false, false, false}};
    for (int i = 0; i < 4; ++i) {
        LevelProfile& level = episode[i];
        level.SetCompletedWithoutNotify(cases[i].completed);
        if (cases[i].cake) level.SetCakeWithoutNotify(CakeInfo{});
        else level.ClearCake();
        level.SetPartialPreviewWithoutNotify(cases[i].flag);
        std::filesystem::create_directories(level.PartialPreviewPath());
        for (const auto& scheme : schemes) std::ofstream(picture(level, scheme)) << "x";
    }
    // A level whose pictures are partly gone already still loses its flag.
    std::filesystem::remove(picture(episode[2], schemes.front()));

    engine::Node& holder = engine::Scenes().persistentScene().root().AddChild("Cleaner");
    auto& cleaner = holder.AddComponent<LevelPreviewCleaner>();
    cleaner.StartRoutine(cleaner.ClearRoutine());
    // After two frames nothing may be gone yet. The third clears the first level, and the
    // abandoned one must still have its pictures then.
    Frames(2);
    EXPECT_TRUE(std::filesystem::exists(picture(episode[0], schemes.back()))) << "waits three frame ends";
    Frames(1);
    EXPECT_FALSE(std::filesystem::exists(picture(episode[0], schemes.back())));
    EXPECT_TRUE(std::filesystem::exists(picture(episode[2], schemes.back()))) << "one level a frame";
    // Two more frames let the sweep get past the level in progress and clear the abandoned one.
    Frames(2);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        LevelProfile& level = episode[i];
        // Only the level in progress keeps its flag. The last level had none, and its pictures
        // stay although it is finished, since the sweep goes by the flag.
        EXPECT_EQ(level.HasPartialPreview(), cases[i].flag && !cases[i].cleared);
        for (const auto& scheme : schemes)
            EXPECT_EQ(std::filesystem::exists(picture(level, scheme)), !cases[i].cleared);
    }
}

}  // namespace
}  // namespace deliverytest
