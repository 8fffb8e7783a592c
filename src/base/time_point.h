#pragma once
// TimePoint: the local date and time as the game reads it. It comes from the
// engine's one clock (plus the local zone offset), so the tests and the
// developer driver that move that clock move this one too. Release dates of
// the level catalogue, the message limiter and the query scrambler read it.

#include <chrono>

namespace engine {
class Clock;
}

class TimePoint {
  public:
    using Local = std::chrono::local_time<std::chrono::system_clock::duration>;

    static Local Now();
    // The same reading from a given clock.
    static Local Now(const engine::Clock& clock);
    static constexpr std::chrono::system_clock::duration Offset{0};
};
