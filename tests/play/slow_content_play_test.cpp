// A level opened for the first time over a slow connection, in the real game:
// some of its bundles are held back by the content server until the tier
// bodies and the rest have long arrived. The level still counts every piece,
// as it does when it opens from the cache, and can be colored to the end.

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "engine/core/engine.h"
#include "engine/net/http_client.h"
#include "bundles/asset_bundle_manager.h"
#include "coloring/coloring_scene.h"
#include "coloring/hc_silhouette_editor.h"
#include "dev/dev_answer.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "levels/game_data.h"
#include "levels/level_list_requests.h"
#include "content_lines.h"
#include "play_script.h"

namespace {

// The content the build made, served over HTTP on 127.0.0.1. A request for a path that holds one
// of the held folders waits until the test lets them go.
class SlowContentServer {
  public:
    SlowContentServer(std::filesystem::path root, std::vector<std::string> held)
        : root_(std::move(root)), held_(std::move(held)) {
        server_.set_keep_alive_max_count(1);
        server_.Get(R"(/Bundles/(.+))", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string path = req.matches[1];
            if (path.find("..") != std::string::npos) {
                res.status = 404;
                return;
            }
            if (IsHeld(path)) {
                std::unique_lock lock(m_);
                ++waiting_;
                cv_.wait(lock, [this] { return released_; });
                --waiting_;
            }
            std::ifstream in(root_ / path, std::ios::binary);
            if (!in) {
                res.status = 404;
                return;
            }
            std::ostringstream body;
            body << in.rdbuf();
            res.set_content(body.str(), "application/octet-stream");
        });
        BindWithAWideQueue(server_, port_);
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~SlowContentServer() {
        Release();
        server_.stop();
        thread_.join();
    }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/Bundles"; }
    int waiting() {
        std::lock_guard lock(m_);
        return waiting_;
    }
    void Release() {
        {
            std::lock_guard lock(m_);
            released_ = true;
        }
        cv_.notify_all();
    }

  private:
    bool IsHeld(const std::string& path) const {
        for (const auto& h : held_)
            if (path.find(h) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path root_;
    std::vector<std::string> held_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex m_;
    std::condition_variable cv_;
    bool released_ = false;
    int waiting_ = 0;
};

class SlowContentPlay : public ::testing::Test {
  protected:
    void SetUp() override { dir_ = FreshGameFolder("frostory-slow-content"); }
    void TearDown() override {
        server_.reset();
        Profile::Reset();
        std::filesystem::remove_all(dir_);
    }

    // Serves the content with the given folders held back, and registers the lines that drive it.
    void Serve(std::vector<std::string> held) {
        server_ = std::make_unique<SlowContentServer>(BuiltContentBundles(), std::move(held));
        ::setenv("FROSTORY_CONTENT_URL", server_->address().c_str(), 1);
        RegisterLevelLoadingLines();
        // Runs frames until the held requests are all waiting at the server and nothing else is on
        // its way: everything else of the level has arrived by then.
        DevCommands::Register("stalled", [this](DevDriver& dev, const DevLine& line) {
            const int held = DevInteger(line.args.at(0), "a request count");
            // The held requests stay silent on purpose for as long as the rest takes to arrive; the
            // limits run on the game's clock, which races ahead of a slow machine's real time.
            engine::Engine::Get().http().SetStallSeconds(3600.f);
            engine::Engine::Get().http().SetTimeoutSeconds(3600.f);
            const bool stalled = dev.RunUntil(
                [&] {
                    return server_->waiting() == held &&
                           Tortavia::Bundles::AssetBundleManager::activeLoadsCount() == held;
                },
                60 * 60);
            return stalled ? DevAnswer::Ok({{"waiting", server_->waiting()}})
                           : DevAnswer::Fail("stalled: the other bundles did not arrive",
                                             {{"waiting", server_->waiting()}});
        });
        DevCommands::Register("release", [this](DevDriver&, const DevLine&) {
            server_->Release();
            return DevAnswer::Ok();
        });
    }
    PlayAnswers Play(const std::string& lines) { return PlayLaunch(dir_, lines, &exitCode_); }

    std::filesystem::path dir_;
    std::unique_ptr<SlowContentServer> server_;
    int exitCode_ = 0;
};

// The pieces of Winter Wonder's first cake, as it counts them when it opens from the cache.
constexpr int kWinterPieces = 13;

// The plate and the background are the last of the tutorial cake to come: until they stand the
// level is not ready, and once they do their pieces are counted like the others.
TEST_F(SlowContentPlay, PartsThatArriveLastAreCountedAndTheLevelIsWon) {
    Serve({"Prefabs/Plates/", "Prefabs/Backgrounds/"});
    const auto lines = Play(
        "step 2\nonboard\nopen 2 0\nstalled 2\nwait 1\nstate\nrelease\nsettled\nwait 1\nstate\nsolve\n"
        "until window WinWindowWithAnimation\nstate\n");
    EXPECT_EQ(lines.To("stalled 2")["waiting"], 2) << "the plate and the background are held";
    const auto &held = lines.To("state"), &arrived = lines.To("state", 2);
    EXPECT_TRUE(WindowOpen(held, "LoadingWindowOld"))
        << "the level waits for its missing parts: " << held;
    EXPECT_FALSE(WindowOpen(arrived, "LoadingWindowOld")) << arrived;
    EXPECT_EQ(arrived["remaining"], kWinterPieces)
        << "every piece is counted however the parts arrive";
    const auto& solved = lines.To("solve");
    EXPECT_TRUE(solved["ok"]) << solved;
    EXPECT_EQ(solved["remaining"], 0) << solved;
    const auto& won = lines.To("until window WinWindowWithAnimation");
    EXPECT_TRUE(won["ok"]) << "the level is won: " << won;
    EXPECT_TRUE(LoggedErrors(lines.Last("state")).empty()) << lines.Last("state");
}

}  // namespace
