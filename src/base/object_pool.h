#pragma once
// ObjectPool: recycles copies of template objects, so that the level list can
// scroll through many cards without making and destroying them. The pool is a
// component on its own persistent node ("ObjectPool"), made on first use and
// made again if a scene change destroyed it. It owns the idle copies (they are
// its node's children); a copy that was taken belongs to wherever it was put
// until it is released. Idle copies are reused last released first; copies
// destroyed meanwhile are skipped.
//
// T is the component type the template carries; templates are told apart by
// object identity, so two templates never share copies.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/node.h"

class ObjectPool : public engine::Cloneable<ObjectPool> {
  public:
    static ObjectPool& instance();

    // Makes sure at least `count` idle copies of the template exist.
    template <class T>
    static void Prepare(const T& templ, int count) {
        ObjectPool& pool = instance();
        pool.DropCopiesOfGoneTemplates();
        auto& idle = pool.objectsRegister[templ.node().id()];
        while (static_cast<int>(idle.size()) < count) {
            engine::Node& copy = pool.Make(templ.node(), &pool.node(), false);
            copy.SetActive(false);
            idle.emplace_back(copy);
        }
    }

    // An active copy of the template under `parent`.
    template <class T>
    static T& Take(const T& templ, engine::Node* parent) {
        ObjectPool& pool = instance();
        const std::uint64_t key = templ.node().id();
        auto found = pool.objectsRegister.find(key);
        if (found == pool.objectsRegister.end()) {
            // A template met for the first time: its scene has replaced an earlier one.
            pool.DropCopiesOfGoneTemplates();
            pool.objectsRegister[key];
            engine::Node& copy = pool.Make(templ.node(), parent, false);
            copy.SetActive(true);
            return *copy.GetComponent<T>();
        }
        auto& idle = found->second;
        engine::Node* reused = nullptr;
        while (!idle.empty() && !reused) {
            engine::Ref<engine::Node> last = idle.back();
            idle.pop_back();
            if (last && !last->isDestroying() && last->GetComponent<T>()) reused = last.get();
        }
        if (!reused) reused = &pool.Make(templ.node(), nullptr, false);
        reused->SetParent(parent, true);
        reused->SetActive(true);
        return *reused->GetComponent<T>();
    }

    // Back to the pool when the pool made it; destroyed otherwise.
    template <class T>
    static void Release(T& item) {
        instance().ReleaseNode(item.node());
    }

    // Idle copies by template id.
    std::unordered_map<std::uint64_t, std::vector<engine::Ref<engine::Node>>> objectsRegister;
    // Template id of every copy the pool made, by copy id.
    std::unordered_map<std::uint64_t, std::uint64_t> templateOf;
    // The templates themselves, to tell when one has gone with its scene.
    std::unordered_map<std::uint64_t, engine::Ref<engine::Node>> templates;

    // Idle copies of a template that no longer exists can never be taken again: they go.
    void DropCopiesOfGoneTemplates();

    static engine::Ref<ObjectPool> m_instance;

    static constexpr glm::vec3 kPosition{0.f, 1000.f, 0.f};

  private:
    engine::Node& Make(const engine::Node& templ, engine::Node* parent, bool keepWorld);
    void ReleaseNode(engine::Node& node);
};
