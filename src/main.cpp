// Frostory: the game, in a 540 x 960 portrait window.

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/game_setup.h"
#include "app/profile.h"
#include "app/shell_scenes.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {
// Without a display the video library would quietly fall back to an invisible
// window; the player should hear why nothing opens. A video driver chosen on
// purpose (SDL_VIDEODRIVER=offscreen) is left alone.
bool HasDisplay() {
    const auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}
}  // namespace

int main() {
    if (!HasDisplay()) {
        std::fprintf(stderr,
                     "frostory: no display to open the game window on (DISPLAY is not set)\n");
        return 1;
    }
    try {
        engine::EngineOptions options;
        options.width = 540;
        options.height = 960;
        engine::Engine engine(options);
        GameSetup::Install(engine);
        engine.scenes().LoadScene(kBootScene);
        engine.Run();
        // The records hold the engine's preferences: they go first.
        Profile::Reset();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frostory: %s\n", e.what());
        return 1;
    }
}
