/*
 * Plays out a two-step review prompt: a request decides whether a flow is ready, a launch uses it
 * up, and both answers come back through the queue.
 */
#include "platform/desktop/desktop_review.h"

#include "engine/core/log.h"
#include "platform/main_thread_queue.h"

namespace platform {

void DesktopReview::RequestReviewFlow(std::function<void(ReviewError)> done) {
    queue_.Post(life(), [this, done = std::move(done)] {
        flowReady_ = failRequests_ == ReviewError::NoError;
        if (done) done(failRequests_);
    });
}

void DesktopReview::LaunchReviewFlow(std::function<void(ReviewError)> done) {
    // Settled before the flag is cleared below, so a second launch without a new request gets
    // NoReviewFlow.
    const ReviewError error = flowReady_ ? ReviewError::NoError : ReviewError::NoReviewFlow;
    if (flowReady_) {
        flowReady_ = false;  // one flow, one prompt
        ++promptsShown_;
        engine::Log::Info("DesktopReview: review prompt shown");
    }
    queue_.Post(life(), [done = std::move(done), error] {
        if (done) done(error);
    });
}

}  // namespace platform
