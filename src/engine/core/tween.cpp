/*
 * Plays tweens: timed value changes, delayed callbacks, and sequences made of both. The factory
 * builds a TweenState and hands it to the TweenSystem, whose Step adds the frame's time to each
 * top-level state and calls Seek with the total. Seek works from an absolute time, so a sequence
 * can place its children by passing them its own position minus their start. User callbacks may
 * kill tweens or add new ones at any point, so the code holds shared pointers while it works and
 * checks Usable after calling out. A finished or killed state is emptied at the end of a Step.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

namespace detail {

// The shared state behind Tween handles. The TweenSystem holds the top-level
// ones and steps them; a sequence holds its parts and plays them by its own
// clock. Functions are dropped when a tween is over, so callbacks that hold
// their own handle do not keep it alive.
struct TweenState {
    enum class Kind { Value, Callback, Sequence };
    struct Child {
        // Start within the sequence, in seconds; the child's own delay counts from here.
        float at = 0.f;
        std::shared_ptr<TweenState> tween;
    };

    Kind kind = Kind::Value;
    // Tells a tween made without an owner, which needs no check, from one whose owner has since
    // been destroyed.
    bool owned = false;
    std::shared_ptr<Life> owner;
    // A second object whose end also ends the tween; null when there is none.
    std::shared_ptr<Life> link;

    float duration = 0.f;
    float delay = 0.f;
    bool unscaled = false;
    // Below zero is endless; 0 plays once, like 1.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    engine::Ease ease = kDefaultEase;
    // Used instead of ease when set.
    EaseFunction easeFn;

    std::function<void()> readStart;   // reads the start value
    std::function<void(float)> apply;  // writes the value at an eased progress
    std::function<void()> callback;    // Kind::Callback
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    std::vector<Child> children;  // Kind::Sequence, ordered by start
    float length = 0.f;           // one loop of the sequence
    float lastAt = 0.f;           // where Join places the next child

    // Step advances this for top-level tweens; a nested one is given its time by its sequence
    // instead.
    float elapsed = 0.f;  // since the tween was made, delay included
    int loop = 0;         // sequences: the loop being played
    // Stays set through Rewind, so later loops and Restart begin from the value first read, not
    // from wherever the target is by then.
    bool startRead = false;
    // Also survives Rewind, so OnStart runs once in a tween's life. A started tween can no longer
    // be nested.
    bool started = false;
    // Rewind clears this, which lets a nested child play again in the sequence's next loop.
    bool completed = false;
    bool killed = false;
    bool paused = false;
    bool nested = false;
    // Set before OnKill is called, and by Silence to hold it back altogether.
    bool killNotified = false;

    bool active() const { return !completed && !killed; }
};

}  // namespace detail

using detail::TweenState;
using Kind = TweenState::Kind;

namespace {

// An owner is required to be alive only if one was given, and the same goes for the link. The Life
// block outlives its object through the shared pointer, so its object field can be tested after
// the object is gone.
bool OwnersAlive(const TweenState& s) {
    return (!s.owned || (s.owner && s.owner->object)) && (!s.link || s.link->object);
}

// Still worth continuing after a callback: not killed, owner not destroyed.
bool Usable(const TweenState& s) {
    return s.active() && OwnersAlive(s);
}

// A copy is called, so that a callback may replace or clear itself.
void CallOnce(const std::function<void()>& fn, const char* what) {
    if (!fn) return;
    const std::function<void()> copy = fn;
    try {
        copy();
    } catch (const std::exception& e) {
        Log::Exception(e, what);
    } catch (...) {
        Log::UnknownException(what);
    }
}

// Logs an exception rather than letting it reach the frame loop, and returns false so that the
// caller can decide whether the tween goes on.
template <class F>
bool Guarded(F&& f, const char* what) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e, what);
    } catch (...) {
        Log::UnknownException(what);
    }
    return false;
}

float Eased(const TweenState& s, float f) {
    return s.easeFn ? s.easeFn(f) : Evaluate(s.ease, f);
}

int LoopCount(const TweenState& s) {
    // -1 and 0 both give 1, and 3 gives 3. Callers that treat endless tweens differently test
    // loops themselves.
    return s.loops < 0 ? 1 : std::max(s.loops, 1);
}

float OneLoop(const TweenState& s) {
    switch (s.kind) {
        case Kind::Value:
            return s.duration;
        case Kind::Sequence:
            return s.length;
        case Kind::Callback:
            return 0.f;
    }
    return 0.f;
}

// The time a tween takes inside a sequence (endless loops count once).
float Length(const TweenState& s) {
    // A delay of 0.5 with two loops of 1 second takes 2.5.
    return s.delay + OneLoop(s) * LoopCount(s);
}

// Drops every function, breaking cycles of callbacks that hold their own tween.
void Release(TweenState& s) {
    // Children go first, while the list still reaches them: their functions may hold handles too.
    for (auto& c : s.children) Release(*c.tween);
    s.children.clear();
    s.readStart = nullptr;
    s.apply = nullptr;
    s.callback = nullptr;
    s.onStart = s.onUpdate = s.onComplete = s.onKill = nullptr;
    s.easeFn = nullptr;
}

// The tween is over: OnKill once (also after completion), for nested ones too.
void End(TweenState& s) {
    // A tween that ran to its end stays completed; killed marks one that was cut short.
    if (!s.completed) s.killed = true;
    if (!s.killNotified) {
        s.killNotified = true;
        CallOnce(s.onKill, "tween OnKill");
    }
    for (std::size_t i = 0; i < s.children.size(); ++i) {
        // The loop goes by index and holds its own pointer because OnKill may change the list or
        // drop the last handle.
        const std::shared_ptr<TweenState> c = s.children[i].tween;
        End(*c);
    }
}

// Its owner is gone: it ends without a single callback, as they would reach a dead object.
void Silence(TweenState& s) {
    if (!s.completed) s.killed = true;
    s.killNotified = true;
    for (auto& c : s.children) Silence(*c.tween);
}

// The flag is set before OnComplete, so the tween already counts as over inside that callback, and
// a Kill or Restart there does nothing. A nested tween is not ended here, as its sequence may
// rewind it for another loop; its OnKill waits until the sequence ends.
void Complete(TweenState& s, bool topLevel) {
    s.completed = true;
    CallOnce(s.onComplete, "tween OnComplete");
    if (topLevel) End(s);
}

// Moves a tween to time t on its own clock, delay included. With forward false a yoyo sequence is
// playing back, and nothing completes. With topLevel false the End call is left to the enclosing
// sequence. Declared early because sequences and their children call each other through it.
void Seek(TweenState& s, float t, bool forward, bool topLevel);

// Puts a sequence's children back at their start, last first, for a restarting loop.
void Rewind(TweenState& s) {
    s.completed = false;
    s.loop = 0;
    // The order matters when children share a target: for 0 to 1 followed by 1 to 2, the second
    // writes 1, then the first writes 0, which is the right value to start from.
    for (std::size_t i = s.children.size(); i-- > 0;) Rewind(*s.children[i].tween);
    // A child that never began has no start value to write back.
    if (s.kind == Kind::Value && s.startRead && s.apply)
        Guarded([&] { s.apply(Eased(s, 0.f)); }, "tween");
}

void SeekChildren(TweenState& s, float p, bool forward) {
    if (forward) {
        for (std::size_t i = 0; i < s.children.size(); ++i) {
            const float at = s.children[i].at;
            const std::shared_ptr<TweenState> c = s.children[i].tween;
            // Children are sorted by start, so none of the later ones is due either. One that
            // starts exactly at p does play.
            if (p < at) break;
            // Skipping completed children keeps a callback from firing again on each later step of
            // the same loop.
            if (c->killed || c->completed) continue;
            if (!OwnersAlive(*c)) {
                Silence(*c);
                continue;
            }
            Seek(*c, p - at, true, false);
            // The child's callbacks may have killed this sequence or destroyed its owner.
            if (!Usable(s)) return;
        }
        return;
    }
    for (std::size_t i = s.children.size(); i-- > 0;) {
        const float at = s.children[i].at;
        const std::shared_ptr<TweenState> c = s.children[i].tween;
        // Playing back passes over children that were never reached, as they have nothing to undo.
        if (c->killed || !c->startRead) continue;
        // The time may be negative: at p 0.3 a child that starts at 1 gets -0.7, which puts it
        // back to its start value.
        Seek(*c, p - at, false, false);
        if (!Usable(s)) return;
    }
}

void SeekValue(TweenState& s, float t, bool forward, bool topLevel) {
    if (t < s.delay) {
        // Played back to before its beginning, the value returns to its start and the tween may
        // complete again. Going forward, the delay is simply waited out.
        if (!forward && s.startRead && s.apply) {
            Guarded([&] { s.apply(Eased(s, 0.f)); }, "tween");
            s.completed = false;
        }
        return;
    }
    // The start is read when the delay is over rather than when the tween is made, so a tween
    // appended after another on the same target picks up where that one left it.
    if (!s.startRead) {
        s.startRead = true;
        if (s.readStart && !Guarded(s.readStart, "tween start value")) {
            // Without a start value there is nothing to blend from, so a getter that throws ends
            // the tween.
            s.killed = true;
            if (topLevel) End(s);
            return;
        }
    }
    if (!s.started) {
        s.started = true;
        CallOnce(s.onStart, "tween OnStart");
        if (!Usable(s)) return;
    }
    const float local = t - s.delay;
    bool finished = false;
    float f = 1.f;
    const int loops = LoopCount(s);
    // Checked first, as the division by duration below needs it above zero. Such a tween jumps to
    // its end value, even when endless.
    if (s.duration <= 0.f) {
        finished = true;
    } else if (s.loops >= 0 && local >= s.duration * loops) {
        finished = true;
        // An even number of yoyo loops ends back at the start value.
        f = (s.loopType == LoopType::Yoyo && loops % 2 == 0) ? 0.f : 1.f;
    } else {
        const float index = std::floor(local / s.duration);
        f = (local - index * s.duration) / s.duration;
        // With duration 2, local 2.5 is in loop 1 at 0.25, which yoyo turns into 0.75. The flip
        // comes before easing, so the way back retraces the same curve.
        if (s.loopType == LoopType::Yoyo && static_cast<long long>(index) % 2 == 1) f = 1.f - f;
    }
    // A setter that throws would do so on every step, so it ends the tween; a throwing OnUpdate is
    // just logged.
    if (s.apply && !Guarded([&] { s.apply(Eased(s, f)); }, "tween")) {
        s.killed = true;
        if (topLevel) End(s);
        return;
    }
    if (s.onUpdate) Guarded(s.onUpdate, "tween OnUpdate");
    if (!Usable(s)) return;
    if (!finished) {
        s.completed = false;
        return;
    }
    if (forward && !s.completed) Complete(s, topLevel);
}

void SeekCallback(TweenState& s, float t, bool forward, bool topLevel) {
    if (t < s.delay) {
        // Stepping back past the callback's time arms it again without calling it.
        if (!forward) s.completed = false;
        return;
    }
    if (!forward || s.completed) return;
    // startRead is set although nothing is read, because SeekChildren visits just the children
    // that have it when it plays back.
    s.started = s.startRead = true;
    CallOnce(s.callback, "tween callback");
    // The callback may have killed its own tween, which must not then complete as well.
    if (s.active()) Complete(s, topLevel);
}

void SeekSequence(TweenState& s, float t, bool forward, bool topLevel) {
    if (t < s.delay) return;
    if (!s.started) {
        s.started = s.startRead = true;
        CallOnce(s.onStart, "tween OnStart");
        if (!Usable(s)) return;
    }
    const float local = t - s.delay;
    const float length = s.length;
    const bool yoyo = s.loopType == LoopType::Yoyo;
    bool finished = false;
    int index = 0;
    float pos = 0.f;
    // A sequence with no length finishes at once, even if it is endless.
    if (length <= 0.f) {
        finished = true;
    } else if (s.loops >= 0 && local >= length * LoopCount(s)) {
        finished = true;
        // The end belongs to the last loop at its full length, not to the beginning of one more.
        index = LoopCount(s) - 1;
        pos = length;
    } else {
        // With length 2 and three loops, local 5 gives index 2 and pos 1: loops 0 and 1 are played
        // out below, then loop 2 up to 1.
        index = static_cast<int>(std::floor(local / length));
        pos = local - index * length;
    }
    // A big step may cross loop ends: each loop is played out first.
    while (s.loop < index) {
        const bool back = yoyo && s.loop % 2 == 1;
        SeekChildren(s, back ? 0.f : length, !back);
        if (!Usable(s)) return;
        ++s.loop;
        // Restart loops put the children back before the next pass; yoyo loops run back from where
        // they are.
        if (!yoyo)
            for (std::size_t i = s.children.size(); i-- > 0;) Rewind(*s.children[i].tween);
    }
    // Odd yoyo loops run from the end: at length 2 and pos 0.5 the children are placed at 1.5.
    const bool back = yoyo && index % 2 == 1;
    SeekChildren(s, back ? length - pos : pos, !back);
    if (!Usable(s)) return;
    if (s.onUpdate) Guarded(s.onUpdate, "tween OnUpdate");
    if (!Usable(s)) return;
    if (finished && forward && !s.completed) Complete(s, topLevel);
}

void Seek(TweenState& s, float t, bool forward, bool topLevel) {
    switch (s.kind) {
        case Kind::Value:
            SeekValue(s, t, forward, topLevel);
            break;
        case Kind::Callback:
            SeekCallback(s, t, forward, topLevel);
            break;
        case Kind::Sequence:
            SeekSequence(s, t, forward, topLevel);
            break;
    }
}

// Jumps to the end, with every callback an ordinary finish would have made.
void CompleteNow(TweenState& s, bool topLevel) {
    switch (s.kind) {
        case Kind::Value: {
            const int loops = LoopCount(s);
            // Endless tweens count as one loop here.
            const float endAt = s.delay + s.duration * loops;
            s.elapsed = std::max(s.elapsed, endAt);
            if (s.duration <= 0.f || s.loops >= 0) {
                Seek(s, endAt, true, topLevel);
            } else {
                // Endless: finish where a loop ends.
                if (!s.startRead) Seek(s, s.delay, true, topLevel);
                if (s.apply) Guarded([&] { s.apply(Eased(s, 1.f)); }, "tween");
                if (s.active()) Complete(s, topLevel);
            }
            break;
        }
        case Kind::Callback:
            SeekCallback(s, s.delay, true, topLevel);
            break;
        case Kind::Sequence: {
            // Done here because the children are sought directly, without passing through
            // SeekSequence.
            if (!s.started) {
                s.started = s.startRead = true;
                CallOnce(s.onStart, "tween OnStart");
            }
            const bool backAtEnd =
                s.loopType == LoopType::Yoyo && s.loops > 0 && LoopCount(s) % 2 == 0;
            if (!backAtEnd) SeekChildren(s, s.length, true);
            if (s.active()) Complete(s, topLevel);
            break;
        }
    }
    // Complete may have called End already; killNotified keeps OnKill to a single call.
    if (!s.active() && topLevel) End(s);
}

std::shared_ptr<TweenState> NewState(const Object* owner, Kind kind) {
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->owned = owner != nullptr;
    // Keeps the owner's Life rather than a pointer to the owner, so the check for a dead owner
    // never touches freed memory.
    if (owner) s->owner = owner->life();
    return s;
}

template <class V, class Mix>
Tween MakeValue(const Object* owner, std::function<V()> get, std::function<void(V)> set, V end,
                float duration, Mix mix) {
    auto s = NewState(owner, Kind::Value);
    s->duration = std::max(0.f, duration);
    // Shared by the two functions below: readStart fills it in and apply blends from it.
    auto start = std::make_shared<V>();
    s->readStart = [get = std::move(get), start] { *start = get(); };
    s->apply = [set = std::move(set), start, end, mix](float p) { set(mix(*start, end, p)); };
    // Each tween is registered at once, even one about to be nested; Step drops it from the list
    // when it finds nested set.
    TweenRunner().Add(s);
    return Tween(s);
}

template <class V>
Tween MakeRef(const Object* owner, V& target, V end, float duration) {
    // The target is held by address, so it must stay in place until the tween is over. Giving the
    // object that contains it as owner or link stops the tween when that object goes.
    V* p = &target;
    return MakeValue<V>(
        owner, [p] { return *p; }, [p](V v) { *p = v; }, end, duration,
        [](const V& a, const V& b, float t) { return a + (b - a) * t; });
}

glm::quat MixQuat(const glm::quat& a, const glm::quat& b, float t) {
    // slerp takes the shorter way round, and normalising removes rounding drift.
    return glm::normalize(glm::slerp(a, b, t));
}

void AddChild(TweenState& seq, float at, const std::shared_ptr<TweenState>& child) {
    child->nested = true;
    // upper_bound puts a child after those with the same start, so children due together play in
    // the order they were added.
    auto pos = std::upper_bound(seq.children.begin(), seq.children.end(), at,
                                [](float a, const TweenState::Child& c) { return a < c.at; });
    seq.children.insert(pos, TweenState::Child{at, child});
    // The child's length is measured now, so its delay, duration and loops have to be set before
    // it is nested. A child that ends within the present length leaves it alone: 1 second inserted
    // at 0.5 into a length of 2 keeps 2.
    seq.length = std::max(seq.length, at + Length(*child));
    seq.lastAt = at;
}

bool CanNest(const std::shared_ptr<TweenState>& seq, const Tween& t) {
    const auto& c = t.state();
    // A tween can have one parent, cannot contain itself, and must be neither begun nor over.
    // Append, Join and Insert ignore one that fails this.
    return seq && seq->kind == Kind::Sequence && c && c != seq && !c->nested && c->active() &&
           !c->started;
}

}  // namespace

// ---- Tween ----

Tween& Tween::Ease(engine::Ease ease) {
    if (state_) {
        state_->ease = ease;
        // A custom function would win over the named ease, so it is dropped.
        state_->easeFn = nullptr;
    }
    return *this;
}

Tween& Tween::Ease(const Curve& curve) {
    // The curve is copied, so later edits to the caller's curve do not reach the tween.
    if (state_) state_->easeFn = [curve](float t) { return curve.Evaluate(t); };
    return *this;
}

Tween& Tween::Ease(EaseFunction fn) {
    if (state_) state_->easeFn = std::move(fn);
    return *this;
}

Tween& Tween::Delay(float seconds) {
    if (state_) state_->delay = std::max(0.f, seconds);
    return *this;
}

Tween& Tween::Unscaled(bool unscaled) {
    // Step reads this from top-level tweens; inside a sequence the sequence's own setting decides.
    if (state_) state_->unscaled = unscaled;
    return *this;
}

Tween& Tween::Loops(int count, LoopType type) {
    if (state_) {
        state_->loops = count;
        state_->loopType = type;
    }
    return *this;
}

Tween& Tween::LinkTo(const Object& object) {
    if (state_) state_->link = object.life();
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (state_) state_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (state_) state_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (state_) state_->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (state_) state_->onKill = std::move(fn);
    return *this;
}

Tween& Tween::Append(Tween t) {
    if (CanNest(state_, t)) AddChild(*state_, state_->length, t.state());
    return *this;
}

Tween& Tween::Join(Tween t) {
    // Starts with the child added last, whichever call added it. After a child at 1, two Joins
    // both start at 1.
    if (CanNest(state_, t)) AddChild(*state_, state_->lastAt, t.state());
    return *this;
}

Tween& Tween::Insert(float at, Tween t) {
    if (CanNest(state_, t)) AddChild(*state_, std::max(0.f, at), t.state());
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    // Moves the point where the next Append starts but not lastAt, so a Join after it still lines
    // up with the last child.
    if (state_ && state_->kind == Kind::Sequence) state_->length += std::max(0.f, seconds);
    return *this;
}

Tween& Tween::AppendCallback(std::function<void()> fn) {
    if (!state_ || state_->kind != Kind::Sequence) return *this;
    auto c = std::make_shared<TweenState>();
    c->kind = Kind::Callback;
    c->callback = std::move(fn);
    // Never given to the TweenSystem, since the sequence alone plays it. It takes no time, so the
    // next Append starts at the same moment, after it.
    AddChild(*state_, state_->length, c);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!state_ || !state_->active()) return;
    const std::shared_ptr<TweenState> s = state_;  // callbacks may drop every other handle
    // With the owner gone neither completion nor OnKill may run, even if complete was asked for.
    if (!OwnersAlive(*s)) {
        Silence(*s);
        return;
    }
    if (complete) CompleteNow(*s, !s->nested);
    // Completion may be skipped or cut short by a callback; whatever is still active is killed,
    // then OnKill follows either way.
    if (s->active()) s->killed = true;
    End(*s);
}

void Tween::Pause() {
    if (state_) state_->paused = true;
}

void Tween::Play() {
    if (state_) state_->paused = false;
}

void Tween::Restart() {
    // A tween that is over cannot be restarted, as its functions are dropped. For a running one
    // the delay is waited out again.
    if (!state_ || !state_->active()) return;
    state_->elapsed = 0.f;
    state_->paused = false;
    Rewind(*state_);
}

bool Tween::IsActive() const {
    return state_ && state_->active() && OwnersAlive(*state_);
}
bool Tween::IsPlaying() const {
    // Also true while the delay is still running.
    return IsActive() && !state_->paused;
}

float Tween::Elapsed() const {
    return state_ ? std::max(0.f, state_->elapsed - state_->delay) : 0.f;
}

float Tween::Duration() const {
    if (!state_) return 0.f;
    // The delay is left out: three loops of 2 seconds give 6. An endless tween whose loop takes no
    // time reports 0, as it finishes at once.
    if (state_->loops < 0 && OneLoop(*state_) > 0.f) return std::numeric_limits<float>::infinity();
    return OneLoop(*state_) * LoopCount(*state_);
}

// ---- factory ----

Tween TweenFactory::To(float& target, float end, float duration) {
    return MakeRef(owner_, target, end, duration);
}
Tween TweenFactory::To(glm::vec2& target, glm::vec2 end, float duration) {
    return MakeRef(owner_, target, end, duration);
}
Tween TweenFactory::To(glm::vec3& target, glm::vec3 end, float duration) {
    return MakeRef(owner_, target, end, duration);
}
Tween TweenFactory::To(glm::vec4& target, glm::vec4 end, float duration) {
    return MakeRef(owner_, target, end, duration);
}

Tween TweenFactory::To(glm::quat& target, glm::quat end, float duration) {
    glm::quat* p = &target;
    return MakeValue<glm::quat>(
        owner_, [p] { return *p; }, [p](glm::quat q) { *p = q; }, end, duration, MixQuat);
}

namespace {
template <class V>
V MixLinear(const V& a, const V& b, float t) {
    return a + (b - a) * t;
}
}  // namespace

Tween TweenFactory::To(std::function<float()> get, std::function<void(float)> set, float end,
                       float duration) {
    return MakeValue<float>(owner_, std::move(get), std::move(set), end, duration,
                            MixLinear<float>);
}
Tween TweenFactory::To(std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                       glm::vec2 end, float duration) {
    return MakeValue<glm::vec2>(owner_, std::move(get), std::move(set), end, duration,
                                MixLinear<glm::vec2>);
}
Tween TweenFactory::To(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                       glm::vec3 end, float duration) {
    return MakeValue<glm::vec3>(owner_, std::move(get), std::move(set), end, duration,
                                MixLinear<glm::vec3>);
}
Tween TweenFactory::To(std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                       glm::vec4 end, float duration) {
    return MakeValue<glm::vec4>(owner_, std::move(get), std::move(set), end, duration,
                                MixLinear<glm::vec4>);
}
Tween TweenFactory::To(std::function<glm::quat()> get, std::function<void(glm::quat)> set,
                       glm::quat end, float duration) {
    return MakeValue<glm::quat>(owner_, std::move(get), std::move(set), end, duration, MixQuat);
}

Tween TweenFactory::Call(float delay, std::function<void()> fn) {
    auto s = NewState(owner_, Kind::Callback);
    s->delay = std::max(0.f, delay);
    s->callback = std::move(fn);
    // The callback is never called from here, even with no delay: the earliest it can run is the
    // next Step.
    TweenRunner().Add(s);
    return Tween(s);
}

Tween TweenFactory::Sequence() {
    auto s = NewState(owner_, Kind::Sequence);
    // Parts should be added before the next Step, because a sequence that is still empty then,
    // with no delay, completes there.
    TweenRunner().Add(s);
    return Tween(s);
}

void TweenFactory::KillAll(bool complete) {
    TweenRunner().KillOwner(owner_, complete);
}

TweenFactory Tweens(const Object* owner) {
    return TweenFactory(owner);
}

// ---- system ----

void TweenSystem::Add(std::shared_ptr<TweenState> s) {
    // Kept apart from tweens_ so that a callback can create tweens while Step or KillOwner is
    // walking that list.
    if (s) added_.push_back(std::move(s));
}

void TweenSystem::Step(float deltaTime, float unscaledDeltaTime) {
    // Tweens made during the step wait in added_ for the next one.
    for (auto& s : added_) tweens_.push_back(std::move(s));
    added_.clear();
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Own pointer, so the state lives through its callbacks even if they drop all handles to
        // it.
        const std::shared_ptr<TweenState> s = tweens_[i];
        if (s->nested || !s->active()) continue;
        if (!OwnersAlive(*s)) {
            Silence(*s);
            continue;
        }
        if (s->paused) continue;
        s->elapsed += s->unscaled ? unscaledDeltaTime : deltaTime;
        // The system passes the whole elapsed time, not the frame's share, so one long frame still
        // lands on the exact end value.
        Seek(*s, s->elapsed, true, true);
    }
    // Removal waits until the loop is over, which keeps its indices valid and means no function is
    // dropped by Release while it is being called.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) {
        if (s->nested) return true;  // its sequence plays it now
        if (s->active()) return false;
        Release(*s);
        return true;
    });
}

void TweenSystem::KillOwner(const Object* owner, bool complete) {
    if (!owner) return;
    for (auto* list : {&tweens_, &added_}) {
        // The size is read again each time round, since OnComplete or OnKill may add tweens to
        // added_ during the walk. Killed entries stay listed until the next Step removes them.
        for (std::size_t i = 0; i < list->size(); ++i) {
            const std::shared_ptr<TweenState> s = (*list)[i];
            if (!s->owned || !s->owner || s->owner->object != owner || !s->active()) continue;
            Tween(s).Kill(complete);
        }
    }
}

std::size_t TweenSystem::count() const {
    auto live = [](const std::shared_ptr<TweenState>& s) {
        // Paused and delayed tweens count; a sequence counts as one, whatever it holds.
        return !s->nested && s->active() && OwnersAlive(*s);
    };
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), live) +
                                    std::count_if(added_.begin(), added_.end(), live));
}

TweenSystem::~TweenSystem() {
    // A callback holding a handle to its own tween would keep that state alive after the lists are
    // gone. Emptying the functions breaks the cycle, and no OnKill is called.
    for (auto& s : tweens_) Release(*s);
    for (auto& s : added_) Release(*s);
}

}  // namespace engine
