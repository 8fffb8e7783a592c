/*
 * Gives each test its own engine without video or sound, a canvas to build on and helpers that
 * pass time in whole frames. The constructor creates the engine before the screen size, catalogue,
 * windows and canvas, which are set up on it in turn. Seconds, RealSeconds and Tap all end in
 * Frames, which runs the engine and then lays out the UI. Much of the game's state is static and
 * would leak from one test into the next, so the destructor resets it once the engine is gone.
 */
#pragma once
// A logic engine on the fixed-step clock with a 1125 x 2000 UI screen, a
// generated catalogue of two short episodes, fresh player progress, and the
// coloring game's end windows registered. Tap() presses and releases the
// primary pointer through the engine's input queue, as a finger would.

#include <gtest/gtest.h>

#include <memory>

#include "../../levels/support/catalogue_fixture.h"
#include "app/profile.h"
#include "app/scenes/scenes_manager.h"
#include "coloring/hc_silhouette_editor.h"
#include "coloring/win/coloring_windows.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "levels/episode_profile.h"
#include "levels/filter_panel_state.h"
#include "levels/game_data.h"
#include "levels/level_list_requests.h"
#include "levels/level_profile.h"

namespace win_testing {

// The engine's fixed step and the helpers' frame counts both use this value, so they must change
// together.
inline constexpr float kStep = 1.f / 60.f;

class WinTest : public ::testing::Test, public levels_testing::CatalogueWorld {
  protected:
    WinTest() {
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = kStep;
        options.dataDir = (dir.path() / "data").string();
        options.cacheDir = (dir.path() / "cache").string();
        engine_ = std::make_unique<engine::Engine>(options);
        engine_->ui().SetScreenSize({1125.f, 2000.f});
        UseCatalogue({{"ep0", "1/1/2020 10:00:00 AM", false, 3, "Berry Garden"},
                      {"ep1", "1/1/2020 10:00:00 AM", false, 3}});
        RegisterColoringWindows();
        engine::Node& n = engine::CreateNode("Canvas");
        canvas = &n.AddComponent<engine::Canvas>();
        n.AddComponent<engine::RectTransform>();
    }
    ~WinTest() override {
        // The engine goes first, so anything its nodes write to the static state while being
        // destroyed is cleared by the resets below.
        engine_.reset();
        Profile::Reset();
        HCSilhouetteEditor::SetRegularMode();
        LevelListRequests::showEpisodeComplete = false;
        LevelListRequests::skipCompletionScroll = false;
        LevelListRequests::showComingSoon = false;
        LevelListRequests::completedEpisodeLevel.reset();
        FilterPanelState::currentCategory = EpisodeCategory::All;
        ScenesManager::currentScene.clear();
        Profile::isPlaytest = false;
    }

    GameData& data() { return *Profile::gameData(); }
    LevelProfile& Level(int episode, int level) { return *data().GetLevel(episode, level); }
    void Play(int episode, int level) { data().SetCurrentLevel(episode, level); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine_->RunFrame();
            engine_->ui().Layout();
        }
    }
    // Game seconds at the current time scale.
    void Seconds(float s) {
        const float scale = engine::Time().timeScale();
        // Rounded to the nearest frame: 0.2 s is 12 frames at normal speed and 6 at double speed.
        // A scale of zero is counted as one to avoid dividing by zero. The scale is read once, so
        // a change during the wait does not alter the count.
        Frames(static_cast<int>(s / (kStep * (scale > 0.f ? scale : 1.f)) + 0.5f));
    }
    // Ignores the time scale, which suits timers that go on while the game is paused.
    void RealSeconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }
    void Tap() {
        engine::InputEvent e;
        e.position = {500.f, 500.f};
        e.kind = engine::InputEvent::Kind::MouseDown;
        engine_->input().Inject(e);
        Frames(1);
        e.kind = engine::InputEvent::Kind::MouseUp;
        engine_->input().Inject(e);
        Frames(1);
    }

    std::unique_ptr<engine::Engine> engine_;
    engine::Canvas* canvas = nullptr;
};

}  // namespace win_testing
