#pragma once
// A logic engine on a fixed step over a fresh data folder, for the look's
// static holders (palettes, strings, skins, sound, vibration), which read the
// shipped resources and the preferences of the running engine.

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/game_setup.h"
#include "engine/core/engine.h"
#include "engine/storage/preferences.h"

class LookTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.f / 60.f;

    LookTest() {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("frostory-look-" + std::to_string(std::random_device{}()));
        MakeEngine();
    }
    ~LookTest() override {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Options a test may change before RestartEngine().
    engine::EngineOptions Options() const {
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = kStep;
        options.dataDir = (dataDir_ / "data").string();
        options.cacheDir = (dataDir_ / "cache").string();
        return options;
    }
    void MakeEngine() { engine_ = std::make_unique<engine::Engine>(Options()); }
    // Replaces the logic engine with one drawing offscreen, with the game installed. False, with
    // `why` set, where this machine has nothing to draw with.
    bool MakeDrawingGame(std::string& why) {
        engine_.reset();
        auto options = Options();
        options.video = true;
        options.visible = false;
        try {
            engine_ = std::make_unique<engine::Engine>(options);
        } catch (const std::exception& e) {
            why = e.what();
            return false;
        }
        GameSetup::Install(*engine_);
        return true;
    }

    engine::Preferences& prefs() { return engine_->prefs(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }

    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Engine> engine_;
};
