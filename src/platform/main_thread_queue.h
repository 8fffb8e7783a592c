#pragma once
// MainThreadQueue: how an outside service's answer gets back to the game.
// A provider posts a completion from wherever it learns of it (its own
// thread, a poll, a timer); the platform update runs the posted work on the
// main thread, in posting order. Work posted while a drain runs waits for the
// next one, so no answer ever arrives inside the call that asked for it.
// Owned by `Platform`; providers hold a reference to it.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class MainThreadQueue {
  public:
    // Thread-safe.
    void Post(std::function<void()> work);
    // Runs `work` only if `owner` still lives when it is due.
    void Post(const std::shared_ptr<void>& owner, std::function<void()> work);
    // Runs what was posted before this drain began. An exception from one piece
    // of work is logged and the rest still run. Main thread only.
    void Drain();
    std::size_t pending() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> items_;
};

}  // namespace platform
