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
#include "play_answers.h"

TEST(StartupPlay, TermsAreTappedAwayAndTheFirstRunEndsInTheLobby) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const auto dir =
        std::filesystem::temp_directory_path() / ("frostory-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "script";
    const auto picture = dir / "terms.png";
    // The lines run in this order, and the answers are looked up by the same text further down.
    // The window asked for last does not exist, so the run has to end with a failure.
    const std::string text =
        "step 2\nstate\nwait 0.5\nscreenshot " + picture.string() +
        "\nclick AcceptButton\nwait 0.7\nclick SubmitButton\nuntil scene LevelList\nwait "
        "3\nstate\nwindow ConfirmDialog\nstate\nwindow Nope\n";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before the game reads it.
    std::ofstream(script) << text;
    // A first run: the game's own folders, empty.
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    DevOptions options;
    options.headless = true;
    options.script = script.string();
    std::ostringstream answers, log;
    int exitCode = 0;
    {
        // The game lives only in this block: it is gone before its answers are parsed and its
        // folder is removed.
        DevGame game(options);
        GameSetup::Install(game.engine());
        RegisterShellDevLines();
        game.SetProbe(std::make_unique<GameProbe>(game.engine()));
        exitCode = game.Run(answers, log);
    }
    std::vector<nlohmann::json> answered;
    std::istringstream in(answers.str());
    // The driver's output is read as one JSON object per line.
    for (std::string line; std::getline(in, line);) answered.push_back(nlohmann::json::parse(line));
    const PlayAnswers lines(text, std::move(answered));
    // Checked before the folder goes, as the picture lies inside it.
    EXPECT_TRUE(std::filesystem::file_size(picture) > 0);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(exitCode, 1) << "the last line asks for a window there is not";
    // The first "state", taken after two frames and before any tap.
    const auto& terms = lines.To("state");
    EXPECT_EQ(terms["scene"], "Boot");
    EXPECT_EQ(terms["windows"], nlohmann::json::parse(R"(["TermsWindow"])"));
    const auto& accepted = lines.To("click AcceptButton");
    EXPECT_TRUE(accepted["ok"]) << accepted;
    // The script names only the button; the answer gives the full path of the node that was
    // clicked, which shows it was the terms window's own.
    EXPECT_EQ(accepted["path"],
              "WindowsManager/SafeArea/WindowsLayer/TermsWindow/container/AcceptButton");
    EXPECT_TRUE(lines.To("click SubmitButton")["ok"]) << "the age question is answered";
    EXPECT_TRUE(lines.To("until scene LevelList")["ok"]);
    // The second "state", three seconds after the lobby scene was reached.
    const auto& lobby = lines.To("state", 2);
    EXPECT_EQ(lobby["scene"], "LevelList");
    EXPECT_EQ(lobby["windows"], nlohmann::json::parse(R"(["ThemesWindow"])"))
        << "the first lobby offers the color themes";
    EXPECT_TRUE(lines.To("window ConfirmDialog")["ok"]) << lines.To("window ConfirmDialog");
    // The dialog joins the list after the themes window, which stays open; the order is compared
    // as well.
    EXPECT_EQ(lines.To("state", 3)["windows"],
              nlohmann::json::parse(R"(["ThemesWindow","ConfirmDialog"])"));
    EXPECT_EQ(lines.To("window Nope")["error"], "no window is called \"Nope\"");
}
