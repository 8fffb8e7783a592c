/*
 * Lays out UI trees in two stages: marks collect the nodes to start from, and RebuildQueued later
 * works through them. A rebuild takes four walks: horizontal inputs, horizontal placement, then
 * the same for the vertical axis, so heights can depend on finished widths. Elements report
 * minimum, preferred and flexible sizes, LayoutUtility picks the winning value on a node, and
 * groups and fitters turn the results into sizes and places. The queue, the watch list, the type
 * tables and the depth counter are shared statics without a lock, so use must stay on one thread.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cmath>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// A counter, not a flag, because a layout hook may force another rebuild inside the running one.
int rebuildDepth = 0;

// Says nothing about the node being active; the tree walks test that themselves.
bool Live(const Component& c) {
    return c.enabled() && !c.isDestroying();
}

// The layout interfaces a component has. The pass asks every component of
// every node each frame, and a cross-cast per ask cost most of the pass; the
// answer depends on the dynamic type alone, so it is worked out once a type.
struct Roles {
    ILayoutElement* element = nullptr;
    ILayoutController* controller = nullptr;
    ILayoutIgnorer* ignorer = nullptr;
};

// Byte distance from the start of the Component to the interface inside the same object; -1 means
// the type lacks it. This needs the Component base to be laid out ahead of the interfaces, as it
// is when a class lists it first.
struct Offsets {
    std::ptrdiff_t element = -1, controller = -1, ignorer = -1;
};

Roles Apply(char* base, const Offsets& o) {
    Roles r;
    if (o.element >= 0) r.element = reinterpret_cast<ILayoutElement*>(base + o.element);
    if (o.controller >= 0) r.controller = reinterpret_cast<ILayoutController*>(base + o.controller);
    if (o.ignorer >= 0) r.ignorer = reinterpret_cast<ILayoutIgnorer*>(base + o.ignorer);
    return r;
}

Roles RolesOf(const Component& c) {
    // A game has a few dozen component types, held in a flat list; a small table indexed by
    // the type's address answers most asks without walking it.
    static std::vector<std::pair<const std::type_info*, Offsets>> byType;
    struct Recent {
        const std::type_info* type = nullptr;
        Offsets offsets;
    };
    static std::array<Recent, 64> recent;
    auto* base = const_cast<char*>(reinterpret_cast<const char*>(&c));
    const std::type_info* type = &typeid(c);
    // The shift drops low address bits, which tend to be alike through alignment. Two types
    // sharing a slot push each other out, and the loser is found again in byType, so a clash costs
    // time but not correctness.
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size()];
    if (slot.type == type) return Apply(base, slot.offsets);
    auto it = std::find_if(byType.begin(), byType.end(),
                           [type](const auto& e) { return e.first == type; });
    // First component of this type: the casts are done once and their distances stored, including
    // -1 for a missing interface, so a failed cast is not repeated either.
    if (it == byType.end()) {
        Component& m = const_cast<Component&>(c);
        Offsets o;
        if (auto* e = dynamic_cast<ILayoutElement*>(&m))
            o.element = reinterpret_cast<char*>(e) - base;
        if (auto* k = dynamic_cast<ILayoutController*>(&m))
            o.controller = reinterpret_cast<char*>(k) - base;
        if (auto* g = dynamic_cast<ILayoutIgnorer*>(&m))
            o.ignorer = reinterpret_cast<char*>(g) - base;
        byType.emplace_back(type, o);
        it = byType.end() - 1;
    }
    slot = {type, it->second};
    return Apply(base, it->second);
}

// The value of one layout property on a node: the highest priority element that
// sets it (>= 0) wins; among equals, the largest value.
template <class Get>
float LayoutProperty(const RectTransform& rect, float fallback, Get get) {
    float value = fallback;
    // Starts far below ordinary priorities so that the first value set replaces the fallback.
    // Example: one element gives 80 at priority 1 and another 200 at priority 0; the result is 80.
    // If the first reports -1 it is skipped and 200 wins.
    int priority = -1000000;
    for (const auto& c : rect.node().components()) {
        if (!Live(*c)) continue;
        const ILayoutElement* e = RolesOf(*c).element;
        if (!e) continue;
        const float v = get(*e);
        if (v < 0.f) continue;
        if (e->layoutPriority() > priority) {
            priority = e->layoutPriority();
            value = v;
        } else if (e->layoutPriority() == priority && v > value) {
            value = v;
        }
    }
    return value;
}

template <class F>
void ForEachComponent(Node& n, F&& f) {
    // By index: a hook may add components, which moves the list.
    const auto& list = n.components();
    // The size is read again on every round, so a component added by a hook gets its turn too.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (Live(*list[i])) f(*list[i]);
}

// A node whose children an enabled group sizes and places.
bool PlacesChildren(const Node& n) {
    for (const auto& c : n.components()) {
        if (!Live(*c)) continue;
        // Controllers that size their own node do not count; they have no say over the children.
        if (const ILayoutController* ctl = RolesOf(*c).controller; ctl && !ctl->controlsSelf())
            return true;
    }
    return false;
}

// Climbs for as long as the parent is a group, since a new size below can move siblings and resize
// the groups above. For a label in a row in a column on a plain panel the result is the column;
// without a group above, it is the node itself.
Node& LayoutRoot(Node& n) {
    Node* root = &n;
    for (Node* p = n.parent(); p && PlacesChildren(*p); p = p->parent()) root = p;
    return *root;
}

// Roots waiting to be laid out, by node; a Ref tells a live entry from a node
// freed since and another made at its address.
std::unordered_map<const Node*, Ref<Node>>& Queue() {
    static std::unordered_map<const Node*, Ref<Node>> queue;
    return queue;
}

void Enqueue(Node& root) {
    Ref<Node>& slot = Queue()[&root];
    // The entry may be left from a freed node at the same address; then its Ref no longer gives
    // this node and is set anew. Marking a node twice keeps one entry.
    if (slot.get() != &root) slot.Reset(&root);
}

// Controllers whose plain settings the layout step compares each frame.
struct Watched {
    Ref<Component> component;
    // Points into the object that `component` refers to, so it may be used only while that Ref is
    // live.
    ILayoutController* controller = nullptr;
};

std::vector<Watched>& WatchList() {
    static std::vector<Watched> list;
    return list;
}

void Watch(Component& c, ILayoutController& controller) {
    // Without this the next QueueChangedSettings could report the starting settings as a change
    // and queue the node once more.
    controller.TakeSettingsChange();  // what it has now counts as laid out
    WatchList().push_back({Ref<Component>(c), &controller});
    LayoutRebuilder::MarkLayoutForRebuild(c.node());
}

void Unwatch(Component& c) {
    std::erase_if(WatchList(), [&](const Watched& w) { return w.component.get() == &c; });
    // The node is queued on the way out too, since its parent group has to do without this
    // controller's sizes.
    LayoutRebuilder::MarkLayoutForRebuild(c.node());
}

// Keeps `now` as the settings laid out; whether they differ from the last.
template <class Settings>
bool TakeChange(Settings& laidOut, Settings now) {
    if (now == laidOut) return false;
    laidOut = std::move(now);
    return true;
}

// On an active root canvas: only those are laid out.
bool OnActiveCanvas(const Node& n) {
    if (!n.activeInHierarchy()) return false;
    // Overwritten on the way up, so a nested canvas gives way to the outermost one, whose state
    // decides.
    const Canvas* top = nullptr;
    for (const Node* p = &n; p; p = p->parent())
        if (const auto* c = p->GetComponent<Canvas>()) top = c;
    return top && top->isActiveAndEnabled();
}

int Depth(const Node& n) {
    int d = 0;
    for (const Node* p = n.parent(); p; p = p->parent()) ++d;
    return d;
}

void CalcInputs(Node& n, bool horizontal) {
    if (!n.activeSelf()) return;
    // Children first: a group adds up sizes its children must have worked out by then.
    for (std::size_t i = 0; i < n.childCount(); ++i) CalcInputs(n.child(i), horizontal);
    ForEachComponent(n, [&](Component& c) {
        if (ILayoutElement* e = RolesOf(c).element) {
            if (horizontal)
                e->CalculateLayoutInputHorizontal();
            else
                e->CalculateLayoutInputVertical();
        }
    });
}

// Runs from the top down, the reverse of CalcInputs: a child can place its own children once its
// parent has given it a size.
void SetLayouts(Node& n, bool horizontal) {
    if (!n.activeSelf()) return;
    // Controllers that size their own node go first, groups second. A fitter and a group on one
    // node thus work in the right order: the node gets its size, then the group places children
    // inside it.
    for (int pass = 0; pass < 2; ++pass) {
        ForEachComponent(n, [&](Component& c) {
            ILayoutController* ctl = RolesOf(c).controller;
            if (!ctl || ctl->controlsSelf() != (pass == 0)) return;
            if (horizontal)
                ctl->SetLayoutHorizontal();
            else
                ctl->SetLayoutVertical();
        });
    }
    for (std::size_t i = 0; i < n.childCount(); ++i) SetLayouts(n.child(i), horizontal);
}

}  // namespace

// ---- LayoutUtility ----

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    // Axis 0 is the width, any other value the height. A node where no element sets the property
    // gets 0.
    return axis == 0
               ? LayoutProperty(rect, 0.f, [](const ILayoutElement& e) { return e.minWidth(); })
               : LayoutProperty(rect, 0.f, [](const ILayoutElement& e) { return e.minHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float pref =
        axis == 0
            ? LayoutProperty(rect, 0.f, [](const ILayoutElement& e) { return e.preferredWidth(); })
            : LayoutProperty(rect, 0.f,
                             [](const ILayoutElement& e) { return e.preferredHeight(); });
    // A preferred size below the minimum is raised to it: minimum 50 and preferred 30 give 50.
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? LayoutProperty(rect, 0.f,
                                      [](const ILayoutElement& e) { return e.flexibleWidth(); })
                     : LayoutProperty(rect, 0.f,
                                      [](const ILayoutElement& e) { return e.flexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rect) {
    // One live component that asks for it is enough.
    for (const auto& c : rect.node().components()) {
        if (!Live(*c)) continue;
        if (const ILayoutIgnorer* ig = RolesOf(*c).ignorer; ig && ig->ignoreLayout()) return true;
    }
    return false;
}

// ---- LayoutRebuilder ----

void LayoutRebuilder::Rebuild(Node& root) {
    ++rebuildDepth;
    try {
        // The order is fixed: placement on an axis reads the inputs worked out just before, and
        // the vertical inputs may read widths set by the second walk.
        CalcInputs(root, true);
        SetLayouts(root, true);
        CalcInputs(root, false);
        SetLayouts(root, false);
    } catch (...) {
        // Without this a throwing hook would leave isRebuilding() true for good.
        --rebuildDepth;
        throw;
    }
    --rebuildDepth;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    // Starts at this node without climbing to the layout root and leaves the queue alone, so a
    // queued node is laid out again later.
    Rebuild(rect.node());
}

bool LayoutRebuilder::isRebuilding() {
    return rebuildDepth > 0;
}

void LayoutRebuilder::MarkLayoutForRebuild(Node& node) {
    Enqueue(LayoutRoot(node));
}

void LayoutRebuilder::MarkPlacementForRebuild(Node& node) {
    Node* parent = node.parent();
    // A node that no group places needs no layout when it moves, so nothing is queued for it.
    if (parent && PlacesChildren(*parent)) Enqueue(LayoutRoot(*parent));
}

void LayoutRebuilder::OnTreeChanged(Node& node, Node* formerParent) {
    // The node, its new parent and its former parent may belong to three different roots. Where
    // they share one, the queue keeps a single entry.
    MarkLayoutForRebuild(node);
    if (Node* parent = node.parent()) MarkLayoutForRebuild(*parent);
    if (formerParent && formerParent != node.parent()) MarkLayoutForRebuild(*formerParent);
}

void LayoutRebuilder::QueueChangedSettings() {
    auto& list = WatchList();
    // Dead entries go first, because their controller pointers must not be followed.
    std::erase_if(list, [](const Watched& w) { return !w.component; });
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].component.get();
        // TakeSettingsChange records what it compares, so a change is reported once. Live is
        // tested ahead of it so that a disabled controller does not use up its change unseen.
        if (c && Live(*c) && list[i].controller->TakeSettingsChange())
            MarkLayoutForRebuild(c->node());
    }
}

int LayoutRebuilder::RebuildQueued() {
    if (Queue().empty()) return 0;
    std::vector<std::pair<int, Ref<Node>>> roots;
    for (auto& [key, ref] : Queue())
        if (Node* n = ref.get(); n && n == key) roots.emplace_back(Depth(*n), std::move(ref));
    // Emptied before the work starts: marks made by layout hooks go into a fresh queue and wait
    // for the next call, and the loop below does not walk a container that is changing.
    Queue().clear();
    // Outermost first, so a root inside one laid out already is skipped; ties
    // by address would change from run to run, so by place in the tree instead.
    std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second->siblingIndex() < b.second->siblingIndex();
    });
    std::unordered_set<const Node*> done;
    int count = 0;
    for (const auto& [depth, ref] : roots) {
        Node* root = ref.get();
        // A root off an active canvas is dropped, not kept for later; it has to be marked again
        // once it is shown. The Ref is asked again here because an earlier rebuild may have
        // destroyed the node.
        if (!root || root->isDestroying() || !OnActiveCanvas(*root)) continue;
        bool covered = false;
        // Looks for the node or an ancestor among those laid out in this call. With a panel at
        // depth 2 done, a row inside it at depth 4 is skipped, since the panel's walk went through
        // it.
        for (const Node* p = root; p && !covered; p = p->parent()) covered = done.count(p) > 0;
        if (covered) continue;
        // Entered before the rebuild, so a root that throws counts as done and its inner roots are
        // not tried on their own.
        done.insert(root);
        ++count;
        try {
            Rebuild(*root);
        } catch (const std::exception& e) {
            // One failing root is logged and the others still get their layout.
            Log::Exception(e, "UI layout");
        }
    }
    return count;
}

bool LayoutRebuilder::queueEmpty() {
    return Queue().empty();
}

// ---- LayoutElement ----

void LayoutElement::Set(float& field, float v) {
    // Setting the value a field already has queues nothing, so code may set it every frame.
    if (field == v) return;
    field = v;
    LayoutRebuilder::MarkLayoutForRebuild(node());
}

void LayoutElement::SetIgnoreLayout(bool v) {
    if (ignoreLayout_ == v) return;
    ignoreLayout_ = v;
    // The climb to the root does not look at ignoreLayout, so the parent group is queued and its
    // other children close the gap or make room.
    LayoutRebuilder::MarkLayoutForRebuild(node());
}

void LayoutElement::SetLayoutPriority(int v) {
    if (layoutPriority_ == v) return;
    layoutPriority_ = v;
    LayoutRebuilder::MarkLayoutForRebuild(node());
}

void LayoutElement::OnEnable() {
    LayoutRebuilder::MarkLayoutForRebuild(node());
}

void LayoutElement::OnDisable() {
    LayoutRebuilder::MarkLayoutForRebuild(node());
}

// ---- ContentSizeFitter ----

void ContentSizeFitter::SetLayoutHorizontal() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || horizontalFit == FitMode::Unconstrained) return;
    // Reads the sizes that the input walk of this axis has just gathered on the same node.
    const float size = horizontalFit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, 0)
                                                         : LayoutUtility::GetPreferredSize(*rt, 0);
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, size);
}

void ContentSizeFitter::SetLayoutVertical() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt || verticalFit == FitMode::Unconstrained) return;
    // By now the width is final, so content whose height depends on it reports the right value.
    const float size = verticalFit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, 1)
                                                       : LayoutUtility::GetPreferredSize(*rt, 1);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, size);
}

bool ContentSizeFitter::TakeSettingsChange() {
    // The modes are plain fields without setters, so comparing them with the last pair is how a
    // change gets noticed.
    return TakeChange(laidOut_, std::tuple(horizontalFit, verticalFit));
}

void ContentSizeFitter::OnEnable() {
    Watch(*this, *this);
}

void ContentSizeFitter::OnDisable() {
    Unwatch(*this);
}

// ---- LayoutGroup ----

void LayoutGroup::OnEnable() {
    Watch(*this, *this);
}

void LayoutGroup::OnDisable() {
    Unwatch(*this);
}

RectTransform& LayoutGroup::rectTransform() const {
    // Dereferenced without a test: a group needs a RectTransform on its node.
    return *GetComponent<RectTransform>();
}

void LayoutGroup::CollectChildren() {
    // The list holds plain pointers without ownership. It is filled with the horizontal inputs and
    // used by the three later steps of the same rebuild.
    rectChildren_.clear();
    for (std::size_t i = 0; i < node().childCount(); ++i) {
        Node& c = node().child(i);
        if (!c.activeSelf() || c.isDestroying()) continue;
        auto* rt = c.GetComponent<RectTransform>();
        if (!rt || LayoutUtility::IgnoresLayout(*rt)) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Groups that override this must call it first, or they would work with the children of the
    // rebuild before.
    CollectChildren();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // Reads the alignment as a grid of three by three, giving 0, 0.5 or 1 per axis. Value 5 gives
    // 5 % 3 = 2, so 1 across (right), and 5 / 3 = 1, so 0.5 down (middle).
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rectTransform().size()[axis];
    // With 200 available, content 120 and padding 10 on both sides, 60 is left over; centred, the
    // start is 10 + 30 = 40. Content that does not fit makes this negative, and any alignment but
    // the first then moves the start back.
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Children are placed from the group's top left corner.
    glm::vec2 aMin = child.anchorMin(), aMax = child.anchorMax();
    // Both anchors go to the same edge, left or top, so sizeDelta becomes the plain size and
    // positions are measured from that edge.
    aMin[axis] = aMax[axis] = axis == 0 ? 0.f : 1.f;
    child.SetAnchors(aMin, aMax);
    glm::vec2 sd = child.sizeDelta();
    sd[axis] = size;
    child.SetSizeDelta(sd);
    glm::vec2 ap = child.anchoredPosition();
    // `pos` runs right or down to the child's near edge, while anchoredPosition is the pivot with
    // y up. On the vertical axis pos 30, size 40 and pivot 0.5 give -30 - 20 = -50.
    ap[axis] = axis == 0 ? pos + size * child.pivot().x : -pos - size * (1.f - child.pivot().y);
    child.SetAnchoredPosition(ap);
}

// ---- HorizontalOrVerticalLayoutGroup ----

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis,
                                                    bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
    if (!controlSize) {
        // A child the group does not resize counts with its present size as both minimum and
        // preferred.
        min = child.sizeDelta()[axis];
        preferred = min;
        flexible = 0.f;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Applies to uncontrolled children as well: their share of the space grows though their size
    // stays.
    if (forceExpand) flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.f;
    // True when the axis runs across the direction of the row or column. A vertical group on axis
    // 0 compares true with false and takes the largest child; on axis 1 it adds the children up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            // Every child brings one spacing and the one too many comes off after the loop:
            // padding 20, children 50 and 70, spacing 10 give 20 + 60 + 80 - 10 = 150.
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = rectTransform().size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignmentOnAxis = AlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const int count = static_cast<int>(rectChildren_.size());
    auto childAt = [&](int i) -> RectTransform& {
        // Reversal affects placement alone; the totals are the same in either order.
        return *rectChildren_[reverseArrangement ? count - 1 - i : i];
    };
    if (alongOtherAxis) {
        // Across the axis each child is fitted by itself. With 100 inside the padding, a child
        // that prefers 60 gets 60, or the full 100 if it is flexible.
        const float innerSize = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform& child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            const float required =
                std::clamp(innerSize, min, flexible > 0.f ? size : std::max(min, preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                // The child keeps its size and is shifted inside its cell by the alignment: cell
                // 100, child 40, centred gives 30.
                const float offsetInCell = (required - child.sizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0.f;
    const float surplus = size - totalPreferred_[axis];
    if (surplus > 0.f) {
        // Spare space goes one of two ways. If no child is flexible, the whole run moves by the
        // alignment; otherwise the children share it by weight. Size 300, preferred total 200 and
        // weights 1 and 3 give 100 / 4 = 25 per unit, so 25 and 75 more.
        if (totalFlexible_[axis] == 0.f)
            pos = GetStartOffset(axis, totalPreferred_[axis] -
                                           (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            itemFlexibleMultiplier = surplus / totalFlexible_[axis];
    }
    // How far the sizes lie between minimum and preferred. Totals 100 and 200 in a size of 150
    // give 0.5, so a child with 40 and 80 gets 60. Below the minimum total it stays 0 and the
    // children run over the edge. Equal totals skip the division.
    float minMaxLerp = 0.f;
    if (totalMin_[axis] != totalPreferred_[axis])
        minMaxLerp = Clamp01((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]));
    for (int i = 0; i < count; ++i) {
        RectTransform& child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - child.sizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child still takes
        // up its share.
        pos += childSize + spacing;
    }
}

HorizontalOrVerticalLayoutGroup::Settings HorizontalOrVerticalLayoutGroup::settings() const {
    // What is listed here is what gets compared; a setting left out could change without the
    // layout following.
    return {padding,
            childAlignment,
            spacing,
            childForceExpandWidth,
            childForceExpandHeight,
            childControlWidth,
            childControlHeight,
            reverseArrangement};
}

bool HorizontalOrVerticalLayoutGroup::TakeSettingsChange() {
    return TakeChange(laidOut_, settings());
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Collects the children before their sizes are added up; the three other steps reuse that
    // list.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    // As in the horizontal group, the collecting must come first; from there the `true` makes axis
    // 1 the main direction.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// ---- GridLayoutGroup ----

GridLayoutGroup::Settings GridLayoutGroup::settings() const {
    // Same rule as for rows and columns: a field missing here would not trigger a new layout.
    return {padding,     childAlignment, cellSize,   spacing,
            startCorner, startAxis,      constraint, constraintCount};
}

bool GridLayoutGroup::TakeSettingsChange() {
    return TakeChange(laidOut_, settings());
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(rectChildren_.size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up, with a small allowance for float error: 7 children in 3 rows give 2.333, so 3
        // columns, and 6 give 2, not 3.
        minColumns = preferredColumns = static_cast<int>(
            std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else {
        minColumns = 1;
        // Prefers a grid close to square: 10 children have a root of 3.16 and so want 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    // One spacing per column less the last: 3 columns of 100 with spacing 10 take 330 - 10 = 320
    // plus padding. The flexible size of -1 counts as not set.
    SetLayoutInputForAxis(
        padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
        padding.horizontal() + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(rectChildren_.size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(
            std::ceil(n / static_cast<float>(std::max(1, constraintCount)) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // Uses the width set in the horizontal walk. In 320 without padding, cells of 100 with
        // spacing 10 give (320 + 10) / 110 = 3 columns, so 7 children need 3 rows.
        const float width = rectTransform().size().x;
        const int cellCountX = std::max(
            1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                           (cellSize.x + spacing.x))));
        minRows = static_cast<int>(std::ceil(n / static_cast<float>(cellCountX)));
    }
    const float minSpace = padding.vertical() + (cellSize.y + spacing.y) * minRows - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int n = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Widths only; places are set with the heights, when both counts are known.
        for (RectTransform* c : rectChildren_) {
            // Anchoring at the top left makes sizeDelta the true size, whatever anchors the child
            // had.
            c->SetAnchors({0, 1}, {0, 1});
            c->SetSizeDelta(cellSize);
        }
        return;
    }
    const glm::vec2 size = rectTransform().size();
    // How many cells fit. One gap is added to the space because the last cell needs none after it,
    // and the 0.001 keeps an exact fit from being rounded down. The result is at least 1, so later
    // divisions by it hold.
    auto fit = [](float avail, float cell, float gap) {
        return cell + gap <= 0.f
                   ? 1
                   : std::max(1,
                              static_cast<int>(std::floor((avail + gap + 0.001f) / (cell + gap))));
    };
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = std::max(1, constraintCount);
        // Whole-number division rounded up: 7 children in 3 columns give 9 / 3 = 3 rows.
        cellCountY = n > cellCountX ? (n + cellCountX - 1) / cellCountX : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = std::max(1, constraintCount);
        cellCountX = n > cellCountY ? (n + cellCountY - 1) / cellCountY : 1;
    } else {
        cellCountX = fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
        cellCountY = fit(size.y - padding.vertical(), cellSize.y, spacing.y);
    }
    // The corner's number holds two choices: the remainder says left or right, the half says top
    // or bottom. Number 3 gives 1 and 1, so filling starts at the bottom right.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int cellsPerMainAxis, actualCellCountX, actualCellCountY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Counts the columns in use, not those that would fit, so that alignment moves the real
        // block: with room for 5 and 3 children it is 3.
        actualCellCountX = std::clamp(cellCountX, 1, std::max(1, n));
        actualCellCountY =
            std::clamp(cellCountY, 1, std::max(1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = std::clamp(cellCountY, 1, std::max(1, n));
        actualCellCountX =
            std::clamp(cellCountX, 1, std::max(1, (n + cellsPerMainAxis - 1) / cellsPerMainAxis));
    }
    const glm::vec2 required(actualCellCountX * cellSize.x + (actualCellCountX - 1) * spacing.x,
                             actualCellCountY * cellSize.y + (actualCellCountY - 1) * spacing.y);
    // `required` leaves the padding out, because GetStartOffset adds it.
    const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (startAxis == Axis::Horizontal) {
            // With 3 cells per line, child 5 lands in column 2 of row 1; filling by columns
            // instead, it lands in column 1, row 2.
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors the place for a right-hand start: of 3 columns, 0 becomes 2. Using the actual
        // count keeps the first child at the edge of the block.
        if (cornerX == 1) px = actualCellCountX - 1 - px;
        if (cornerY == 1) py = actualCellCountY - 1 - py;
        SetChildAlongAxis(*rectChildren_[i], 0, start.x + (cellSize.x + spacing.x) * px,
                          cellSize.x);
        SetChildAlongAxis(*rectChildren_[i], 1, start.y + (cellSize.y + spacing.y) * py,
                          cellSize.y);
    }
}

}  // namespace engine
