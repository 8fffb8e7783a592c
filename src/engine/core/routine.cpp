#include "engine/core/routine.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

namespace {
Routine::Handle AsRoutine(std::coroutine_handle<> h) {
    return Routine::Handle::from_address(h.address());
}

WaitState MakeWait(WaitState::Kind kind) {
    WaitState w;
    w.kind = kind;
    w.frame = Time().frameCount();
    return w;
}

void LogRoutineError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Exception(e, "routine");
    } catch (...) {
        Log::UnknownException("routine");
    }
}
}  // namespace

// ---- nesting ----

bool Routine::await_ready() {
    return done();
}

bool Routine::await_suspend(std::coroutine_handle<> parent) {
    // The nested routine runs at once, up to its own first wait.
    handle_.promise().parent = parent;
    handle_.resume();
    if (handle_.done()) return false;
    WaitState& w = AsRoutine(parent).promise().wait;
    w = WaitState{};
    w.kind = WaitState::Kind::Child;
    w.child = handle_;
    return true;
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

// ---- waits ----

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().wait = MakeWait(WaitState::Kind::NextFrame);
}

void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    WaitState w = MakeWait(WaitState::Kind::EndOfFrame);
    w.madeAtEndOfFrame = Routines().inEndOfFrame();
    h.promise().wait = std::move(w);
}

void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    WaitState w = MakeWait(WaitState::Kind::GameSeconds);
    w.until = static_cast<double>(Time().time()) + seconds;
    h.promise().wait = std::move(w);
}

void RealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    WaitState w = MakeWait(WaitState::Kind::RealSeconds);
    w.until = Time().realtimeSinceStartup() + seconds;
    h.promise().wait = std::move(w);
}

void Until::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    WaitState w = MakeWait(WaitState::Kind::Condition);
    w.condition = condition;
    h.promise().wait = std::move(w);
}

// ---- handle ----

void RoutineHandle::Stop() {
    if (auto token = token_.lock()) (*std::static_pointer_cast<std::function<void()>>(token))();
}

// ---- scheduler ----

// One started routine: its outermost coroutine frame (which owns any nested
// ones), the owner it dies with, and the token that RoutineHandle watches.
struct RoutineScheduler::Entry {
    Routine::Handle root;
    std::shared_ptr<detail::Life> owner;  // null: owned by the process
    const Object* ownerKey = nullptr;
    std::shared_ptr<std::function<void()>>
        token;  // alive while the routine runs; RoutineHandle's target
    bool running = false;
    bool stopRequested = false;
};

RoutineScheduler::~RoutineScheduler() {
    // A frame's destructors may start or stop routines; keep going until none is left.
    while (!entries_.empty()) {
        std::vector<std::shared_ptr<Entry>> all = std::move(entries_);
        entries_.clear();
        for (auto& e : all) {
            e->token.reset();
            if (e->root) std::exchange(e->root, {}).destroy();
        }
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Object* owner) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto e = std::make_shared<Entry>();
    e->root = h;
    if (owner) {
        e->owner = owner->life();
        e->ownerKey = owner;
        ++owners_[owner];
    }
    std::weak_ptr<Entry> weak = e;
    e->token = std::make_shared<std::function<void()>>([this, weak] {
        if (auto entry = weak.lock()) {
            entry->stopRequested = true;
            if (!entry->running) Resume(*entry);  // finishes the stop at once
        }
    });
    entries_.push_back(e);
    RoutineHandle handle(std::weak_ptr<void>(e->token));
    Resume(*e);
    return handle;
}

void RoutineScheduler::StopAll(const Object* owner) {
    if (!owner) return;
    if (owners_.find(owner) == owners_.end()) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::shared_ptr<Entry> e = entries_[i];
        if (!e->root || e->ownerKey != owner || !e->owner || e->owner->object != owner) continue;
        e->stopRequested = true;
        if (!e->running) Resume(*e);
    }
}

bool RoutineScheduler::Ready(const WaitState& w, bool endOfFrame) const {
    const std::uint64_t frame = Time().frameCount();
    using K = WaitState::Kind;
    if (w.kind == K::EndOfFrame) {
        // One made during end of frame is for the next frame's end.
        return endOfFrame && (w.madeAtEndOfFrame ? frame > w.frame : frame >= w.frame);
    }
    if (endOfFrame || frame <= w.frame) return false;
    switch (w.kind) {
        case K::None:
        case K::NextFrame:
            return true;
        case K::GameSeconds:
            return static_cast<double>(Time().time()) >= w.until;
        case K::RealSeconds:
            return Time().realtimeSinceStartup() >= w.until;
        case K::Condition:
            return !w.condition || w.condition();
        case K::EndOfFrame:
        case K::Child:
            return false;
    }
    return false;
}

void RoutineScheduler::Resume(Entry& e) {
    // Called to advance the routine, or with stopRequested to end it; a stop
    // asked for while it runs is carried out when it next suspends.
    if (!e.root) return;
    auto finish = [&] {
        // Unhook first: the frame's destructors may stop or start routines, this one included.
        Routine::Handle root = std::exchange(e.root, {});
        e.token.reset();
        if (e.ownerKey) {
            if (auto it = owners_.find(e.ownerKey); it != owners_.end() && --it->second <= 0)
                owners_.erase(it);
            e.ownerKey = nullptr;
        }
        if (root) root.destroy();  // destroys nested routines with it
    };
    if (e.stopRequested || (e.owner && !e.owner->object)) {
        finish();
        return;
    }
    Routine::Handle h = e.root;
    while (h.promise().wait.kind == WaitState::Kind::Child && h.promise().wait.child)
        h = AsRoutine(h.promise().wait.child);
    e.running = true;
    h.promise().wait = WaitState{};
    h.resume();
    // A finished nested routine hands control back to the one that awaited it.
    while (h.done() && h.promise().parent && !e.stopRequested) {
        h = AsRoutine(h.promise().parent);
        h.promise().wait = WaitState{};
        h.resume();
    }
    e.running = false;
    if (e.root.done()) {
        if (e.root.promise().error) LogRoutineError(e.root.promise().error);
        finish();
        return;
    }
    if (e.stopRequested || (e.owner && !e.owner->object)) finish();
}

void RoutineScheduler::Prune() {
    std::erase_if(entries_, [](const std::shared_ptr<Entry>& e) { return !e->root; });
}

void RoutineScheduler::Step() {
    inEndOfFrame_ = false;
    // Routines started during the step sit at the end and are not due until a later frame.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::shared_ptr<Entry> e = entries_[i];
        if (!e->root || e->running) continue;
        if (e->owner && !e->owner->object) {
            Resume(*e);  // ends it
            continue;
        }
        Routine::Handle h = e->root;
        while (h.promise().wait.kind == WaitState::Kind::Child && h.promise().wait.child)
            h = AsRoutine(h.promise().wait.child);
        bool ready = false;
        try {
            ready = Ready(h.promise().wait, false);
        } catch (const std::exception& ex) {
            Log::Exception(ex, "routine wait condition");
            e->stopRequested = true;
            Resume(*e);
            continue;
        }
        if (ready) Resume(*e);
    }
    Prune();
}

void RoutineScheduler::StepEndOfFrame() {
    inEndOfFrame_ = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        std::shared_ptr<Entry> e = entries_[i];
        if (!e->root || e->running) continue;
        if (e->owner && !e->owner->object) {
            Resume(*e);
            continue;
        }
        Routine::Handle h = e->root;
        while (h.promise().wait.kind == WaitState::Kind::Child && h.promise().wait.child)
            h = AsRoutine(h.promise().wait.child);
        if (Ready(h.promise().wait, true)) Resume(*e);
    }
    inEndOfFrame_ = false;
    Prune();
}

std::size_t RoutineScheduler::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const std::shared_ptr<Entry>& e) { return static_cast<bool>(e->root); }));
}

RoutineScheduler& Routines() {
    return Engine::Get().routines();
}

}  // namespace engine
