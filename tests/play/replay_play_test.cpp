// The recorder in the real game, driven by script: the player's fills are recorded, and the
// recording colors the cake again from uncolored, stepped and along the camera's curves; the
// autofill finishes it, and the completed level is colored again from its replay window.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/profile.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "play_script.h"

TEST(ReplayPlay, RecordedFillsColorTheCakeAgainFromUncolored) {
    const auto dir = FreshGameFolder("frostory-replay");

    int exitCode = 0;
    const auto lines = PlayScript(dir,
                            kFirstLevel + "record on\nsolve 3\nrecord off\n"
                            "replay\nstep 2\nstate\nwait 1\nstate\n"
                            "replay continuous\nwait 1\nstate\n"
                            // The autofill finishes the level; opened again, it offers to color it again.
                            "autofill\nwait 4\nkey Escape\nwait 3\nlevel 0 0\nwait 4\nclick RestartButton\nwait 5\n"
                            "click ReplayModePanel\nwait 1\nstate\n",
                            &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 0) << lines.back();
    const int all = lines.To("level 0 0")["remaining"].get<int>();
    EXPECT_EQ(lines.To("record off")["records"], 3) << "one record a fill";
    const auto& started = lines.To("state");
    EXPECT_EQ(started["remaining"].get<int>(), all) << "the new take starts uncolored" << started;
    const auto& stepped = lines.To("state", 2);
    EXPECT_EQ(stepped["remaining"].get<int>(), all - 3) << stepped;
    EXPECT_EQ(LoggedErrors(stepped), nlohmann::json::array());
    const auto& continuous = lines.To("state", 3);
    EXPECT_EQ(continuous["remaining"].get<int>(), all - 3) << continuous;
    EXPECT_EQ(continuous["records"], 3) << "a replay records nothing";
    EXPECT_EQ(LoggedErrors(continuous), nlohmann::json::array());
    // The replay window's restart colors the completed level again in replay mode, and the
    // replay-mode notice explains itself.
    const auto& again = lines.Last("state");
    EXPECT_EQ(again["remaining"].get<int>(), all) << again;
    std::vector<std::string> windows = again["windows"];
    EXPECT_EQ(windows, std::vector<std::string>{"MessageDialog"}) << again;
    EXPECT_EQ(LoggedErrors(again), nlohmann::json::array());
}

// A won level colored again by its recording, stepped and along the curves, and then by the
// autofill: each of those wins shows the win window again but books nothing. Only the level that
// was played is completed, the score holds the one level's share, and the level the first win
// chose next still opens uncolored.
TEST(ReplayPlay, WinsOfAReplayAfterTheWinBookNothing) {
    const auto dir = FreshGameFolder("frostory-replay-win");

    int exitCode = 0;
    int completed = -1;
    float score = -1.f;
    const auto lines = PlayScript(
        dir,
        kOnboard +
            "level 0 1\nrecord on\nsolve\nwait 8\nreplay stepped\nwait 5\nreplay continuous\nwait "
            "7\n"
            "autofill\nwait 6\nstate\nlevel 0 2\nstate\n",
        &exitCode, {},
        [&] {
            completed = 0;
            for (const auto& episode : Profile::gameData()->episodes())
                for (int i = 0; i < episode->Length(); ++i)
                    completed += (*episode)[i].IsCompleted() ? 1 : 0;
            score = Profile::score();
        },
        540, 960);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 0) << lines.back();
    const auto& won = lines.To("state");
    const auto& windows = won["windows"];
    EXPECT_NE(std::find(windows.begin(), windows.end(), "WinWindowWithAnimation"), windows.end())
        << won;
    EXPECT_EQ(LoggedErrors(won), nlohmann::json::array());
    EXPECT_EQ(completed, 1) << "only the level played is completed";
    EXPECT_NEAR(score, 1.07f, 1e-5f) << "a new player's 1 and the one level's share";
    EXPECT_GT(lines.Last("state")["remaining"].get<int>(), 0)
        << "the next level opens to be played" << lines.Last("state");
}
