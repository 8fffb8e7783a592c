#pragma once
// Pointer events of the UI. The UI system finds what is under a pointer (the
// front-most raycast target) and sends each event to the nearest node, from
// the hit upwards, with a component that handles it: a component takes an
// event by deriving the matching handler interface. A press that moves past
// the drag threshold becomes a drag: the pressed object is released without a
// click and the drag handler found at the press gets begin/drag/end.
// Handlers may forward an event elsewhere (a nested scroll view hands drags of
// the other axis to its parent) with ExecuteEvents.

#include <glm/glm.hpp>
#include <string>

#include "engine/core/object.h"
#include "engine/input/input.h"

namespace engine {

class Graphic;
class Node;

struct RaycastResult {
    Ref<Graphic> graphic;
    Ref<Node> node;
    int canvasOrder = 0;  // sort order of the canvas
    int depth = 0;        // draw index within the canvas, higher is in front
    glm::vec2 screenPosition{0.f};
    bool valid() const { return static_cast<bool>(node); }
};

struct PointerEventData {
    int pointerId = 0;
    MouseButton button = MouseButton::Left;
    glm::vec2 position{0.f};  // pixels from the bottom left
    glm::vec2 delta{0.f};     // since the last event
    glm::vec2 pressPosition{0.f};
    glm::vec2 scrollDelta{0.f};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<Node> pointerEnter;     // what the pointer is over
    Ref<Node> pointerPress;     // what took the press (down or click handler)
    Ref<Node> rawPointerPress;  // what was hit at the press
    Ref<Node> pointerDrag;      // the drag handler found at the press
    bool dragging = false;
    bool eligibleForClick = false;
    // Off: a drag begins with the first move.
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0.f;
    bool used = false;
    void Use() { used = true; }
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};

// Keyboard focus.
struct SelectionEventData {
    std::string text;           // typed this frame, UTF-8
    std::vector<Key> keysDown;  // pressed this frame
    bool ctrl = false;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(const SelectionEventData& e) = 0;
};

// Sending events to nodes.
struct ExecuteEvents {
    // Calls `fn` on every live, enabled handler of type H on `node`; true when there was one.
    template <class H, class F>
    static bool Execute(Node* node, F&& fn);
    // The nearest node from `node` upwards with a handler of type H, or null.
    template <class H>
    static Node* GetEventHandler(Node* node);
    // Execute on the nearest handler upwards; returns the node that handled it.
    template <class H, class F>
    static Node* ExecuteHierarchy(Node* node, F&& fn) {
        Node* target = GetEventHandler<H>(node);
        if (target) Execute<H>(target, fn);
        return target;
    }
};

}  // namespace engine

#include "engine/core/log.h"
#include "engine/core/node.h"

namespace engine {

template <class H, class F>
bool ExecuteEvents::Execute(Node* node, F&& fn) {
    if (!node || node->isDestroying()) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : node->components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->isDestroying())
            targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c) continue;
        try {
            fn(*dynamic_cast<H*>(c));
        } catch (const std::exception& e) {
            Log::Exception(e, "UI event handler");
        }
    }
    return !targets.empty();
}

template <class H>
Node* ExecuteEvents::GetEventHandler(Node* node) {
    for (Node* n = node; n; n = n->parent()) {
        if (n->isDestroying()) continue;
        for (const auto& c : n->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->isDestroying())
                return n;
    }
    return nullptr;
}

}  // namespace engine
