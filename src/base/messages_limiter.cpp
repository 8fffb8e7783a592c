/*
 * Lets a limited number of messages through and mutes the sender for a while when they come too
 * fast.
 */
#include "base/messages_limiter.h"

namespace Base {
namespace {

MessagesLimiter::Duration FromSeconds(float seconds) {
    return std::chrono::duration_cast<MessagesLimiter::Duration>(
        std::chrono::duration<double>(seconds));
}

}  // namespace

MessagesLimiter::MessagesLimiter(int maxMessagesInInterval, float limitCheckInterval,
                                 float muteInterval)
    : maxMessagesInInterval(maxMessagesInInterval),
      limitCheckInterval(FromSeconds(limitCheckInterval)),
      muteInterval(FromSeconds(muteInterval)) {}

bool MessagesLimiter::isMuted() const {
    // Compared as "now < start + span": the initial moment is the earliest
    // representable one, and "now - start" would overflow.
    return TimePoint::Now() < limitReachedMoment + muteInterval;
}

bool MessagesLimiter::checkCanSendMessage() {
    if (!isLimitOn()) return true;
    if (isMuted()) return false;
    // With a maximum of 3 and an interval of 10 s, three calls pass and the first starts the
    // clock; a fourth at 5 s is refused and starts the mute.
    if (messagesCount < maxMessagesInInterval) {
        if (messagesCount == 0) firstMessageInIntervalSent = TimePoint::Now();
        ++messagesCount;
        return true;
    }
    if (messagesCount == maxMessagesInInterval) {
        if (TimePoint::Now() - firstMessageInIntervalSent < limitCheckInterval) reachLimit();
        // Counting restarts at zero, so the next message let through opens a new interval.
        messagesCount = 0;
    }
    return false;
}

void MessagesLimiter::reachLimit() {
    // Set before the event, so listeners that ask isMuted() already see the new mute period.
    limitReachedMoment = TimePoint::Now();
    onLimitReached.Invoke();
}

}  // namespace Base
