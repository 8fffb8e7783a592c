#pragma once
// The in-app review prompt: request a review flow, then launch it. Each step
// answers with an error code on the main thread during a platform update.
// Whether the player actually wrote a review is never told.

#include <functional>

#include "platform/service.h"

namespace platform {

enum class ReviewError { NoError, NoReviewFlow, ServiceUnavailable, InternalError };
const char* ToString(ReviewError error);

class ReviewService : public Service {
  public:
    virtual void RequestReviewFlow(std::function<void(ReviewError)> done) = 0;
    // Launches the flow the last successful request gave; NoReviewFlow without one.
    virtual void LaunchReviewFlow(std::function<void(ReviewError)> done) = 0;
};

}  // namespace platform
