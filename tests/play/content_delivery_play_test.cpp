// Content delivery in the real game, served from a content server on 127.0.0.1 that notes every
// request: a level's first opening fetches each bundle once, checks the level's size and
// records every bundle's size; the next launch opens it from the cache with the server gone;
// ten seconds into a level the next one is fetched ahead and then opens offline; five
// decorations of one item pasted into the designer fetch it once; a stalled server brings up
// the loading window's bar and Exit, a failed one its Retry; the lobby warns of a nearly full
// disk no more than once a fortnight; and the thumbnail check reports a picture whose twin
// differs.

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/profile.h"
#include "app/windows/windows_manager.h"
#include "levels/loading_window.h"
#include "bundles/cake_bundle_walk.h"
#include "bundles/qa/bundle_check.h"
#include "bundles/realm_manager.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/def_extensions.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_model.h"
#include "camera/game_camera.h"
#include "designer/cake_editor_base.h"
#include "designer/inventory.h"
#include "designer/strip/edit_mode_option.h"
#include "designer/strip/edit_mode_panel.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/assets/resources.h"
#include "bundles/qa/bundle_qa_scene.h"
#include "engine/core/scene.h"
#include "engine/assets/bundle_writer.h"
#include "engine/core/log.h"
#include "engine/render/image.h"
#include "engine/storage/disk_space.h"
#include "engine/storage/paths.h"
#include "engine/storage/sqlite_database.h"
#include "levels/level_list_requests.h"
#include "content_lines.h"
#include "lobby_probe.h"
#include "play_script.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The built content over HTTP, with the path of every request it answered, in order.
class NotingContentServer {
  public:
    // On the port of the last one in this process: the game reads its content address once a
    // process, so a test repeated here finds the new server where the first one stood.
    explicit NotingContentServer(fs::path root) : root_(std::move(root)), port_(LastPort()) {}
    ~NotingContentServer() { Down(); }

    // While stalled, requests are taken and held without a byte of answer; going down ends them
    // with an error.
    void SetStalled(bool stalled) {
        {
            std::lock_guard lock(m_);
            stalled_ = stalled;
        }
        cv_.notify_all();
    }

    // Answers `path` (under the content address) with `body` in place of the built file.
    void Override(const std::string& path, std::vector<std::uint8_t> body) {
        std::lock_guard lock(m_);
        overrides_["/Bundles/" + path] = std::move(body);
    }

    std::string Up() {
        server_ = std::make_unique<httplib::Server>();
        server_->set_keep_alive_max_count(1);
        // As many workers as the game opens connections, so that no request waits for a worker
        // that an idle connection holds.
        server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
        server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(m_);
            if (req.path.starts_with("/Bundles/")) arrivals_.push_back(req.path.substr(std::string("/Bundles/").size()));
            if (const auto it = overrides_.find(req.path); it != overrides_.end()) {
                res.set_content(std::string(it->second.begin(), it->second.end()), "application/octet-stream");
                return httplib::Server::HandlerResponse::Handled;
            }
            if (!stalled_) return httplib::Server::HandlerResponse::Unhandled;
            cv_.wait(lock, [this] { return !stalled_; });
            // Held until the server went: the answer is an error.
            res.status = 503;
            return httplib::Server::HandlerResponse::Handled;
        });
        server_->set_mount_point("/Bundles", root_.string());
        server_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
            std::lock_guard lock(m_);
            if (res.status == 200) requests_.push_back(req.path.substr(std::string("/Bundles/").size()));
        });
        const std::string address = ListenOnLoopback(*server_, port_, thread_);
        if (!address.empty()) LastPort() = port_;
        return address;
    }
    void Down() {
        if (!thread_.joinable()) return;
        SetStalled(false);
        server_->stop();
        thread_.join();
        server_.reset();
    }
    // The paths answered, in the order the answers went.
    std::vector<std::string> requests() {
        std::lock_guard lock(m_);
        return requests_;
    }
    // The paths asked for, in the order the requests came.
    std::vector<std::string> arrivals() {
        std::lock_guard lock(m_);
        return arrivals_;
    }

  private:
    static int& LastPort() {
        static int port = 0;
        return port;
    }
    fs::path root_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_;
    std::mutex m_;
    std::condition_variable cv_;
    bool stalled_ = false;
    std::vector<std::string> requests_, arrivals_;
    std::map<std::string, std::vector<std::uint8_t>> overrides_;
};

class ContentDeliveryPlay : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = FreshGameFolder("frostory-delivery");
        server_ = std::make_unique<NotingContentServer>(BuiltContentBundles());
        const std::string address = server_->Up();
        ASSERT_FALSE(address.empty());
        ::setenv("FROSTORY_CONTENT_URL", address.c_str(), 1);
        RegisterLevelLoadingLines();
        RegisterLobbyProbeLines();
        // As "settled", giving the downloads real time as well: the game's clock runs far ahead
        // of the loopback's.
        DevCommands::Register("settled", [](DevDriver& dev, const DevLine&) {
            const bool settled = dev.RunUntil(
                [] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
                    return editor && editor->isLoaded && Tortavia::Bundles::AssetBundleManager::activeLoadsCount() == 0;
                },
                4 * 60 * 60);
            return settled ? DevAnswer::Ok() : DevAnswer::Fail("settled: bundles are still loading");
        });
        DevCommands::Register("server", [this](DevDriver&, const DevLine& line) {
            if (line.args.at(0) == "stall") {
                server_->SetStalled(true);
                return DevAnswer::Ok();
            }
            if (line.args.at(0) == "down") {
                server_->Down();
                return DevAnswer::Ok({{"up", false}});
            }
            return server_->Up().empty() ? DevAnswer::Fail("server: the port is taken") : DevAnswer::Ok({{"up", true}});
        });
        // Runs frames until the QA tool's check has walked its list.
        DevCommands::Register("qa", [](DevDriver& dev, const DevLine&) {
            auto running = [] {
                for (engine::Scene* scene : engine::Engine::Get().scenes().scenes())
                    for (engine::Node* root : scene->roots())
                        for (BundleCheck* check : root->GetComponentsInChildren<BundleCheck>(true))
                            if (check->running()) return true;
                return false;
            };
            dev.Step(2);
            // The check reads its bundles on the loader's threads while frames run as fast as
            // they can: on a busy machine that takes many frames, each a fraction of a millisecond.
            return dev.RunUntil([&] { return !running(); }, 60 * 60 * 60) ? DevAnswer::Ok()
                                                                        : DevAnswer::Fail("qa: the check never ended");
        });
        // "opennext": opens the level that follows the one just played, as the win's Continue does.
        DevCommands::Register("opennext", [](DevDriver& dev, const DevLine&) {
            int episode = 0, level = 0;
            Profile::gameData()->GetNextLevelIndex(episode, level);
            DevLine open;
            open.command = "open";
            open.args = {std::to_string(episode), std::to_string(level)};
            return (*DevCommands::Find("open"))(dev, open);
        });
        // "quiet": runs frames, with real time passing, until no bundle is on its way.
        DevCommands::Register("quiet", [](DevDriver& dev, const DevLine&) {
            const bool quiet = dev.RunUntil(
                [] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                    return Tortavia::Bundles::AssetBundleManager::activeLoadsCount() == 0;
                },
                60 * 60);
            return quiet ? DevAnswer::Ok() : DevAnswer::Fail("quiet: bundles are still loading");
        });
        // "ghost": a usage record of a bundle long unused whose size alone is over the cache's
        // budget, so that the next budget check drops it.
        DevCommands::Register("ghost", [](DevDriver&, const DevLine&) {
            engine::SqliteDatabase* db = Tortavia::RealmDB::RealmManager::RealmIntsance();
            if (!db) return DevAnswer::Fail("ghost: no usage records");
            db->Run("INSERT INTO BundleUsageData(Name, LastUseTime, DownloadSize) VALUES('ghost', 0, ?)",
                    {static_cast<std::int64_t>(900) << 20});
            return DevAnswer::Ok();
        });
        DevCommands::Register("records", [](DevDriver&, const DevLine&) {
            engine::SqliteDatabase* db = Tortavia::RealmDB::RealmManager::RealmIntsance();
            if (!db) return DevAnswer::Fail("records: no usage records");
            Json names = Json::array();
            if (const auto rows = db->Query("SELECT Name FROM BundleUsageData ORDER BY Name"))
                for (const auto& row : *rows) names.push_back(row.Text(0));
            return DevAnswer::Ok({{"names", names}});
        });
        // "watchrequests S": runs frames for S seconds of game time, real time passing too, and
        // answers with when the open level got ready and when it raised its preloading of the next
        // cake, from the line's start; with each request that came to the server meanwhile and the
        // frame that saw it; and the next cake's model and thumbnail bundles, each with whether it
        // was in the cache at that moment.
        DevCommands::Register("watchrequests", [this](DevDriver& dev, const DevLine& line) {
            const int frames = static_cast<int>(DevNumber(line.args.at(0), "seconds") * 60.f);
            float t = 0.f, ready = -1.f, preloading = -1.f;
            Json next = {{"models", Json::array()}, {"thumbnails", Json::array()}};
            auto subscription = HCSilhouetteEditor::OnPreloadingNextCake.Add([&] {
                preloading = t;
                int episode = 0, level = 0;
                Profile::gameData()->GetNextLevelIndex(episode, level);
                const auto upcoming = Profile::gameData()->GetLevel(episode, level);
                const auto text = engine::Engine::Get().resources().LoadText(
                    "HCLevels/" + upcoming->episode().Path() + "/" + upcoming->Id() + "/cake");
                const auto cake = text ? CakeInfo::FromJSON(*text) : nullptr;
                if (!cake) return;
                using Tortavia::Bundles::AssetBundleManager;
                for (const auto& part : WalkCakeBundles(*cake)) {
                    // What the preloader asked for is not in the cache before it arrives.
                    if (part.model)
                        next["models"].push_back(
                            {part.modelUrl, AssetBundleManager::IsBundleCached(part.modelUrl, part.model->androidChecksum)});
                    if (part.thumbnail)
                        next["thumbnails"].push_back(
                            {part.thumbnailUrl,
                             AssetBundleManager::IsBundleCached(part.thumbnailUrl, part.thumbnail->androidChecksum)});
                }
            });
            std::size_t seen = server_->arrivals().size();
            Json requests = Json::array();
            for (int i = 0; i < frames; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                t = i / 60.f;
                dev.Step(1);
                auto* editor = dynamic_cast<HCSilhouetteEditor*>(CakeEditorBase::instanse());
                if (ready < 0.f && editor && editor->isLoaded) ready = t;
                const auto all = server_->arrivals();
                for (; seen < all.size(); ++seen) requests.push_back({all[seen], t});
            }
            HCSilhouetteEditor::OnPreloadingNextCake.Remove(subscription);
            return DevAnswer::Ok({{"ready", ready}, {"preloading", preloading}, {"requests", requests}, {"next", next}});
        });
        // The level's loading window as the player sees it.
        DevCommands::Register("loading", [](DevDriver&, const DevLine&) {
            auto* window = dynamic_cast<LoadingWindow*>(WindowsManager::GetOpenedWindow(LoadingWindow::kOldName));
            if (!window) return DevAnswer::Ok({{"open", false}});
            bool paused = false;
            if (auto* a = dynamic_cast<LoadingWindowCakeAnimation*>(window->loadingAnimation.get())) paused = a->pause;
            if (auto* a = dynamic_cast<LoadingWindowColoringAnimation*>(window->loadingAnimation.get())) paused = a->pause;
            auto shown = [](const engine::Ref<engine::Node>& n) { return n && n->activeInHierarchy(); };
            return DevAnswer::Ok({{"open", true},
                                  {"time", engine::Engine::Get().clock().unscaledTime()},
                                  {"bar", window->progressShown()},
                                  {"exit", shown(window->exitButton)},
                                  {"retry", shown(window->retryButton)},
                                  {"paused", paused},
                                  {"message", window->messageText()}});
        });
        // Runs frames, at most `seconds` of game time, and answers with every window that was
        // open in any of them.
        DevCommands::Register("watch", [](DevDriver& dev, const DevLine& line) {
            const int frames = static_cast<int>(DevNumber(line.args.at(0), "seconds") * 60.f);
            std::vector<std::string> seen;
            for (int i = 0; i < frames; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                dev.Step(1);
                for (const auto& w : dev.probe()->OpenWindows())
                    if (std::find(seen.begin(), seen.end(), w) == seen.end()) seen.push_back(w);
            }
            return DevAnswer::Ok({{"windows", seen}});
        });
    }
    void TearDown() override {
        engine::ClearDiskSpaceOverride();
        server_.reset();
        Profile::Reset();
        fs::remove_all(dir_);
        // Under the test runner the game keeps its data and cache in the process's own folders:
        // a test repeated here starts on empty ones too.
        fs::remove_all(engine::DataDir());
        fs::remove_all(engine::CacheDir());
    }
    // One launch; the log it wrote goes to `log`.
    PlayAnswers Play(const std::string& lines, std::string* log = nullptr,
                     const std::string& scene = {}) {
        Profile::Reset();
        LevelListRequests::first = true;
        const auto script = dir_ / "script";
        std::ofstream(script) << lines;
        DevOptions options;
        options.headless = true;
        options.width = width_;
        options.height = height_;
        options.scene = scene;
        options.script = script.string();
        std::ostringstream answers;
        std::string written;
        std::mutex writing;
        auto listening = engine::Log::OnMessage().Add([&](const engine::LogEntry& e) {
            std::lock_guard lock(writing);
            written += e.message + "\n";
        });
        {
            DevGame game(options);
            GameSetup::Install(game.engine());
            RegisterColoringDevLines();
            RegisterLevelsDevLines();
            RegisterShellDevLines();
            game.SetProbe(std::make_unique<GameProbe>(game.engine()));
            std::ostringstream failures;
            game.Run(answers, failures);
        }
        engine::Log::OnMessage().Remove(listening);
        if (log) *log = written;
        std::vector<Json> out;
        std::istringstream in(answers.str());
        for (std::string line; std::getline(in, line);) {
            out.push_back(Json::parse(line));
            EXPECT_TRUE(out.back()["ok"]) << out.back();
        }
        return PlayAnswers(lines, std::move(out));
    }
    fs::path dir_;
    std::unique_ptr<NotingContentServer> server_;
    int width_ = 540, height_ = 960;
};

// The size-check lines of a log.
std::vector<std::string> SizeChecks(const std::string& log) {
    std::vector<std::string> out;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("CakeBundleSizeCheck:") != std::string::npos) out.push_back(line);
    return out;
}

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

TEST_F(ContentDeliveryPlay, AFirstOpeningFetchesEachBundleOnceAndTheNextOpensFromTheCacheOffline) {
    std::string log;
    Play(kOnboard + "levels\nopen 0 0\nsettled\nstate\n", &log);
    const auto requests = server_->requests();
    std::map<std::string, int> counts;
    for (const auto& r : requests) ++counts[r];
    int bundles = 0;
    for (const auto& [path, count] : counts) {
        if (path.ends_with(".bundle")) ++bundles;
        EXPECT_EQ(count, 1) << path << " is fetched once";
    }
    ASSERT_GT(bundles, 0);
    const auto checks = SizeChecks(log);
    ASSERT_EQ(checks.size(), 1u) << log;
    RecordProperty("check", checks[0]);
    EXPECT_TRUE(std::regex_search(checks[0], std::regex(R"(CakeBundleSizeCheck: Level "sweet_start_1" size is ok\. Downloaded size \d+\.\d\dmb)")))
        << checks[0];

    // Every bundle fetched has its row, with the size of its file.
    std::string error;
    auto db = engine::SqliteDatabase::Open(engine::DataDir() / "bundle_usage.db", &error);
    ASSERT_TRUE(db) << error;
    const auto rows = db->Query("SELECT Name, DownloadSize FROM BundleUsageData");
    ASSERT_TRUE(rows);
    std::map<std::string, std::int64_t> sizes;
    for (const auto& row : *rows) sizes[row.Text(0)] = row.Int(1);
    for (const auto& [path, count] : counts) {
        if (!path.ends_with(".bundle")) continue;
        const std::string name = fs::path(path).stem().string();
        ASSERT_TRUE(sizes.count(name)) << name << " has a usage row";
        EXPECT_EQ(sizes[name], static_cast<std::int64_t>(fs::file_size(BuiltContentBundles() / path))) << name;
    }

    // With the server gone the level opens from the cache, with no loading window and no check.
    const auto before = server_->requests().size();
    server_->Down();
    const auto lines = Play("until scene LevelList\nopen 0 0\nwatch 3\nsettled\nstate\n", &log);
    EXPECT_FALSE(Has(lines.To("watch 3")["windows"], "LoadingWindowOld")) << lines.To("watch 3");
    EXPECT_GT(lines.To("state")["remaining"].get<int>(), 0) << lines.To("state");
    const auto offline = SizeChecks(log);
    EXPECT_TRUE(offline.empty()) << offline.front();
    EXPECT_EQ(server_->requests().size(), before);
}

TEST_F(ContentDeliveryPlay, TenSecondsIntoALevelTheNextOneIsFetchedAndThenOpensOffline) {
    // The lobby's pictures all in first, so that the level's own loads run alone; a record over
    // the budget shows the cache's check following the level's preloading.
    auto lines = Play(kOnboard + "quiet\nghost\nopen 0 0\nwatchrequests 14\nwait 16\nrecords\nsettled\n"
                      "server down\nclick BackButton\nuntil scene LevelList\nopennext\nwatch 3\nsettled\nstate\n");
    const auto& watched = lines.To("watchrequests 14");
    const float ready = watched["ready"];
    ASSERT_GE(ready, 0.f) << "the level gets ready";
    RecordProperty("ready", std::to_string(ready));
    EXPECT_LT(ready, 3.f) << "the level's own loading does not stall";
    const float preloading = watched["preloading"];
    ASSERT_GE(preloading, 0.f) << "the level preloads the next cake";
    RecordProperty("preloading", std::to_string(preloading - ready));
    EXPECT_NEAR(preloading - ready, 10.f, 1.5f / 60.f);

    std::map<std::string, float> asked;
    for (const auto& r : watched["requests"])
        if (!asked.count(r[0])) asked[r[0]] = r[1].get<float>();
    // Every part the cache lacked is asked for, none before the preloading; models first.
    int ahead = 0;
    for (const char* kind : {"models", "thumbnails"})
        for (const auto& part : watched["next"][kind]) {
            if (part[1]) continue;
            const auto it = asked.find(part[0]);
            ASSERT_NE(it, asked.end()) << part[0] << " is fetched ahead: " << watched;
            EXPECT_GE(it->second, preloading) << part[0];
            ++ahead;
        }
    EXPECT_GT(ahead, 0) << "the next level has parts of its own: " << watched["next"];
    const auto& records = lines.To("records")["names"];
    EXPECT_EQ(std::find(records.begin(), records.end(), "ghost"), records.end())
        << "the budget check ran on the level's preloading: " << lines.To("records");
    EXPECT_GT(records.size(), 0u);

    EXPECT_FALSE(Has(lines.To("watch 3")["windows"], "LoadingWindowOld"))
        << "it opens offline: " << lines.To("watch 3");
    EXPECT_GT(lines.To("state")["remaining"].get<int>(), 0) << lines.To("state");
    // The ads keep their network's state for the process, so a game repeated in it may find its
    // first ad loads refused; nothing else may go wrong.
    for (const auto& error : LoggedErrors(lines.To("state")))
        EXPECT_TRUE(error.get<std::string>().starts_with("AdMobController:")) << error;
}

namespace {
// The designer's cake: its live decorations, each with its item, and the color of its first
// material as drawn.
Json LiveDecors() {
    Json out = Json::array();
    CakeEditorBase* editor = CakeEditorBase::instanse();
    if (!editor || !editor->cakeModel) return out;
    for (const auto& ref : editor->cakeModel->cakeDecors) {
        CakeDecor* d = ref.get();
        if (!d || !d->decorInfo) continue;
        Json color = nullptr;
        if (!d->meshRenderers().empty() && !d->meshRenderers()[0]->sharedMaterials().empty()) {
            const engine::Color c = d->meshRenderers()[0]->sharedMaterials()[0]->GetColor("_BaseColor");
            color = {c.r, c.g, c.b};
        }
        out.push_back({{"item", d->decorInfo->id},
                       {"inid", d->decorInfo->instanceId},
                       {"overrides", d->decorInfo->colors.size()},
                       {"color", color}});
    }
    return out;
}

// The JSON of a copied cake, without the writer's commas before closing brackets.
Json CakeJson(const std::string& text) {
    static const std::regex trailingComma(",(\\s*[}\\]])");
    return Json::parse(std::regex_replace(text, trailingComma, "$1"));
}

void RegisterDesignerLines() {
    // "pastefive": the designer's cake copied by its Copy button, five decorations of the item the
    // strip's first entry shows put on top of it, and the text pasted back by the Paste button.
    DevCommands::Register("pastefive", [](DevDriver& dev, const DevLine&) {
        int item = 0;
        for (engine::Scene* scene : engine::Engine::Get().scenes().scenes())
            for (engine::Node* root : scene->roots())
                for (EditModePanel* panel : root->GetComponentsInChildren<EditModePanel>())
                    if (panel->node().name() == "EditSubModePanel" && !panel->items.empty() && panel->items[0] &&
                        panel->items[0]->option && panel->items[0]->option->itemInfo())
                        item = panel->items[0]->option->itemInfo()->id;
        const auto def = Datas::GetDecorById(item);
        if (!def) return DevAnswer::Fail("pastefive: the strip shows no decoration");
        const auto click = [&dev](const std::string& name) {
            DevLine line;
            line.command = "click";
            line.args = {name};
            line.rest = name;
            line.text = "click " + name;
            const bool clicked = dev.Run(line).ok;
            dev.Step(2);
            return clicked;
        };
        if (!click("CopyButton")) return DevAnswer::Fail("pastefive: no Copy button");
        Json cake = CakeJson(dev.target().clipboard());
        const double top = cake["layers"][0]["hg"].get<double>();
        cake["decors"] = Json::array();
        for (int i = 0; i < 5; ++i) {
            const double a = i * 72.0 * 3.14159265358979 / 180.0;
            cake["decors"].push_back({{"id", item},
                                      {"pos", {{"x", 0.05 * std::cos(a)}, {"y", top}, {"z", 0.05 * std::sin(a)}}},
                                      {"rot", {{"x", 0}, {"y", 0}, {"z", 0}}},
                                      {"pvt", {{"x", 0}, {"y", 0}, {"z", 0}}},
                                      {"scl", {{"x", 1}, {"y", 1}, {"z", 1}}},
                                      {"l", 0},
                                      {"inid", i + 1}});
        }
        cake["LDInid"] = 5;
        dev.target().SetClipboard(cake.dump());
        if (!click("PasteButton")) return DevAnswer::Fail("pastefive: no Paste button");
        return DevAnswer::Ok({{"item", item}, {"bundle", DefExtensions::MakePrefabBundleUrl(*def)}});
    });
    // "decors": the live decorations.
    DevCommands::Register("decors", [](DevDriver&, const DevLine&) { return DevAnswer::Ok({{"decors", LiveDecors()}}); });
    // "tapdecor N": a tap on the N-th live decoration, where the camera shows it.
    DevCommands::Register("tapdecor", [](DevDriver& dev, const DevLine& line) {
        CakeEditorBase* editor = CakeEditorBase::instanse();
        const int n = DevInteger(line.args.at(0), "a decoration index");
        engine::Camera* camera = GameCamera::instance() ? GameCamera::instance()->camera.get() : nullptr;
        if (!camera) camera = engine::Camera::main();
        if (!editor || !editor->cakeModel || !camera || n < 0 ||
            n >= static_cast<int>(editor->cakeModel->cakeDecors.size()) || !editor->cakeModel->cakeDecors[n])
            return DevAnswer::Fail("tapdecor: no such decoration");
        CakeDecor& decor = *editor->cakeModel->cakeDecors[n];
        glm::vec3 at = decor.transform().position();
        if (!decor.meshRenderers().empty()) at = decor.meshRenderers()[0]->bounds().center;
        const glm::vec3 screen = camera->WorldToScreenPoint(at);
        const glm::vec2 tap = dev.FromEngine({screen.x, screen.y});
        dev.Tap(tap);
        return DevAnswer::Ok({{"at", {tap.x, tap.y}}});
    });
}
}  // namespace

// Five decorations of one item not yet in the cache are pasted into the designer: the item's bundle
// is fetched once and five decorations stand. One of them recolored, a sixth of the item placed from
// the strip is a copy of the live ones, and comes in the item's own colors.
TEST_F(ContentDeliveryPlay, FiveDecorationsOfOneItemFetchItOnceAndASixthTakesTheItemsOwnColors) {
    RegisterDesignerLines();
    const auto typeChannel = [](const std::string& field, int value) {
        return "click " + field + "\nkey backspace\nkey backspace\nkey backspace\ntext " + std::to_string(value) +
               "\nkey return\n";
    };
    auto lines = Play(
        "step 5\nquiet\nclick \"Item (Decor)\"\nwait 1\nclick "
        "DesignerUI/EditModePanel/Content/Item4\n"
        "wait 2\nquiet\npastefive\nquiet\ndecors\n"
        "tapdecor 0\nwait 1\nclick ColorizeButton\nuntil window ColorizeWindow\n" +
            typeChannel("RedField", 0) + typeChannel("GreenField", 160) +
            typeChannel("BlueField", 0) +
            "click ApplyButton\nwait 0.5\nclick CloseButton\nwait 1\ntap 450 250\nwait 1\n"
            "click DesignerUI/EditSubModePanel/Content/Item0\nwait 1\ntap 270 450\nwait 1\nquiet\n"
            "decors\nstate\n",
        nullptr, "LevelDesign");
    const std::string bundle = lines.To("pastefive")["bundle"];
    const int item = lines.To("pastefive")["item"];
    RecordProperty("bundle", bundle);
    const auto requests = server_->requests();
    const auto fetched = std::count(requests.begin(), requests.end(), bundle);
    RecordProperty("fetched", std::to_string(fetched));
    EXPECT_EQ(fetched, 1) << bundle;

    const auto& five = lines.To("decors")["decors"];
    ASSERT_EQ(five.size(), 5u) << lines.To("decors");
    for (const auto& d : five) EXPECT_EQ(d["item"], item) << d;
    const Json own = five[1]["color"];
    RecordProperty("five", five.dump());

    const auto& six = lines.To("decors", 2)["decors"];
    RecordProperty("six", six.dump());
    ASSERT_EQ(six.size(), 6u) << lines.To("decors", 2);
    const auto recolored = std::find_if(six.begin(), six.end(), [](const Json& d) { return d["overrides"] > 0; });
    ASSERT_NE(recolored, six.end()) << "one is recolored: " << lines.To("decors", 2);
    EXPECT_NE((*recolored)["color"], own) << *recolored;
    const auto& sixth = six.back();
    EXPECT_EQ(sixth["item"], item);
    EXPECT_EQ(sixth["inid"], 6);
    EXPECT_EQ(sixth["overrides"], 0);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(sixth["color"][c].get<float>(), own[c].get<float>(), 1e-4f) << sixth;
    EXPECT_EQ(std::count(requests.begin(), requests.end(), bundle), 1) << "the sixth needs no download";
    EXPECT_TRUE(LoggedErrors(lines.Last("state")).empty()) << lines.Last("state");
}

TEST_F(ContentDeliveryPlay, ANearlyFullDiskIsToldOnceAFortnightAndNotOnTheFirstRun) {
    std::optional<engine::DiskSpace> space = engine::DiskSpace{99, 1000};
    engine::SetDiskSpaceOverride([&space] { return space; });
    // The override reads this test's local: it goes with the test.
    struct Restore {
        ~Restore() { engine::ClearDiskSpaceOverride(); }
    } restore;
    auto told = [](const Json& ui) {
        for (const auto& node : ui["nodes"])
            if (node["text"].get<std::string>().find("running out of space") != std::string::npos) return true;
        return false;
    };
    // The stored date of the last warning.
    const std::string pref = "pref LevelPreviewCleaner.Data";
    auto lines = Play(kOnboard + "wait 1\nui\n" + pref + "\n");
    EXPECT_FALSE(told(lines.To("ui"))) << "the first run is spared: " << lines.To("ui");
    EXPECT_TRUE(lines.To(pref)["value"].is_null()) << lines.To(pref);

    lines = Play("until scene LevelList\nwait 1\nui\n" + pref + "\n");
    EXPECT_TRUE(told(lines.To("ui"))) << lines.To("ui");
    const std::string stored = lines.To(pref)["value"];
    EXPECT_TRUE(std::regex_match(stored, std::regex(R"(\{"dct":\d+\.\d+,"fls":0\})"))) << stored;

    // Within the fortnight, and at 100 MB afterwards, nothing is said.
    lines = Play("clock +1295000\nuntil scene LevelList\nwait 1\nui\n" + pref + "\n");
    EXPECT_FALSE(told(lines.To("ui"))) << lines.To("ui");
    EXPECT_EQ(lines.To(pref)["value"], stored);
    space = engine::DiskSpace{100, 1000};
    lines = Play("clock +1300000\nuntil scene LevelList\nwait 1\nui\n");
    EXPECT_FALSE(told(lines.To("ui"))) << lines.To("ui");
    space = engine::DiskSpace{99, 1000};
    lines = Play("clock +1300000\nuntil scene LevelList\nwait 1\nui\n" + pref + "\n");
    EXPECT_TRUE(told(lines.To("ui"))) << "fifteen days on it is told again: " << lines.To("ui");
    EXPECT_NE(lines.To(pref)["value"], stored);
}

TEST_F(ContentDeliveryPlay, AStalledServerOffersExitAfterFiveSecondsAndAFailedOneRetry) {
    // The shipped timeouts would end the stall before a look at it; the bar's five seconds are the
    // window's own.
    ::setenv("FROSTORY_REQUEST_TIMEOUT_SECONDS", "600", 1);
    constexpr int kSamples = 40;
    auto lines = Play(kOnboard + "server stall\nopen 3 4\nuntil window LoadingWindowOld\n" + [] {
        std::string samples;
        for (int i = 0; i < kSamples; ++i) samples += "wait 0.2\nloading\n";
        return samples;
    }() + "server down\nwait 2\nloading\nui\nwait 1\nloading\n"
          "server up\nclick RetryButton\nsettled\nwait 1\nstate\n");
    ::unsetenv("FROSTORY_REQUEST_TIMEOUT_SECONDS");
    // The window every 0.2 s while the server stalls, then once it is gone and a second later.
    const auto loading = lines.All("loading");
    ASSERT_EQ(loading.size(), kSamples + 2u);
    // When the bar and Exit came, from the window's opening.
    float opened = -1, bar = -1;
    for (int i = 0; i < kSamples; ++i) {
        const auto& w = loading[i];
        if (!w["open"]) continue;
        if (opened < 0) opened = w["time"].get<float>() - 0.2f;
        EXPECT_FALSE(w["retry"]) << "no Retry while it only waits: " << w;
        EXPECT_EQ(w["bar"], w["exit"]) << w;
        if (bar < 0 && w["bar"]) bar = w["time"];
    }
    ASSERT_GE(opened, 0.f);
    ASSERT_GE(bar, 0.f) << "a stalled load brings up the bar";
    RecordProperty("bar", std::to_string(bar - opened));
    EXPECT_NEAR(bar - opened, 5.f, 0.25f);
    // The server gone: the load-error text with Exit and Retry, and the animation still.
    const auto& failed = lines.To("loading", kSamples + 1);
    EXPECT_TRUE(failed["open"]) << failed;
    EXPECT_EQ(failed["message"], "The cake could not be loaded.") << failed;
    EXPECT_TRUE(failed["exit"] && failed["retry"]) << failed;
    EXPECT_TRUE(failed["paused"]) << failed;
    EXPECT_TRUE(lines.Last("loading")["paused"]) << "it stays still: " << lines.Last("loading");
    // Retry with the server back finishes the load.
    EXPECT_GT(lines.Last("state")["remaining"].get<int>(), 0) << lines.Last("state");
    EXPECT_FALSE(WindowOpen(lines.Last("state"), "LoadingWindowOld")) << lines.Last("state");
}

namespace {
// A 20 x 20 thumbnail bundle whose first `matching` pixels are grey and the rest red.
std::vector<std::uint8_t> Thumbnail(const std::string& asset, int matching) {
    engine::Image image{20, 20, std::vector<std::uint8_t>(1600)};
    for (int i = 0; i < 400; ++i) {
        std::uint8_t* p = &image.pixels[static_cast<std::size_t>(i) * 4];
        p[0] = i < matching ? 128 : 230;
        p[1] = p[2] = 128;
        p[3] = 255;
    }
    auto bundle = engine::WriteBundle({{asset + ".png", engine::EncodePng(image)}});
    return bundle ? *bundle : std::vector<std::uint8_t>{};
}
}  // namespace

// The node of `ui` whose path ends in `tail`, or null.
Json NodeEndingIn(const Json& ui, const std::string& tail) {
    for (const auto& node : ui["nodes"]) {
        const std::string path = node["path"];
        if (path.size() >= tail.size() && path.compare(path.size() - tail.size(), tail.size(), tail) == 0) return node;
    }
    return nullptr;
}

TEST_F(ContentDeliveryPlay, TheQaToolShowsBothBuildsOfALevelPreviewWholeAndClearOfItsStatusOnAShortScreen) {
    // A level's preview is taller than a thumbnail; 768 x 1024 leaves the least room under the checks.
    width_ = 768;
    height_ = 1024;
    const auto lines = Play("step 5\nclick Levels\nqa\nui\nstate\n", nullptr, kBundleQAScene);
    EXPECT_TRUE(LoggedErrors(lines.To("state")).empty()) << lines.To("state");
    const Json& ui = lines.To("ui");
    const Json status = NodeEndingIn(ui, "Thumbnails/Status");
    ASSERT_FALSE(status.is_null()) << ui;
    EXPECT_EQ(status["text"], "Done");
    const float statusBottom = status["rect"][1].get<float>() + status["rect"][3].get<float>();
    float androidRight = 0.f;
    for (const char* build : {"/Android", "/IOS"}) {
        const Json picture = NodeEndingIn(ui, build);
        ASSERT_FALSE(picture.is_null()) << build << " " << ui;
        const auto& r = picture["rect"];
        const float x = r[0], y = r[1], w = r[2], h = r[3];
        EXPECT_GT(w * h, 100.f * 100.f) << build << ": the preview is shown";
        EXPECT_GE(y, statusBottom) << build << " stands clear of the status line";
        EXPECT_LE(y + h, static_cast<float>(height_)) << build << " ends on the screen";
        EXPECT_GE(x, 0.f) << build;
        EXPECT_LE(x + w, static_cast<float>(width_)) << build;
        if (std::string(build) == "/Android")
            androidRight = x + w;
        else
            EXPECT_GE(x, androidRight) << "the two builds stand side by side";
    }
}

TEST_F(ContentDeliveryPlay, TheQaToolReportsAThumbnailWhoseTwinMatchesInSeventyFourPercentOnly) {
    // Two plates whose iOS twins differ from their Android builds in 26 and in 25 percent of pixels.
    std::vector<std::string> plates;
    for (const auto& entry : fs::directory_iterator(BuiltContentBundles() / "Thumbnails/Plates"))
        plates.push_back(entry.path().filename().string());
    std::sort(plates.begin(), plates.end());
    ASSERT_GE(plates.size(), 2u);
    const std::string off = plates[0], close = plates[1];
    for (const auto& [name, matching] : {std::pair{off, 296}, std::pair{close, 300}}) {
        server_->Override("Thumbnails/Plates/" + name + "/android/" + name + ".bundle", Thumbnail(name, 400));
        server_->Override("Thumbnails/Plates/" + name + "/ios/" + name + ".bundle", Thumbnail(name, matching));
    }
    // The report's screenshot is of the screen, drawn when it is taken.
    const auto lines = Play("step 5\nclick Plates\nqa\nstate\n", nullptr, kBundleQAScene);
    EXPECT_TRUE(LoggedErrors(lines.To("state")).empty()) << lines.To("state");

    const fs::path reports = engine::DataDir() / "BundleQA";
    const auto folder = reports / off;
    std::ifstream in(folder / "report.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "IOS and Androd thumbnails with name " + off + " have not equal content, Equality is 0.74");
    EXPECT_TRUE(fs::exists(folder / "screenshot.png"));
    EXPECT_TRUE(fs::exists(folder / ("android_" + off + ".png")));
    EXPECT_TRUE(fs::exists(folder / ("ios" + off + ".png")));
    EXPECT_FALSE(fs::exists(reports / close)) << "75 percent passes";
    std::vector<std::string> written;
    if (fs::exists(reports))
        for (const auto& entry : fs::directory_iterator(reports)) written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, std::vector<std::string>{off}) << "the built twins match";
}
