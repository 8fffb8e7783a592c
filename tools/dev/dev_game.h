#pragma once
// DevGame: one run of frostory-dev. It starts the real game's engine
// (windowed, or headless on an offscreen context), opens the first scene,
// and then either runs the script on the fixed-step clock or hands the
// window to the player until it closes. Tests in tests/play make one per
// test, as the command line would.

#include <iosfwd>
#include <memory>

#include "dev/dev_options.h"

namespace engine {
class Engine;
}
class DevDriver;
class DevProbe;
class EngineTarget;

class DevGame {
  public:
    // The scene that holds the app, opened when no --scene is given.
    static constexpr const char* kFirstScene = "Boot";

    // Throws std::runtime_error with one clear line when the engine cannot start.
    explicit DevGame(const DevOptions& options);
    ~DevGame();

    // Connects the UI and renderer probe (ui, click, screenshot, until window, state.windows).
    void SetProbe(std::unique_ptr<DevProbe> probe);

    // Opens the scene and runs: the script when there is one (answers on `answers`, log on
    // `log`), else the window until it closes. The exit code: 0, or 1 when a line or the start
    // failed.
    int Run(std::ostream& answers, std::ostream& log);

    engine::Engine& engine() { return *engine_; }
    DevDriver& driver() { return *driver_; }

  private:
    DevOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<EngineTarget> target_;
    std::unique_ptr<DevProbe> probe_;
    std::unique_ptr<DevDriver> driver_;
};
