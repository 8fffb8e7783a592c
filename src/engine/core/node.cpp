/*
 * Keeps a scene's tree of nodes consistent while nodes are added, moved, switched on or off and
 * copied. A parent's child list owns its nodes, while parent_ and scene_ are plain back pointers,
 * so each move updates the list first and then calls Attach. Nodes at the top of a scene sit in
 * its hidden root's list but hold a null parent_, and the helpers below translate between the two
 * views. Changes of effective activity go through PropagateActive, which has World enable or
 * disable components down the subtree. Copies are built outside any scene and joined at the end,
 * so their hooks see a finished tree.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Accepts null. The comparison with the scene's own root is needed because top-level nodes also
// have a scene and no parent.
bool IsSceneRoot(const Node* n) {
    return n && n->scene() && &n->scene()->root() == n && !n->parent();
}

// The node that children of `p` name as their parent: the hidden root of a
// scene stands for "no parent", so root nodes read parent() == null.
Node* EffectiveParent(Node* p) {
    return IsSceneRoot(p) ? nullptr : p;
}

// Gives `t` the local values that put it at the given world placement under `parent` (null: none).
void PlaceUnder(Transform& t, const Node* parent, glm::vec3 position, glm::quat rotation,
                glm::vec3 scale) {
    glm::vec3 localPos = position;
    glm::quat localRot = rotation;
    glm::vec3 localScale = scale;
    if (parent) {
        const Transform& p = parent->transform();
        localPos = p.InverseTransformPoint(position);
        // Undoes the parent's turn first: a parent at 90 degrees about Y and a wanted world turn
        // of 90 about Y leave a local turn of zero.
        localRot = glm::normalize(glm::inverse(p.rotation()) * rotation);
        const glm::vec3 ps = p.lossyScale();
        // Divides axis by axis: a wanted world scale of 3 under a parent scale of 2 gives 1.5. An
        // axis the parent flattens to 0 cannot be divided, so it takes the wanted value as it is.
        for (int i = 0; i < 3; ++i) localScale[i] = ps[i] != 0.f ? scale[i] / ps[i] : scale[i];
    }
    t.SetLocalPosition(localPos);
    // Keep angles that were set when the turn is unchanged, so they still read back as set.
    if (glm::abs(glm::dot(localRot, t.localRotation())) < 1.f - 1e-7f) t.SetLocalRotation(localRot);
    t.SetLocalScale(localScale);
}

}  // namespace

Node::Node(std::string name) : Object(std::move(name)), transform_(*this) {}

Node::~Node() = default;

// ---- hierarchy ----

Node& Node::AddChild(std::string name) {
    return AddChild(std::make_unique<Node>(std::move(name)));
}

// Takes ownership of a node that has neither parent nor scene yet; moving a placed node is
// SetParent's job. With keepWorld, the local values it arrives with are read as its world
// placement.
Node& Node::AddChild(std::unique_ptr<Node> child, bool keepWorld) {
    if (!child) throw std::invalid_argument("AddChild: no node");
    if (child->parent_ || child->scene_)
        throw std::logic_error("AddChild: the node already has a place");
    Node& c = *child;
    const glm::vec3 pos = c.transform_.localPosition();
    const glm::quat rot = c.transform_.localRotation();
    const glm::vec3 scale = c.transform_.localScale();
    children_.push_back(std::move(child));
    World::StructureChanged();
    // Runs after the list owns the child and before any activation, so hooks find the parent,
    // scene and sibling list already in agreement.
    c.Attach(EffectiveParent(this), scene_);
    if (keepWorld) PlaceUnder(c.transform_, c.parent_, pos, rot, scale);
    // Under an inactive parent, or one outside a scene, nothing is activated yet; that happens
    // when the enclosing tree goes live.
    if (c.active_ && c.activeInHierarchy()) c.PropagateActive(true);
    return c;
}

void Node::Attach(Node* parent, Scene* scene) {
    parent_ = parent;
    // The subtree is walked only when the scene really changes, so moves within one scene skip it.
    if (scene_ != scene) SetSceneRecursive(scene);
    // Needed even when the local values stay the same, because the world placement depends on the
    // new parent.
    transform_.Invalidate();
}

void Node::SetSceneRecursive(Scene* scene) {
    Visit([scene](Node& n) { n.scene_ = scene; });
}

namespace {
// Finds the list that owns the node: the parent's, or the hidden root's for a top-level node. Null
// means there is none, as for a hidden root itself or a loose node.
std::vector<std::unique_ptr<Node>>* Siblings(Node& n, Node* parent, Scene* scene) {
    if (IsSceneRoot(&n)) return nullptr;
    if (parent) return const_cast<std::vector<std::unique_ptr<Node>>*>(&parent->children());
    if (scene) return const_cast<std::vector<std::unique_ptr<Node>>*>(&scene->root().children());
    return nullptr;
}
}  // namespace

void Node::SetParent(Node* parent, bool keepWorld) {
    if (IsSceneRoot(this)) throw std::logic_error("SetParent: a scene's root cannot move");
    auto* from = Siblings(*this, parent_, scene_);
    if (!from)
        throw std::logic_error("SetParent: a node outside any scene joins one through AddChild");
    // Passing a hidden root gives a null target together with that root's scene, which moves the
    // node to the top level there. A null parent means the top level of the node's present scene.
    Node* target = EffectiveParent(parent);
    Scene* targetScene = parent ? parent->scene_ : scene_;
    if (target == parent_ && targetScene == scene_) return;
    // IsChildOf starts at the node itself, so this also rejects making a node its own parent. Such
    // a cycle would own itself and make the upward walks endless.
    if (target && target->IsChildOf(*this))
        throw std::invalid_argument(
            "SetParent: a node cannot go under itself or its own descendant");
    auto* to =
        target ? &target->children_ : (targetScene ? &targetScene->root().children_ : nullptr);
    if (!to) throw std::logic_error("SetParent: the new parent belongs to no scene");

    // World values and activity must be read before the move, since both are derived from the old
    // chain of parents.
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    const bool wasActive = activeInHierarchy();
    Node* const formerParent = parent_;

    auto it =
        std::find_if(from->begin(), from->end(), [this](const auto& p) { return p.get() == this; });
    // Ownership is taken out before the erase; erasing a slot that still held the pointer would
    // destroy this node in the middle of its own method.
    std::unique_ptr<Node> self = std::move(*it);
    from->erase(it);
    to->push_back(std::move(self));
    World::StructureChanged();
    Attach(target, targetScene);
    if (keepWorld) PlaceUnder(transform_, parent_, pos, rot, scale);

    const bool nowActive = activeInHierarchy();
    // Hooks run only if the effective state flipped, so moving between two active parents neither
    // disables nor enables anything.
    if (wasActive != nowActive) PropagateActive(nowActive);
    World::TreeChanged(*this, formerParent);
}

int Node::siblingIndex() const {
    auto* list = Siblings(const_cast<Node&>(*this), parent_, scene_);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    auto* list = Siblings(*this, parent_, scene_);
    if (!list || list->empty()) return;
    const int from = siblingIndex();
    // Out-of-range indices are clamped: negative ones mean first, too large ones last.
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    World::StructureChanged();
    // Rotating shifts the nodes in between by one and keeps their order. With A B C D, moving 0 to
    // 2 gives B C A D, and moving 3 to 1 gives A D B C.
    auto first = list->begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    World::TreeChanged(*this, parent_);
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

// Empty parts are skipped, so "/a//b" finds the same node as "a/b", and a path without any name
// gives null. Each step takes the first child of that name and does not go back to try a later
// namesake.
Node* Node::Find(std::string_view path) const {
    const Node* n = this;
    bool any = false;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        any = true;
        const Node* next = nullptr;
        for (const auto& c : n->children_) {
            if (c->name() == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        n = next;
    }
    return any ? const_cast<Node*>(n) : nullptr;
}

Node* Node::FindInChildren(std::string_view name) {
    if (this->name() == name) return this;
    for (const auto& c : children_)
        if (Node* found = c->FindInChildren(name)) return found;
    return nullptr;
}

bool Node::IsChildOf(const Node& ancestor) const {
    // Top-level nodes have a null parent_, so the upward walk would never meet the hidden root;
    // sharing its scene decides instead.
    if (IsSceneRoot(&ancestor)) return scene_ == ancestor.scene_;
    for (const Node* n = this; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

// Gives the topmost visible ancestor, or the node itself, not the scene's hidden root.
Node& Node::root() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return *n;
}

// ---- activity ----

bool Node::activeInHierarchy() const {
    const Node* n = this;
    for (; n; n = n->parent_) {
        if (!n->active_) return false;
        // Stops on the topmost node rather than running on to null, so the scene test below has a
        // node to look at.
        if (!n->parent_) break;
    }
    // Only nodes placed in a scene are live; a node being assembled outside one is not.
    return n && n->scene_ != nullptr;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    const bool was = activeInHierarchy();
    active_ = active;
    // The components below are activated or deactivated one by one, and those the walks call
    // say so themselves.
    const bool now = activeInHierarchy();
    // Under an inactive parent only the node's own switch changes, and no hooks run until the
    // parent goes on.
    if (was != now) PropagateActive(now);
}

void Node::PropagateActive(bool becameActive) {
    // Hooks may add, remove or move anything, so work from weak snapshots.
    std::vector<Ref<Component>> comps;
    comps.reserve(components_.size());
    for (const auto& c : components_) comps.emplace_back(c.get());
    for (const Ref<Component>& ref : comps) {
        Component* c = ref.get();
        // An earlier hook may have destroyed this component or taken it off the node.
        if (!c || c->node_ != this) continue;
        if (becameActive) {
            // Checked before each component, because a hook may switch the node off again; the
            // rest of this walk, children included, is then dropped.
            if (!activeInHierarchy()) return;
            World::ActivateComponent(*c);
        } else {
            World::DeactivateComponent(*c);
        }
    }
    // Comes after this node's components are deactivated, so routines their hooks start on it are
    // stopped as well.
    if (!becameActive && Engine::Exists()) Routines().StopAll(this);
    std::vector<Ref<Node>> kids;
    kids.reserve(children_.size());
    for (const auto& k : children_) kids.emplace_back(k.get());
    for (const Ref<Node>& ref : kids) {
        Node* k = ref.get();
        if (!k || k->parent_ != this) continue;
        // Going off, a child whose own switch is off is walked too: a hook of this walk (a list
        // folding its open panel away as it goes) may have switched it off after its parent had
        // gone off, and then nothing else disables what under it was still enabled.
        if (becameActive && (!k->active_ || !k->activeInHierarchy())) continue;
        k->PropagateActive(becameActive);
    }
}

void Node::SetLayerRecursively(int layer) {
    Visit([layer](Node& n) { n.layer_ = layer; });
}

// ---- components ----

Component& Node::AddComponent(std::unique_ptr<Component> c) {
    if (!c) throw std::invalid_argument("AddComponent: no component");
    if (c->node_) throw std::logic_error("AddComponent: the component already belongs to a node");
    Component& ref = *c;
    ref.node_ = this;
    components_.push_back(std::move(c));
    World::StructureChanged();
    // Outside an active tree the component is only stored; PropagateActive activates it once the
    // node goes live.
    if (activeInHierarchy()) World::ActivateComponent(ref);
    return ref;
}

// ---- free functions ----

void Destroy(Object& object) {
    Engine::Get().world().QueueDestroy(object);
}

void Destroy(Object* object) {
    if (object) Destroy(*object);
}

void DestroyImmediate(Object& object) {
    Engine::Get().world().DestroyNow(object);
}

namespace {
// Copies the node, its components and its subtree, outside any scene, so no hook runs yet.
std::unique_ptr<Node> CopyTree(const Node& src, RefRemap& remap, std::vector<Component*>& copies) {
    // The new node has no scene, so activeInHierarchy is false for it and neither SetActive nor
    // AddComponent below triggers activation.
    auto n = std::make_unique<Node>(src.name());
    n->SetTag(src.tag());
    n->SetLayer(src.layer());
    n->SetActive(src.activeSelf());
    n->transform().CopyLocalFrom(src.transform());
    // Nodes and components are both recorded, so a reference to either kind inside the subtree can
    // be redirected to its copy.
    remap.Add(&src, n.get());
    for (const auto& c : src.components()) {
        if (c->isDestroying()) continue;
        Component& copy = n->AddComponent(c->Clone());
        remap.Add(c.get(), &copy);
        copies.push_back(&copy);
    }
    for (const auto& child : src.children()) {
        if (child->isDestroying()) continue;
        n->AddChild(CopyTree(*child, remap, copies));
    }
    return n;
}
}  // namespace

Node& Instantiate(const Node& original, Node* parent, bool keepWorld) {
    Node* target = parent;
    if (!target) {
        Scene* scene = Scenes().activeScene();
        if (!scene) throw std::logic_error("Instantiate: there is no active scene");
        target = &scene->root();
    }
    RefRemap remap;
    std::vector<Component*> copies;
    std::unique_ptr<Node> copy = CopyTree(original, remap, copies);
    // Waits until the whole tree is copied, since a component may refer to a node or component
    // that is copied after it.
    for (Component* c : copies) World::Guard("RemapRefs", *c, [&] { c->RemapRefs(remap); });
    // Writes local values that already match the target, which is why the AddChild below is called
    // without keepWorld. Otherwise the original's local values are kept under the new parent.
    if (keepWorld) {
        const Transform& t = original.transform();
        PlaceUnder(copy->transform(), EffectiveParent(target), t.position(), t.rotation(),
                   t.lossyScale());
    }
    // Awake and OnEnable of the whole copy run here, once every reference points at the copies.
    return target->AddChild(std::move(copy));
}

Node& CreateNode(std::string name, Node* parent) {
    if (parent) return parent->AddChild(std::move(name));
    Scene* scene = Scenes().activeScene();
    if (!scene) throw std::logic_error("CreateNode: there is no active scene");
    return scene->root().AddChild(std::move(name));
}

}  // namespace engine
