#pragma once
// BlockingQueue: a thread-safe first-in first-out queue whose Take waits for
// an item. Close() wakes every waiter; after it, Take drains what is left and
// then reports the end. Used by the base log to hand entries to its writer.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace Base {

template <class T>
class BlockingQueue {
  public:
    // False once the queue is closed: the item is not taken.
    bool Add(T item) {
        {
            std::lock_guard lock(mutex_);
            if (closed_) return false;
            items_.push_back(std::move(item));
        }
        ready_.notify_one();
        return true;
    }

    // The oldest item; nullopt once the queue is closed and empty.
    std::optional<T> Take() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return closed_ || !items_.empty(); });
        if (items_.empty()) return std::nullopt;
        T item = std::move(items_.front());
        items_.pop_front();
        return item;
    }

    void Close() {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        ready_.notify_all();
    }

    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return items_.size();
    }

  private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<T> items_;
    bool closed_ = false;
};

}  // namespace Base
