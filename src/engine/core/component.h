#pragma once
// Component: behaviour attached to a node. Hooks, in the order the frame calls
// them (see Engine): Awake runs inside AddComponent or instantiate (for an
// inactive node, on first activation), then OnEnable; Start runs before the
// first Update, after the maker has set its fields; then FixedUpdate, Update,
// LateUpdate every frame while enabled and active. OnDestroy runs when the
// deferred destruction is carried out. An exception in a hook is logged and
// the frame goes on. Routines and tweens started here end with the component.
//
// Every component type derives Cloneable<Self> (or Cloneable<Self, Base>), so
// that a live subtree can be copied; a type holding Refs into its own subtree
// overrides RemapRefs to point them at the copies.

#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"

namespace engine {

class Node;
class Transform;

class Component : public Object {
public:
    Component();
    Component(const Component& other);
    ~Component() override;

    Node& node() const { return *node_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();
    TweenFactory Tweens() const { return TweenFactory(this); }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual void RemapRefs(const RefRemap&) {}

    // Components with a lower order run their Start (and Update) first; the default is 0.
    virtual int ExecutionOrder() const { return 0; }

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    // Which of the three per-frame hooks the type overrides: the frame's walks call only these,
    // and a component with none of them can come and go without the walks listing anew.
    // Cloneable works it out for each type; any other type is taken to have all three.
    enum FrameHook : unsigned {
        kFixedUpdateHook = 1,
        kUpdateHook = 2,
        kLateUpdateHook = 4,
        kAllFrameHooks = 7
    };
    virtual unsigned frameHooks() const { return kAllFrameHooks; }
    virtual void OnRectResized() {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroy() {}

private:
    friend class Node;
    friend class World;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
};

template <class Derived, class Base = Component>
class Cloneable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    unsigned frameHooks() const override {
        // A type derived further without a Cloneable of its own may override any hook.
        if (typeid(*this) != typeid(Derived)) return Component::kAllFrameHooks;
        using Hook = void (Component::*)();
        return (std::is_same_v<decltype(&Derived::FixedUpdate), Hook> ? 0u
                                                                       : Component::kFixedUpdateHook) |
               (std::is_same_v<decltype(&Derived::Update), Hook> ? 0u : Component::kUpdateHook) |
               (std::is_same_v<decltype(&Derived::LateUpdate), Hook> ? 0u
                                                                      : Component::kLateUpdateHook);
    }
};

}  // namespace engine
