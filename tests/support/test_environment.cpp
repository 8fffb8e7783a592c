// Every test program starts as CTest is told to start it: offscreen video, no
// sound device and the engine's private test folders. Test discovery hands
// only the first of several environment variables over, so the programs set
// the rest themselves; a variable already set by the caller is kept.

//
// A whole program run in one process (a developer running ./test_app) gives
// every test the start CTest gives it: what earlier tests stored in the
// process's data and cache folders is gone before the next one starts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/test_folders.h"

namespace {

// The software rasteriser starts a thread per core in every process, so CTest's jobs would run
// as many threads each as the machine has cores. Each test program holds it to its share of
// the cores among the jobs CTest runs at once (CTEST_PARALLEL_LEVEL, which `make test` sets;
// a job a core without it), one thread at least and four at most.
std::string RasteriserThreads() {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const char* level = std::getenv("CTEST_PARALLEL_LEVEL");
    const int jobs = level && std::atoi(level) > 0 ? std::atoi(level) : cores;
    return std::to_string(std::clamp(cores / jobs, 1, 4));
}

class FreshStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::EmptyTestFolders(); }
};

const bool kEnvironmentSet = [] {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("FROSTORY_TEST", "1", 0);
    ::setenv("LP_NUM_THREADS", RasteriserThreads().c_str(), 0);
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
