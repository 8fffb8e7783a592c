#pragma once
// Routines: C++20 coroutines that wait across frames. A routine belongs to an
// object and ends with it; it runs at once up to its first wait. Waits:
//   co_await NextFrame();         the routines step of the next frame
//   co_await EndOfFrame();        after this frame's render (one made at end of frame lasts a frame)
//   co_await Seconds(s);          game seconds (stops at time scale 0)
//   co_await RealSeconds(s);      real seconds
//   co_await Until(pred);         checked every frame in the routines step
//   co_await OtherRoutine(...);   a nested routine, started at once; ends with its parent
//   co_await tween;               until the tween completes or is killed
// An exception ends the routine (and travels up through nested ones); the
// scheduler logs it and the frame goes on.
//
//     Routine Toast::ShowFor(float seconds) {
//         Tweens().To(group->alpha, 1.f, 0.2f).Ease(Ease::OutCubic).Unscaled();
//         co_await RealSeconds(seconds);
//         Close();
//     }
//     ... StartRoutine(ShowFor(2.f));

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Object;

struct WaitState {
    enum class Kind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Condition, Child };
    Kind kind = Kind::None;
    double until = 0.0;             // time to reach, for the seconds kinds
    std::uint64_t frame = 0;        // frame the wait was made in
    bool madeAtEndOfFrame = false;  // an end-of-frame wait made at end of frame waits one frame more
    std::function<bool()> condition;
    std::coroutine_handle<> child;  // for Kind::Child
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        std::coroutine_handle<> parent;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine from another runs it at once, nested.
    bool await_ready();
    bool await_suspend(std::coroutine_handle<> parent);
    void await_resume();

private:
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A handle to a started routine, for stopping it. Reads as finished once it ends.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<void> token) : token_(std::move(token)) {}
    bool running() const { return !token_.expired(); }
    explicit operator bool() const { return running(); }
    void Stop();

private:
    std::weak_ptr<void> token_;
};

// The awaitables. Each writes its wait into the awaiting routine's promise.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct Seconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct RealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct Until {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
inline Until While(std::function<bool()> condition) {
    return Until{[c = std::move(condition)] { return !c(); }};
}

// Runs routines. The engine steps it twice a frame: Step() after tweens,
// StepEndOfFrame() after rendering.
class RoutineScheduler {
public:
    // Starts `routine` owned by `owner` (null: owned by the process) and runs it to its first wait.
    RoutineHandle Start(Routine routine, const Object* owner);
    void StopAll(const Object* owner);
    void Step();
    void StepEndOfFrame();
    std::size_t count() const;
    bool inEndOfFrame() const { return inEndOfFrame_; }

    ~RoutineScheduler();

private:
    struct Entry;
    void Resume(Entry& e);
    bool Ready(const WaitState& w, bool endOfFrame) const;
    void Prune();
    std::vector<std::shared_ptr<Entry>> entries_;
    // How many live routines each owner has, so StopAll on an owner with none costs nothing.
    std::unordered_map<const Object*, int> owners_;
    bool inEndOfFrame_ = false;
};

RoutineScheduler& Routines();

}  // namespace engine
