/*
 * Runs the UI's frame: it lays out the canvases, turns pointer samples into events on nodes, lists
 * what is visible and hands the canvases to the renderer. Each pointer sample is raycast first,
 * and the hit is stored in that pointer's PointerEventData, from which the press, drag, release
 * and enter/exit steps take their target. That state lasts from the pointer's first sample to its
 * Up or Cancel, while the canvas registry is static and shared by all systems. Event handlers run
 * in the middle of these steps and may destroy nodes, so targets are mostly held as Ref handles
 * and read again after a call. PrepareRender has to come before DrawPrepared, since it makes the
 * renderer.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "engine/render/gl.h"
#include "engine/render/screen.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"

namespace engine {

namespace {

// Live UI systems, the newest last: it is the current one.
std::vector<UiSystem*>& Live() {
    // The pointers do not own: the constructor adds a system and the destructor takes it out.
    static std::vector<UiSystem*> live;
    return live;
}
// How far a press travels before it counts as a drag: 2 mm, in inches.
constexpr float kDragThresholdInches = 1.f / 12.7f;
// Layout passes a frame at most, when size-change handlers keep changing sizes.
constexpr int kMaxLayoutPasses = 3;

std::vector<Ref<Canvas>>& Registry() {
    // Entries are handles that turn null when their canvas is gone. Register and Unregister sweep
    // such entries out, and canvases() skips them.
    static std::vector<Ref<Canvas>> list;
    return list;
}

// Carried by reference through one canvas's walk, so depth keeps counting across siblings;
// RaycastAll starts a new one at 0 for each canvas.
struct HitWalk {
    glm::vec2 point;
    int canvasOrder = 0;
    int depth = 0;
};

// What a component is to the hit walk. Casting every component of every node at every hit
// test is most of a test's cost, so each type is cast once and its answer kept.
struct HitRoles {
    // Byte offsets from the Component to the part of that type; -1 means the component is not of
    // it.
    std::ptrdiff_t group = -1, rect = -1, rectMask = -1, mask = -1, graphic = -1;
};

// With several bases the T part need not start where the Component part does, so the distance is
// measured once with a real dynamic_cast.
template <class T>
std::ptrdiff_t OffsetAs(Component& c) {
    T* t = dynamic_cast<T*>(&c);
    return t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(&c) : -1;
}

const HitRoles& HitRolesOf(Component& c) {
    // The key is the dynamic type, and all objects of one dynamic type share one layout, so
    // offsets measured on the first serve the rest. References into an unordered_map survive later
    // insertions. The map is filled without a lock, so hit tests belong on one thread.
    static std::unordered_map<const std::type_info*, HitRoles> byType;
    const std::type_info* type = &typeid(c);
    auto it = byType.find(type);
    if (it == byType.end()) {
        HitRoles r;
        r.group = OffsetAs<CanvasGroup>(c);
        r.rect = OffsetAs<RectTransform>(c);
        r.rectMask = OffsetAs<RectMask2D>(c);
        r.mask = OffsetAs<Mask>(c);
        r.graphic = OffsetAs<Graphic>(c);
        it = byType.emplace(type, r).first;
    }
    return it->second;
}

// The offset must come from HitRolesOf for a component of the same dynamic type; with another
// type's offset the pointer would be meaningless.
template <class T>
T* As(Component& c, std::ptrdiff_t offset) {
    return offset < 0 ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(&c) + offset);
}

// One node's parts as the walk needs them: the first of each kind, as GetComponent finds it.
struct HitParts {
    // Parts are noted even when disabled; CollectHits checks enabled() on the masks itself.
    RectTransform* rect = nullptr;
    RectMask2D* rectMask = nullptr;
    Mask* mask = nullptr;
    Graphic* graphic = nullptr;
};

// Reads the node's canvas groups in order into `blocks` and finds its parts.
HitParts ReadParts(const Node& n, bool& blocks) {
    HitParts p;
    for (const auto& owned : n.components()) {
        Component& c = *owned;
        if (c.isDestroying()) continue;
        const HitRoles& r = HitRolesOf(c);
        if (auto* g = As<CanvasGroup>(c, r.group); g && g->enabled()) {
            // The order of these two tests matters. With `blocks` false from above, a group that
            // ignores its parents makes it true again, unless its own blocksRaycasts is off, which
            // then has the last word. A group that merely has blocksRaycasts on does not lift a
            // false inherited from above.
            if (g->ignoreParentGroups) blocks = true;
            if (!g->blocksRaycasts) blocks = false;
        }
        if (!p.rect) p.rect = As<RectTransform>(c, r.rect);
        if (!p.rectMask) p.rectMask = As<RectMask2D>(c, r.rectMask);
        if (!p.mask) p.mask = As<Mask>(c, r.mask);
        if (!p.graphic) p.graphic = As<Graphic>(c, r.graphic);
    }
    return p;
}

// Walks a canvas in draw order; `clipped` is true once the point lies outside a mask above.
void CollectHits(Node& n, HitWalk& w, bool blocks, bool clipped, std::vector<RaycastResult>& hits) {
    // An inactive or dying node hides its whole subtree, and none of it counts towards depth.
    if (!n.activeSelf() || n.isDestroying()) return;
    // `blocks` and `clipped` are copies belonging to this call, so what a node changes reaches
    // itself and its descendants but not its siblings.
    const HitParts parts = ReadParts(n, blocks);
    RectTransform* rt = parts.rect;
    bool insideRect = false;
    if (rt) insideRect = rt->ContainsScreenPoint(w.point);
    if (rt) {
        // A point outside the mask does not end the walk: graphics below that are not maskable can
        // still be hit.
        if (auto* m = parts.rectMask; m && m->enabled() && !insideRect) clipped = true;
        if (auto* m = parts.mask; m && m->enabled()) {
            if (!insideRect)
                clipped = true;
            else if (auto* g = parts.graphic;
                     g && !g->IsRaycastLocationValid(rt->ScreenToLocal(w.point)))
                clipped = true;
        }
    }
    // A node may carry several graphics, and each one that accepts the point becomes a hit of its
    // own at the same depth. parts.graphic only tells whether the second pass over the components
    // is worth making.
    if (rt && blocks && insideRect && parts.graphic) {
        for (const auto& owned : n.components()) {
            Component& c = *owned;
            if (c.isDestroying()) continue;
            auto* g = As<Graphic>(c, HitRolesOf(c).graphic);
            if (!g || !g->enabled() || !g->raycastTarget) continue;
            if (clipped && g->maskable) continue;
            if (!g->IsRaycastLocationValid(rt->ScreenToLocal(w.point))) continue;
            RaycastResult r;
            r.graphic = g;
            r.node = &n;
            r.canvasOrder = w.canvasOrder;
            r.depth = w.depth;
            r.screenPosition = w.point;
            hits.push_back(r);
        }
    }
    // Depth grows by one for each node visited, hit or not, and parents come before children, so a
    // larger depth is drawn later. Children are walked even when the point lies outside this
    // node's rectangle, as they may reach beyond it.
    ++w.depth;
    for (std::size_t i = 0; i < n.childCount(); ++i)
        CollectHits(n.child(i), w, blocks, clipped, hits);
}

// The node itself first, then its ancestors up to the root. Null gives an empty chain, which is
// how HandleEnterExit(e, nullptr) exits everything.
std::vector<Node*> Chain(Node* n) {
    std::vector<Node*> out;
    for (; n; n = n->parent()) out.push_back(n);
    return out;
}

}  // namespace

UiSystem::UiSystem() : atlas_(std::make_unique<GlyphAtlas>()) {
    // With systems A and then B alive, B is current; once B is destroyed, A is again. The tree
    // listener is one for all of them, so only the last system to go removes it.
    Live().push_back(this);
    World::SetTreeListener(&LayoutRebuilder::OnTreeChanged);
}

UiSystem::~UiSystem() {
    std::erase(Live(), this);
    if (Live().empty()) World::SetTreeListener(nullptr);
}

UiSystem* UiSystem::Current() {
    return Live().empty() ? nullptr : Live().back();
}

glm::vec2 UiSystem::screenSize() const {
    return screenSizeSet_ ? screenSize_ : glm::vec2(Screen::size());
}

void UiSystem::RegisterCanvas(Canvas& c) {
    auto& r = Registry();
    // Removing the canvas before adding it keeps it in the list once, however often it registers.
    std::erase_if(r, [&](const Ref<Canvas>& x) { return !x || x.get() == &c; });
    r.emplace_back(&c);
}

void UiSystem::UnregisterCanvas(Canvas& c) {
    std::erase_if(Registry(), [&](const Ref<Canvas>& x) { return !x || x.get() == &c; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    for (const auto& r : Registry())
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas())
            out.push_back(c);
    // Back to front: by sorting order, then the canvas enabled later goes on top. RaycastAll
    // relies on this order when it walks the list backwards.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->enableSerial() < b->enableSerial();
    });
    return out;
}

void UiSystem::ReleaseGlyphs() {
    atlas_->Clear();
}

GlyphAtlas& UiSystem::atlas() {
    return *atlas_;
}

float UiSystem::dragThreshold() const {
    // A negative dragThreshold_ means none was set. At the default 160 dpi that gives 160 / 12.7,
    // about 12.6 pixels. A threshold set to 0 is kept and lets a drag begin at the first move.
    return dragThreshold_ >= 0.f ? dragThreshold_ : dpi_ * kDragThresholdInches;
}

// ---- layout ----

void UiSystem::Layout() {
    const auto list = canvases();
    for (Canvas* c : list) c->FitToScreen(screenSize());
    LayoutRebuilder::QueueChangedSettings();
    for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
        // Only what changed is laid out. A pass that moved something queues its
        // subtree again, to be sure it holds still; a rectangle resized by its
        // parent's new size, or moved through its Transform, is found below.
        LayoutRebuilder::RebuildQueued();
        bool changed = false;
        // The list is fetched anew for each pass, since handlers run in the pass before may have
        // disabled or destroyed canvases.
        for (Canvas* c : canvases()) {
            try {
                // The call stands left of the || so that it runs for every canvas; the other way
                // round, the first change would short-circuit the rest. An exception costs only
                // the canvas that threw it the rest of its pass.
                changed = RectTransform::NotifyResizesBelow(c->node()) || changed;
            } catch (const std::exception& e) {
                Log::Exception(e, "UI layout");
            }
        }
        // Settled: nothing was resized and nothing waits. Otherwise the loop stops at
        // kMaxLayoutPasses, so handlers that keep changing sizes cannot hang the frame.
        if (!changed && LayoutRebuilder::queueEmpty()) break;
    }
}

// ---- hits ----

std::vector<RaycastResult> UiSystem::RaycastAll(glm::vec2 screen) const {
    const RectTransform::SteadyReads steady;  // the walk only reads
    std::vector<RaycastResult> all;
    auto list = canvases();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        std::vector<RaycastResult> hits;
        HitWalk w{screen, (*it)->sortingOrder(), 0};
        CollectHits((*it)->node(), w, true, false, hits);
        // Hits are gathered in draw order, so both levels are turned round. With canvas A (a1, a2)
        // behind canvas B (b1), the result is b1, a2, a1, and Raycast takes the front one.
        std::reverse(hits.begin(), hits.end());
        all.insert(all.end(), hits.begin(), hits.end());
    }
    return all;
}

RaycastResult UiSystem::Raycast(glm::vec2 screen) const {
    auto all = RaycastAll(screen);
    return all.empty() ? RaycastResult{} : all.front();
}

bool UiSystem::IsPointerOverUI(int pointerId) const {
    const PointerEventData* p = pointer(pointerId);
    // False for a pointer that has no state, such as a finger already lifted.
    return p && p->pointerCurrentRaycast.valid();
}

const PointerEventData* UiSystem::pointer(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool UiSystem::anyPointerDown() const {
    // A touch or button has an entry only until its Up or Cancel. The hover pointer's entry stays
    // once made, so it has to be left out.
    for (const auto& entry : pointers_)
        if (entry.first != kHoverPointerId) return true;
    return false;
}

PointerEventData& UiSystem::PointerState(int id) {
    // Creates the state on first use; pointer() is the lookup that does not.
    return pointers_[id];
}

void UiSystem::SetSelected(Node* node) {
    // Selecting the node that already has the focus sends no events.
    if (selected_.get() == node) return;
    Node* old = selected_.get();
    // Set before either handler runs, so selected() already gives the new node inside OnDeselect
    // and OnSelect.
    selected_.Reset(node);
    if (old)
        ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (node) ExecuteEvents::Execute<ISelectHandler>(node, [](ISelectHandler& h) { h.OnSelect(); });
}

// ---- pointer events ----

void UiSystem::HandleEnterExit(PointerEventData& e, Node* target) {
    auto& hovered = hovered_[e.pointerId];
    // Only the difference between the two chains gets events. Moving from button A to its sibling
    // B in panel P exits A and enters B, while P hears nothing.
    std::vector<Node*> newChain = Chain(target);
    // Exit what is no longer under the pointer, innermost first.
    for (auto it = hovered.begin(); it != hovered.end();) {
        Node* n = it->get();
        if (n && std::find(newChain.begin(), newChain.end(), n) != newChain.end()) {
            ++it;
            continue;
        }
        // Taken off the list before its handler runs; a node destroyed meanwhile leaves the list
        // without an event.
        it = hovered.erase(it);
        if (n)
            ExecuteEvents::Execute<IPointerExitHandler>(
                n, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    // Enter what is new, outermost first.
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it) {
        Node* n = *it;
        const bool known = std::any_of(hovered.begin(), hovered.end(),
                                       [&](const Ref<Node>& r) { return r.get() == n; });
        if (known) continue;
        hovered.emplace_back(n);
        ExecuteEvents::Execute<IPointerEnterHandler>(
            n, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
    e.pointerEnter.Reset(target);
}

void UiSystem::PointerDown(PointerEventData& e, float time) {
    // Expects ProcessPointers to have set the position and the current raycast already. The fields
    // reset here are what ProcessDrag and PointerUp go by for the rest of the press.
    e.pressPosition = e.position;
    e.delta = {0, 0};
    e.eligibleForClick = true;
    e.dragging = false;
    e.used = false;
    e.useDragThreshold = true;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    // Handles, not pointers: a handler may destroy what it was sent to.
    const Ref<Node> go = e.pointerCurrentRaycast.node;
    HandleEnterExit(e, go.get());

    // Pressing elsewhere takes the focus from the selected object.
    if (ExecuteEvents::GetEventHandler<ISelectHandler>(go.get()) != selected_.get())
        SetSelected(nullptr);

    // The press belongs to the node that handles the down event, found from the hit upwards; if
    // there is none, to the nearest one that takes clicks, so that a node with only a click
    // handler can still be clicked.
    Ref<Node> pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        go.get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go.get());
    // lastPressTime_ starts at -1e9, so the very first press is never part of a multi-click.
    if (pressed && pressed == lastPress_ && time - lastPressTime_ < kMultiClickSeconds)
        ++e.clickCount;
    else
        e.clickCount = 1;
    // Kept in the system rather than in the pointer's state, because that state is erased on
    // release and the next press may come under another id.
    lastPress_ = pressed;
    lastPressTime_ = time;
    e.clickTime = time;
    e.pointerPress = pressed;
    e.rawPointerPress = go;
    // The drag target is chosen at the press and stays the same wherever the pointer goes. It
    // hears of the possible drag now, and by clearing useDragThreshold in that handler it can have
    // the drag begin at the next move, whatever the distance.
    const Ref<Node> drag = ExecuteEvents::GetEventHandler<IDragHandler>(go.get());
    e.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag.get(),
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void UiSystem::ProcessDrag(PointerEventData& e) {
    const Ref<Node> drag = e.pointerDrag;
    if (!drag) return;
    if (!e.dragging) {
        const glm::vec2 moved = e.position - e.pressPosition;
        const float t = dragThreshold();
        // Squared lengths are compared, which spares a square root. With a threshold of 12.6
        // (about 159 squared), a move of (9, 9) gives 162 and starts the drag, while (8, 9) gives
        // 145 and does not.
        if (!e.useDragThreshold || glm::dot(moved, moved) >= t * t) {
            ExecuteEvents::Execute<IBeginDragHandler>(
                drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            // Set after OnBeginDrag, so that handler still sees dragging as false. The same sample
            // then goes on to the first OnDrag.
            e.dragging = true;
        }
    }
    if (!e.dragging) return;
    // A drag is no press: release what was pressed, without a click.
    if (e.pointerPress && e.pointerPress != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(e.pointerPress.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        e.pointerPress.Reset();
        e.rawPointerPress.Reset();
    }
    // When the dragged node is also the pressed one it keeps its press, and this flag is what
    // stops PointerUp from clicking it.
    e.eligibleForClick = false;
    // Read again from the event, since the handlers above may have reset it or destroyed the node.
    if (Node* d = e.pointerDrag.get())
        ExecuteEvents::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(e); });
}

void UiSystem::PointerMove(PointerEventData& e) {
    // Enter and exit follow the pointer during a drag too; only the drag target stays fixed.
    HandleEnterExit(e, e.pointerCurrentRaycast.node.get());
    ProcessDrag(e);
}

void UiSystem::PointerUp(PointerEventData& e, bool cancelled) {
    const Ref<Node> go = e.pointerCurrentRaycast.node;
    const Ref<Node> pressed = e.pointerPress;
    // The order is up, then click or drop, then end of drag, so a drop target is told while the
    // drag is still on. A cancelled pointer gets the up and the end of drag but neither click nor
    // drop.
    if (pressed)
        ExecuteEvents::Execute<IPointerUpHandler>(pressed.get(),
                                                  [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    const Ref<Node> upHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(go.get());
    // A click needs the release to lead to the same node as the press. Releasing over another
    // child of a button still clicks the button, since the search for a click handler goes
    // upwards.
    if (!cancelled && pressed && pressed == upHandler && e.eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(
            pressed.get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    } else if (!cancelled && e.dragging && e.pointerDrag) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(go.get(),
                                                      [&](IDropHandler& h) { h.OnDrop(e); });
    }
    if (e.dragging && e.pointerDrag)
        ExecuteEvents::Execute<IEndDragHandler>(e.pointerDrag.get(),
                                                [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    e.eligibleForClick = false;
    e.pointerPress.Reset();
    e.rawPointerPress.Reset();
    e.pointerDrag.Reset();
    e.dragging = false;
    // A lifted pointer is over nothing, so all it had entered is exited.
    HandleEnterExit(e, nullptr);
}

void UiSystem::ProcessPointers(const std::vector<PointerSample>& samples, float time) {
    for (const PointerSample& s : samples) {
        PointerEventData& e = PointerState(s.id);
        e.pointerId = s.id;
        e.button = s.button;
        // Must come before the position is overwritten, as it needs the previous one. A Down has
        // no earlier position to measure from, so its delta is zero.
        e.delta = s.phase == PointerSample::Phase::Down ? glm::vec2(0.f) : s.position - e.position;
        e.position = s.position;
        // Raycast for every sample, because handlers of the one before may have moved or removed
        // what was hit.
        e.pointerCurrentRaycast = Raycast(s.position);
        switch (s.phase) {
            case PointerSample::Phase::Down:
                PointerDown(e, time);
                break;
            case PointerSample::Phase::Move:
                PointerMove(e);
                break;
            case PointerSample::Phase::Up:
            case PointerSample::Phase::Cancel:
                PointerUp(e, s.phase == PointerSample::Phase::Cancel);
                // Only after PointerUp has returned, as `e` refers to this very entry; `e` must
                // not be used past this point.
                pointers_.erase(s.id);
                hovered_.erase(s.id);
                break;
        }
    }
}

void UiSystem::ProcessHover(std::optional<glm::vec2> position) {
    PointerEventData& e = PointerState(kHoverPointerId);
    e.pointerId = kHoverPointerId;
    if (!position) {
        HandleEnterExit(e, nullptr);
        return;
    }
    e.delta = *position - e.position;
    e.position = *position;
    e.pointerCurrentRaycast = Raycast(*position);
    HandleEnterExit(e, e.pointerCurrentRaycast.node.get());
}

void UiSystem::ProcessScroll(glm::vec2 position, glm::vec2 delta) {
    if (delta == glm::vec2(0.f)) return;
    // A throwaway event, so that scrolling leaves the hover pointer's stored state alone.
    PointerEventData e;
    e.pointerId = kHoverPointerId;
    e.position = position;
    e.scrollDelta = delta;
    e.pointerCurrentRaycast = Raycast(position);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(e.pointerCurrentRaycast.node.get(),
                                                    [&](IScrollHandler& h) { h.OnScroll(e); });
}

void UiSystem::ProcessKeyboard(const SelectionEventData& keys) {
    if (Node* n = selected_.get())
        ExecuteEvents::Execute<IUpdateSelectedHandler>(
            n, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(keys); });
}

// ---- inspection ----

namespace {

void CollectVisible(Node& n, const std::string& parentPath, Rect clip, float alpha,
                    glm::vec2 screen, std::vector<VisibleUiNode>& out) {
    if (!n.activeSelf() || n.isDestroying()) return;
    // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25. A group that ignores its
    // parents starts again from its own alpha.
    for (auto* g : n.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    }
    const std::string path = parentPath.empty() ? n.name() : parentPath + "/" + n.name();
    auto* rt = n.GetComponent<RectTransform>();
    // Unlike the hit walk, this one stops at a node without a RectTransform and leaves out its
    // children.
    if (!rt) return;
    const Rect r = rt->worldRect();
    const Rect inClip{std::max(r.x, clip.x), std::max(r.y, clip.y), 0, 0};
    const float right = std::min(r.xMax(), clip.xMax()), top = std::min(r.yMax(), clip.yMax());
    // A node with no visible area is not listed, but its children are still looked at, as they may
    // lie elsewhere.
    if (alpha > 0.f && right > inClip.x && top > inClip.y) {
        VisibleUiNode v;
        v.node = &n;
        v.path = path;
        if (auto* t = n.GetComponent<Text>(); t && t->enabled()) v.text = t->text();
        if (auto* s = n.GetComponent<Selectable>(); s && s->enabled())
            v.interactable = s->IsInteractable();
        // Turns y round to count from the top: on a screen 1000 high, a rectangle from y 100 to
        // 200 gets y = 800 and height 100.
        v.screenRect = Rect{inClip.x, screen.y - top, right - inClip.x, top - inClip.y};
        out.push_back(std::move(v));
    }
    if ((n.GetComponent<RectMask2D>() && n.GetComponent<RectMask2D>()->enabled()) ||
        (n.GetComponent<Mask>() && n.GetComponent<Mask>()->enabled()))
        clip = Rect{inClip.x, inClip.y, std::max(0.f, right - inClip.x),
                    std::max(0.f, top - inClip.y)};
    for (std::size_t i = 0; i < n.childCount(); ++i)
        CollectVisible(n.child(i), path, clip, alpha, screen, out);
}

}  // namespace

std::vector<VisibleUiNode> UiSystem::VisibleNodes() const {
    std::vector<VisibleUiNode> out;
    for (Canvas* c : canvases())
        CollectVisible(c->node(), "", Rect{0, 0, screenSize().x, screenSize().y}, 1.f, screenSize(),
                       out);
    return out;
}

// ---- drawing ----

void UiSystem::Render() {
    PrepareRender();
    DrawPrepared();
}

PixelRect UiSystem::PrepareRender() {
    const PixelRect whole{0, 0, static_cast<int>(screenSize().x), static_cast<int>(screenSize().y)};
    // With nothing to draw with, the UI will cover nothing, so the whole screen is reported as
    // showing through.
    if (!gl::HasContext()) return whole;
    // A new window (and GL context) needs GL objects of its own.
    if (renderer_ && renderer_->generation() != gl::ContextGeneration()) {
        renderer_.reset();
        atlas_->Clear();  // its pages go up again into the new textures
    }
    if (!renderer_) {
        // The first one finds every page still to be uploaded, whatever glyphs it holds.
        renderer_ = std::make_unique<UiRenderer>();
        // A new renderer knows nothing of an earlier SetLayerCaching, so the setting kept here is
        // passed on.
        renderer_->SetCaching(layerCaching_);
    }
    // Emptied before the canvases are gathered, so that the glyphs this frame needs are put in
    // afresh on demand.
    if (atlas_->full()) atlas_->Clear();
    return renderer_->Prepare(canvases(), *atlas_, screenSize());
}

void UiSystem::DrawPrepared() {
    // There is no renderer if PrepareRender has not yet run with a context; then nothing is drawn.
    if (renderer_ && gl::HasContext()) renderer_->DrawPrepared();
}

int UiSystem::drawCalls() const {
    return renderer_ ? renderer_->drawCalls() : 0;
}

UiRenderStats UiSystem::renderStats() const {
    return renderer_ ? renderer_->stats() : UiRenderStats{};
}

void UiSystem::SetLayerCaching(bool on) {
    // Remembered even without a renderer, so it can be set before the first frame and outlives a
    // change of context.
    layerCaching_ = on;
    if (renderer_) renderer_->SetCaching(on);
}

}  // namespace engine
