#pragma once
// World: the engine's bookkeeping of live components: which still need their
// Start, the per-frame hook walks over every loaded scene, and the queue of
// deferred destruction. Private to the engine; game code never needs it.

#include <functional>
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

    // Runs a hook, logging (not propagating) what it throws.
    static void Guard(const char* hook, Component& c, const std::function<void()>& fn);

private:
    std::vector<Ref<Component>> starts_;
    std::vector<Ref<Object>> destroyQueue_;
};

}  // namespace engine
