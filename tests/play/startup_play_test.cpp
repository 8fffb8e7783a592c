// The real game from its boot scene, driven as a player would through the
// developer driver: the terms window is listed and tapped away, the first
// run ends in the lobby, and the screen can be read back.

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
#include "dev/dev_game.h"
#include "dev/game_probe.h"
#include "dev/shell_lines.h"
#include "engine/core/engine.h"

TEST(StartupPlay, TermsAreTappedAwayAndTheFirstRunEndsInTheLobby) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("frostory-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "script";
    const auto picture = dir / "terms.png";
    std::ofstream(script) << "step 2\nstate\nwait 0.5\nscreenshot " << picture.string()
                          << "\nclick AcceptButton\nwait 0.7\nclick SubmitButton\nuntil scene LevelList\nwait 3\nstate\nwindow "
                             "ConfirmDialog\nstate\nwindow Nope\n";
    // A first run: the game's own folders, empty.
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    DevOptions options;
    options.headless = true;
    options.script = script.string();
    std::ostringstream answers, log;
    int exitCode = 0;
    {
        DevGame game(options);
        GameSetup::Install(game.engine());
        RegisterShellDevLines();
        game.SetProbe(std::make_unique<GameProbe>(game.engine()));
        exitCode = game.Run(answers, log);
    }
    std::vector<nlohmann::json> lines;
    std::istringstream in(answers.str());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    EXPECT_TRUE(std::filesystem::file_size(picture) > 0);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 1) << "the last line asks for a window there is not";
    ASSERT_EQ(lines.size(), 13u) << answers.str();
    EXPECT_EQ(lines[1]["scene"], "Boot");
    EXPECT_EQ(lines[1]["windows"], nlohmann::json::parse(R"(["TermsWindow"])"));
    EXPECT_TRUE(lines[4]["ok"]) << lines[4];
    EXPECT_EQ(lines[4]["path"], "WindowsManager/SafeArea/WindowsLayer/TermsWindow/container/AcceptButton");
    EXPECT_TRUE(lines[6]["ok"]) << "the age question is answered";
    EXPECT_TRUE(lines[7]["ok"]);
    EXPECT_EQ(lines[9]["scene"], "LevelList");
    EXPECT_EQ(lines[9]["windows"], nlohmann::json::parse(R"(["ThemesWindow"])"))
        << "the first lobby offers the color themes";
    EXPECT_TRUE(lines[10]["ok"]) << lines[10];
    EXPECT_EQ(lines[11]["windows"], nlohmann::json::parse(R"(["ThemesWindow","ConfirmDialog"])"));
    EXPECT_EQ(lines[12]["error"], "no window is called \"Nope\"");
}
