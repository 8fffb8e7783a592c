#pragma once
// The command line of frostory-dev:
//     frostory-dev [--headless] [--size 540x960] [--scene NAME] [--script FILE|-]

#include <optional>
#include <string>
#include <vector>

struct DevOptions {
    bool headless = false;
    int width = 540;
    int height = 960;
    std::string scene;   // empty: the game's own first scene
    std::string script;  // a file, "-" for standard input, empty for none
    // The game's data and cache folders; empty: the engine's own ($XDG_DATA_HOME/frostory, or a
    // throw-away folder for the whole process when it runs under test).
    std::string dataDir, cacheDir;
    // The studio's buttons and keys on the game's screens; off, the game is as a player has it.
    bool developer = true;
    bool help = false;
};

// nullopt and `error` set for a command line that does not parse.
std::optional<DevOptions> ParseDevOptions(const std::vector<std::string>& args, std::string* error);

// The --help text.
const char* DevUsage();
