// Frostory: the game, in a 540 x 960 portrait window.

#include <cstdio>
#include <exception>

#include "app/game_setup.h"
#include "app/shell_scenes.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"

int main() {
    try {
        engine::EngineOptions options;
        options.width = 540;
        options.height = 960;
        engine::Engine engine(options);
        game_setup::Install(engine);
        engine.scenes().LoadScene(kBootScene);
        engine.Run();
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "frostory: %s\n", e.what());
        return 1;
    }
}
