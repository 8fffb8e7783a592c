#pragma once
// DesktopReview: the review prompt of a desktop build, which has no store to
// review in. A request gives a flow; launching it counts and logs the prompt
// and ends at once. Tests make requests fail with FailRequests(). Owned by `Platform`.

#include "platform/review.h"

namespace platform {

class MainThreadQueue;

class DesktopReview : public ReviewService {
  public:
    explicit DesktopReview(MainThreadQueue& queue) : queue_(queue) {}

    void RequestReviewFlow(std::function<void(ReviewError)> done) override;
    void LaunchReviewFlow(std::function<void(ReviewError)> done) override;

    int promptsShown() const { return promptsShown_; }
    void FailRequests(ReviewError error) { failRequests_ = error; }

  private:
    MainThreadQueue& queue_;
    bool flowReady_ = false;
    int promptsShown_ = 0;
    ReviewError failRequests_ = ReviewError::NoError;
};

}  // namespace platform
