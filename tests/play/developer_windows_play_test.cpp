// The developer windows in the real game, worked by taps: the debug settings
// edit the player's record and reset progress, the ad settings show and
// forget the age, the rating settings flip the rated flag.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "dev/coloring_lines.h"
#include "dev/dev_answer.h"
#include "dev/dev_commands.h"
#include "dev/dev_game.h"
#include "dev/game_probe.h"
#include "dev/levels_lines.h"
#include "dev/shell_lines.h"
#include "engine/storage/paths.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_list.h"
#include "levels/level_list_layout.h"
#include "levels/level_list_requests.h"
#include "levels/level_profile.h"
#include "play_answers.h"
#include "play_script.h"

namespace {

// Drives the whole game headless from a script of taps and checks what the developer windows show
// and what they change. Each test builds its script as one string and hands it to Play, which runs
// a complete game and returns the JSON answers. The tests then look answers up by command name,
// and by occurrence when a command ran more than once. State is seen in two ways: "record" reads
// the game's own data, while "ui" gives the text on screen through TextOf. Setup points the data,
// cache and content locations at this test's folders before any game starts, and teardown resets
// the static profile between tests.
class DeveloperWindowsPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests within one process share the path, so they rely on TearDown having emptied
        // it.
        dir_ = std::filesystem::temp_directory_path() / ("frostory-devwin-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
        // The content is found from the running binary, not the working directory: a binary at
        // build/tests/x looks in build/content/Bundles. canonical throws when the binary is not
        // placed that way, which fails the test in SetUp.
        const auto content =
            std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content/Bundles";
        ::setenv("FROSTORY_CONTENT_URL", ("file://" + content.string()).c_str(), 1);
    }
    void TearDown() override {
        Profile::Reset();
        std::filesystem::remove_all(dir_);
    }

    // Runs one whole game over the script and leaves the exit code and log in exitCode_ and log_,
    // so a second call in a test would overwrite the first one's.
    PlayAnswers Play(const std::string& lines) {
        const auto script = dir_ / "script";
        // The unnamed stream closes at the end of this statement, so the script is completely on
        // disk before the game opens it.
        std::ofstream(script) << lines;
        DevOptions options;
        options.headless = true;
        options.script = script.string();
        std::ostringstream answers, log;
        {
            // The game lives only in this block, so it is gone before the log and answers are
            // read, and anything it still writes while closing down is included.
            DevGame game(options);
            GameSetup::Install(game.engine());
            RegisterColoringDevLines();
            RegisterLevelsDevLines();
            RegisterShellDevLines();
            // What the windows changed, read back from the record itself.
            DevCommands::Register("record", [](DevDriver&, const DevLine&) {
                // Both the game data and the level may be null, so "started" is false for a
                // missing level as well as for an untouched one. A test that expects false should
                // first have seen true.
                const auto& data = Profile::gameData();
                const auto level = data ? data->GetLevel(0, 0) : nullptr;
                return DevAnswer::Ok({{"firstRun", Profile::firstRun()},
                                      {"themeProposed", Profile::themeSelectionProposed()},
                                      {"hotReload", LevelListRequests::HotReload()},
                                      {"appRated", Profile::isAppRated()},
                                      {"started", level && level->IsStarted()},
                                      {"scene", ScenesManager::currentScene},
                                      {"listed", ListedPaths()}});
            });
            game.SetProbe(std::make_unique<GameProbe>(game.engine()));
            exitCode_ = game.Run(answers, log);
        }
        log_ = log.str();
        std::vector<nlohmann::json> out;
        std::istringstream in(answers.str());
        // Every line of output has to be a JSON document; parse throws on anything else and the
        // test fails there.
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return PlayAnswers(lines, std::move(out));
    }

    // The paths of the episodes the lobby's list holds, in its order.
    static std::vector<std::string> ListedPaths() {
        std::vector<std::string> paths;
        // Without a lobby or its layout the result is an empty list, not a failure, so a script
        // may ask for a record inside a level too.
        if (LevelList* lobby = LevelList::instance(); lobby && lobby->listLayout)
            for (const auto& episode : lobby->listLayout->dataList())
                paths.push_back(episode->Path());
        return paths;
    }

    // The text of the visible node whose path ends with `suffix`.
    static std::string TextOf(const nlohmann::json& ui, const std::string& suffix) {
        // The first node that fits wins, and the ending is compared by characters, not by path
        // parts: "AgeRow/Value" would also fit a path ending in "PackageRow/Value". The size check
        // comes first because the unsigned subtraction would wrap on a path shorter than the
        // suffix.
        for (const auto& node : ui["nodes"]) {
            const auto path = node["path"].get<std::string>();
            if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return node["text"].get<std::string>();
        }
        // A text no row is expected to show, so a missing node fails the comparison and names
        // itself in the message.
        return "<none>";
    }

    std::filesystem::path dir_;
    int exitCode_ = 0;
    std::string log_;
};

TEST_F(DeveloperWindowsPlay, TheDebugSettingsEditTheRecordByTheirSwitches) {
    const auto lines = Play(
        kOnboard + "window DebugSettingsWindow\n"
        "record\n"
        "click FirstRunToggle/Switch\nwait 0.3\nrecord\n"  // on: the theme proposal goes off with it
        "click ThemeSelectionToggle/Switch\nwait 0.3\nclick FirstRunToggle/Switch\nwait 0.3\nrecord\n"
        "drag 270 800 270 150 0.6\nwait 1\nclick HotReloadToggle/Switch\nwait 0.3\nrecord\nstate\n");
    // Run returns 1 when a script line fails, so a switch or button that could not be clicked
    // shows up here, ahead of the checks that depend on it.
    EXPECT_EQ(exitCode_, 0) << lines.back() << log_;
    const auto& before = lines.To("record");
    EXPECT_FALSE(before["firstRun"]);
    EXPECT_TRUE(before["themeProposed"]) << "onboarding proposed the themes";
    // Between the two records the script switches the theme proposal back on, then first run off.
    // The pair goes from (true, false) to (false, true); without the theme click the last check
    // could not tell "left alone" from "cleared".
    const auto &firstRunOn = lines.To("record", 2), &firstRunOff = lines.To("record", 3);
    EXPECT_TRUE(firstRunOn["firstRun"]);
    EXPECT_FALSE(firstRunOn["themeProposed"]);
    EXPECT_FALSE(firstRunOff["firstRun"]);
    EXPECT_TRUE(firstRunOff["themeProposed"])
        << "switching first run off leaves the proposal alone";
    EXPECT_FALSE(firstRunOff["hotReload"]);
    EXPECT_TRUE(lines.To("record", 4)["hotReload"]);
    EXPECT_EQ(lines.To("state")["errors"], nlohmann::json::array());
}

TEST_F(DeveloperWindowsPlay, ResettingGameDataInALevelClearsProgressButKeepsTheScene) {
    // The second click on the reset button has no window command before it, so the script also
    // relies on the settings window staying open after No.
    const auto lines = Play(
        kFirstLevel + "solve 2\nrecord\n"
        "window DebugSettingsWindow\nclick ResetGameDataButton\nwait 0.5\nclick NoButton\nwait 0.5\nrecord\n"
        "click ResetGameDataButton\nwait 0.5\nclick YesButton\nwait 1\nrecord\n");
    EXPECT_EQ(exitCode_, 0) << lines.back() << log_;
    // After the solved parts, after No and after Yes.
    EXPECT_TRUE(lines.To("record")["started"]);
    EXPECT_TRUE(lines.To("record", 2)["started"]) << "No changes nothing";
    const auto& reset = lines.To("record", 3);
    EXPECT_FALSE(reset["started"]);
    EXPECT_EQ(reset["scene"], "HCSilhouetteLevel") << "only the level list is loaded again";
}

TEST_F(DeveloperWindowsPlay, TheServiceWindowsShowAndChangeWhatTheyName) {
    const auto lines = Play(
        kOnboard + "window AdSettingsWindow\nwait 1.2\nui\n"
        "drag 270 800 270 150 0.6\nwait 1\nui\nclick ResetAgeButton\nwait 1.2\nui\nkey Escape\nwait 0.5\n"
        "window RateAppSettingsWindow\nclick RatedToggle/Switch\nwait 0.3\nrecord\nui\nstate\n");
    EXPECT_EQ(exitCode_, 0) << lines.back() << log_;
    // The ad settings at the top, scrolled down, and after the age reset; then the rating's.
    const auto& ads = lines.To("ui");
    EXPECT_EQ(TextOf(ads, "MediationRow/Value"), "ENABLED");
    const std::string loaded = TextOf(ads, "InterstitialLoadedRow/Value");
    EXPECT_TRUE(loaded == "YES" || loaded == "NO") << loaded;
    // The countdown's value changes from run to run, so only its length is compared: eleven
    // characters, four pairs of digits and three colons.
    EXPECT_EQ(TextOf(ads, "TimeToInterstitialRow/Value").size(), std::string("00:00:05:59").size());
    const std::string age = TextOf(lines.To("ui", 2), "AgeRow/Value");
    EXPECT_TRUE(age.ends_with(" years")) << age;  // the age the onboarding gave
    EXPECT_EQ(TextOf(lines.To("ui", 3), "AgeRow/Value"), "---") << "and then forgotten";
    EXPECT_TRUE(lines.To("record")["appRated"]);
    EXPECT_EQ(TextOf(lines.To("ui", 4), "NeededRow/Value"), "3")
        << "four points after a last prompt at 0, score 1";
    EXPECT_EQ(lines.To("state")["errors"], nlohmann::json::array());
}

}  // namespace

// The developers' plain search narrows the lobby's list to the episodes whose title or path holds
// the text, whatever the chosen category, and closing it brings every episode back.
TEST_F(DeveloperWindowsPlay, ThePathSearchNarrowsTheLobbysListAndClosingItBringsAllBack) {
    // The first record is taken before any window opens and serves as the full list. The search
    // button works as a toggle here: the first click opens the search, the second closes it.
    const auto lines = Play(kOnboard +
                            "record\nwindow DebugSettingsWindow\n"
                            "drag 270 800 270 150 0.6\nwait 1\ndrag 270 800 270 300 0.6\nwait 1\n"
                            "click PathSearchButton\nwait 0.5\ntext winter\nwait 0.3\nrecord\n"
                            "click PathSearchButton\nwait 0.5\nrecord\nstate\n");
    EXPECT_EQ(exitCode_, 0) << lines.back() << log_;
    std::vector<std::vector<std::string>> records;
    for (const auto& record : lines.All("record"))
        records.push_back(record["listed"].get<std::vector<std::string>>());
    ASSERT_EQ(records.size(), 3u) << log_;
    const auto& all = records[0];
    const auto& found = records[1];
    // A list this long leaves the search something to cut, and the next check keeps the loop over
    // the found paths from passing on an empty result.
    ASSERT_GT(all.size(), 3u);
    ASSERT_FALSE(found.empty());
    EXPECT_LT(found.size(), all.size());
    // Only the path is checked, though a title can match as well: an episode with "winter" in its
    // title alone would fail here.
    for (const auto& path : found) EXPECT_NE(path.find("winter"), std::string::npos) << path;
    // Vector equality covers the order as well as the episodes themselves.
    EXPECT_EQ(records[2], all);
    EXPECT_EQ(lines.To("state")["errors"], nlohmann::json::array());
}

// The device rows of the debug settings give the window's size and safe area in pixels.
TEST_F(DeveloperWindowsPlay, TheDebugSettingsShowTheScreenSizeAndSafeArea) {
    std::string toTheEnd;
    // Each drag moves up 700 pixels and then waits for the list to settle. Rows added to the
    // window may call for more rounds before the device rows come into view.
    for (int i = 0; i < 5; ++i) toTheEnd += "drag 270 850 270 150 0.4\nwait 0.5\n";
    const auto lines =
        Play(kOnboard + "window DebugSettingsWindow\nwait 0.5\n" + toTheEnd + "wait 1\nui\n");
    EXPECT_EQ(exitCode_, 0) << log_;
    const auto& ui = lines.To("ui");
    // Play asks for no particular size, so these are the dimensions the game takes by default; the
    // safe area on the next check spans the same 540 by 960.
    EXPECT_EQ(TextOf(ui, "ScreenSizeRow/Value"), "540x960") << ui;
    EXPECT_EQ(TextOf(ui, "SafeAreaRow/Value"), "x:0, w:540\ny:0, h:960");
}

// The developer's screenshot key writes the screen as it stands, named after the game, the size
// and the moment, in any scene.
TEST_F(DeveloperWindowsPlay, TheScreenshotKeyWritesTheScreenToAPicture) {
    const auto lines = Play(kOnboard + "wait 1\nkey F8\nwait 0.5\nstate\n");
    EXPECT_EQ(exitCode_, 0) << log_;
    EXPECT_TRUE(lines.To("state")["errors"].empty()) << lines.To("state");
    const auto folder = engine::DataDir() / "Screenshots";
    // The directory iterator below throws on a missing folder, so the test stops here with the log
    // instead.
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << log_;
    std::vector<std::filesystem::path> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        pictures.push_back(entry.path());
    // One key press must give exactly one file, and the checks that follow index the first entry.
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(pictures[0].filename().string().starts_with("Screenshot_frostory_540x960_"))
        << pictures[0];
    // The picture is not decoded; the size floor only rules out an empty or cut-off file.
    EXPECT_GT(std::filesystem::file_size(pictures[0]), 10000u);
}
