#pragma once
// AsyncOperation: the shared state of something that finishes in a later
// frame (a scene load, a resource release, a request). co_await it from a
// routine; its Completed event fires once, on the main thread.

#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace engine {

class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}

    bool isDone() const { return state_->done; }
    float progress() const { return state_->done ? 1.f : state_->progress; }
    // A load that is not allowed to activate stops at 0.9 and waits.
    bool allowActivation() const { return state_->allowActivation; }
    void SetAllowActivation(bool allow) { state_->allowActivation = allow; }
    Event<>& Completed() const { return state_->completed; }

    // For the producer.
    void SetProgress(float p) const { state_->progress = p; }
    void Finish() const {
        if (state_->done) return;
        state_->done = true;
        state_->completed.Invoke();
    }

    bool await_ready() const { return isDone(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        auto s = state_;
        Until{[s] { return s->done; }}.await_suspend(h);
    }
    void await_resume() const {}

private:
    struct State {
        bool done = false;
        bool allowActivation = true;
        float progress = 0.f;
        Event<> completed;
    };
    std::shared_ptr<State> state_;
};

}  // namespace engine
