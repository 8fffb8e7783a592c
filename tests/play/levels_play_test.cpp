// The lobby in the real game: start-up ends on the level list page, whose
// episodes the developer driver reads back, over the shipped catalogue and
// over one with the edge cases a release plan brings.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/profile.h"
#include "engine/assets/resources.h"
#include "engine/core/engine.h"
#include "engine/storage/json_node.h"
#include "levels/info.h"
#include "play_script.h"

TEST(LevelsPlay, TheLobbyListsTheShippedEpisodes) {
    const auto dir = FreshGameFolder("frostory-levels");
    int exitCode = 0;
    const auto lines = PlayScript(
        dir,
        "step 2\nwait 0.5\nclick AcceptButton\nwait 0.7\nclick SubmitButton\nuntil scene LevelList\nwait 2\nlevels\n"
        "state\n",
        &exitCode);
    std::filesystem::remove_all(dir);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(exitCode, 0) << lines.back();
    const auto& episodes = lines[7]["episodes"];
    ASSERT_TRUE(episodes.is_array());
    EXPECT_FALSE(episodes.empty());  // every released episode of the shipped catalogue
    for (const auto& count : episodes) EXPECT_EQ(count, 10);
    EXPECT_EQ(lines[8]["scene"], "LevelList");
}

// The lobby over the shipped catalogue with two more episodes from a fixture: one due in years
// to come, the next release, and a hidden one; neither is listed.
TEST(LevelsPlay, AnUpcomingAndAHiddenEpisodeStayOutOfTheList) {
    const auto dir = FreshGameFolder("frostory-upcoming");
    const auto source = engine::Resources::SourceTree();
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
    int exitCode = 0;
    std::shared_ptr<EpisodeInfo> upcoming;
    const auto lines = PlayScript(dir, kOnboard + "wait 2\nlevels\nui\n", &exitCode, {}, [&upcoming] {
        // The release plan the lobby read: the upcoming episode is the one it counts down to.
        upcoming = Info::GetUnreleasedEpisodeOrNull();
        Profile::Reset();
    });
    Info::SetResourceReader(nullptr);
    std::filesystem::remove_all(dir);

    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(exitCode, 0) << lines.back();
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
