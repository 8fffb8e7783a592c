#pragma once
// Node: one object of a scene. It owns its children and its components;
// sibling order is draw order. Subtree queries are depth first, self first.
// Destroy() is deferred to the end of the frame; DestroyImmediate() is not.
// Instantiate() copies a live subtree at once, remapping references inside
// it; it copies no subscribers and no run-time state (routines, tweens).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;
    Node(const Node&) = delete;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy.
    Node* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    std::size_t childCount() const { return children_.size(); }
    Node& child(std::size_t i) const { return *children_[i]; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    Node& AddChild(std::string name);
    Node& AddChild(std::unique_ptr<Node> child, bool keepWorld = false);
    // Moves this node under `parent` (null: the scene root), keeping world or local placement.
    void SetParent(Node* parent, bool keepWorld = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // "a/b/c" below this node; null when absent.
    Node* Find(std::string_view path) const;
    // Depth-first, self first, inactive included.
    Node* FindInChildren(std::string_view name);
    bool IsChildOf(const Node& ancestor) const;
    Node& root();

    // Activity.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    void SetLayerRecursively(int layer);

    // Components. AddComponent runs Awake and OnEnable before it returns (when active).
    template <class T, class... A>
    T& AddComponent(A&&... args);
    Component& AddComponent(std::unique_ptr<Component> c);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Visits this node and its descendants depth first, self first.
    template <class F> void Visit(F&& f, bool includeInactive = true);

private:
    friend class World;
    friend class Scene;
    friend class Component;
    void Attach(Node* parent, Scene* scene);
    void SetSceneRecursive(Scene* scene);
    void PropagateActive(bool becameActive);
    Transform transform_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
};

// Deferred destruction of a node (with its subtree) or a component.
void Destroy(Object& object);
void Destroy(Object* object);
void DestroyImmediate(Object& object);
// Copies `original` with its subtree under `parent` (null: the active scene's root).
Node& Instantiate(const Node& original, Node* parent = nullptr, bool keepWorld = false);
// Makes a new root node in the active scene.
Node& CreateNode(std::string name, Node* parent = nullptr);

// ---- templates ----

template <class T, class... A>
T& Node::AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *c;
    AddComponent(std::move(c));
    return ref;
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroying()) out.push_back(t);
    return out;
}

template <class T>
T* Node::GetComponentInParent(bool includeInactive) const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!includeInactive && !n->activeInHierarchy()) continue;
        if (T* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class F>
void Node::Visit(F&& f, bool includeInactive) {
    if (!includeInactive && !active_) return;
    f(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->Visit(f, includeInactive);
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& c : children_) {
        if (!includeInactive && !c->active_) continue;
        if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    const_cast<Node*>(this)->Visit(
        [&](Node& n) {
            for (T* t : n.GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <class T> T* Component::GetComponent() const { return node_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInParent(bool i) const { return node_->GetComponentInParent<T>(i); }
template <class T> T* Component::GetComponentInChildren(bool i) const { return node_->GetComponentInChildren<T>(i); }
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool i) const {
    return node_->GetComponentsInChildren<T>(i);
}

}  // namespace engine
