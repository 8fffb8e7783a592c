#pragma once
// Scroll views with events: small extensions of the engine's scroll view and
// scroll bar. SmoothedScrollRect throws harder on release;
// ScrollRectWithEvents also reports its drags; CustomScrollRect, nested in
// another scroll view, hands drags along the other axis to its parent;
// ScrollRectSnap settles a vertical list on whole items; ScrollbarWithEvents
// reports touches; ScrollRectExtensions scrolls to a position in layout units.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"

class SmoothedScrollRect : public engine::Cloneable<SmoothedScrollRect, engine::ScrollRect> {
public:
    static constexpr float kThrowFactor = 1.5f;
    void OnEndDrag(engine::PointerEventData& e) override;
};

class ScrollRectWithEvents : public engine::Cloneable<ScrollRectWithEvents, SmoothedScrollRect> {
public:
    engine::Event<> OnDragStart;
    engine::Event<> OnDragStop;
    engine::Event<engine::PointerEventData&> OnDragged;
    engine::Event<bool> OnEnableStateChaged;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
};

class CustomScrollRect : public engine::Cloneable<CustomScrollRect, SmoothedScrollRect> {
public:
    static constexpr float kFlingSpeed = 1000.f;
    engine::Ref<engine::ScrollRect> parentScrollRect;
    bool interceptEvents = false;
    glm::vec2 lastParentVelocity{0.f};
    glm::vec2 lastVelocity{0.f};
    float lastVelocityAbs = 0.f;

    void OnInitializePotentialDrag(engine::PointerEventData& e) override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

// Settles a vertical list on the nearest whole item once it has slowed down.
class ScrollRectSnap : public engine::Cloneable<ScrollRectSnap>,
                       public engine::IBeginDragHandler,
                       public engine::IEndDragHandler {
public:
    float itemHeight = 100.f;
    bool isDrag() const { return isDrag_; }
    bool isSnapping() const { return isSnapping_; }
    // The vertical position that shows item k at the top.
    float TargetFor(int k) const;
    static int NearestItem(float contentY, float itemHeight);

    void Awake() override;
    void Update() override;
    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

private:
    void Snap();
    engine::ScrollRect* scrollRect_ = nullptr;
    engine::Tween snapTween_;
    bool isDrag_ = false;
    bool isSnapping_ = false;
};

class ScrollbarWithEvents : public engine::Cloneable<ScrollbarWithEvents, engine::Scrollbar> {
public:
    engine::Event<> OnTouchStart;
    engine::Event<> OnTouchStop;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
};

namespace ScrollRectExtensions {
// Puts the content's top edge `position` layout units above the viewport's top.
void SetVerticalScrollToPosition(engine::ScrollRect& scrollRect, float position);
}  // namespace ScrollRectExtensions
