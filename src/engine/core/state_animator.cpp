/*
 * Moves between named states, starting each state's clip on the node's ClipPlayer. Enter is the
 * one place that changes current_; Start, Play, TryTransitions and Update go through it. A clip's
 * end comes back through OnClipEnd, which just sets clipEnded_ for the next Update to act on.
 */
#include "engine/core/state_animator.h"

#include "engine/core/clip_player.h"
#include "engine/core/node.h"

namespace engine {

void StateAnimator::AddState(const std::string& name, const std::string& clip,
                             const std::string& next) {
    states_[name] = State{clip, next};
    if (defaultState_.empty()) defaultState_ = name;
}

void StateAnimator::AddTransition(const std::string& from, const std::string& trigger,
                                  const std::string& to) {
    transitions_.push_back(Transition{from, trigger, to});
}

ClipPlayer* StateAnimator::player() const {
    return GetComponent<ClipPlayer>();
}

void StateAnimator::Awake() {
    ClipPlayer* p = player();
    if (!p) p = &node().AddComponent<ClipPlayer>();
    p->OnClipEnd.Add(this, &StateAnimator::OnClipEnd);
}

void StateAnimator::OnDestroy() {
    if (ClipPlayer* p = player()) p->OnClipEnd.Remove(this, &StateAnimator::OnClipEnd);
}

void StateAnimator::Start() {
    // A Play or trigger that entered a state before Start wins over the default.
    if (current_.empty() && !defaultState_.empty()) Enter(defaultState_);
}

bool StateAnimator::Play(const std::string& state) {
    if (!states_.count(state)) return false;
    Enter(state);
    return true;
}

void StateAnimator::SetTrigger(const std::string& trigger) {
    triggers_.insert(trigger);
    TryTransitions();
}

void StateAnimator::ResetTrigger(const std::string& trigger) {
    triggers_.erase(trigger);
}

void StateAnimator::Enter(const std::string& state) {
    current_ = state;
    // Cleared before Play, so an end raised from inside that call is kept.
    clipEnded_ = false;
    const State& s = states_[state];
    if (ClipPlayer* p = player()) {
        if (s.clip.empty() || !p->Play(s.clip)) {
            p->Stop();
            clipEnded_ = true;
        }
    }
    OnStateEntered.Invoke(state);
}

bool StateAnimator::TryTransitions() {
    if (current_.empty()) return false;
    // Registration order decides between matches. A trigger whose target state is unknown stays
    // set.
    for (const auto& t : transitions_) {
        if (!t.from.empty() && t.from != current_) continue;
        if (!triggers_.count(t.trigger) || !states_.count(t.to)) continue;
        // Used up before Enter, so an OnStateEntered handler can set the same trigger again.
        triggers_.erase(t.trigger);
        Enter(t.to);
        return true;
    }
    return false;
}

void StateAnimator::OnClipEnd(const std::string& clip) {
    const auto it = states_.find(current_);
    // The end of some other clip must not advance the current state.
    if (it == states_.end() || it->second.clip != clip) return;
    clipEnded_ = true;
}

void StateAnimator::Update() {
    if (current_.empty()) return;
    // Triggers come before next: if both are due, the triggered state is entered and next is
    // skipped.
    if (TryTransitions()) return;
    // A state with nothing of its own to play moves on as soon as it is entered.
    const auto it = states_.find(current_);
    if (clipEnded_ && it != states_.end() && !it->second.next.empty() &&
        states_.count(it->second.next))
        Enter(it->second.next);
}

}  // namespace engine
