#pragma once
// MessagesLimiter: caps how many messages may go out in a short window and,
// when a window fills up too fast, mutes the sender for a while. Time is the
// local clock (TimePoint), so tests and the developer driver can move it.
//
// The message that finds the window full is refused even when the window has
// already run out; the one after it opens a new window.

#include <chrono>

#include "base/time_point.h"
#include "engine/core/event.h"

namespace Base {

class MessagesLimiter {
  public:
    using Duration = std::chrono::system_clock::duration;

    // Intervals in seconds; a negative maximum switches limiting off.
    MessagesLimiter(int maxMessagesInInterval, float limitCheckInterval, float muteInterval);

    bool isMuted() const;
    bool isLimitReached() const { return messagesCount >= maxMessagesInInterval; }
    bool isLimitOn() const { return maxMessagesInInterval >= 0; }

    // True when a message may go out now, and counts it.
    bool checkCanSendMessage();
    void reachLimit();

    int maxMessagesInInterval;
    int messagesCount = 0;
    Duration limitCheckInterval;
    Duration muteInterval;
    TimePoint::Local firstMessageInIntervalSent{};
    TimePoint::Local limitReachedMoment = TimePoint::Local::min();
    TimePoint::Local limitCheckStartMoment = TimePoint::Local::min();

    engine::Event<> onLimitReached;
};

}  // namespace Base
