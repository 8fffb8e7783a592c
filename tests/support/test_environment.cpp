// Every test program starts as CTest is told to start it: offscreen video, no
// sound device and the engine's private test folders. Test discovery hands
// only the first of several environment variables over, so the programs set
// the rest themselves; a variable already set by the caller is kept.

//
// A whole program run in one process (a developer running ./test_app) gives
// every test the start CTest gives it: what earlier tests stored in the
// process's data and cache folders is gone before the next one starts.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/test_folders.h"

namespace {

class FreshStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::EmptyTestFolders(); }
};

const bool kEnvironmentSet = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("FROSTORY_TEST", "1", 0);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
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
