#pragma once
// The one clock of the game: game (scaled) time, real (unscaled) time and the
// wall clock all come from here, so tests can drive all three. In fixed-step
// mode every frame advances by exactly the step, whatever the machine does.
// Frame time is capped, so a long stall is not a long step.

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    using WallTime = std::chrono::system_clock::time_point;

    static constexpr float kMaxFrameSeconds = 1.f / 3.f;
    static constexpr float kDefaultFixedStep = 0.02f;

    // Game time: scaled, stops at time scale 0.
    float time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    // Real time since start, unaffected by the time scale.
    float unscaledTime() const { return static_cast<float>(unscaledTime_); }
    float unscaledDeltaTime() const { return unscaledDelta_; }
    double realtimeSinceStartup() const { return unscaledTime_; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }

    // Physics step in game seconds.
    float fixedDeltaTime() const { return fixedDelta_; }
    void SetFixedDeltaTime(float seconds) { fixedDelta_ = seconds; }

    std::uint64_t frameCount() const { return frameCount_; }

    // Wall clock, as the machine's clock plus any offset set by a test or the developer driver.
    WallTime Now() const;
    // Local time zone offset of Now(), in minutes east of UTC.
    int LocalOffsetMinutes() const;
    // Wall clock as 100 ns ticks since 0001-01-01 (the scrambler and time stamps use these).
    std::int64_t Ticks() const;
    void ShiftWallClock(std::chrono::seconds offset) { wallOffset_ += offset; }
    // Pins the wall clock to a time that then only moves with the fixed step (tests).
    void FreezeWallClock(WallTime at);

    // Fixed-step mode: each frame lasts exactly `seconds` of real time.
    void UseFixedStep(float seconds) { fixedStep_ = seconds; }
    bool isFixedStep() const { return fixedStep_ > 0.f; }

    // Called by the engine at the start of a frame with the measured real time since the last one.
    void BeginFrame(double measuredSeconds);

private:
    double unscaledTime_ = 0.0;
    float time_ = 0.f;
    float deltaTime_ = 0.f;
    float unscaledDelta_ = 0.f;
    float timeScale_ = 1.f;
    float fixedDelta_ = kDefaultFixedStep;
    float fixedStep_ = 0.f;
    std::uint64_t frameCount_ = 0;
    std::chrono::seconds wallOffset_{0};
    bool wallFrozen_ = false;
    WallTime frozenAt_{};
};

// The running engine's clock.
Clock& Time();

}  // namespace engine
