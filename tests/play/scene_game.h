#pragma once
// SceneGame: the real game in this test process, on a fresh data folder, opened
// on one of its scenes the way a player reaches it: the lobby and the levels
// after the first-run questions, the studio's tools straight away. Lines then
// go to its driver one at a time, so a test can look between them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/game_setup.h"
#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "dev/coloring_lines.h"
#include "dev/dev_driver.h"
#include "dev/dev_game.h"
#include "dev/game_probe.h"
#include "dev/levels_lines.h"
#include "dev/random_input.h"
#include "dev/shell_lines.h"
#include "engine/assets/resources.h"
#include "levels/game_data.h"
#include "platform/links.h"
#include "platform/platform.h"

struct SceneCase {
    const char* scene;
    bool throughLobby;
};

inline constexpr SceneCase kEveryScene[] = {
    {"LevelList", true},        {"HCSilhouetteLevel", true}, {"HCRegularLevel", true},  {"LevelDesign", false},
    {"RandomLevel", false},     {"LevelConstructor", false}, {"PreviewStudio", false}, {"BundleQA", false},
    {"LevelListEditor", false}, {"Placers", false},
};

// The scenes that only carry the game between the others.
inline constexpr const char* kPassageScenes[] = {"Boot", "Empty"};

inline void PrintTo(const SceneCase& c, std::ostream* out) { *out << c.scene; }

inline std::string SceneName(const ::testing::TestParamInfo<SceneCase>& info) { return info.param.scene; }

class SceneGame {
  public:
    explicit SceneGame(const std::string& folderName)
        : dir_(std::filesystem::temp_directory_path() / (folderName + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
        const auto build = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path();
        ::setenv("FROSTORY_CONTENT_URL", ("file://" + (build / "content/Bundles").string()).c_str(), 1);
        // The level-list editor rewrites the levels it is shown: a copy of the shipped ones.
        const auto editorLevels = dir_ / "editor" / "Resources" / "HCLevels";
        std::filesystem::create_directories(editorLevels);
        std::filesystem::copy(engine::Resources::DefaultRoot() / "HCLevels", editorLevels,
                              std::filesystem::copy_options::recursive);
        ::setenv("FROSTORY_LEVEL_EDITOR_DATA", (dir_ / "editor").c_str(), 1);
        std::ofstream(dir_ / "script") << "";
    }
    ~SceneGame() {
        // The records hold the engine's preferences: they go first.
        Profile::Reset();
        game_.reset();
        ::unsetenv("FROSTORY_LEVEL_EDITOR_DATA");
        std::filesystem::remove_all(dir_);
    }

    // Starts the game and brings it to `c`; a test failure says where it stopped.
    void Open(const SceneCase& c) {
        DevOptions options;
        options.headless = true;
        options.script = (dir_ / "script").string();
        // Its files in this game's folder, not in the one every game of this process would share.
        options.dataDir = (dir_ / "data" / "frostory").string();
        options.cacheDir = (dir_ / "cache" / "frostory").string();
        if (!c.throughLobby) options.scene = c.scene;
        game_ = std::make_unique<DevGame>(options);
        GameSetup::Install(game_->engine());
        RegisterShellDevLines();
        RegisterLevelsDevLines();
        RegisterColoringDevLines();
        RegisterRandomInputDevLine();
        // A tap on a link must not start the desktop's browser.
        platform::Platform::Get().SetLinks(std::make_unique<NoLinks>());
        game_->SetProbe(std::make_unique<GameProbe>(game_->engine()));
        std::ostringstream answers, log;
        ASSERT_EQ(game_->Run(answers, log), 0) << log.str();

        const std::string scene = c.scene;
        if (c.throughLobby) {
            ASSERT_TRUE(Line("step 2").ok);
            const auto onboard = Line("onboard");
            ASSERT_TRUE(onboard.ok) << onboard.ToLine();
        }
        if (scene == "HCSilhouetteLevel") {
            const auto level = Line("level 0 0");
            ASSERT_TRUE(level.ok) << level.ToLine();
        } else if (scene == "HCRegularLevel") {
            // The placement level plays the current level's cake.
            Profile::gameData()->SetCurrentLevel(0, 0);
            ScenesManager::LoadScene(scene);
            DevDriver& dev = driver();
            ASSERT_TRUE(dev.RunUntil([&] { return dev.target().sceneName() == scene; }, DevDriver::kUntilFrames));
            ASSERT_TRUE(Line("wait 2").ok);
        } else if (!c.throughLobby) {
            ASSERT_TRUE(Line("step 10").ok);
        }
        ASSERT_EQ(driver().target().sceneName(), scene);
    }

    DevAnswer Line(const std::string& text) { return driver().Run(*ParseDevLine(text)); }
    DevDriver& driver() { return game_->driver(); }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    class NoLinks : public platform::LinkOpener {
      public:
        bool OpenUrl(const std::string&) override { return true; }
    };

    std::filesystem::path dir_;
    std::unique_ptr<DevGame> game_;
};
