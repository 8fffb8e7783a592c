#include "engine/core/world.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// Destruction that keeps destroying more settles within a few passes; the rest waits a frame.
constexpr int kMaxDestroyPasses = 16;
// Starts that keep creating components that start are likewise cut off.
constexpr int kMaxStartPasses = 16;

template <class F>
void ForEachScene(F&& f) {
    if (!Engine::Exists()) return;
    SceneManager& scenes = Engine::Get().scenes();
    for (Scene* s : scenes.scenes()) f(*s);
    f(scenes.persistentScene());
}
}  // namespace

// "Update of Spinner on 'part'": enough to find the failing hook.
std::string HookPlace(const char* hook, const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return fmt::format("{} of {} on '{}'", hook, status == 0 && readable ? readable.get() : mangled,
                       c.node().name());
}

// The walks call this directly, sparing a std::function per component.
template <class F>
void GuardCall(const char* hook, Component& c, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e, HookPlace(hook, c));
    } catch (...) {
        Log::UnknownException(HookPlace(hook, c));
    }
}

World::~World() {
    buried_.clear();
}

void World::Guard(const char* hook, Component& c, const std::function<void()>& fn) {
    GuardCall(hook, c, fn);
}

// ---- activation ----

void World::ActivateComponent(Component& c) {
    if (c.frameHooks()) StructureChanged();
    Ref<Component> alive(c);
    if (!c.node_ || !c.node_->activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Guard("Awake", c, [&c] { c.Awake(); });
    }
    // Awake may have destroyed the component or deactivated its node.
    if (!alive || c.isDestroying() || !c.node_->activeInHierarchy()) return;
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        Guard("OnEnable", c, [&c] { c.OnEnable(); });
        if (alive && !c.started_ && Engine::Exists()) Engine::Get().world().QueueStart(c);
    }
}

void World::DeactivateComponent(Component& c) {
    if (c.frameHooks()) StructureChanged();
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        Guard("OnDisable", c, [&c] { c.OnDisable(); });
    }
    if (Engine::Exists()) Engine::Get().routines().StopAll(&c);
}

// ---- Start ----

void World::QueueStart(Component& c) {
    starts_.emplace_back(c);
}

void World::RunStarts() {
    // Components made by a Start start in the same frame, before any Update.
    for (int pass = 0; pass < kMaxStartPasses && !starts_.empty(); ++pass) {
        std::vector<std::pair<int, Ref<Component>>> batch;
        batch.reserve(starts_.size());
        for (Ref<Component>& r : starts_)
            if (Component* c = r.get()) batch.emplace_back(c->ExecutionOrder(), std::move(r));
        starts_.clear();
        std::stable_sort(batch.begin(), batch.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [order, ref] : batch) {
            Component* c = ref.get();
            // Disabled before its first frame: Start waits until it is enabled again.
            if (!c || c->started_ || !c->enableCalled_) continue;
            c->started_ = true;
            if (c->frameHooks()) StructureChanged();
            Guard("Start", *c, [c] { c->Start(); });
        }
    }
}

// ---- per-frame walks ----

void World::RunWalk(Walk which) {
    // Hooks may create, move or destroy nodes. The walk first lists the
    // components due (depth first, self first), then calls them, skipping any
    // that were destroyed or disabled in the meantime; destroyed memory is
    // kept until the walk is over.
    std::vector<std::pair<int, Component*>> local;
    std::vector<std::pair<int, Component*>>& list = walking_ == 0 ? walk_ : local;
    // A hierarchy that has not changed since the last walk visits the same components.
    if (walking_ == 0 && walkVersion_ == structureVersion_) {
        CallWalk(list, which);
        return;
    }
    list.clear();
    bool ordered = false;
    auto collect = [&](auto& self, Node& n) -> void {
        if (!n.active_) return;
        for (const auto& c : n.components_) {
            if (!c->enableCalled_ || !c->started_ || !c->frameHooks()) continue;
            const int order = c->ExecutionOrder();
            ordered |= order != 0;
            list.emplace_back(order, c.get());
        }
        for (const auto& child : n.children_) self(self, *child);
    };
    ForEachScene([&](Scene& s) {
        for (const auto& n : s.root().children_) collect(collect, *n);
    });
    if (ordered)
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    if (walking_ == 0) walkVersion_ = structureVersion_;
    CallWalk(list, which);
}

void World::CallWalk(const std::vector<std::pair<int, Component*>>& list, Walk which) {
    ++walking_;
    const unsigned hook = which == Walk::Fixed    ? Component::kFixedUpdateHook
                          : which == Walk::Update ? Component::kUpdateHook
                                                  : Component::kLateUpdateHook;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].second;
        if (!c->life()->object || !c->enableCalled_ || !c->started_) continue;
        if (!(c->frameHooks() & hook)) continue;
        switch (which) {
            case Walk::Fixed:
                GuardCall("FixedUpdate", *c, [c] { c->FixedUpdate(); });
                break;
            case Walk::Update:
                GuardCall("Update", *c, [c] { c->Update(); });
                break;
            case Walk::Late:
                GuardCall("LateUpdate", *c, [c] { c->LateUpdate(); });
                break;
        }
    }
    --walking_;
    if (walking_ == 0) ReleaseBuried();
}

void World::RunFixedUpdate() {
    RunWalk(Walk::Fixed);
}
void World::RunUpdate() {
    RunWalk(Walk::Update);
}
void World::RunLateUpdate() {
    RunWalk(Walk::Late);
}

void World::Broadcast(const std::function<void(Component&)>& hook) {
    std::vector<Ref<Component>> list;
    auto collect = [&](auto& self, Node& n) -> void {
        if (!n.active_) return;
        for (const auto& c : n.components_)
            if (c->enableCalled_) list.emplace_back(*c);
        for (const auto& child : n.children_) self(self, *child);
    };
    ForEachScene([&](Scene& s) {
        for (const auto& n : s.root().children_) collect(collect, *n);
    });
    ++walking_;
    for (const Ref<Component>& r : list)
        if (Component* c = r.get(); c && c->enableCalled_) Guard("hook", *c, [&] { hook(*c); });
    --walking_;
    if (walking_ == 0) ReleaseBuried();
}

// ---- destruction ----

void World::QueueDestroy(Object& o) {
    if (o.isDestroying()) return;
    o.MarkDestroying();
    destroyQueue_.emplace_back(o);
    // Walks skip what is going at once, before it goes.
    if (auto* n = dynamic_cast<Node*>(&o))
        TreeChanged(*n, n->parent());
    else if (auto* c = dynamic_cast<Component*>(&o))
        TreeChanged(c->node(), c->node().parent());
}

void World::ProcessDestroy() {
    for (int pass = 0; pass < kMaxDestroyPasses && !destroyQueue_.empty(); ++pass) {
        std::vector<Ref<Object>> batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const Ref<Object>& r : batch)
            if (Object* o = r.get()) DestroyNow(*o);
    }
    if (walking_ == 0) ReleaseBuried();
}

void World::DestroyNow(Object& o) {
    if (auto* n = dynamic_cast<Node*>(&o)) {
        TeardownNode(*n);
    } else if (auto* c = dynamic_cast<Component*>(&o)) {
        TeardownComponent(*c);
    } else {
        throw std::invalid_argument("Destroy: only nodes and components can be destroyed");
    }
}

void World::Bury(std::unique_ptr<Object> o) {
    if (o) buried_.push_back(std::move(o));
}

void World::ReleaseBuried() {
    // Freeing may run destructors that bury more; loop until quiet.
    while (!buried_.empty()) {
        std::vector<std::unique_ptr<Object>> dead = std::move(buried_);
        buried_.clear();
        dead.clear();
    }
}

namespace {
void EndRunningState(const Object& o) {
    if (!Engine::Exists()) return;
    Engine& e = Engine::Get();
    e.routines().StopAll(&o);
    e.tweens().KillOwner(&o, false);
}
}  // namespace

void World::TeardownNode(Node& root) {
    if (!root.parent_ && root.scene_ && &root.scene_->root() == &root)
        throw std::logic_error("Destroy: a scene's root goes with its scene");
    StructureChanged();
    std::vector<Node*> nodes;
    root.Visit([&](Node& n) { nodes.push_back(&n); });
    std::vector<Component*> comps;
    for (Node* n : nodes) {
        n->MarkDestroying();
        for (const auto& c : n->components_) {
            c->MarkDestroying();
            comps.push_back(c.get());
        }
    }
    // Hooks may destroy more of this subtree at once; those parts are
    // buried, not freed, so the raw lists stay valid; their Life reads null.
    for (Component* c : comps) {
        if (!c->life()->object || !c->enableCalled_) continue;
        c->enableCalled_ = false;
        Guard("OnDisable", *c, [c] { c->OnDisable(); });
    }
    for (Component* c : comps) {
        if (!c->life()->object || !c->awoken_) continue;
        c->awoken_ = false;
        Guard("OnDestroy", *c, [c] { c->OnDestroy(); });
    }
    for (Component* c : comps)
        if (c->life()->object) EndRunningState(*c);
    for (Node* n : nodes)
        if (n->life()->object) EndRunningState(*n);
    const bool alreadyGone = !root.life()->object;
    for (Component* c : comps) c->life()->object = nullptr;
    for (Node* n : nodes) n->life()->object = nullptr;
    if (alreadyGone) return;

    // Leave the hierarchy; the memory waits for the next safe point.
    std::vector<std::unique_ptr<Node>>* siblings =
        root.parent_ ? &root.parent_->children_
                     : (root.scene_ ? &root.scene_->root().children_ : nullptr);
    if (!siblings) return;  // assembled outside any scene: its owner frees it
    auto it = std::find_if(siblings->begin(), siblings->end(),
                           [&](const auto& p) { return p.get() == &root; });
    if (it == siblings->end()) return;
    std::unique_ptr<Node> owned = std::move(*it);
    siblings->erase(it);
    owned->parent_ = nullptr;
    owned->Visit([](Node& n) { n.scene_ = nullptr; });
    Bury(std::move(owned));
}

void World::TeardownComponent(Component& c) {
    StructureChanged();
    c.MarkDestroying();
    Ref<Component> alive(c);
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        Guard("OnDisable", c, [&c] { c.OnDisable(); });
    }
    if (alive && c.awoken_) {
        c.awoken_ = false;
        Guard("OnDestroy", c, [&c] { c.OnDestroy(); });
    }
    if (!alive) return;  // a hook destroyed it already
    EndRunningState(c);
    c.life()->object = nullptr;
    Node* node = c.node_;
    if (!node) return;
    auto it = std::find_if(node->components_.begin(), node->components_.end(),
                           [&](const auto& p) { return p.get() == &c; });
    if (it == node->components_.end()) return;
    std::unique_ptr<Component> owned = std::move(*it);
    node->components_.erase(it);
    Bury(std::move(owned));
}

}  // namespace engine
