/*
 * Turns the command line into a DevOptions, or into an error message for the first argument that
 * cannot be used. ParseDevOptions walks the arguments once, with small lambdas fetching an
 * option's value and reporting failure, and checks rules between options only after the walk.
 * DevUsage holds the help text, which is written by hand and does not follow from the parser.
 */
#include "dev/dev_options.h"

#include <charconv>

namespace {

constexpr int kMaxSide = 8192;

// Splits at the first 'x', so "540x960" gives 540 and 960, while "1x2x3" fails on "2x3". The width
// may already be written when the height fails; the caller then drops the whole result.
bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    const auto number = [](std::string_view s, int& out) {
        const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        // Both sides must be whole numbers from 1 to kMaxSide: "0x960", "-5x960" and "540x" are
        // all refused.
        return ec == std::errc() && ptr == s.data() + s.size() && !s.empty() && out > 0 &&
               out <= kMaxSide;
    };
    const std::string_view s(text);
    return number(s.substr(0, x), width) && number(s.substr(x + 1), height);
}

}  // namespace

std::optional<DevOptions> ParseDevOptions(const std::vector<std::string>& args,
                                          std::string* error) {
    // Fields without an option below, such as dataDir, cacheDir and developer, keep their defaults
    // here and are left for the calling code to set.
    DevOptions options;
    // The caller may pass no error string, in which case only the empty result tells of the
    // failure.
    const auto fail = [&](std::string message) -> std::optional<DevOptions> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i onto the value, so the loop does not read it again as an option. The next
        // argument is taken whatever it looks like, which is how "-" reaches --script; null means
        // that the arguments ran out.
        const auto value = [&]() -> const std::string* {
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so an unknown option later in the line still fails.
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--size") {
            const std::string* v = value();
            if (!v || !ParseSize(*v, options.width, options.height))
                return fail("--size needs WIDTHxHEIGHT in pixels, as 540x960");
        } else if (arg == "--scene") {
            const std::string* v = value();
            if (!v || v->empty()) return fail("--scene needs a scene name");
            options.scene = *v;
        } else if (arg == "--script") {
            const std::string* v = value();
            if (!v || v->empty()) return fail("--script needs a file, or - for standard input");
            options.script = *v;
        } else {
            return fail("unknown option \"" + arg + "\" (see --help)");
        }
    }
    // Tested after the loop so that --headless and --script may come in either order. Asking for
    // help lifts the rule, since nothing needs to run then.
    if (options.headless && options.script.empty() && !options.help)
        return fail("--headless needs a --script to run");
    return options;
}

// Returns a string literal, which lives as long as the program and is not to be freed. The default
// size in it repeats the one in DevOptions, so the two have to change together.
const char* DevUsage() {
    return R"(frostory-dev: the game with a developer's way in.

usage: frostory-dev [--headless] [--size 540x960] [--scene NAME] [--script FILE|-]

  --headless       no window on screen (an offscreen context); needs --script
  --size WxH       window size in pixels (default 540x960)
  --scene NAME     open this scene instead of the game's first one
  --script FILE    run the lines of FILE, or of standard input with -, then quit

A script runs on the fixed-step clock (1/60 s a frame), as fast as the
machine allows; headless, a frame is rasterised only when its pixels are
read (a screenshot, a capture), and shows as if every frame had been. Each line is answered by one line of JSON on standard
output with "ok"; the log goes to standard error; the exit code is 1 when
any line failed. Blank lines and lines starting with # are skipped; a word
in double quotes may hold blanks. Positions are pixels from the top left,
as in a screenshot.

  step N                      run N frames
  wait SECONDS                run that many seconds of frames
  until scene NAME            run until the scene is NAME (gives up after 60 s of game)
  until window NAME           run until window NAME is open (gives up after 60 s of game)
  tap X Y                     a finger down and up at X Y
  click NAME                  tap the middle of the visible UI node with that name or path
  drag X1 Y1 X2 Y2 SECONDS    a finger from X1 Y1 to X2 Y2 over SECONDS
  touch ID down|move|up X Y   one finger event
  wheel N                     N wheel steps at the last touch (a pinch)
  button right down|up        the right mouse button at the last touch
  key NAME [down|up]          a key ("escape", "left ctrl", "a"); alone: press and release
  text TEXT                   typed text
  state                       scene, open windows, errors logged so far
  ui                          visible UI nodes: path, text, rect [x, y, w, h], interactable
  screenshot FILE             the current frame as PNG
  clipboard [TEXT]            read the clipboard, or set it
  focus on|off                the window gains or loses focus
  clock +SECONDS              move the wall clock forward
  drawing on|off              rasterise every frame, or (headless, at first) only
                              the frames whose pixels are read
Lines the game adds (onboard, levels, level, solve, window, ...) are listed
in the answer to an unknown line.
)";
}
