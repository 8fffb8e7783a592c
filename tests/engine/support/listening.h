#pragma once
// A test's handler on an event that outlives the test (the game's process-wide
// events): it is removed when this goes out of scope, so a later test in the
// same process never calls into a finished one's locals. Declare it after what
// the handler captures.

#include <functional>
#include <utility>

#include "engine/core/event.h"

namespace engine::testing {

template <class... Args>
class Listening {
public:
    template <class F>
    Listening(Event<Args...>& event, F&& fn, const Object* owner = nullptr)
        : event_(event), sub_(event.Add(std::function<void(Args...)>(std::forward<F>(fn)), owner)) {}
    ~Listening() { event_.Remove(sub_); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

private:
    Event<Args...>& event_;
    Subscription sub_;
};

template <class... Args, class F>
Listening(Event<Args...>&, F&&) -> Listening<Args...>;
template <class... Args, class F>
Listening(Event<Args...>&, F&&, const Object*) -> Listening<Args...>;

}  // namespace engine::testing
