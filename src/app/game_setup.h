#pragma once
// GameSetup: what every way of starting the game does before the first
// frame — installs the platform's services on the engine's clock and folders
// and registers the scenes and templates. main, the developer driver and the
// tests that drive the whole game call it once an Engine exists. A platform
// it makes lives until that engine shuts down; one installed before (a
// test's own) is kept and stays its maker's.

namespace engine {
class Engine;
}

class GameSetup {
  public:
    static void Install(engine::Engine& engine);
    // Runs the platform's answers; called once a frame after the engine's own frame.
    static void Update();
};
