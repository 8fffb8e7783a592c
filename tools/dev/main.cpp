// frostory-dev: the game with a developer's way in. See DevUsage() or --help.

#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "dev/answer_channel.h"
#include "dev/coloring_lines.h"
#include "dev/designer_lines.h"
#include "dev/recorder_lines.h"
#include "dev/dev_game.h"
#include "dev/dev_options.h"
#include "dev/levels_lines.h"
#include "dev/game_probe.h"
#include "dev/random_input.h"
#include "dev/shell_lines.h"
#include "app/game_setup.h"
#include "app/profile.h"

// Exit codes tell a caller what happened: 2 for options that do not parse, 1 for an exception, 0
// after the help text, otherwise whatever the run returned.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = ParseDevOptions(args, &error);
    if (!options) {
        std::cerr << "frostory-dev: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << DevUsage();
        return 0;
    }
    // Declared ahead of the game so that it outlives it: the stream handed to Run stays valid
    // until the game has been destroyed.
    AnswerChannel answers;
    try {
        DevGame game(*options);
        GameSetup::Install(game.engine());
        RegisterShellDevLines();
        RegisterLevelsDevLines();
        RegisterColoringDevLines();
        RegisterRecorderDevLines();
        RegisterDesignerDevLines();
        RegisterRandomInputDevLine();
        game.SetProbe(std::make_unique<GameProbe>(game.engine()));
        // The code is kept in a variable because the records must be reset while the game still
        // stands; it is destroyed as the try block ends.
        const int code = game.Run(answers.stream(), std::cerr);
        // The records hold the engine's preferences: they go first.
        Profile::Reset();
        return code;
    } catch (const std::exception& e) {
        std::cerr << "frostory-dev: " << e.what() << '\n';
        return 1;
    }
}
