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

#if defined(__SANITIZE_ADDRESS__)
// The leak checker reads its options before any of the above runs, so its suppressions (the
// software GL driver's one-time allocations) are named here; a caller's LSAN_OPTIONS is read after.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" FROSTORY_SOURCE_DIR "/tools/lsan.supp";
}
#endif
