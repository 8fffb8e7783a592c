#pragma once
// ScrollRect: a scroll view. Its content rectangle moves inside the viewport
// (the view's own rectangle when none is set) by drags, wheel and inertia,
// stretching elastically past the ends (or clamped, or free). Velocity is in
// content units per second, readable and writable; normalized positions run
// 0..1 with vertical 1 at the TOP and go past the ends while over-pulled.
// The drag handlers are virtual so that a view nested in another (a
// horizontal strip in a vertical list) can hand drags along the other axis to
// its parent; the view itself never forwards.
// Moves run in LateUpdate on unscaled time, so a paused game still scrolls.

#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Cloneable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* r) { content_.Reset(r); }
    RectTransform* viewport() const { return viewport_.get(); }
    void SetViewport(RectTransform* r) { viewport_.Reset(r); }
    // The viewport, or the view's own rectangle.
    RectTransform& viewRect() const;

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    // Fraction of the velocity left after a second.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.f;

    Scrollbar* horizontalScrollbar() const { return hScrollbar_.get(); }
    void SetHorizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return vScrollbar_.get(); }
    void SetVerticalScrollbar(Scrollbar* s);

    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0.f); }
    bool isDragging() const { return dragging_; }

    glm::vec2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    // 1 is the top.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

    // Raised with the normalized position whenever the content or the bounds move.
    Event<glm::vec2> OnValueChanged;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapRefs(const RefRemap& remap) override;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

protected:
    void UpdateBounds() const;
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 p);
    // Steps inertia and elasticity by `dt` seconds (LateUpdate passes the unscaled frame time).
    void Step(float dt);

private:
    struct Box {
        glm::vec2 min{0.f}, max{0.f};
        glm::vec2 size() const { return max - min; }
        glm::vec2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Box&) const = default;
    };
    void SetNormalized(float value, int axis);
    void UpdateScrollbars(glm::vec2 offset);
    void RaiseIfMoved();
    void OnHorizontalScrollbar(float v) { SetNormalized(v, 0); }
    void OnVerticalScrollbar(float v) { SetNormalized(v, 1); }

    Ref<RectTransform> content_, viewport_;
    Ref<Scrollbar> hScrollbar_, vScrollbar_;
    glm::vec2 velocity_{0.f};
    bool dragging_ = false;
    bool scrolling_ = false;
    glm::vec2 pointerStartLocal_{0.f};
    glm::vec2 contentStartPosition_{0.f};
    mutable Box viewBounds_, contentBounds_;
    Box prevViewBounds_, prevContentBounds_;
    glm::vec2 prevPosition_{0.f};
    bool hasPrev_ = false;
};

}  // namespace engine
