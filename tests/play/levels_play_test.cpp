// The lobby in the real game: start-up ends on the level list page, whose
// episodes the developer driver reads back.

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
#include "dev/levels_lines.h"
#include "dev/shell_lines.h"

TEST(LevelsPlay, TheLobbyListsTheShippedEpisodes) {
    const auto dir = std::filesystem::temp_directory_path() / ("frostory-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "script";
    std::ofstream(script) << "step 2\nwait 0.5\nclick AcceptButton\nwait 0.7\nclick SubmitButton\nuntil scene LevelList\nwait 2\nlevels\nstate\n";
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
        RegisterLevelsDevLines();
        game.SetProbe(std::make_unique<GameProbe>(game.engine()));
        exitCode = game.Run(answers, log);
    }
    std::vector<nlohmann::json> lines;
    std::istringstream in(answers.str());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    std::filesystem::remove_all(dir);
    ASSERT_EQ(lines.size(), 9u) << answers.str() << log.str();
    EXPECT_EQ(exitCode, 0) << answers.str();
    const auto& episodes = lines[7]["episodes"];
    ASSERT_TRUE(episodes.is_array());
    EXPECT_FALSE(episodes.empty());  // every released episode of the shipped catalogue
    for (const auto& count : episodes) EXPECT_EQ(count, 10);
    EXPECT_EQ(lines[8]["scene"], "LevelList");
}
