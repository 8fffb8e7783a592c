// The lobby in the real game: start-up ends on the level list page, whose
// episodes the developer driver reads back, over the shipped catalogue and
// over one with the edge cases a release plan brings.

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
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/storage/json_node.h"
#include "levels/info.h"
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

// The lobby over the shipped catalogue with two more episodes from a fixture: one due in years
// to come, the next release, and a hidden one; neither is listed.
TEST(LevelsPlay, AnUpcomingAndAHiddenEpisodeStayOutOfTheList) {
    const auto dir = std::filesystem::temp_directory_path() / ("frostory-upcoming-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto source = std::filesystem::path(FROSTORY_SOURCE_DIR);
    nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(source / "resources/HCLevels/levels.json"));
    const auto shipped = catalogue["episodes"].size();
    const nlohmann::json extra =
        nlohmann::json::parse(std::ifstream(source / "tests/play/fixtures/upcoming_and_hidden_episodes.json"));
    for (const auto& episode : extra["episodes"]) catalogue["episodes"].push_back(episode);
    const std::string levels = catalogue.dump();
    Info::SetResourceReader([levels](std::string_view path) -> std::optional<engine::JsonNode> {
        if (path == "HCLevels/levels") return engine::JsonNode::Parse(levels);
        return engine::Engine::Get().resources().LoadJson(path);
    });
    const auto script = dir / "script";
    std::ofstream(script) << "step 2\nonboard\nwait 2\nlevels\nui\n";
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    DevOptions options;
    options.headless = true;
    options.script = script.string();
    std::ostringstream answers, log;
    int exitCode = 0;
    std::shared_ptr<EpisodeInfo> upcoming;
    {
        DevGame game(options);
        GameSetup::Install(game.engine());
        RegisterShellDevLines();
        RegisterLevelsDevLines();
        game.SetProbe(std::make_unique<GameProbe>(game.engine()));
        exitCode = game.Run(answers, log);
        // The release plan the lobby read: the upcoming episode is the one it counts down to.
        upcoming = Info::GetUnreleasedEpisodeOrNull();
        Profile::Reset();
    }
    Info::SetResourceReader(nullptr);
    std::vector<nlohmann::json> lines;
    std::istringstream in(answers.str());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 5u) << answers.str();
    EXPECT_EQ(exitCode, 0) << answers.str();
    EXPECT_EQ(lines[3]["episodes"].size(), shipped) << "neither the upcoming nor the hidden episode is listed";
    ASSERT_NE(upcoming, nullptr);
    EXPECT_EQ(upcoming->path, "springpicnic");
    bool hiddenShown = false;
    for (const auto& node : lines[4]["nodes"]) {
        const std::string text = node.value("text", "");
        hiddenShown = hiddenShown || text.find("Test Kitchen") != std::string::npos ||
                      text.find("TEST KITCHEN") != std::string::npos;
    }
    EXPECT_FALSE(hiddenShown) << lines[4];
}
