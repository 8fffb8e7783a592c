#pragma once

// What the play tests that serve the content over HTTP share: where the built content lies, the
// script lines that open a level and wait for its bundles, and a look at the windows a state
// answer lists.

#include <httplib.h>
#include <sys/socket.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "bundles/asset_bundle_manager.h"
#include "coloring/coloring_scene.h"
#include "coloring/hc_silhouette_editor.h"
#include "dev/dev_answer.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "levels/game_data.h"
#include "levels/level_list_requests.h"
#include "play_script.h"

// The content tree the build made, beside the test programs.
inline std::filesystem::path BuiltContentBundles() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content/Bundles";
}

// Binds `server` to 127.0.0.1, on `port` when it is given, else on a free one, which `port` then
// holds; false when the port is taken. A level's loading opens thirty and more connections at
// once, and the library listens with a queue of five: on a busy machine the rest are dropped and
// wait a second or more to try again, a stall that is the server's and not the game's. So the
// queue is widened to take them all.
inline bool BindWithAWideQueue(httplib::Server& server, int& port) {
    auto listening = std::make_shared<int>(-1);
    server.set_socket_options([listening](socket_t sock) {
        httplib::default_socket_options(sock);
        *listening = sock;
    });
    if (port == 0)
        port = server.bind_to_any_port("127.0.0.1");
    else if (!server.bind_to_port("127.0.0.1", port))
        return false;
    if (port <= 0) return false;
    // Listening again on a listening socket only changes its queue.
    return *listening < 0 || ::listen(*listening, 1024) == 0;
}

// Starts `server` on loopback in `thread`: on `port` again once it is known (a server brought back
// up), or on a free one, which `port` then holds. Gives the address of the served "/Bundles" folder,
// or nothing when the port is taken.
inline std::string ListenOnLoopback(httplib::Server& server, int& port, std::thread& thread) {
    if (!BindWithAWideQueue(server, port)) return {};
    thread = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    return "http://127.0.0.1:" + std::to_string(port) + "/Bundles";
}

// "open E L" starts loading a level the way the lobby does, without waiting for it; "settled"
// runs frames, a minute of game time at most, until the open level has loaded and no bundle is
// still on its way, however slow the machine is.
inline void RegisterLevelLoadingLines() {
    DevCommands::Register("open", [](DevDriver&, const DevLine& line) {
        const int episode = DevInteger(line.args.at(0), "an episode index");
        const int level = DevInteger(line.args.at(1), "a level index");
        const auto& data = Profile::gameData();
        if (!data || !data->GetLevel(episode, level)) return DevAnswer::Fail("open: no such level");
        data->SetCurrentLevel(episode, level);
        HCSilhouetteEditor::SetRegularMode();
        ScenesManager::LoadScene(kColoringScene);
        return DevAnswer::Ok();
    });
    DevCommands::Register("settled", [](DevDriver& dev, const DevLine&) {
        const bool settled = dev.RunUntil(
            [] {
                auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
                return editor && editor->isLoaded && Tortavia::Bundles::AssetBundleManager::activeLoadsCount() == 0;
            },
            60 * 60);
        return settled ? DevAnswer::Ok() : DevAnswer::Fail("settled: bundles are still loading");
    });
}

// Plays `lines` in `dir` as a fresh launch: the lobby asks for its lists again.
inline PlayAnswers PlayLaunch(const std::filesystem::path& dir, const std::string& lines,
                                              int* exitCode) {
    Profile::Reset();
    LevelListRequests::first = true;
    return PlayScript(dir, lines, exitCode);
}

// Whether a state answer lists `window` among the open windows.
inline bool WindowOpen(const nlohmann::json& state, const std::string& window) {
    for (const auto& w : state["windows"])
        if (w == window) return true;
    return false;
}
