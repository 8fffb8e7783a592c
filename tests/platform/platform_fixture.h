/*
 * Gives each test a folder tree of its own under the system's temporary folder and removes it
 * afterwards. SetUp prepares the paths and the clock before the test body runs; the body then
 * moves time with Frame, Frames or Seconds. Services built over the clock, the queue or the
 * folders belong in the test body as locals, so that they are destroyed before TearDown deletes
 * the folders and before the clock and queue go.
 */
#pragma once
// A fresh data folder, a fixed-step clock pinned to a known date, and the
// main-thread queue, with a way to run frames as the game would.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "platform/main_thread_queue.h"

class PlatformTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 1.f / 60.f;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test and process id together keep test processes running at the same time apart.
        // An id can come round again, so leftovers under the same name are removed first.
        root = std::filesystem::temp_directory_path() /
               (std::string("frostory-platform-") + info->test_suite_name() + "-" + info->name() +
                "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "cache");
        dataDir = (root / "data").string();
        cacheDir = (root / "cache").string();
        clock.UseFixedStep(kStep);
        // 2026-03-01 12:00:00 UTC
        clock.FreezeWallClock(
            std::chrono::system_clock::time_point(std::chrono::seconds(1772366400)));
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    // One frame: the clock moves on, answers are delivered, then the service's timers run.
    template <class... S>
    void Frame(S&... services) {
        // Because the drain comes before the updates, work that a service posts from its Update
        // waits for the next frame. Without services only the clock and the queue move.
        clock.BeginFrame(kStep);
        queue.Drain();
        (services.Update(), ...);
    }
    template <class... S>
    void Frames(int n, S&... services) {
        for (int i = 0; i < n; ++i) Frame(services...);
    }
    template <class... S>
    void Seconds(float seconds, S&... services) {
        // Adding 0.5 rounds to the nearest frame: a quotient of 59.9999 still gives 60 frames,
        // where plain truncation would give 59.
        Frames(static_cast<int>(seconds / kStep + 0.5f), services...);
    }

    static std::vector<std::string> ReadLines(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        // A missing file gives an empty list, and a newline at the end of the file adds no empty
        // line.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path root;
    std::string dataDir;
    std::string cacheDir;
    engine::Clock clock;
    platform::MainThreadQueue queue;
};
