#pragma once
// A logic engine on the fixed-step clock (1/60 s) with a private data folder,
// a UI screen of the reference size (one canvas unit is one pixel), the
// platform's desktop services on the same folders, and the shell's scenes
// and templates. It records the log's errors, the sounds asked for and the
// color schemes requested. Frame() runs one frame as the game does.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/app_services.h"
#include "app/game_setup.h"
#include "app/look_hooks.h"
#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "app/shell_scenes.h"
#include "cake/datas.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/storage/paths.h"
#include "engine/storage/preferences.h"
#include "engine/ui/ui_system.h"
#include "platform/platform.h"
#include "services/ads/ads_manager.h"

namespace shell_test {

inline constexpr float kStep = 1.f / 60.f;

class ShellTest : public ::testing::Test {
  protected:
    ShellTest() {
        dir_ = std::filesystem::temp_directory_path() /
               ("frostory-shell-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        lookAtStart_ = LookHooks::Get();
        StartEngine();
        logSub_ = engine::Log::OnMessage().Add([this](const engine::LogEntry& e) {
            if (e.level >= engine::LogLevel::Error) errors.push_back(e.message);
            log.push_back(e.message);
        });
    }
    ~ShellTest() override {
        engine::Log::OnMessage().Remove(logSub_);
        StopEngine();
        // A catalogue a test wrote by hand is no engine's: the next test starts without it.
        Datas::Forget();
        // The hooks a test set by hand: the next test finds them as this one did.
        LookHooks::Get() = lookAtStart_;
        AppServices::Get() = AppServices{};
        std::filesystem::remove_all(dir_);
    }

    // A new process on the same data folder: statics forgotten, preferences read again.
    void Relaunch() {
        StopEngine();
        StartEngine();
    }

    // The next launch reads its resources from a folder holding just these files.
    void UseResources(const std::vector<std::pair<std::string, std::string>>& files) {
        resourceDir_ = dir_ / "resources";
        std::filesystem::create_directories(resourceDir_);
        for (const auto& [name, text] : files) {
            std::ofstream out(resourceDir_ / name);
            out << text;
        }
    }

    void Frame() {
        engine_->RunFrame();
        engine_->ui().Layout();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }
    // Runs frames until `done` holds, at most `seconds` of game; false when it never did.
    template <class F>
    bool RunUntil(F done, float seconds = 30.f) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void PressKey(engine::Key key) {
        engine::InputEvent e;
        e.kind = engine::InputEvent::Kind::KeyDown;
        e.key = key;
        engine_->input().Inject(e);
        Frame();
        e.kind = engine::InputEvent::Kind::KeyUp;
        engine_->input().Inject(e);
        Frame();
    }
    // A tap at a screen point (pixels from the bottom left).
    void Tap(glm::vec2 at) {
        using P = engine::PointerSample::Phase;
        engine_->ui().ProcessPointers({{0, engine::MouseButton::Left, at, P::Down}},
                                      engine_->clock().unscaledTime());
        Frame();
        engine_->ui().ProcessPointers({{0, engine::MouseButton::Left, at, P::Up}},
                                      engine_->clock().unscaledTime());
        Frame();
    }

    engine::Engine& eng() { return *engine_; }
    engine::Preferences& prefs() { return engine_->prefs(); }
    bool Logged(const std::string& line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }

    std::vector<std::string> errors;
    std::vector<std::string> log;
    std::vector<std::string> sounds;

  private:
    void StartEngine() {
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = kStep;
        options.dataDir = (dir_ / "data").string();
        options.cacheDir = (dir_ / "cache").string();
        options.resourceDir = resourceDir_.string();
        engine_ = std::make_unique<engine::Engine>(options);
        engine_->ui().SetScreenSize({1125.f, 2000.f});
        platform::PlatformOptions p;
        p.clock = &engine_->clock();
        p.dataDir = options.dataDir;
        p.cacheDir = options.cacheDir;
        platform::Platform::Install(std::make_unique<platform::Platform>(p));
        GameSetup::Install(*engine_);
        // The game's look installs itself with each engine; the sounds it is asked for are recorded.
        LookHooks::Get().playSound = [this](const std::string& s) { sounds.push_back(s); };
    }
    void StopEngine() {
        engine_->prefs().Save();
        engine_.reset();
        platform::Platform::Install(nullptr);
        Profile::Reset();
        App::Reset();
        ScenesManager::Reset();
        AdsManager::Reset();
    }

    std::filesystem::path dir_;
    std::filesystem::path resourceDir_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Subscription logSub_;
    LookHooks lookAtStart_;
};

}  // namespace shell_test
