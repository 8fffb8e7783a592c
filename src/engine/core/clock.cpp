#include "engine/core/clock.h"
#include "engine/core/cpu_time.h"

#include <algorithm>
#include <ctime>

namespace engine {

namespace {
// 100 ns ticks between 0001-01-01 and 1970-01-01 (proleptic Gregorian calendar).
constexpr std::int64_t kTicksAtUnixEpoch = 621355968000000000LL;
using Ticks100ns = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
}  // namespace

void Clock::BeginFrame(double measuredSeconds) {
    // A stall (a debugger, a phone waking up) must not become one huge step.
    // A fixed step is chosen on purpose and is kept exactly.
    const double step =
        isFixedStep() ? fixedStep_
                      : std::clamp(measuredSeconds, 0.0, static_cast<double>(kMaxFrameSeconds));
    unscaledDelta_ = static_cast<float>(step);
    unscaledTime_ += step;
    deltaTime_ = unscaledDelta_ * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

Clock::WallTime Clock::Now() const {
    if (wallFrozen_) {
        // frozenAt_ is stored minus the real time at freezing, so the pinned
        // clock advances with the (fixed) frame steps only.
        const auto since = std::chrono::duration_cast<WallTime::duration>(
            std::chrono::duration<double>(unscaledTime_));
        return frozenAt_ + since + wallOffset_;
    }
    return std::chrono::system_clock::now() + wallOffset_;
}

void Clock::FreezeWallClock(WallTime at) {
    wallFrozen_ = true;
    wallOffset_ = std::chrono::seconds(0);
    const auto since = std::chrono::duration_cast<WallTime::duration>(
        std::chrono::duration<double>(unscaledTime_));
    frozenAt_ = at - since;
}

int Clock::LocalOffsetMinutes() const {
    const std::time_t t = std::chrono::system_clock::to_time_t(Now());
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

// Universal time; callers wanting local ticks add LocalOffsetMinutes().
std::int64_t Clock::Ticks() const {
    return kTicksAtUnixEpoch +
           std::chrono::duration_cast<Ticks100ns>(Now().time_since_epoch()).count();
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace engine
