#include "dev/dev_game.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "dev/dev_driver.h"
#include "dev/dev_probe.h"
#include "dev/engine_target.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

engine::EngineOptions EngineOptionsFor(const DevOptions& options) {
    if (options.headless) {
        // An offscreen GL ES context and no sound device, unless the caller chose others.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    engine::EngineOptions e;
    e.title = "Frostory (dev)";
    e.developer = options.developer;
    e.width = options.width;
    e.height = options.height;
    e.visible = !options.headless;
    e.audio = !options.headless;
    e.dataDir = options.dataDir;
    e.cacheDir = options.cacheDir;
    // A script runs on the fixed step, as fast as the machine allows; a player gets real time.
    if (!options.script.empty()) e.fixedStep = DevDriver::kStepSeconds;
    return e;
}

}  // namespace

DevGame::DevGame(const DevOptions& options)
    : options_(options),
      engine_(std::make_unique<engine::Engine>(EngineOptionsFor(options))),
      target_(std::make_unique<EngineTarget>(*engine_)),
      driver_(std::make_unique<DevDriver>(*target_)) {
    // Nobody sees a headless game's window: its frames are rasterised only when something reads
    // their pixels (a screenshot line, a capture), which spares the software rasteriser nearly
    // all of a script's frames. The `drawing` line draws them all again.
    if (options_.headless) engine_->SetDrawing(false);
}

DevGame::~DevGame() = default;

void DevGame::SetProbe(std::unique_ptr<DevProbe> probe) {
    probe_ = std::move(probe);
    driver_ = std::make_unique<DevDriver>(*target_, probe_.get());
}

int DevGame::Run(std::ostream& answers, std::ostream& log) {
    const std::string scene = options_.scene.empty() ? kFirstScene : options_.scene;
    if (!target_->SceneExists(scene)) {
        std::string known;
        for (const auto& name : engine::SceneManager::RegisteredNames()) known += " " + name;
        log << "frostory-dev: no scene is called \"" << scene << "\"; there are:" << known << '\n';
        return 1;
    }
    target_->LoadScene(scene);
    if (options_.script.empty()) {
        engine_->Run();
        return 0;
    }
    std::ifstream file;
    std::istream* script = &std::cin;
    if (options_.script != "-") {
        file.open(options_.script);
        if (!file) {
            log << "frostory-dev: cannot read the script " << options_.script << '\n';
            return 1;
        }
        script = &file;
    }
    const bool ok = driver_->RunScript(*script, answers, log);
    engine_->DeliverQuit();
    return ok ? 0 : 1;
}
