/*
 * Runs the real game inside the calling process and drives it with developer lines. The
 * constructor builds the game, installs the lines and loads the first scene; Onboard then brings
 * it to the lobby, and only after that can a level be opened, because the search for the largest
 * one reads the game data that Profile holds. UseFreshFolders works through environment variables,
 * so it belongs before the session that should see them.
 */
#include "game/game_session.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>

#include "app/game_setup.h"
#include "app/profile.h"
#include "dev/coloring_lines.h"
#include "dev/dev_driver.h"
#include "dev/dev_game.h"
#include "dev/dev_line.h"
#include "dev/game_probe.h"
#include "dev/levels_lines.h"
#include "dev/shell_lines.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "levels/episode_info.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"

namespace {
// Resolved from the running program, not the working directory, so the content beside it is found
// wherever the measure is started from.
std::filesystem::path BuildFolder() {
    return std::filesystem::canonical("/proc/self/exe").parent_path();
}
}  // namespace

void UseFreshFolders(const std::string& dir) {
    std::filesystem::create_directories(dir);
    ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (dir + "/cache").c_str(), 1);
    // The final 0 in the call below keeps a FROSTORY_CONTENT_URL that is already set, while the
    // two folders above are overwritten.
    const auto content = BuildFolder() / "content/Bundles";
    ::setenv("FROSTORY_CONTENT_URL", ("file://" + content.string()).c_str(), 0);
}

GameSession::GameSession(bool fixedStep) {
    DevOptions options;
    options.headless = true;
    options.width = kWidth;
    options.height = kHeight;
    // The driver steps a fixed 1/60 s whenever there is a script; none gives real time.
    if (fixedStep) options.script = "-";
    game_ = std::make_unique<DevGame>(options);
    GameSetup::Install(game_->engine());
    RegisterShellDevLines();
    RegisterLevelsDevLines();
    RegisterColoringDevLines();
    game_->SetProbe(std::make_unique<GameProbe>(game_->engine()));
    // A player's frames are drawn, each one; the measures of frames that are not say so.
    game_->engine().SetDrawing(true);
    game_->engine().scenes().LoadScene(DevGame::kFirstScene);
}

// The order matters: quit is delivered while the engine and the profile still stand, and the
// profile's static state is dropped before the game itself goes.
GameSession::~GameSession() {
    game_->engine().DeliverQuit();
    Profile::Reset();
    game_.reset();
}

engine::Engine& GameSession::engine() {
    return game_->engine();
}
DevDriver& GameSession::dev() {
    return game_->driver();
}

// Text that parses to no line gives an empty object; a line that runs and fails throws.
DevAnswer::Json GameSession::Line(const std::string& text) {
    const auto line = ParseDevLine(text);
    if (!line) return DevAnswer::Json::object();
    const DevAnswer answer = dev().Run(*line);
    if (!answer.ok) throw std::runtime_error("\"" + text + "\" failed: " + answer.error);
    return answer.fields;
}

void GameSession::Onboard() {
    // Terms, age and theme by taps, the tutorial marked done: a returning player's lobby, with no
    // first-run window over it and no tutorial holding the level's touches.
    Line("step 2");
    Line("onboard");
}

int GameSession::OpenLevel(int episode, int level) {
    return Line("level " + std::to_string(episode) + " " + std::to_string(level))["remaining"]
        .get<int>();
}

int GameSession::OpenLargestLevel() {
    // levels.txt lists what the build made: "royaltea/9: 282 pieces, 63416 triangles".
    std::ifstream list(BuildFolder() / "content/levels.txt");
    const std::regex entry(R"(^([a-z]+)/([0-9]+): ([0-9]+) pieces)");
    std::string path, id;
    int most = -1;
    for (std::string text; std::getline(list, text);) {
        std::smatch m;
        // A tie keeps the earlier entry: after one with 282 pieces, another with 282 is passed
        // over and 283 replaces it.
        if (!std::regex_search(text, m, entry) || std::stoi(m[3]) <= most) continue;
        most = std::stoi(m[3]);
        path = m[1];
        id = m[2];
    }
    const auto data = Profile::gameData();
    if (!data || path.empty()) throw std::runtime_error("no level list from the build");
    // The list names a level by path and id, but the developer line takes zero-based positions, so
    // both are looked up here. Episodes without info are skipped.
    for (int e = 0; e < static_cast<int>(data->episodes().size()); ++e) {
        const auto& episode = data->episodes()[static_cast<std::size_t>(e)];
        if (episode->Path() != path || !episode->Info()) continue;
        const auto& levels = episode->Info()->levels;
        for (int l = 0; l < static_cast<int>(levels.size()); ++l)
            if (levels[static_cast<std::size_t>(l)]->id == id) return OpenLevel(e, l);
    }
    throw std::runtime_error("the largest level " + path + "/" + id + " is not in the lobby");
}

// Reading a pixel back needs the finished image, so the wait is the point and the value is
// dropped.
void GameSession::Finish() {
    (void)engine().renderer().screenTarget().Read(0, 0, 1, 1);
}
