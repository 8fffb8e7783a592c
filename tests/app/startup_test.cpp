/*
 * Runs start-up from the boot scene to the lobby and checks what the player meets on the way: the
 * terms, the wait for remote configuration behind a progress bar, the saved profile, the ad timing
 * and the error dialog. The fixture answers the program's configuration calls from its own fields,
 * so a test decides when the values arrive. A typical test boots, accepts the terms and runs
 * frames until the lobby is visible; Relaunch stands for a new process, after which the
 * configuration hooks are installed again before the next boot.
 */
#include <map>
#include <optional>

#include "app/dialogs/alert_dialog.h"
#include "app/dialogs/progress_dialog.h"
#include "app/windows/windows_manager.h"
#include "engine/storage/json_node.h"
#include "levels/filter_panel_state.h"
#include "services/ads/ads_manager.h"
#include "engine/ui/rect_transform.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/platform.h"
#include "support/shell_fixture.h"

namespace shell_test {
namespace {

// The tests detect the end of the wait by this log line, so it has to match the program's wording.
constexpr const char* kTimeoutLine =
    "Remote config wait timeout. Continue with default remote config values";

// Start-up from the boot scene, with a remote configuration the test hands over when it likes.
class StartupTest : public ShellTest {
  protected:
    StartupTest() { UseTestRemoteConfig(); }
    // The lambdas read the fixture's fields when they are called, so a test can set configReady in
    // the middle of a boot. A key that is not in the map comes back as nullopt, which keeps it
    // apart from an empty value.
    void UseTestRemoteConfig() {
        auto& services = AppServices::Get();
        services.remoteConfigReady = [this] { return configReady; };
        services.remoteValue = [this](const std::string& key) -> std::optional<std::string> {
            auto it = remote.find(key);
            if (it == remote.end()) return std::nullopt;
            return it->second;
        };
        services.firstConfigReceived = [this] { ++firstConfigEvents; };
    }
    void Boot() {
        engine::Scenes().LoadScene(kBootScene);
        Frames(2);
    }
    void AcceptTerms() {
        // A failed ASSERT leaves just this helper, not the test that called it, so later steps
        // still run without the terms accepted.
        Window* terms = WindowsManager::GetOpenedWindow("TermsWindow");
        ASSERT_NE(terms, nullptr);
        Seconds(0.3f);
        Tap(terms->node()
                .Find("container/AcceptButton")
                ->GetComponent<engine::RectTransform>()
                ->worldRect()
                .center());
        // The age question follows on a first launch.
        Seconds(0.5f);
        if (Window* age = WindowsManager::GetOpenedWindow("AgeQuestionDialog")) {
            Seconds(0.3f);
            Tap(age->node()
                    .Find("container/SubmitButton")
                    ->GetComponent<engine::RectTransform>()
                    ->worldRect()
                    .center());
        }
    }
    ProgressDialog* Bar() {
        // Null means that the bar is not open, and the tests rely on this to see it close.
        return dynamic_cast<ProgressDialog*>(
            WindowsManager::GetOpenedWindow(ProgressDialog::kLowerName));
    }
    bool InLobby() {
        // The scene name alone is not enough, because the fade may still cover the lobby. The
        // limit of 40 leaves room for the full configuration wait.
        return RunUntil(
            [] {
                return ScenesManager::currentScene == "LevelList" && !ScenesManager::isFadeShown;
            },
            40.f);
    }
    engine::JsonNode Record() {
        // Needs a profile that has already been saved as valid JSON, since the parse result is
        // dereferenced directly.
        return *engine::JsonNode::Parse(prefs().GetString(Profile::kDataKey));
    }

    bool configReady = false;
    std::map<std::string, std::string> remote;
    int firstConfigEvents = 0;
};

TEST_F(StartupTest, AFirstRunWithoutRemoteConfigWaitsFifteenSecondsBehindTheBar) {
    Boot();
    EXPECT_FLOAT_EQ(eng().clock().timeScale(), 0.f);  // the gate stops game time
    AcceptTerms();
    EXPECT_FLOAT_EQ(eng().clock().timeScale(), 1.f);
    Frames(3);
    ProgressDialog* bar = Bar();
    ASSERT_NE(bar, nullptr);
    Seconds(1.f);
    EXPECT_NEAR(bar->Progress(), App::kBarOpening, 0.03f);
    float highest = 0.f;
    // The 30 second bound on unscaled time ends the loop if the timeout is never logged. The check
    // after Frame leaves before the scene test, as the frame that logs the timeout may also move
    // on to the lobby.
    while (!Logged(kTimeoutLine) && eng().clock().unscaledTime() < 30.f) {
        Frame();
        if (Bar()) highest = std::max(highest, Bar()->Progress());
        if (Logged(kTimeoutLine)) break;
        EXPECT_NE(ScenesManager::currentScene, "LevelList");
    }
    EXPECT_LE(highest, App::kBarCeiling + 1e-4f);
    ASSERT_TRUE(Logged(kTimeoutLine));
    ASSERT_TRUE(InLobby());
    Seconds(1.f);
    EXPECT_EQ(Bar(), nullptr);  // closed once the lobby had faded in
    EXPECT_EQ(firstConfigEvents, 0);

    const auto record = Record();
    std::vector<std::string> keys;
    for (const auto& [key, value] : record.members()) keys.push_back(key);
    // Comparing vectors fixes the order of the saved keys as well as their names, so a new or
    // moved profile field needs a change here.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "hc",  "tsp",  "sc",  "ssc", "ar",   "tc",   "sf",    "asn",    "dm",
                        "shk", "ds",   "ina", "fps", "te",   "tev",  "fr",    "usn",    "esc",
                        "oes", "cesc", "she", "csm", "llvn", "ollv", "cllvn", "lstpld", "dvu"}));
    EXPECT_EQ(record["hc"].AsInt(), 5);
    EXPECT_EQ(record["fr"].text(), "false");
    // The fallback of -1 makes a missing number fail the lower bound instead of passing as 0.
    EXPECT_GE(record["usn"].AsInt(-1), 0);
    EXPECT_LE(record["usn"].AsInt(-1), 999);
    EXPECT_EQ(record["esc"].AsInt(), 2);
    EXPECT_EQ(record["csm"].AsInt(), 2);
    EXPECT_EQ(record["llvn"].AsString(), "Default");
    const Version shipped = App::version();
    EXPECT_EQ(record["lstpld"]["build"].AsInt(), shipped.build);
    EXPECT_EQ(record["lstpld"]["revision"].AsInt(), shipped.revision);

    // The next launch goes straight to the lobby.
    Relaunch();
    // configReady is still false, so reaching the lobby without the bar shows that a later launch
    // does not wait for the configuration.
    UseTestRemoteConfig();
    Boot();
    bool barSeen = false;
    ASSERT_TRUE(RunUntil([&] {
        // Sampled inside the condition while frames run, so a window that opens and closes on the
        // way is still noticed.
        barSeen |= Bar() != nullptr || WindowsManager::IsWindowOpened("TermsWindow");
        return ScenesManager::currentScene == "LevelList" && !ScenesManager::isFadeShown;
    }));
    EXPECT_FALSE(barSeen);
}

// The ad pacing knows which launch it is: a first run waits the regular interval for its first
// interstitial, a later launch only the shorter first interval.
TEST_F(StartupTest, ALaunchFromAnEpisodesNotificationHandsThatEpisodeToTheLobby) {
    // The player taps a shown notification of the second episode, which opens the game.
    auto& device =
        dynamic_cast<platform::DesktopNotifications&>(platform::Platform::Get().notifications());
    platform::Notification shown;
    shown.title = "New cakes";
    // A fire time one second in the past makes the notification due, so Update shows it and Open
    // can find it by its id 7.
    shown.fireTime = std::chrono::system_clock::now() - std::chrono::seconds(1);
    shown.intentData = R"({"episode":"berrygarden"})";
    device.Schedule(7, shown, "episodes");
    device.Update();
    ASSERT_TRUE(device.Open(7));

    // Set before the boot, so there is no wait. The episode still has to survive the terms window
    // on its way to the lobby.
    configReady = true;
    Boot();
    AcceptTerms();
    ASSERT_TRUE(InLobby());
    EXPECT_TRUE(Logged("Episode from notification: berrygarden"));
}

TEST_F(StartupTest, ALaterLaunchPacesItsFirstInterstitialAsALaterLaunch) {
    configReady = true;
    Boot();
    AcceptTerms();
    ASSERT_TRUE(InLobby());
    // Until the remote values are read the class default of 300 s stands.
    constexpr float kBuiltIn = 300.f;
    // A value other than 300 is the sign that the remote pacing has been read. The same test works
    // after Relaunch because the built-in value is back by then.
    auto paced = [] { return AdsManager::GetTimeToInterstitial() != kBuiltIn; };
    ASSERT_TRUE(RunUntil(paced, 5.f));
    // The novice regular interval, less the little the lobby's playtime takes off it.
    EXPECT_NEAR(AdsManager::GetTimeToInterstitial(), 360.f, 1.f);

    Relaunch();
    UseTestRemoteConfig();
    configReady = true;
    Boot();
    ASSERT_TRUE(InLobby());
    ASSERT_TRUE(RunUntil(paced, 5.f));
    EXPECT_FLOAT_EQ(AdsManager::GetTimeToInterstitial(), 60.f);
}

// The lobby's category lasts while the game runs; a later launch opens it on all the cakes.
TEST_F(StartupTest, ALaterLaunchOpensTheLobbyOnEveryCategory) {
    configReady = true;
    Boot();
    AcceptTerms();
    ASSERT_TRUE(InLobby());
    FilterPanelState::SetCategory(EpisodeCategory::Favorite);
    Seconds(1.f);
    EXPECT_EQ(FilterPanelState::currentCategory, EpisodeCategory::Favorite);

    // Nothing is booted afterwards, so the reset has to come with the relaunch itself and not from
    // loading the lobby.
    Relaunch();
    EXPECT_EQ(FilterPanelState::currentCategory, EpisodeCategory::All);
}

TEST_F(StartupTest, AConfigThatArrivesInTimeIsReadAndTheBarRunsOut) {
    remote = {{"episode_sort", "4"}, {"level_list_variant", "Cards"}};
    Boot();
    AcceptTerms();
    Seconds(3.f);
    ASSERT_NE(Bar(), nullptr);
    const float before = Bar()->Progress();
    EXPECT_GE(before, App::kBarOpening - 1e-4f);
    EXPECT_LE(before, App::kBarCeiling);
    // The values were in the map from the start but do not count until this flag is set. Two
    // frames then suffice to read them, with the text "4" becoming the number 4.
    configReady = true;
    Frames(2);
    EXPECT_EQ(Profile::episodeSortCount(), 4);
    EXPECT_EQ(Profile::levelListVariant(), "Cards");
    EXPECT_EQ(firstConfigEvents, 1);
    // The overlay's hide runs the bar out to the end.
    bool full = false;
    ASSERT_TRUE(RunUntil([&] {
        // The bar may be gone once the lobby shows, so its full state has to be caught while
        // frames run.
        if (Bar()) full |= Bar()->Progress() >= 1.f - 1e-4f;
        return ScenesManager::currentScene == "LevelList" && !ScenesManager::isFadeShown;
    }));
    EXPECT_TRUE(full);
    EXPECT_FALSE(Logged(kTimeoutLine));
}

TEST_F(StartupTest, AProcessEndedOnTheTermsWindowRunsTheFirstRunAgain) {
    Boot();
    ASSERT_TRUE(WindowsManager::IsWindowOpened("TermsWindow"));
    Seconds(1.f);
    // The profile is already saved while the terms are open, but still marked as a first run.
    // Ending here must therefore lead to the terms again.
    EXPECT_EQ(Record()["fr"].text(), "true");

    Relaunch();
    UseTestRemoteConfig();
    Boot();
    ASSERT_TRUE(WindowsManager::IsWindowOpened("TermsWindow"));
    AcceptTerms();
    Frames(3);
    EXPECT_NE(Bar(), nullptr);  // the first run's wait again
}

TEST_F(StartupTest, UnreadableProgressShowsTheErrorAndOkQuits) {
    // These entries make the launch a later one with its opening questions answered, so the boot
    // gets as far as the progress data with its outdated format version.
    prefs().SetInt(AdsManager::kGdprKey, 1);
    prefs().SetString(AdsManager::kUserAgeKey, R"({"age":30,"agqst":"46000"})");
    prefs().SetString(Profile::kDataKey, R"({"fr":false})");
    prefs().SetString("Profile.GameData", R"({"savedFormatVersion":3})");
    Boot();
    Frames(5);
    Window* alert = WindowsManager::GetOpenedWindow("AlertDialog");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->keepOnSceneChange);
    EXPECT_EQ(dynamic_cast<AlertDialog*>(alert)->Message(),
              LookHooks::Text("DataInitResult_VersionOutdated"));
    // Data that cannot be read must stay untouched in storage, not be replaced by a fresh start.
    EXPECT_EQ(prefs().GetString("Profile.GameData"), R"({"savedFormatVersion":3})");
    Seconds(0.3f);
    PressKey(engine::Key::Escape);  // back says OK as well
    EXPECT_TRUE(eng().quitRequested());
    EXPECT_NE(ScenesManager::currentScene, "LevelList");
}

TEST_F(StartupTest, AnUnreadableVersionIsReportedOnceAndReadsAsZero) {
    EXPECT_EQ(App::version().ToString(), "1.0.0.1");
    UseResources({{"versionDisplayed.txt", "one point oh"}});
    // Relaunch drops the version that was read above. Clearing the errors next means that the
    // count covers the reads below, where the failed result has to be remembered to give one error
    // for three calls.
    Relaunch();
    errors.clear();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(App::version(), Version{});
    EXPECT_EQ(App::RevisionNumber(), 0);
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace shell_test
