/*
 * Collects work from any thread under a lock and runs it in order on the thread that drains.
 */
#include "platform/main_thread_queue.h"

#include <exception>

#include "engine/core/log.h"

namespace platform {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(work));
}

void MainThreadQueue::Post(const std::shared_ptr<void>& owner, std::function<void()> work) {
    // Held weakly, so waiting work does not keep its owner alive; once the owner is gone, the work
    // is skipped silently.
    Post([owner = std::weak_ptr<void>(owner), work = std::move(work)] {
        if (owner.lock()) work();
    });
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        // Taking the list out lets work run unlocked, so it can call Post without deadlocking.
        due.swap(items_);
    }
    for (auto& work : due) {
        try {
            work();
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "platform callback");
        } catch (...) {
            engine::Log::UnknownException("platform callback");
        }
    }
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return items_.size();
}

}  // namespace platform
