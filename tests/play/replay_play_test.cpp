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

#include "app/game_setup.h"
#include "app/profile.h"
#include "dev/coloring_lines.h"
#include "dev/dev_game.h"
#include "dev/game_probe.h"
#include "dev/levels_lines.h"
#include "dev/recorder_lines.h"
#include "dev/shell_lines.h"

namespace {
std::vector<nlohmann::json> Play(const std::filesystem::path& dir, const std::string& lines, int* exitCode) {
    const auto script = dir / "script";
    std::ofstream(script) << lines;
    DevOptions options;
    options.headless = true;
    options.script = script.string();
    std::ostringstream answers, log;
    {
        DevGame game(options);
        GameSetup::Install(game.engine());
        RegisterColoringDevLines();
        RegisterRecorderDevLines();
        RegisterLevelsDevLines();
        RegisterShellDevLines();
        game.SetProbe(std::make_unique<GameProbe>(game.engine()));
        *exitCode = game.Run(answers, log);
    }
    std::vector<nlohmann::json> out;
    std::istringstream in(answers.str());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

nlohmann::json Errors(const nlohmann::json& state) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : state["errors"])
        if (e.get<std::string>().find("with expected size (0)") == std::string::npos) out.push_back(e);
    return out;
}

}  // namespace

TEST(ReplayPlay, RecordedFillsColorTheCakeAgainFromUncolored) {
    const auto dir = std::filesystem::temp_directory_path() / ("frostory-replay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    const auto content = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content/Bundles";
    ::setenv("FROSTORY_CONTENT_URL", ("file://" + content.string()).c_str(), 1);

    int exitCode = 0;
    const auto lines = Play(dir,
                            "step 2\nonboard\nlevel 0 0\nrecord on\nsolve 3\nrecord off\n"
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
    EXPECT_EQ(Errors(stepped), nlohmann::json::array());
    const auto& continuous = lines[13];
    EXPECT_EQ(continuous["remaining"].get<int>(), all - 3) << continuous;
    EXPECT_EQ(continuous["records"], 3) << "a replay records nothing";
    EXPECT_EQ(Errors(continuous), nlohmann::json::array());
    // The replay window's restart colors the completed level again in replay mode, and the
    // replay-mode notice explains itself.
    const auto& again = lines[24];
    EXPECT_EQ(again["remaining"].get<int>(), all) << again;
    std::vector<std::string> windows = again["windows"];
    EXPECT_EQ(windows, std::vector<std::string>{"MessageDialog"}) << again;
    EXPECT_EQ(Errors(again), nlohmann::json::array());
}
