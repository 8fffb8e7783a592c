// The clock that tests drive, and the log with its listeners.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/log.h"

using namespace engine;

TEST(ClockTest, FixedStepScaleAndCap) {
    Clock c;
    c.UseFixedStep(0.25f);
    c.BeginFrame(5.0);  // the measurement is ignored in fixed-step mode
    EXPECT_EQ(c.deltaTime(), 0.25f);
    EXPECT_EQ(c.frameCount(), 1u);
    // The scale applies from the next frame on and leaves time already counted alone: 0.25 + 0.125
    // = 0.375 scaled, against 0.5 unscaled.
    c.SetTimeScale(0.5f);
    c.BeginFrame(0.0);
    EXPECT_EQ(c.deltaTime(), 0.125f);
    EXPECT_EQ(c.unscaledDeltaTime(), 0.25f);
    EXPECT_EQ(c.time(), 0.375f);
    EXPECT_EQ(c.unscaledTime(), 0.5f);
    // A negative scale becomes zero, so scaled time can stand still but not run backwards.
    c.SetTimeScale(-1.f);
    EXPECT_EQ(c.timeScale(), 0.f);

    Clock measured;
    measured.BeginFrame(10.0);  // a stall
    // A long stall is cut to the maximum so that game code does not see one huge step. A negative
    // measurement counts as no time at all.
    EXPECT_EQ(measured.deltaTime(), Clock::kMaxFrameSeconds);
    measured.BeginFrame(-1.0);
    EXPECT_EQ(measured.deltaTime(), 0.f);
}

TEST(ClockTest, WallClockTicksOffsetAndFreeze) {
    using namespace std::chrono;
    Clock c;
    c.UseFixedStep(0.5f);
    c.FreezeWallClock(system_clock::time_point{});  // 1970-01-01 UTC
    // The value of Ticks at the system clock's epoch. One second adds ten million, so a tick is
    // 100 nanoseconds.
    EXPECT_EQ(c.Ticks(), 621355968000000000LL);
    // A frozen wall clock ignores real time but still moves with the frames, here two of 0.5 s.
    c.BeginFrame(0);
    c.BeginFrame(0);
    EXPECT_EQ(c.Ticks(), 621355968000000000LL + 10000000LL);  // one second of frames
    c.ShiftWallClock(hours(1));
    // The shift adds to the frozen time: 3600 s for the hour and 1 s of frames.
    EXPECT_EQ(duration_cast<seconds>(c.Now().time_since_epoch()).count(), 3601);
    // The offset depends on the machine running the test, so only its range can be checked.
    const int offset = c.LocalOffsetMinutes();
    EXPECT_GE(offset, -14 * 60);
    EXPECT_LE(offset, 14 * 60);

    Clock live;
    live.ShiftWallClock(hours(-24));
    const auto diff = duration_cast<hours>(system_clock::now() - live.Now()).count();
    EXPECT_EQ(diff, 24);
}

class LogTest : public ::testing::Test {
  protected:
    LogTest() {
        // Keeps the entries these tests write on purpose out of the test output.
        Log::SetEcho(false);
        sub = Log::OnMessage().Add([this](const LogEntry& e) { entries.push_back(e); });
    }
    // The log's settings last for the process: the next test starts from the defaults.
    ~LogTest() override {
        // The listener writes into entries through this, so it has to go before the members are
        // destroyed.
        Log::OnMessage().Remove(sub);
        Log::SetMinimumLevel(LogLevel::Info);
        Log::SetEcho(true);
    }
    std::vector<LogEntry> entries;
    Subscription sub;
};

TEST_F(LogTest, ListenersHearEntriesAtOrAboveTheMinimum) {
    // Falls below the default minimum of Info, so four calls leave three entries.
    Log::Debug("hidden {}", 1);
    Log::Info("shown {}", 2);
    Log::Warning("careful");
    Log::Exception(std::runtime_error("bad"), "Update");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message, "shown 2");
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(entries[2].level, LogLevel::Exception);
    // The context given as the second argument goes in front of the exception's own text.
    EXPECT_EQ(entries[2].message, "Update: bad");
    Log::SetMinimumLevel(LogLevel::Debug);
    Log::Debug("now shown");
    EXPECT_EQ(entries.back().message, "now shown");
    Log::SetMinimumLevel(LogLevel::Error);
    Log::Warning("dropped");
    // The last entry is unchanged, which shows that the warning reached no listener.
    EXPECT_EQ(entries.back().message, "now shown");
}

TEST_F(LogTest, ListenersAreNotReenteredAndAThrowingOneDoesNotStopTheWriter) {
    int heard = 0;
    // A listener that logs about every entry would loop for ever if it heard itself.
    auto chatty = Log::OnMessage().Add([&](const LogEntry& e) {
        ++heard;
        // An entry written from inside a listener is delivered to no listener at all, not just
        // withheld from the one that wrote it: entries ends with two, not four.
        Log::Warning("heard '{}'", e.message);
    });
    auto thrower =
        Log::OnMessage().Add([](const LogEntry&) { throw std::runtime_error("listener"); });
    Log::Info("outer");
    // Reached only because the log catches what the thrower throws. Without that the first Info
    // would end the test.
    Log::Info("second");
    // This listener refers to a local counter, so it must not stay subscribed after the test
    // returns.
    Log::OnMessage().Remove(chatty);
    Log::OnMessage().Remove(thrower);
    EXPECT_EQ(heard, 2);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].message, "outer");
    EXPECT_EQ(entries[1].message, "second");
}

TEST_F(LogTest, WritersOnManyThreadsLoseNothing) {
    // Four threads of 200 entries each must give 800. The fixture's listener appends to a plain
    // vector without a lock, so the count also relies on the log calling listeners one at a time.
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) Log::Info("thread {} entry {}", t, i);
        });
    // All writers must be finished before entries is read here.
    for (auto& th : threads) th.join();
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(kThreads * kEach));
}

// Does not use the LogTest fixture, because that switches the echo off.
TEST(LogEchoTest, EntriesAreEchoedToStandardErrorUnlessSwitchedOff) {
    testing::internal::CaptureStderr();
    Log::Error("disk {} is full", "A");
    Log::SetEcho(false);
    Log::Error("quiet");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("disk A is full"), std::string::npos);
    EXPECT_NE(err.find("error"), std::string::npos);
    EXPECT_EQ(err.find("quiet"), std::string::npos);
    // The echo setting is shared by the whole process, so it is put back for later tests.
    Log::SetEcho(true);
}

// Outside text goes into a log line cut short, never in the middle of a character.
TEST(LogTextTest, LongTextIsCutAtACharacterAndSaysHowLongItWas) {
    EXPECT_EQ(LogText("short"), "short");
    // Text of exactly the limit is kept whole; only a longer one is cut.
    const std::string exact(kLogTextLimit, 'a');
    EXPECT_EQ(LogText(exact), exact);
    // The two-byte character straddles the limit, with its first byte the last one that would fit.
    // Cutting at the limit would leave half a character, so the cut falls one byte earlier.
    const std::string pasted =
        std::string(kLogTextLimit - 1, 'a') + "\xC3\xA9" + std::string(5000, 'b');
    const std::string cut = LogText(pasted);
    // The size given is that of the full text in bytes, not of what was kept.
    EXPECT_EQ(cut, std::string(kLogTextLimit - 1, 'a') + "... (" + std::to_string(pasted.size()) +
                       " bytes)");
    // The note adds 12 characters plus the digits of the size, so the limit is passed by a small
    // amount only.
    EXPECT_LT(cut.size(), kLogTextLimit + 20);
}
