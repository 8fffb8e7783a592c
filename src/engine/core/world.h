#pragma once
// World: the engine's bookkeeping of live components: which still need their
// Start, the per-frame hook walks over every loaded scene, and the queue of
// deferred destruction. Private to the engine; game code never needs it.
// Destroyed objects leave the hierarchy (and their Refs read null) at once,
// but their memory is kept until the next safe point of the frame, so a hook
// that destroys its own node returns into live memory.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Component;
class Node;

class World {
public:
    // A component became active and enabled for the first time: its Start is due.
    void QueueStart(Component& c);
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void Broadcast(const std::function<void(Component&)>& hook);

    void QueueDestroy(Object& o);
    void ProcessDestroy();
    bool pendingDestroy() const { return !destroyQueue_.empty(); }
    // Destroys a node (with its subtree) or a component now: OnDisable, then OnDestroy.
    void DestroyNow(Object& o);
    // Keeps a detached object until the next safe point, then frees it.
    void Bury(std::unique_ptr<Object> o);
    void ReleaseBuried();

    // The activation hooks of one component (Awake, OnEnable, queueing Start) and their undoing.
    static void ActivateComponent(Component& c);
    static void DeactivateComponent(Component& c);

    // Anything that changes which components a walk visits, or their order,
    // says so here; walks reuse their list until then.
    static void StructureChanged() { ++structureVersion_; }

    // Told of a node that moved in the tree (to another parent or another place
    // among its siblings) or that was, or one of whose components was, queued for
    // destruction; `formerParent` is its parent before. The UI re-lays out what
    // such a change affects. One listener, set by the UI system.
    using TreeListener = void (*)(Node& node, Node* formerParent);
    static void SetTreeListener(TreeListener listener) { treeListener_ = listener; }
    static void TreeChanged(Node& node, Node* formerParent) {
        if (treeListener_) treeListener_(node, formerParent);
    }

    // Runs a hook, logging (not propagating) what it throws.
    static void Guard(const char* hook, Component& c, const std::function<void()>& fn);

    ~World();

private:
    enum class Walk { Fixed, Update, Late };
    void RunWalk(Walk which);
    void CallWalk(const std::vector<std::pair<int, Component*>>& list, Walk which);
    void TeardownNode(Node& n);
    void TeardownComponent(Component& c);
    std::vector<Ref<Component>> starts_;
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<std::unique_ptr<Object>> buried_;
    std::vector<std::pair<int, Component*>> walk_;
    std::uint64_t walkVersion_ = ~std::uint64_t(0);
    static inline std::uint64_t structureVersion_ = 0;
    static inline TreeListener treeListener_ = nullptr;
    int walking_ = 0;
};

}  // namespace engine
