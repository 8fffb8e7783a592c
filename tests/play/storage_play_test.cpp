// What the player sees when the game cannot save or its content server goes
// away, in the real game: a clear message, nothing lost, and the game going
// on as before once the fault has passed.

#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_setup.h"
#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "dev/coloring_lines.h"
#include "dev/dev_answer.h"
#include "dev/dev_commands.h"
#include "dev/dev_driver.h"
#include "dev/dev_game.h"
#include "dev/game_probe.h"
#include "dev/levels_lines.h"
#include "dev/shell_lines.h"
#include "engine/storage/storage_health.h"
#include "levels/game_data.h"
#include "levels/level_list_requests.h"

namespace {

constexpr uid_t kNobody = 65534;
constexpr const char* kLowSpaceText = "Your device is running out of space";
constexpr const char* kCannotSaveText = "Frostory can't save right now";

std::filesystem::path ContentDir() {
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content/Bundles";
}

// A content server on 127.0.0.1 that serves the built content tree and can
// die after a number of item downloads, then come back on the same port.
class DyingContentServer {
  public:
    ~DyingContentServer() { Stop(); }
    std::string Start() {
        Listen(0);
        return "http://127.0.0.1:" + std::to_string(port_) + "/Bundles";
    }
    // Dies once `count` item models have been asked for.
    void DieAfterItems(int count) { dieAfter_ = count; }
    void Restart() {
        Stop();
        dieAfter_ = -1;
        Listen(port_);
    }
    void Stop() {
        if (killer_.joinable()) killer_.join();
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }
    int items() const { return items_; }

  private:
    void Listen(int port) {
        server_ = std::make_unique<httplib::Server>();
        server_->set_keep_alive_max_count(1);
        server_->set_mount_point("/Bundles", ContentDir().string());
        server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            if (req.path.find("/Prefabs/") != std::string::npos && ++items_ == dieAfter_)
                killer_ = std::thread([this] { server_->stop(); });
            return httplib::Server::HandlerResponse::Unhandled;
        });
        if (port == 0) {
            port_ = server_->bind_to_any_port("127.0.0.1");
        } else {
            while (!server_->bind_to_port("127.0.0.1", port)) std::this_thread::yield();
        }
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::yield();
    }

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_, killer_;
    int port_ = 0;
    std::atomic<int> items_{0};
    std::atomic<int> dieAfter_{-1};
};

HCSilhouetteEditor* Editor() { return dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse()); }
HCDecorsList* Palette() {
    HCUIManager* ui = HCUIManager::instance();
    return ui ? ui->decorsList.get() : nullptr;
}

class StoragePlay : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("frostory-storage-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "data");
        std::filesystem::create_directories(dir_ / "cache");
        ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (dir_ / "cache").c_str(), 1);
        ::setenv("FROSTORY_CONTENT_URL", ("file://" + ContentDir().string()).c_str(), 1);
        // The game's own folders, the ones set above, rather than the test run's.
        ::unsetenv("FROSTORY_TEST");
    }
    void TearDown() override {
        ::setenv("FROSTORY_TEST", "1", 1);
        (void)::seteuid(0);
        if (mounted_) ::umount2((dir_ / "data").c_str(), MNT_DETACH);
        Profile::Reset();
        engine::StorageHealth::Reset();
        std::filesystem::remove_all(dir_);
    }

    std::vector<nlohmann::json> Play(const std::string& lines) {
        const auto script = dir_ / "script";
        std::ofstream(script) << lines;
        DevOptions options;
        options.headless = true;
        options.script = script.string();
        std::ostringstream answers, log;
        {
            DevGame game(options);
            GameSetup::Install(game.engine());
            RegisterColoringDevLines();
            RegisterLevelsDevLines();
            RegisterShellDevLines();
            // The data folder's disk fills up with a filler file, and empties again.
            DevCommands::Register("disk", [this](DevDriver&, const DevLine& line) {
                const auto filler = dir_ / "data/filler";
                if (!line.args.empty() && line.args[0] == "full") {
                    std::ofstream out(filler, std::ios::binary);
                    const std::string block(4096, 'f');
                    while (out.write(block.data(), block.size()) && out.flush()) {}
                } else {
                    std::filesystem::remove(filler);
                }
                return DevAnswer::Ok({{"free", std::filesystem::space(dir_ / "data").available}});
            });
            DevCommands::Register("server", [this](DevDriver&, const DevLine&) {
                if (server_) server_->Restart();
                return DevAnswer::Ok();
            });
            // Opens a level without waiting for it, and waits for it to take taps.
            DevCommands::Register("open", [](DevDriver&, const DevLine&) {
                Profile::gameData()->SetCurrentLevel(0, 0);
                HCSilhouetteEditor::SetRegularMode();
                ScenesManager::LoadScene("HCSilhouetteLevel");
                return DevAnswer::Ok();
            });
            DevCommands::Register("ready", [](DevDriver& dev, const DevLine&) {
                const bool ready = dev.RunUntil(
                    [] {
                        auto* e = Editor();
                        auto* list = Palette();
                        return e && e->isLoaded && list && !list->items().empty() && !ScenesManager::isFadeShown;
                    },
                    60 * 60);
                if (!ready) return DevAnswer::Fail("the level did not finish loading");
                return DevAnswer::Ok({{"remaining", Palette()->RemainingPieces()}});
            });
            game.SetProbe(std::make_unique<GameProbe>(game.engine()));
            exitCode_ = game.Run(answers, log);
        }
        log_ = log.str();
        std::vector<nlohmann::json> out;
        std::istringstream in(answers.str());
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    static bool Shows(const nlohmann::json& ui, const std::string& text) {
        for (const auto& node : ui["nodes"])
            if (node["text"].get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }
    static bool Logged(const nlohmann::json& state, const std::string& text) {
        for (const auto& e : state["errors"])
            if (e.get<std::string>().find(text) != std::string::npos) return true;
        return false;
    }

    // The data folder on a small file system of its own, which the "disk" line can fill.
    bool MountSmallDisk() {
        mounted_ = ::mount("tmpfs", (dir_ / "data").c_str(), "tmpfs", 0, "size=16m") == 0;
        return mounted_;
    }

    std::filesystem::path dir_;
    bool mounted_ = false;
    int exitCode_ = 0;
    std::string log_;
    std::unique_ptr<DyingContentServer> server_;
};

// The disk fills up while coloring: the fills wait in memory and are written as soon as there is
// room again. The next launch warns of a nearly full disk as the lobby opens.
TEST_F(StoragePlay, AFullDiskKeepsTheFillsAndTheNextLaunchWarnsOfIt) {
    if (!MountSmallDisk()) GTEST_SKIP() << "no file system can be mounted here";
    auto lines = Play("step 2\nonboard\nlevel 0 0\ndisk full\nsolve 2\nwait 1\nstate\ndisk free\nwait 1\nstate\n");
    ASSERT_EQ(lines.size(), 10u) << log_;
    EXPECT_EQ(exitCode_, 0) << lines.back();
    const int start = lines[2]["remaining"].get<int>();
    EXPECT_EQ(lines[3]["free"], 0) << lines[3];
    EXPECT_EQ(lines[4]["filled"], 2);
    EXPECT_TRUE(Logged(lines[6], engine::StorageHealth::kDiskFullText)) << lines[6];
    EXPECT_EQ(engine::StorageHealth::current(), engine::StorageFault::None) << "writing works again";

    LevelListRequests::first = true;  // as in a new process
    lines = Play("step 2\ndisk full\nuntil scene LevelList\nwait 2\nui\ndisk free\nwait 1\nlevel 0 0\n");
    ASSERT_EQ(lines.size(), 8u) << log_;
    EXPECT_TRUE(Shows(lines[4], kLowSpaceText)) << lines[4];
    EXPECT_EQ(lines[7]["remaining"].get<int>(), start - 2) << "both fills made on the full disk";
}

TEST_F(StoragePlay, AFolderThatCannotBeWrittenAtLaunchIsToldAndLeavesTheSavedGameAlone) {
    auto lines = Play("step 2\nonboard\nlevel 0 0\nsolve 1\n");
    ASSERT_EQ(lines.size(), 4u) << log_;
    const int remaining = lines[2]["remaining"].get<int>() - 1;

    // The data folder turns read-only (for an ordinary user: root writes anywhere).
    const auto data = dir_ / "data";
    ASSERT_EQ(::chmod(data.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    ASSERT_EQ(::chown((dir_ / "cache").c_str(), kNobody, kNobody), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
        ::chmod(entry.path().c_str(), entry.is_directory() ? 0555 : 0444);
    ::chmod(data.c_str(), 0555);
    ASSERT_EQ(::seteuid(kNobody), 0);
    lines = Play("step 2\nwait 1\nstate\nui\n");
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_EQ(lines.size(), 4u) << log_;
    EXPECT_TRUE(Shows(lines[3], kCannotSaveText)) << lines[3];

    // Writable again: everything from before is there.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
        ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0600);
    ::chmod(data.c_str(), 0755);
    engine::StorageHealth::Reset();
    lines = Play("step 2\nuntil scene LevelList\nwait 1\nlevel 0 0\n");
    ASSERT_EQ(lines.size(), 4u) << log_;
    EXPECT_EQ(lines[3]["remaining"].get<int>(), remaining);
}

TEST_F(StoragePlay, AContentServerThatDiesWhileALevelLoadsIsToldAndRetryLoadsItOnceItIsBack) {
    server_ = std::make_unique<DyingContentServer>();
    ::setenv("FROSTORY_CONTENT_URL", server_->Start().c_str(), 1);
    server_->DieAfterItems(2);
    const auto lines = Play(
        "step 2\nonboard\nopen\nwait 8\nui\nstate\n"
        "server\nclick RetryButton\nready\nstate\n");
    server_.reset();
    ASSERT_EQ(lines.size(), 10u) << log_;
    EXPECT_EQ(exitCode_, 0) << lines.back();
    EXPECT_TRUE(Shows(lines[4], "could not be loaded")) << lines[4];
    EXPECT_GT(lines[8]["remaining"].get<int>(), 0) << "the level plays once the server is back";
    EXPECT_EQ(lines[9]["scene"], "HCSilhouetteLevel");
}

}  // namespace
