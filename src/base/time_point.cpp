/*
 * Turns the engine clock's UTC reading into local time by adding its zone offset in minutes.
 */
#include "base/time_point.h"

#include "engine/core/clock.h"

TimePoint::Local TimePoint::Now() {
    return Now(engine::Time());
}

TimePoint::Local TimePoint::Now(const engine::Clock& clock) {
    const auto utc = clock.Now().time_since_epoch();
    return Local(utc + std::chrono::minutes(clock.LocalOffsetMinutes()) + Offset);
}
