// Every test program starts as CTest is told to start it: offscreen video, no
// sound device and the engine's private test folders. Test discovery hands
// only the first of several environment variables over, so the programs set
// the rest themselves; a variable already set by the caller is kept.

#include <cstdlib>

namespace {
const bool kEnvironmentSet = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("FROSTORY_TEST", "1", 0);
    return true;
}();
}  // namespace
