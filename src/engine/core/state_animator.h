#pragma once
// StateAnimator: a small controller of named animation states, as a UI
// element uses for "Hidden", "Show", "Idle", "Hide". Each state plays one
// clip on the node's ClipPlayer (or none); a trigger moves from the current
// state along a transition registered for it (or for any state); a state
// whose clip ends can move on by itself. Triggers stay set until a
// transition uses them or they are reset, so a trigger set before the
// state that consumes it is reached still fires there.
//
// It is not a blend tree: a change of state starts the next clip at once.
// A component; it needs a ClipPlayer on the same node (added when missing
// on Awake). Main thread only.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

class ClipPlayer;

class StateAnimator : public Cloneable<StateAnimator> {
  public:
    // `clip` names a clip of the ClipPlayer (empty: the state shows nothing
    // of its own); `next`, when set, follows once that clip has ended.
    void AddState(const std::string& name, const std::string& clip = {},
                  const std::string& next = {});
    // `from` empty: from any state.
    void AddTransition(const std::string& from, const std::string& trigger, const std::string& to);
    void SetDefaultState(const std::string& name) { defaultState_ = name; }

    // Enters `state` now, whatever the transitions say; false when unknown.
    bool Play(const std::string& state);
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger);
    bool IsTriggerSet(const std::string& trigger) const { return triggers_.count(trigger) != 0; }

    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& state) const { return current_ == state; }

    // Raised with the state's name whenever a state is entered.
    Event<const std::string&> OnStateEntered;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct State {
        std::string clip;
        std::string next;
    };
    struct Transition {
        std::string from;
        std::string trigger;
        std::string to;
    };
    void Enter(const std::string& state);
    bool TryTransitions();
    void OnClipEnd(const std::string& clip);
    ClipPlayer* player() const;

    std::map<std::string, State> states_;
    std::vector<Transition> transitions_;
    std::set<std::string> triggers_;
    std::string defaultState_;
    std::string current_;
    bool clipEnded_ = false;
};

}  // namespace engine
