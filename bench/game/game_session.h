#pragma once
// GameSession: the real game, headless at 540 x 960, in this process, as
// frostory-dev would start it, with the developer's lines at hand. The game
// measures are taken through one of these; every measure runs in a process
// of its own so that the game's statics start fresh.

#include <memory>
#include <string>

#include "dev/dev_answer.h"

class DevGame;
class DevDriver;
namespace engine {
class Engine;
}

class GameSession {
  public:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    // fixedStep: frames on the driver's fixed 1/60 s step; otherwise on real time, as a player's.
    explicit GameSession(bool fixedStep = true);
    ~GameSession();

    engine::Engine& engine();
    DevDriver& dev();

    // Runs one developer line; throws std::runtime_error naming it when it fails.
    DevAnswer::Json Line(const std::string& text);
    // From the boot scene through terms, age and theme to the lobby, by taps, with the tutorial
    // marked done.
    void Onboard();
    // Opens the level with the most pieces the build made; its piece count.
    int OpenLargestLevel();
    // Opens the level as `level E L` does.
    int OpenLevel(int episode, int level);

    // Waits until the frame just run is on the screen.
    void Finish();

  private:
    std::unique_ptr<DevGame> game_;
};

// The content folder the build made and the data folders of this run, set in the environment.
void UseFreshFolders(const std::string& dir);
