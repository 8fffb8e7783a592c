// The coloring level in the real game, played by taps through the developer
// driver: a shipped level opens, fills made by tapping the cake lower what
// remains, and opening the level again restores exactly that progress.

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

#include "app/game_setup.h"
#include "app/profile.h"
#include "dev/coloring_lines.h"
#include "dev/shell_lines.h"
#include "dev/dev_game.h"
#include "dev/game_probe.h"
#include "engine/core/engine.h"
#include "engine/storage/paths.h"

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
        RegisterShellDevLines();
        game.SetProbe(std::make_unique<GameProbe>(game.engine()));
        *exitCode = game.Run(answers, log);
    }
    std::vector<nlohmann::json> out;
    std::istringstream in(answers.str());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// The errors logged, less the size check of bundles the catalogue lists with no size yet.
nlohmann::json Errors(const nlohmann::json& state) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : state["errors"])
        if (e.get<std::string>().find("with expected size (0)") == std::string::npos) out.push_back(e);
    return out;
}
}  // namespace

TEST(ColoringPlay, FillsByTapsAreStoredAndRestoredWhenTheLevelOpensAgain) {
    const auto dir = std::filesystem::temp_directory_path() / ("frostory-coloring-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    // The content the build made, beside the test programs' folder.
    const auto content = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content/Bundles";
    ::setenv("FROSTORY_CONTENT_URL", ("file://" + content.string()).c_str(), 1);

    int exitCode = 0;
    // The first level opens with the tutorial; the player skips it.
    const auto lines = Play(dir,
                            "step 2\nclick AcceptButton\nwait 0.7\nclick SubmitButton\nstep 30\nlevel 0 0\nwait 2.6\n"
                            "click SkipButton\nstate\nsolve 3\nstate\nlevel 0 0\nstate\nsolve 1\nstate\n",
                            &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const int start = lines[8]["remaining"].get<int>();
    EXPECT_GT(start, 4);
    EXPECT_EQ(lines[9]["filled"], 3) << lines[9];
    EXPECT_EQ(lines[10]["remaining"].get<int>(), start - 3);
    EXPECT_EQ(Errors(lines[10]), nlohmann::json::array());
    EXPECT_EQ(lines[12]["remaining"].get<int>(), start - 3) << "the second opening restores the fills";
    EXPECT_EQ(lines[13]["filled"], 1) << lines[13];
    EXPECT_EQ(lines[14]["remaining"].get<int>(), start - 4);
    EXPECT_EQ(Errors(lines[14]), nlohmann::json::array());
}

// Share from a completed level's replay window: the picture goes to the share sheet as "Image.png"
// after a second and a half, and the back key does nothing before that.
TEST(ColoringPlay, SharingHandsThePictureOverAfterAMomentAndIgnoresBackUntilThen) {
    const auto dir = std::filesystem::temp_directory_path() / ("frostory-share-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    const auto content = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content/Bundles";
    ::setenv("FROSTORY_CONTENT_URL", ("file://" + content.string()).c_str(), 1);

    int exitCode = 0;
    std::filesystem::remove(engine::DataDir() / "shared" / "Image.png");
    const auto lines = Play(dir,
                            "step 2\nclick AcceptButton\nwait 0.7\nclick SubmitButton\nstep 30\nlevel 0 0\nwait 2.6\n"
                            "click SkipButton\nwindow ReplayWindow\nclick ShareButton\nwait 0.5\nkey Escape\nstep 2\nstate\n"
                            "wait 1.2\nstate\n",
                            &exitCode);
    const bool shared = std::filesystem::exists(engine::DataDir() / "shared" / "Image.png");
    Profile::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const auto& early = lines[13];
    EXPECT_EQ(early["scene"], "HCSilhouetteLevel") << early;
    EXPECT_NE(std::find(early["windows"].begin(), early["windows"].end(), "ScreenshotWindow"), early["windows"].end())
        << early;
    const auto& late = lines[15];
    EXPECT_EQ(std::find(late["windows"].begin(), late["windows"].end(), "ScreenshotWindow"), late["windows"].end())
        << late;
    EXPECT_TRUE(shared);
    EXPECT_EQ(Errors(late), nlohmann::json::array());
}

TEST(ColoringPlay, ASolveWhoseLevelClosesUnderItFailsInsteadOfReachingIntoIt) {
    const auto dir = std::filesystem::temp_directory_path() / ("frostory-closing-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    const auto content = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content/Bundles";
    ::setenv("FROSTORY_CONTENT_URL", ("file://" + content.string()).c_str(), 1);

    // Opened while start-up is still on its way to the lobby, the level is closed by it mid-solve.
    int exitCode = 0;
    const auto lines = Play(dir, "level 0 0\nsolve 1\nstate\n", &exitCode);
    Profile::Reset();
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(lines[1]["ok"], false);
    EXPECT_EQ(lines[1]["error"], "solve: the level closed") << lines[1];
    EXPECT_EQ(lines[2]["scene"], "LevelList");
}
