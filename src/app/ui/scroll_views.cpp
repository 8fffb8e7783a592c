/*
 * Extends the engine's scroll view by calling the base handler and then adding to it: a stronger
 * throw, drag events, routing between nested views, and snapping. The nested view records speeds
 * when a press arrives, picks one receiver when the drag begins, and keeps that choice until the
 * drag ends. Snapping works apart from the drag handlers: it polls every frame and starts a tween
 * once the list is slow, with two flags holding it back during a drag or a running snap.
 */
#include "app/ui/scroll_views.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

void SmoothedScrollRect::OnEndDrag(engine::PointerEventData& e) {
    ScrollRect::OnEndDrag(e);
    // Has to follow the base call, which handles the release first: a velocity of 800 after it
    // becomes 1200.
    SetVelocity(velocity() * kThrowFactor);
}

void ScrollRectWithEvents::OnBeginDrag(engine::PointerEventData& e) {
    ScrollRect::OnBeginDrag(e);
    if (enabled()) OnDragStart.Invoke();
}

void ScrollRectWithEvents::OnDrag(engine::PointerEventData& e) {
    ScrollRect::OnDrag(e);
    if (enabled()) OnDragged.Invoke(e);
}

void ScrollRectWithEvents::OnEndDrag(engine::PointerEventData& e) {
    // Goes through SmoothedScrollRect to keep the throw factor, so listeners of OnDragStop already
    // see the raised velocity.
    SmoothedScrollRect::OnEndDrag(e);
    if (enabled()) OnDragStop.Invoke();
}

void ScrollRectWithEvents::OnEnable() {
    ScrollRect::OnEnable();
    OnEnableStateChaged.Invoke(true);
}

void ScrollRectWithEvents::OnDisable() {
    ScrollRect::OnDisable();
    OnEnableStateChaged.Invoke(false);
}

void CustomScrollRect::RemapRefs(const engine::RefRemap& remap) {
    ScrollRect::RemapRefs(remap);
    parentScrollRect.Remap(remap);
}

void CustomScrollRect::OnInitializePotentialDrag(engine::PointerEventData& e) {
    auto* parent = parentScrollRect.get();
    const glm::vec2 own = velocity();
    const glm::vec2 theirs = parent ? parent->velocity() : glm::vec2(0.f);
    // Speeds are taken before either view handles the press, because OnBeginDrag needs to know how
    // fast each was moving when it was touched.
    lastVelocityAbs = std::max({std::abs(own.x), std::abs(own.y), std::abs(theirs.x), std::abs(theirs.y)});
    lastParentVelocity = theirs;
    lastVelocity = own;
    ScrollRect::OnInitializePotentialDrag(e);
    if (parent) parent->OnInitializePotentialDrag(e);
}

void CustomScrollRect::OnBeginDrag(engine::PointerEventData& e) {
    // A delta of (3, 10) is vertical; equal parts count as horizontal. The view keeps the drag
    // only if it scrolls along that axis, unless a fling decides otherwise below.
    const bool verticalDrag = std::abs(e.delta.x) < std::abs(e.delta.y);
    interceptEvents = (verticalDrag && vertical) || (!verticalDrag && horizontal);
    // A fling still running in one view keeps the new drag there.
    if (interceptEvents) {
        if (glm::length(lastParentVelocity) >= kFlingSpeed) interceptEvents = false;
    } else if (glm::length(lastVelocity) >= kFlingSpeed) {
        interceptEvents = true;
    }
    auto* parent = parentScrollRect.get();
    if (interceptEvents) {
        ScrollRect::OnBeginDrag(e);
        // The view that loses the drag is stopped, so the two do not move at once.
        if (parent) parent->StopMovement();
        return;
    }
    if (parent) parent->OnBeginDrag(e);
    StopMovement();
}

void CustomScrollRect::OnDrag(engine::PointerEventData& e) {
    if (interceptEvents) {
        ScrollRect::OnDrag(e);
    } else if (auto* parent = parentScrollRect.get()) {
        parent->OnDrag(e);
    }
}

void CustomScrollRect::OnEndDrag(engine::PointerEventData& e) {
    if (interceptEvents) {
        // Only the view that received the drag gets its end, so the throw factor is not applied to
        // the other one.
        SmoothedScrollRect::OnEndDrag(e);
    } else if (auto* parent = parentScrollRect.get()) {
        parent->OnEndDrag(e);
    }
}

int ScrollRectSnap::NearestItem(float contentY, float itemHeight) {
    const float items = contentY / itemHeight;
    const int whole = static_cast<int>(items);  // toward zero
    // An exact half goes to the lower item: with items 100 high, 250 gives 2 and 260 gives 3.
    return items - static_cast<float>(whole) > 0.5f ? whole + 1 : whole;
}

float ScrollRectSnap::TargetFor(int k) const {
    auto* content = scrollRect_ ? scrollRect_->content() : nullptr;
    // The span takes the viewport to be one item high. With content 500 and items of 100 it is
    // 400, so item 0 maps to 1, item 1 to 0.75 and item 4 to 0.
    const float span = content ? content->height() - itemHeight : 0.f;
    // A list one item high has nowhere to go: it stays at the top.
    if (span <= 0.f) return 1.f;
    return 1.f - itemHeight * static_cast<float>(k) / span;
}

void ScrollRectSnap::Awake() { scrollRect_ = GetComponent<engine::ScrollRect>(); }

void ScrollRectSnap::Update() {
    if (!scrollRect_ || isDrag_ || isSnapping_ || std::abs(scrollRect_->velocity().y) >= 0.05f) return;
    Snap();
}

void ScrollRectSnap::Snap() {
    auto* content = scrollRect_->content();
    if (!content) return;
    const float target = TargetFor(NearestItem(content->anchoredPosition().y, itemHeight));
    // Without this tolerance a settled list would start a new tween on every Update.
    if (std::abs(scrollRect_->verticalNormalizedPosition() - target) <= 0.0001f) return;
    isSnapping_ = true;
    auto* scroll = scrollRect_;
    snapTween_ = Tweens()
                     .To([scroll] { return scroll->verticalNormalizedPosition(); },
                         [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, target, 0.5f)
                     .Unscaled()
                     .OnComplete([this] {
                         isSnapping_ = false;
                         snapTween_ = {};
                     });
}

void ScrollRectSnap::OnBeginDrag(engine::PointerEventData&) {
    snapTween_.Kill();
    snapTween_ = {};
    // Reset along with the killed tween; if it stayed set, Update would never snap again after the
    // release.
    isSnapping_ = false;
    isDrag_ = true;
}

void ScrollRectSnap::OnEndDrag(engine::PointerEventData&) { isDrag_ = false; }

void ScrollbarWithEvents::OnPointerDown(engine::PointerEventData& e) {
    Scrollbar::OnPointerDown(e);
    OnTouchStart.Invoke();
}

void ScrollbarWithEvents::OnPointerUp(engine::PointerEventData& e) {
    Scrollbar::OnPointerUp(e);
    OnTouchStop.Invoke();
}

namespace ScrollRectExtensions {
void SetVerticalScrollToPosition(engine::ScrollRect& scrollRect, float position) {
    auto* content = scrollRect.content();
    if (!content) return;
    // With content 1000 high in a viewport of 400 the span is 600, so position 150 gives 0.75.
    // Positions past the span are not clamped here and come out negative.
    const float span = content->height() - scrollRect.viewRect().height();
    // Content no taller than its viewport cannot scroll: it shows its top.
    scrollRect.SetVerticalNormalizedPosition(span <= 0.f ? 1.f : 1.f - position / span);
}
}  // namespace ScrollRectExtensions
