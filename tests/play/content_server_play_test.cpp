// The content server goes away while the player is in a level, in the real
// game: the level goes on, the next cake that needs the server says clearly
// that it could not be loaded, nothing colored is lost, and Retry loads it
// once the server is back.

#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/net/http_client.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/windows/windows_manager.h"
#include "bundles/asset_bundle_manager.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/def_extensions.h"
#include "cake/layer_info.h"
#include "coloring/coloring_scene.h"
#include "coloring/hc_silhouette_editor.h"
#include "content_lines.h"
#include "dev/dev_answer.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "levels/episode_profile.h"
#include "levels/game_data.h"
#include "levels/level_list_requests.h"
#include "levels/level_profile.h"
#include "play_script.h"

namespace {

// The content the build made, served over HTTP on 127.0.0.1; it can stop listening and come back
// on the same port, or answer every request with a byte now and then that never ends.
class StaticContentServer {
  public:
    explicit StaticContentServer(std::filesystem::path root) : root_(std::move(root)) {}
    ~StaticContentServer() { Down(); }

    void SetTrickle(bool trickle) { trickle_ = trickle; }
    // Answers requests for `path` with the file at `with` (both under the served folder), a bundle
    // that is sound but holds another item; an empty path serves everything as it is again.
    void Substitute(std::string path, std::string with) {
        const std::lock_guard<std::mutex> lock(mutex_);
        substitutePath_ = std::move(path);
        substituteWith_ = std::move(with);
    }

    // The content address.
    std::string Up() {
        stopping_ = false;
        server_ = std::make_unique<httplib::Server>();
        server_->set_keep_alive_max_count(1);
        server_->set_pre_routing_handler([this](const httplib::Request& req,
                                                httplib::Response& res) {
            if (std::string with = SubstituteFor(req.path); !with.empty()) {
                std::ifstream file(root_ / with, std::ios::binary);
                res.set_content(std::string(std::istreambuf_iterator<char>(file), {}),
                                "application/octet-stream");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (!trickle_) return httplib::Server::HandlerResponse::Unhandled;
            res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
                if (stopping_) return false;
                sink.write("t", 1);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return true;
            });
            return httplib::Server::HandlerResponse::Handled;
        });
        server_->set_mount_point("/Bundles", root_.string());
        return ListenOnLoopback(*server_, port_, thread_);
    }
    void Down() {
        if (!thread_.joinable()) return;
        stopping_ = true;
        server_->stop();
        thread_.join();
        server_.reset();
    }

  private:
    std::string SubstituteFor(const std::string& path) {
        const std::lock_guard<std::mutex> lock(mutex_);
        return !substitutePath_.empty() && path == "/Bundles/" + substitutePath_ ? substituteWith_
                                                                                 : std::string();
    }

    std::filesystem::path root_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> trickle_{false};
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::string substitutePath_, substituteWith_;
};

// The bundle path of the body of a level's top tier, read from its cake as the level reads it.
std::string TopTierBaseBundle(int episode, int level) {
    const auto& data = Profile::gameData();
    const auto profile = data ? data->GetLevel(episode, level) : nullptr;
    if (!profile) return {};
    const auto text = engine::Engine::Get().resources().LoadText(
        "HCLevels/" + profile->episode().Path() + "/" + profile->Id() + "/cake");
    const auto cake = text ? CakeInfo::FromJSON(*text) : nullptr;
    const auto base = cake && !cake->layerInfos.empty()
                          ? Datas::GetBaseById(cake->layerInfos[0]->baseId)
                          : nullptr;
    return base ? DefExtensions::MakePrefabBundleUrl(*base) : std::string();
}

bool Shows(const nlohmann::json& ui, const std::string& text) {
    for (const auto& node : ui["nodes"])
        if (node["text"].get<std::string>().find(text) != std::string::npos) return true;
    return false;
}

class ContentServerPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = FreshGameFolder("frostory-content-server");
        server_ = std::make_unique<StaticContentServer>(BuiltContentBundles());
        const std::string address = server_->Up();
        ASSERT_FALSE(address.empty());
        ::setenv("FROSTORY_CONTENT_URL", address.c_str(), 1);
        DevCommands::Register("server", [this](DevDriver&, const DevLine& line) {
            if (!line.args.empty() && (line.args[0] == "trickle" || line.args[0] == "normal")) {
                server_->SetTrickle(line.args[0] == "trickle");
                // The short limit that ends a trickle runs on the game's clock, which races ahead of
                // a loaded machine's real time: the answers after it get the shipped limit again.
                if (line.args[0] == "normal")
                    engine::Engine::Get().http().SetTimeoutSeconds(
                        engine::HttpClient::kDefaultTimeoutSeconds);
                return DevAnswer::Ok({{"trickle", line.args[0] == "trickle"}});
            }
            // "server lacking E L": the top tier's body of that level comes in a bundle without it.
            if (line.args.size() == 3 && line.args[0] == "lacking") {
                const std::string broken =
                    TopTierBaseBundle(DevInteger(line.args[1], "an episode index"),
                                      DevInteger(line.args[2], "a level index"));
                if (broken.empty()) return DevAnswer::Fail("server: no such level");
                const std::string a = "Prefabs/Bases/fondant_white/android/fondant_white.bundle";
                const std::string b = "Prefabs/Bases/gloss_brown/android/gloss_brown.bundle";
                server_->Substitute(broken, broken == a ? b : a);
                return DevAnswer::Ok({{"lacking", broken}});
            }
            if (!line.args.empty() && line.args[0] == "mended") {
                server_->Substitute({}, {});
                return DevAnswer::Ok({{"lacking", ""}});
            }
            if (!line.args.empty() && line.args[0] == "down") {
                server_->Down();
                return DevAnswer::Ok({{"up", false}});
            }
            if (server_->Up().empty()) return DevAnswer::Fail("server: the port is taken");
            return DevAnswer::Ok({{"up", true}});
        });
        // Runs frames, a minute of game time at most, until the open level has loaded and its
        // loading window is gone.
        DevCommands::Register("loaded", [](DevDriver& dev, const DevLine&) {
            const bool loaded = dev.RunUntil(
                [] {
                    auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
                    return editor && editor->isLoaded && !WindowsManager::IsWindowOpened("LoadingWindowOld");
                },
                60 * 60);
            return loaded ? DevAnswer::Ok() : DevAnswer::Fail("loaded: the level did not finish loading");
        });
        RegisterLevelLoadingLines();
    }
    void TearDown() override {
        ::unsetenv("FROSTORY_REQUEST_TIMEOUT_SECONDS");
        server_.reset();
        Profile::Reset();
        std::filesystem::remove_all(dir_);
    }
    PlayAnswers Play(const std::string& lines) { return PlayLaunch(dir_, lines, &exitCode_); }

    std::filesystem::path dir_;
    std::unique_ptr<StaticContentServer> server_;
    int exitCode_ = 0;
};

TEST_F(ContentServerPlay, AServerThatDiesInALevelIsToldOfAndRetriedWhenItIsBack) {
    // A level played before, so that its parts are in the cache when the server goes.
    Play(kFirstLevel + "wait 5\n");
    auto lines = Play(
        // The level's parts still arriving when it takes taps are in after a moment.
        kFirstLevel +
        "settled\nstate\nserver down\nsolve 3\nstate\n"
        // A level whose cake was never downloaded.
        "click BackButton\nuntil scene LevelList\nopen 3 4\nwait 5\nstate\nui\n"
        "server up\nclick RetryButton\nloaded\nstate\n");
    const auto &settled = lines.To("state"), &offline = lines.To("state", 2),
               &unloaded = lines.To("state", 3), &loaded = lines.Last("state");
    const int start = settled["remaining"].get<int>();
    EXPECT_EQ(lines.To("solve 3")["filled"], 3) << "the open level goes on without the server";
    EXPECT_TRUE(offline["errors"].empty()) << offline;
    EXPECT_EQ(unloaded["scene"], "HCSilhouetteLevel");
    EXPECT_TRUE(WindowOpen(unloaded, "LoadingWindowOld")) << unloaded;
    EXPECT_TRUE(Shows(lines.To("ui"), "The cake could not be loaded.")) << lines.To("ui");
    EXPECT_TRUE(Shows(lines.To("ui"), "Retry")) << lines.To("ui");
    EXPECT_TRUE(lines.To("click RetryButton")["ok"]) << lines.To("click RetryButton");
    EXPECT_TRUE(lines.To("loaded")["ok"])
        << "the cake loads once the server is back: " << lines.To("loaded");
    EXPECT_FALSE(WindowOpen(loaded, "LoadingWindowOld")) << loaded;
    EXPECT_GT(loaded["remaining"].get<int>(), 0) << loaded;
    EXPECT_TRUE(LoggedErrors(loaded).empty()) << loaded;

    lines = Play("step 2\n" + kFirstLevelAgain);
    EXPECT_EQ(lines.To("level 0 0")["remaining"].get<int>(), start - 3)
        << "the fills made while the server was gone are kept";
}

// A server that answers, but only with a byte now and then, is never silent for long; the cake
// still gives up when the request's time is up, says so with Retry, and loads once the server
// answers properly again.
TEST_F(ContentServerPlay, AServerThatTricklesEndsInTheLoadingWindowsRetry) {
    ::setenv("FROSTORY_REQUEST_TIMEOUT_SECONDS", "4", 1);
    const auto lines = Play(
        "step 2\nonboard\nserver trickle\nopen 3 4\nwait 3\nui\nwait 4\nstate\nui\n"
        "server normal\nclick RetryButton\nloaded\nstate\n");
    const auto &waiting = lines.To("ui"), &failed = lines.To("ui", 2);
    EXPECT_FALSE(Shows(waiting, "The cake could not be loaded."))
        << "still within its time: " << waiting;
    EXPECT_TRUE(WindowOpen(lines.To("state"), "LoadingWindowOld")) << lines.To("state");
    EXPECT_TRUE(Shows(failed, "The cake could not be loaded.")) << failed;
    EXPECT_TRUE(Shows(failed, "Retry")) << failed;
    EXPECT_TRUE(lines.To("loaded")["ok"])
        << "the cake loads once the server answers: " << lines.To("loaded");
    const auto& loaded = lines.To("state", 2);
    EXPECT_FALSE(WindowOpen(loaded, "LoadingWindowOld")) << loaded;
    EXPECT_GT(loaded["remaining"].get<int>(), 0) << loaded;
}

// A tier whose bundle came without its body can load again: the level says it could not be
// loaded, and Retry brings it in once the server sends the right bundle.
TEST_F(ContentServerPlay, ATierWhoseBundleLackedItsBodyLoadsOnRetry) {
    const auto lines = Play(
        "step 2\nonboard\nserver lacking 3 4\nopen 3 4\nwait 5\nstate\nui\n"
        "server mended\nclick RetryButton\nloaded\nstate\n");
    const std::string broken = lines.To("server lacking 3 4")["lacking"];
    ASSERT_FALSE(broken.empty());
    EXPECT_TRUE(WindowOpen(lines.To("state"), "LoadingWindowOld")) << lines.To("state");
    EXPECT_TRUE(Shows(lines.To("ui"), "The cake could not be loaded.")) << lines.To("ui");
    EXPECT_TRUE(lines.To("loaded")["ok"])
        << "the cake loads once the right bundle is served: " << lines.To("loaded");
    const auto& loaded = lines.To("state", 2);
    EXPECT_FALSE(WindowOpen(loaded, "LoadingWindowOld")) << loaded;
    EXPECT_GT(loaded["remaining"].get<int>(), 0) << loaded;
    // The only errors are the missing body's, once for each tier that stands on it, naming what
    // the bundle held instead.
    const std::string missing =
        "AssetBundle " + broken.substr(broken.rfind('/') + 1) + " doesn't contain asset";
    const auto errors = LoggedErrors(loaded);

    EXPECT_FALSE(errors.empty());
    for (const auto& e : errors) EXPECT_EQ(e.get<std::string>().rfind(missing, 0), 0u) << errors;
}

}  // namespace
