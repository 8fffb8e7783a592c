// The recorder in the real game, driven by script: the player's fills are recorded, and the
// recording colors the cake again from uncolored, stepped and along the camera's curves; the
// autofill finishes it, and the completed level is colored again from its replay window.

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

#include "play_script.h"
#include "app/profile.h"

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

    ASSERT_EQ(lines.size(), 25u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const int all = lines[2]["remaining"].get<int>();
    EXPECT_EQ(lines[5]["records"], 3) << "one record a fill";
    const auto& started = lines[8];
    EXPECT_EQ(started["remaining"].get<int>(), all) << "the new take starts uncolored" << started;
    const auto& stepped = lines[10];
    EXPECT_EQ(stepped["remaining"].get<int>(), all - 3) << stepped;
    EXPECT_EQ(LoggedErrors(stepped), nlohmann::json::array());
    const auto& continuous = lines[13];
    EXPECT_EQ(continuous["remaining"].get<int>(), all - 3) << continuous;
    EXPECT_EQ(continuous["records"], 3) << "a replay records nothing";
    EXPECT_EQ(LoggedErrors(continuous), nlohmann::json::array());
    // The replay window's restart colors the completed level again in replay mode, and the
    // replay-mode notice explains itself.
    const auto& again = lines[24];
    EXPECT_EQ(again["remaining"].get<int>(), all) << again;
    std::vector<std::string> windows = again["windows"];
    EXPECT_EQ(windows, std::vector<std::string>{"MessageDialog"}) << again;
    EXPECT_EQ(LoggedErrors(again), nlohmann::json::array());
}
