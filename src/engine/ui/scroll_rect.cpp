/*
 * Scrolls a content rectangle inside a view by drag, wheel, inertia and normalized position. The
 * pointer handlers move the content at once; Step, run from LateUpdate, then springs it back or
 * lets it glide, measures the drag speed and ends in RaiseIfMoved, which updates the scrollbars
 * and raises OnValueChanged if anything differs from the last snapshot. All limits are worked out
 * on two cached boxes in the view's space. CalculateOffset and UpdateScrollbars read these as they
 * are, so UpdateBounds has to run after any move and before them.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace engine {

namespace {

// How far content stretches when pulled `overStretching` past its end.
float RubberDelta(float overStretching, float viewSize) {
    // A view without extent would divide by zero below.
    if (viewSize <= 0.f) return 0.f;
    // Grows ever more slowly and stays below the view's size: in a view of 200, a pull of 100 past
    // the end shows as about 43.
    return (1.f - 1.f / ((std::abs(overStretching) * 0.55f / viewSize) + 1.f)) * viewSize *
           Sign(overStretching);
}

// Below this speed (units/s) inertia stops.
constexpr float kStopSpeed = 1.f;
// Velocity follows the drag with this responsiveness, per second.
constexpr float kVelocityFollow = 10.f;
// Units a wheel step scrolls.
constexpr float kWheelStepUnits = 60.f;

}  // namespace

// Copies settings and references only; a drag in progress, the velocity and the last snapshot stay
// behind. Scrollbar listeners are added in OnEnable, not here.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Cloneable<ScrollRect>(other),
      horizontal(other.horizontal),
      vertical(other.vertical),
      movementType(other.movementType),
      elasticity(other.elasticity),
      inertia(other.inertia),
      decelerationRate(other.decelerationRate),
      scrollSensitivity(other.scrollSensitivity),
      content_(other.content_),
      viewport_(other.viewport_),
      hScrollbar_(other.hScrollbar_),
      vScrollbar_(other.vScrollbar_) {}

// The copied references still name what the source pointed at until they pass through the remap.
void ScrollRect::RemapRefs(const RefRemap& remap) {
    content_.Remap(remap);
    viewport_.Remap(remap);
    hScrollbar_.Remap(remap);
    vScrollbar_.Remap(remap);
}

// With no viewport set, the node itself must carry a RectTransform, as the result is dereferenced
// unchecked.
RectTransform& ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return *v;
    return *GetComponent<RectTransform>();
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
    // The old bar must be unsubscribed while the reference still names it.
    if (Scrollbar* old = hScrollbar_.get())
        old->OnValueChanged.Remove(this, &ScrollRect::OnHorizontalScrollbar);
    hScrollbar_.Reset(s);
    // Subscribes only while enabled. Otherwise OnEnable does it later, and doing both would add
    // the listener twice. Null just detaches.
    if (s && isActiveAndEnabled()) s->OnValueChanged.Add(this, &ScrollRect::OnHorizontalScrollbar);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
    if (Scrollbar* old = vScrollbar_.get())
        old->OnValueChanged.Remove(this, &ScrollRect::OnVerticalScrollbar);
    vScrollbar_.Reset(s);
    if (s && isActiveAndEnabled()) s->OnValueChanged.Add(this, &ScrollRect::OnVerticalScrollbar);
}

void ScrollRect::OnEnable() {
    if (Scrollbar* s = hScrollbar_.get())
        s->OnValueChanged.Add(this, &ScrollRect::OnHorizontalScrollbar);
    if (Scrollbar* s = vScrollbar_.get())
        s->OnValueChanged.Add(this, &ScrollRect::OnVerticalScrollbar);
}

void ScrollRect::OnDisable() {
    if (Scrollbar* s = hScrollbar_.get())
        s->OnValueChanged.Remove(this, &ScrollRect::OnHorizontalScrollbar);
    if (Scrollbar* s = vScrollbar_.get())
        s->OnValueChanged.Remove(this, &ScrollRect::OnVerticalScrollbar);
    // Drops the gesture and the glide: after re-enabling, OnDrag does nothing until a new
    // OnBeginDrag, and the content starts at rest.
    dragging_ = false;
    scrolling_ = false;
    velocity_ = glm::vec2(0.f);
}

void ScrollRect::UpdateBounds() const {
    const RectTransform& view = viewRect();
    const Rect vr = view.rect();
    viewBounds_ = Box{{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
    RectTransform* content = content_.get();
    if (!content) {
        contentBounds_ = Box{};
        return;
    }
    // The content's corners in the view's space.
    const glm::mat4 toView = view.node().transform().worldToLocal();
    // Going through world space takes in scale and rotation; turned content is measured by the box
    // around it.
    const auto corners = content->worldCorners();
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& c : corners) {
        const glm::vec2 p(toView * glm::vec4(c, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    Box b{lo, hi};
    // Content smaller than the view behaves as if it filled the view, about its pivot.
    glm::vec2 size = b.size(), center = b.center();
    const glm::vec2 excess = viewBounds_.size() - size;
    const glm::vec2 pivot = content->pivot();
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0.f) {
            // Shifts the centre so the padding falls on the sides in proportion to the pivot.
            // Content of 100 at 0 to 100 in a view from -100 to 100, with pivot 1, has its centre
            // moved from 50 to 0: the box becomes -100 to 100 and the top edge stays in place.
            center[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = viewBounds_.size()[a];
        }
    }
    contentBounds_ = Box{center - size * 0.5f, center + size * 0.5f};
}

// Returns the correction that closes a gap between content and view edges once the content has
// moved by `delta`; zero when there is none. An axis that is switched off gets no correction.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.f);
    if (movementType == MovementType::Unrestricted) return offset;
    glm::vec2 min = contentBounds_.min, max = contentBounds_.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        // With a view of 0 to 200, content of 0 to 500 and a delta of 30, the left edge stands at
        // 30 and the correction is -30. UpdateBounds makes the content at least as large as the
        // view, so a gap opens on one side at a time. The small tolerance keeps rounding from
        // counting as a gap.
        const float maxOffset = viewBounds_.max.x - max.x;
        const float minOffset = viewBounds_.min.x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = viewBounds_.max.y - max.y;
        const float minOffset = viewBounds_.min.y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 p) {
    RectTransform* content = content_.get();
    if (!content) return;
    const glm::vec2 current = content->anchoredPosition();
    // An axis that doesn't scroll keeps its place whatever the caller worked out.
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    if (p == current) return;
    content->SetAnchoredPosition(p);
    // The cached box still describes the old place, and callers go on to use it.
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    // A press stops gliding content even if no drag follows.
    velocity_ = glm::vec2(0.f);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != MouseButton::Left || !isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    // From the press, not from where the threshold was crossed: the content stays under the finger.
    pointerStartLocal_ = viewRect().ScreenToLocal(e.pressPosition);
    // OnDrag works from this fixed start instead of adding up single moves, so rounding and rubber
    // resistance don't accumulate.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != MouseButton::Left || !isActiveAndEnabled() || !content_) return;
    // Measured in the view's space, which stays put while the content moves.
    const glm::vec2 local = viewRect().ScreenToLocal(e.position);
    UpdateBounds();
    glm::vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // Asks how far the unrestrained target would overshoot, measured from where the content is
    // now.
    const glm::vec2 offset = CalculateOffset(position - content_->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The full correction has put the content at its limit; part of the overshoot is now given
        // back. If the limit is 0 and the pull reaches 100 in a view of 200, the position goes
        // 100, 0, then about 43.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.f) position[a] -= RubberDelta(offset[a], viewBounds_.size()[a]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    glm::vec2 delta = e.scrollDelta * kWheelStepUnits;
    delta.y *= -1.f;  // a wheel turned away from the user shows what is above
    if (vertical && !horizontal) {
        // A view that scrolls one way takes the stronger wheel axis, so an ordinary vertical wheel
        // also moves a horizontal list. A wheel step of (0, 1) becomes a delta of (-60, 0) there.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.f;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.f;
    }
    glm::vec2 position = content_->anchoredPosition() + delta * scrollSensitivity;
    // Only the clamped type is corrected here; elastic content may overshoot and is brought back
    // by Step.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    // Lasts until the end of the next Step, which softens the spring meanwhile.
    scrolling_ = true;
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    // Unscaled time keeps scrolling alive while game time is slowed or paused.
    Step(Time().unscaledDeltaTime());
}

void ScrollRect::Step(float dt) {
    RectTransform* content = content_.get();
    if (!content) return;
    UpdateBounds();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.f));
    // Content at rest within its limits is left alone, and during a drag the pointer alone decides
    // the place.
    if (dt > 0.f && !dragging_ && (offset != glm::vec2(0.f) || velocity_ != glm::vec2(0.f))) {
        glm::vec2 position = content->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0.f) {
                // The spring starts from the current velocity, so a glide past the end runs into
                // it without a jolt.
                float speed = velocity_[a];
                const float smoothTime = scrolling_ ? elasticity * 3.f : elasticity;
                position[a] =
                    SmoothDamp(position[a], position[a] + offset[a], speed, smoothTime, dt);
                if (std::abs(speed) < kStopSpeed) speed = 0.f;
                velocity_[a] = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.25, two steps of half a second each halve the speed.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < kStopSpeed) velocity_[a] = 0.f;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.f;
            }
        }
        // Applied after the glide, so inertia can't carry clamped content past its end.
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - content->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.f) {
        // prevPosition_ still holds the place at the last snapshot; RaiseIfMoved below overwrites
        // it, so the speed must be taken first.
        const glm::vec2 fresh = (content->anchoredPosition() - prevPosition_) / dt;
        // Blends instead of replacing: a frame of 0.02 s takes in a fifth of the fresh speed, and
        // from 0.1 s on all of it. Holding still before letting go therefore lets the throw fade.
        velocity_ = glm::mix(velocity_, fresh, std::min(1.f, dt * kVelocityFollow));
    }
    RaiseIfMoved();
    scrolling_ = false;
}

void ScrollRect::RaiseIfMoved() {
    RectTransform* content = content_.get();
    if (!content) return;
    UpdateBounds();
    const glm::vec2 position = content->anchoredPosition();
    // The boxes are compared too, so a resized view or content also refreshes the scrollbars. The
    // first call has no snapshot and gets past this test.
    if (hasPrev_ && viewBounds_ == prevViewBounds_ && contentBounds_ == prevContentBounds_ &&
        position == prevPosition_)
        return;
    // The snapshot is stored before listeners run: one that sets the position re-enters here and
    // is compared with the new state, so an unchanged position ends the recursion.
    hasPrev_ = true;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = position;
    UpdateScrollbars(CalculateOffset(glm::vec2(0.f)));
    OnValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::UpdateScrollbars(glm::vec2 offset) {
    const glm::vec2 cs = contentBounds_.size(), vs = viewBounds_.size();
    if (Scrollbar* s = hScrollbar_.get()) {
        // The handle covers the visible share and shrinks while overstretched: a view of 200 over
        // content of 500 gives 0.4, and 0.3 when pulled 50 past the end.
        s->SetSize(cs.x > 0.f ? Clamp01((vs.x - std::abs(offset.x)) / cs.x) : 1.f);
        // Set silently; a notification would come back through this view's own scrollbar listener.
        s->SetValueWithoutNotify(horizontalNormalizedPosition());
    }
    if (Scrollbar* s = vScrollbar_.get()) {
        s->SetSize(cs.y > 0.f ? Clamp01((vs.y - std::abs(offset.y)) / cs.y) : 1.f);
        s->SetValueWithoutNotify(verticalNormalizedPosition());
    }
}

float ScrollRect::horizontalNormalizedPosition() const {
    UpdateBounds();
    const float hidden = contentBounds_.size().x - viewBounds_.size().x;
    // Content that fits the view has nowhere to scroll: no division by zero.
    if (hidden <= 0.001f) return viewBounds_.min.x > contentBounds_.min.x ? 1.f : 0.f;
    // 0 shows the left end and 1 the right. With 300 units hidden and the content starting 150
    // left of the view, it is 0.5. Overstretched content gives values outside 0 to 1.
    return (viewBounds_.min.x - contentBounds_.min.x) / hidden;
}

float ScrollRect::verticalNormalizedPosition() const {
    UpdateBounds();
    const float hidden = contentBounds_.size().y - viewBounds_.size().y;
    if (hidden <= 0.001f) return viewBounds_.min.y > contentBounds_.min.y ? 1.f : 0.f;
    // Measured from the bottom: 0 shows the lower end, 1 the top.
    return (viewBounds_.min.y - contentBounds_.min.y) / hidden;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    // The axes are set one after the other, so OnValueChanged may be raised twice.
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* content = content_.get();
    // NaN or infinity would otherwise be written into the content's position.
    if (!content || !std::isfinite(value)) return;
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    // The reverse of the normalized getters: with 300 units hidden, a value of 1 puts the
    // content's lower edge 300 below the view's.
    const float contentMin = viewBounds_.min[axis] - value * hidden;
    glm::vec3 local = content->localPosition();
    const float target = local[axis] + contentMin - contentBounds_.min[axis];
    // Rounding differences don't count as a move, so repeating the current value neither shifts
    // the content nor stops its glide.
    if (std::abs(local[axis] - target) > 0.01f) {
        local[axis] = target;
        content->SetLocalPosition(local);
        // A glide left over from before would carry the content away from the place just set.
        velocity_[axis] = 0.f;
        UpdateBounds();
    }
    RaiseIfMoved();
}

}  // namespace engine
