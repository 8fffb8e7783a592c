// The driver on the real engine: a scene of its own that moves on to another
// after a while and logs an error on the way, driven by a script file.

#include "dev/dev_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "play_script.h"

namespace {

// Leaves the boot scene for the lobby after a second of game, as the app would.
class BootFlow : public engine::Cloneable<BootFlow> {
  public:
    void Update() override {
        if (++frames_ == 60) {
            engine::Log::Error("BootFlow: a failure the state line must list");
            engine::Scenes().LoadSceneAsync("LevelList");
        }
    }

  private:
    int frames_ = 0;
};

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

}  // namespace

TEST(DevGame, RunsAScriptOnTheRealEngineAndExitsWithItsOutcome) {
    // The engine keeps its preferences in a folder of this test's, not in the player's.
    FreshGameFolder("frostory-dev-game");
    engine::SceneManager::Register("Boot", [](engine::Scene& scene) {
        scene.root().AddChild("App").AddComponent<BootFlow>();
    });
    engine::SceneManager::Register("LevelList",
                                   [](engine::Scene& scene) { scene.root().AddChild("Lobby"); });

    const auto script =
        std::filesystem::temp_directory_path() / ("frostory-dev-" + std::to_string(::getpid()));
    std::ofstream(script) << "state\nuntil scene LevelList\nstate\nclock +3600\nfocus off\nnope\n";
    DevOptions options;
    options.headless = true;
    options.script = script.string();

    std::ostringstream answers, log;
    int exitCode = 0;
    {
        DevGame game(options);
        exitCode = game.Run(answers, log);
        EXPECT_TRUE(engine::Engine::Get().clock().isFixedStep());
    }
    std::filesystem::remove(script);

    EXPECT_EQ(exitCode, 1) << "the last line fails";
    const auto lines = Lines(answers.str());
    ASSERT_EQ(lines.size(), 6u) << answers.str();
    EXPECT_EQ(lines[0]["scene"], "Boot");
    EXPECT_TRUE(lines[0]["errors"].empty());
    EXPECT_TRUE(lines[1]["ok"]);
    EXPECT_GE(lines[1]["frames"].get<int>(), 60);
    EXPECT_LE(lines[1]["frames"].get<int>(), 62);
    EXPECT_EQ(lines[2]["scene"], "LevelList");
    EXPECT_EQ(lines[2]["errors"],
              nlohmann::json::parse(R"(["BootFlow: a failure the state line must list"])"));
    EXPECT_TRUE(lines[3]["ok"]);
    EXPECT_TRUE(lines[4]["ok"]);
    EXPECT_FALSE(lines[5]["ok"]);
    EXPECT_NE(log.str().find("line 6 failed"), std::string::npos);
}

TEST(DevGame, AnUnknownSceneIsAClearFailure) {
    FreshGameFolder("frostory-dev-game");
    DevOptions options;
    options.headless = true;
    options.script = "-";
    options.scene = "NoSuchScene";
    DevGame game(options);
    std::ostringstream answers, log;
    EXPECT_EQ(game.Run(answers, log), 1);
    EXPECT_NE(log.str().find("no scene is called \"NoSuchScene\""), std::string::npos) << log.str();
    EXPECT_TRUE(answers.str().empty());
}
