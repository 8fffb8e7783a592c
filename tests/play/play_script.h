#pragma once
// PlayScript: the real game in this test process, headless, on a fresh data
// folder, running a script of driver lines from its first scene (or a given
// one). Every answer comes back as one JSON value, beside the line that asked it.

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <engine/core/engine.h>
#include <engine/render/image.h>

#include "app/game_setup.h"
#include "dev/coloring_lines.h"
#include "dev/dev_game.h"
#include "dev/game_probe.h"
#include "dev/levels_lines.h"
#include "dev/designer_lines.h"
#include "dev/recorder_lines.h"
#include "dev/shell_lines.h"
#include "play_answers.h"

// A screenshot the script took, decoded; empty when the file is missing or no PNG.
inline engine::Image ReadScreenshot(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    engine::Image image;
    if (!engine::DecodePng(bytes, image)) return {};
    return image;
}

// A fresh folder for one test's game, emptied of what an earlier test in this process left, with
// the data and cache folders inside it and the content the build made, beside the test programs'
// folder.
inline std::filesystem::path FreshGameFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
    // The folders go when the test program ends with every test passed, and stay for a look when
    // one failed.
    static std::vector<std::filesystem::path> played;
    static const bool removedAtExit = [] {
        std::atexit([] {
            if (!::testing::UnitTest::GetInstance()->Passed()) return;
            std::error_code ec;
            for (const auto& folder : played) std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    (void)removedAtExit;
    if (std::ranges::find(played, dir) == played.end()) played.push_back(dir);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);
    const auto content = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content/Bundles";
    ::setenv("FROSTORY_CONTENT_URL", ("file://" + content.string()).c_str(), 1);
    return dir;
}

// The opening lines that scripts share; each says how many answers it adds.
// The first frames, then terms, age and theme answered by `onboard`: a new player in the lobby (2).
inline const std::string kOnboard = "step 2\nonboard\n";
// That player's first level, opened from the lobby and taking taps (3).
inline const std::string kFirstLevel = kOnboard + "level 0 0\n";
// A new player's list starts with the first two episodes of the levels file, then the earlier
// releases newest first: Winter Wonder, whose cakes several figures are measured on, is third.
// Its first level, opened from a new player's lobby and taking taps (3).
inline const std::string kWinterLevel = kOnboard + "level 2 0\n";
// A later launch on the same folder: its lobby, then the first level again (2).
inline const std::string kFirstLevelAgain = "until scene LevelList\nlevel 0 0\n";
// Terms and age answered by taps, as a player gives them, and the first-time theme window
// waiting for its choice (6).
inline const std::string kToTheThemeChoice =
    "step 2\nclick AcceptButton\nwait 0.7\nclick SubmitButton\nuntil window ThemesWindow\nwait 1\n";
// In that window: the dark scheme picked, then confirmed (3).
inline const std::string kChooseDark = "click DarkItem\nwait 0.5\nclick OkButton\n";

// `atEnd`, when given, runs once the script is over, while the game still lives (to read what it
// holds, or to let the records go first as the program's own end does). As headless games do,
// it rasterises only the frames whose pixels are read.
inline PlayAnswers PlayScript(const std::filesystem::path& dir, const std::string& lines,
                                              int* exitCode, const std::string& scene = {},
                                              const std::function<void()>& atEnd = {}, int width = 540,
                                              int height = 960, bool developer = true) {
    const auto script = dir / "script";
    std::ofstream(script) << lines;
    DevOptions options;
    options.headless = true;
    options.scene = scene;
    options.width = width;
    options.height = height;
    options.developer = developer;
    options.script = script.string();
    // The game keeps its files in this test's folder, where $XDG_DATA_HOME points, not in the
    // process's own test folder, which every test's game in this process would share.
    options.dataDir = (dir / "data" / "frostory").string();
    options.cacheDir = (dir / "cache" / "frostory").string();
    std::ostringstream answers, log;
    {
        DevGame game(options);
        GameSetup::Install(game.engine());
        RegisterColoringDevLines();
        RegisterRecorderDevLines();
        RegisterDesignerDevLines();
        RegisterLevelsDevLines();
        RegisterShellDevLines();
        game.SetProbe(std::make_unique<GameProbe>(game.engine()));
        *exitCode = game.Run(answers, log);
        if (atEnd) atEnd();
    }
    std::vector<nlohmann::json> out;
    std::istringstream in(answers.str());
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return PlayAnswers(lines, std::move(out));
}

// The errors a `state` answer lists, less the size check of bundles the catalogue lists with
// no size yet.
inline nlohmann::json LoggedErrors(const nlohmann::json& state) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : state["errors"])
        if (e.get<std::string>().find("with expected size (0)") == std::string::npos) out.push_back(e);
    return out;
}
