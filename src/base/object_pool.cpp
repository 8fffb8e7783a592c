/*
 * Creates the pool on demand and keeps the records that lead a copy back to its template. Make
 * notes which template each copy came from, ReleaseNode looks that up to file the copy as idle,
 * and DropCopiesOfGoneTemplates clears the records of a template that is gone.
 */
#include "base/object_pool.h"

#include "engine/core/scene.h"

engine::Ref<ObjectPool> ObjectPool::m_instance;

ObjectPool& ObjectPool::instance() {
    if (ObjectPool* pool = m_instance.get(); pool && !pool->isDestroying()) return *pool;
    engine::Node& node = engine::CreateNode("ObjectPool");
    node.transform().SetPosition(kPosition);
    engine::Scenes().DontDestroyOnLoad(node);
    ObjectPool& pool = node.AddComponent<ObjectPool>();
    m_instance = &pool;
    return pool;
}

engine::Node& ObjectPool::Make(const engine::Node& templ, engine::Node* parent, bool keepWorld) {
    engine::Node& copy = engine::Instantiate(templ, parent, keepWorld);
    templateOf[copy.id()] = templ.id();
    // Fills in an empty reference and leaves a live one alone.
    if (!templates[templ.id()]) templates[templ.id()] = engine::Ref<engine::Node>(const_cast<engine::Node*>(&templ));
    return copy;
}

void ObjectPool::DropCopiesOfGoneTemplates() {
    for (auto it = objectsRegister.begin(); it != objectsRegister.end();) {
        const auto templ = templates.find(it->first);
        if (templ != templates.end() && templ->second && !templ->second->isDestroying()) {
            ++it;
            continue;
        }
        for (auto& idle : it->second)
            if (idle) engine::Destroy(*idle);
        // Copies still in use lose their entry too, so a later release destroys them instead of
        // pooling them.
        std::erase_if(templateOf, [key = it->first](const auto& entry) { return entry.second == key; });
        if (templ != templates.end()) templates.erase(templ);
        it = objectsRegister.erase(it);
    }
}

void ObjectPool::ReleaseNode(engine::Node& item) {
    auto made = templateOf.find(item.id());
    if (made == templateOf.end()) {
        engine::Destroy(item);
        return;
    }
    objectsRegister[made->second].emplace_back(item);
    item.SetParent(&node(), true);
    item.SetActive(false);
}
