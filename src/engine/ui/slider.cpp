/*
 * Both controls turn a pointer position into a value and the value into anchors on their part
 * rectangles. Input and setters end in Set, which limits and rounds the value, stops if nothing
 * changed, then moves the parts and only afterwards notifies listeners. A slider takes its value
 * from where the pointer is on the track, while a scrollbar adds the distance dragged to the value
 * it had when the drag began. Reversed directions are mirrored with 1 - t both when reading and
 * when drawing.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// The rectangle a bar's handle moves in: its parent's, or the control's own.
RectTransform* Track(const Component& owner, RectTransform* part) {
    // A part without a parent rectangle falls back to the control's own, which may also be absent,
    // so callers test the result for null.
    if (part)
        if (RectTransform* p = part->parentRect()) return p;
    return owner.GetComponent<RectTransform>();
}

// Only the given axis changes; the anchors across the bar keep their values.
void SetAlongAxis(RectTransform& r, int axis, float min, float max) {
    glm::vec2 a = r.anchorMin(), b = r.anchorMax();
    a[axis] = min;
    b[axis] = max;
    r.SetAnchors(a, b);
}

int Axis(SlideDirection d) {
    return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
bool Reversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

}  // namespace

// ---- Slider ----

Slider::Slider(const Slider& other)
    : Cloneable<Slider, Selectable>(other),
      direction(other.direction),
      min_(other.min_),
      max_(other.max_),
      value_(other.value_),
      wholeNumbers_(other.wholeNumbers_),
      fillRect_(other.fillRect_),
      handleRect_(other.handleRect_) {}

void Slider::RemapRefs(const RefRemap& remap) {
    Selectable::RemapRefs(remap);
    fillRect_.Remap(remap);
    handleRect_.Remap(remap);
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    // Fits the current value into the new range and notifies if that changes it. The visuals are
    // updated separately because an unchanged value can still move: 5 is halfway in 0..10 but a
    // quarter of the way in 0..20.
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    fillRect_.Reset(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handleRect_.Reset(r);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range has no fraction to compute, so it reads as the start.
    if (max_ == min_) return 0.f;
    return InverseLerp(min_, max_, value_);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(min_, max_, t));
}
void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // The range may be given backwards, with min_ above max_, but std::clamp needs its bounds in
    // order.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    if (wholeNumbers_) v = RoundHalfEven(v);
    // Setting the same value again is silent, which also ends the loop when a listener writes the
    // value back.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Places the parts even though the value has not changed, which Set would skip.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = Axis(direction);
    const float t = normalizedValue();
    if (RectTransform* f = fillRect_.get()) {
        // The fill grows from the starting end. At t = 0.3 it spans 0..0.3, or 0.7..1 when
        // reversed, and the handle sits at 0.3 or 0.7.
        if (Reversed(direction))
            SetAlongAxis(*f, a, 1.f - t, 1.f);
        else
            SetAlongAxis(*f, a, 0.f, t);
    }
    if (RectTransform* h = handleRect_.get()) {
        const float p = Reversed(direction) ? 1.f - t : t;
        SetAlongAxis(*h, a, p, p);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The handle's track is preferred; a slider with only a fill measures against the fill's
    // parent.
    RectTransform* track = Track(*this, handleRect_ ? handleRect_.get() : fillRect_.get());
    if (!track) return;
    const Rect r = track->rect();
    const int a = Axis(direction);
    const float size = a == 0 ? r.width : r.height;
    if (size <= 0.f) return;
    const glm::vec2 local = track->ScreenToLocal(e.position);
    // The rectangle's origin is subtracted because local coordinates need not start at its edge.
    // With r.x = -100, width 200 and the pointer at 50, t is 150 / 200 = 0.75, or 0.25 when
    // reversed.
    float t = Clamp01((local[a] - (a == 0 ? r.x : r.y)) / size);
    if (Reversed(direction)) t = 1.f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    // Tested before the base handler, so a slider that is not interactable records no press and
    // keeps its value.
    if (e.button != MouseButton::Left || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != MouseButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

// ---- Scrollbar ----

Scrollbar::Scrollbar(const Scrollbar& other)
    : Cloneable<Scrollbar, Selectable>(other),
      direction(other.direction),
      numberOfSteps(other.numberOfSteps),
      value_(other.value_),
      size_(other.size_),
      handleRect_(other.handleRect_) {}

void Scrollbar::RemapRefs(const RefRemap& remap) {
    Selectable::RemapRefs(remap);
    handleRect_.Remap(remap);
}

void Scrollbar::SetHandleRect(RectTransform* r) {
    handleRect_.Reset(r);
    UpdateVisuals();
}

void Scrollbar::SetValue(float v) {
    Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::Set(float v, bool notify) {
    v = Clamp01(v);
    // N steps have N - 1 gaps, so both ends can be reached. With 5 steps, 0.6 gives 2.4, rounds to
    // 2 and becomes 0.5. A count of 1 would divide by zero and is treated as continuous.
    if (numberOfSteps > 1) v = RoundHalfEven(v * (numberOfSteps - 1)) / (numberOfSteps - 1);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    s = Clamp01(s);
    if (s == size_) return;
    size_ = s;
    UpdateVisuals();
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect_.get();
    if (!h) return;
    // The handle travels only the part of the track it does not cover. Value 0.25 and size 0.2
    // give a movement of 0.2, so it spans 0.2..0.4, or 0.6..0.8 when reversed.
    const float movement = value_ * (1.f - size_);
    if (Reversed(direction))
        SetAlongAxis(*h, Axis(direction), 1.f - movement - size_, 1.f - movement);
    else
        SetAlongAxis(*h, Axis(direction), movement, movement + size_);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    if (e.button != MouseButton::Left || !IsInteractable()) return;
    RectTransform* track = Track(*this, handleRect_.get());
    if (!track) return;
    // Measured from the press position, so movement made before the drag began counts too.
    dragStartLocal_ = track->ScreenToLocal(e.pressPosition);
    dragStartValue_ = value_;
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button != MouseButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    RectTransform* track = Track(*this, handleRect_.get());
    if (!track) return;
    const int a = Axis(direction);
    // Matches the travel in UpdateVisuals so the handle keeps up with the pointer: a track of 200
    // with size 0.2 leaves 160, and dragging 40 adds 0.25. A handle filling the track has no
    // travel and cannot be dragged.
    const float travel = track->size()[a] * (1.f - size_);
    if (travel <= 0.f) return;
    float delta = (track->ScreenToLocal(e.position)[a] - dragStartLocal_[a]) / travel;
    if (Reversed(direction)) delta = -delta;
    // Always offset from the starting value, so snapping and clamping do not build up errors
    // during the drag.
    SetValue(dragStartValue_ + delta);
}

}  // namespace engine
