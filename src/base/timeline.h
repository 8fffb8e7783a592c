#pragma once
// Timeline: timed callbacks of the base library, measured on the platform's
// high-resolution clock. EventEntry is one scheduled callback; entries order so
// that a max-heap (or a descending sort) yields the earliest first.

#include <chrono>
#include <functional>

namespace Base {

class Timeline {
  public:
    struct EventEntry {
        const Timeline* timeline = nullptr;  // the timeline it belongs to; not owned
        double time = 0.0;                   // seconds
        std::function<void()> callback;

        // 1 when `other` is later, -1 when earlier, 0 at the same time.
        int CompareTo(const EventEntry& other) const {
            if (other.time > time) return 1;
            if (other.time < time) return -1;
            return 0;
        }
        bool operator<(const EventEntry& other) const { return CompareTo(other) < 0; }
    };

    static constexpr double ticksPerSecond =
        static_cast<double>(std::chrono::steady_clock::period::den) /
        static_cast<double>(std::chrono::steady_clock::period::num);
    // The time of an entry that has run.
    static constexpr double done = -1.0;
};

}  // namespace Base
