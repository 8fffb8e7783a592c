/*
 * Gives each service test a real engine and platform, with only analytics and the social client
 * replaced by fakes. A test sets the fakes' public fields, starts a service, runs frames, and then
 * reads the recorded events, the counters and the captured log. SetUp and Relaunch both build
 * through MakeEngine, which refreshes the raw pointers to the platform and its fakes. The engine
 * has to outlive the platform, because the platform holds a pointer to the engine's clock.
 */
#pragma once
// A logic-only engine on the fixed-step clock with a private data folder, a
// platform whose services are recording fakes, and a persistent node for the
// service components. Frame() runs one frame as the game does: the engine's
// frame, then the platform's answers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/net/http_client.h"
#include "engine/storage/preferences.h"
#include "platform/analytics.h"
#include "platform/platform.h"
#include "platform/social.h"
#include "services/analytics/game_event.h"

namespace services_test {

// One record serves both fakes. The analytics fake leaves value empty, as its calls carry no
// number; the social fake stores what it was given.
struct LoggedEvent {
    std::string name;
    std::optional<float> value;
    platform::AnalyticsParameters parameters;
};

class FakeAnalytics : public platform::AnalyticsService {
  public:
    // Answers inside the call itself, so availability must be set before the service starts. An
    // empty value stands for a check that ended without a status.
    void CheckAvailability(
        std::function<void(std::optional<platform::ServiceAvailability>)> done) override {
        checks++;
        done(availability);
    }
    void SetCollectionEnabled(bool enabled) override { collection = enabled; }
    bool collectionEnabled() const override { return collection; }
    void LogEvent(const std::string& name, const platform::AnalyticsParameters& parameters) override {
        // Throws before recording, so events holds only the calls that went through.
        if (failing) throw std::runtime_error("service down");
        events.push_back({name, std::nullopt, parameters});
    }
    std::vector<LoggedEvent> events;
    std::optional<platform::ServiceAvailability> availability = platform::ServiceAvailability::Available;
    bool collection = false;
    bool failing = false;
    int checks = 0;
};

class FakeSocial : public platform::SocialPlatform {
  public:
    // done() runs on failure too. With initializeSucceeds false, initialized stays false, and
    // isInitialized() is how a caller learns of it.
    void Initialize(const std::string& id, const std::string& token, std::function<void()> done) override {
        appId = id;
        clientToken = token;
        initializeCalls++;
        initialized = initializeSucceeds;
        done();
    }
    bool isInitialized() const override { return initialized; }
    void ActivateApp() override { activations++; }
    void LogAppEvent(const std::string& name, std::optional<float> value,
                     const platform::AnalyticsParameters& parameters) override {
        events.push_back({name, value, parameters});
    }
    void FetchDeferredAppLink(std::function<void(const platform::AppLinkResult&)> done) override {
        appLinkRequests++;
        done(appLink);
    }
    std::vector<LoggedEvent> events;
    bool initialized = false;
    bool initializeSucceeds = true;
    int initializeCalls = 0;
    int activations = 0;
    int appLinkRequests = 0;
    platform::AppLinkResult appLink;
    std::string appId, clientToken;
};

class ServicesTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.f / 60.f;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep tests running in parallel out of each
        // other's folders. Whatever an earlier process with the same id left there is cleared
        // first.
        root = std::filesystem::temp_directory_path() /
               (std::string("frostory-services-") + info->test_suite_name() + "-" + info->name() + "-" +
                std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "cache");
        MakeEngine();
        // Added once and kept through Relaunch, so log gathers messages from every launch in the
        // test. Those from building the first engine come before it and are not in the list.
        logSub = engine::Log::OnMessage().Add([this](const engine::LogEntry& e) { log.push_back(e); });
    }
    void TearDown() override {
        // The order matters: the log handler captures this and goes first, the platform goes
        // before the engine whose clock it points to, and the folders go last, when neither is
        // left to use them.
        engine::Log::OnMessage().Remove(logSub);
        platform::Platform::Install(nullptr);
        engine_.reset();
        std::filesystem::remove_all(root);
    }

    void MakeEngine() {
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = kStep;
        options.dataDir = (root / "data").string();
        options.cacheDir = (root / "cache").string();
        engine_ = std::make_unique<engine::Engine>(options);
        // 2026-03-01 12:00:00 UTC
        engine::Time().FreezeWallClock(std::chrono::system_clock::time_point(std::chrono::seconds(1772366400)));
        platform::PlatformOptions po;
        po.clock = &engine_->clock();
        po.dataDir = options.dataDir;
        po.cacheDir = options.cacheDir;
        auto p = std::make_unique<platform::Platform>(po);
        auto a = std::make_unique<FakeAnalytics>();
        // The platform takes ownership of both fakes, so these pointers are valid only until
        // another platform is installed.
        analytics = a.get();
        p->SetAnalytics(std::move(a));
        auto s = std::make_unique<FakeSocial>();
        social = s.get();
        p->SetSocial(std::move(s));
        platformPtr = p.get();
        platform::Platform::Install(std::move(p));
    }

    // Quits and starts again on the same data folder (a relaunch).
    void Relaunch() {
        // Platform before engine, as in TearDown. The new fakes start from their defaults, so
        // flags set before a relaunch must be set again and earlier recorded events are gone,
        // while stored preferences remain.
        platform::Platform::Install(nullptr);
        engine_.reset();
        MakeEngine();
    }

    engine::Engine& engine() { return *engine_; }
    engine::Preferences& prefs() { return engine_->prefs(); }
    // Adds a new child on every call, even when the name is already in use.
    engine::Node& Persistent(const std::string& name = "Services") {
        auto& n = engine_->scenes().persistentScene().root().AddChild(name);
        return n;
    }

    void Frame() {
        engine_->RunFrame();
        platformPtr->Update();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Adding 0.5 rounds to the nearest frame. With the float step, 0.4 s comes to just under 24
    // steps, which plain truncation would turn into 23.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5)); }

    // Matches any part of a message; without a level, an entry of any level counts.
    bool Logged(const std::string& part, std::optional<engine::LogLevel> level = std::nullopt) const {
        for (const auto& e : log)
            if (e.message.find(part) != std::string::npos && (!level || e.level == *level)) return true;
        return false;
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine_;
    platform::Platform* platformPtr = nullptr;
    FakeAnalytics* analytics = nullptr;
    FakeSocial* social = nullptr;
    std::vector<engine::LogEntry> log;
    engine::Subscription logSub;
};

// A test's handler on the analytics bus, which lasts for the process: it comes off when this goes
// out of scope. Declare it after what the handler captures.
class BusListening {
  public:
    BusListening(GameEventType type, std::function<void(const GameEvent&)> fn)
        : type_(type), sub_(GameEventManager::instance().AddEventHandler(type, std::move(fn))) {}
    ~BusListening() { GameEventManager::instance().RemoveEventHandler(type_, sub_); }
    // A copy would remove the same subscription a second time when it was destroyed.
    BusListening(const BusListening&) = delete;
    BusListening& operator=(const BusListening&) = delete;

  private:
    GameEventType type_;
    engine::Subscription sub_;
};

}  // namespace services_test
