#pragma once
// Slider: a value between a minimum and a maximum, shown by a fill rectangle
// and a handle (both optional) and set by pressing and dragging anywhere on
// it. Scrollbar: a position 0..1 and a handle size 0..1, moved by dragging the
// handle; scroll views drive and follow it. Both notify on change unless set
// WithoutNotify, and both take the drag at once (no drag threshold).

#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Cloneable<Slider, Selectable>,
               public IDragHandler,
               public IInitializePotentialDragHandler {
public:
    Slider() = default;
    Slider(const Slider& other);

    SlideDirection direction = SlideDirection::LeftToRight;
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* r);

    Event<float> OnValueChanged;

    void OnEnable() override;
    void RemapRefs(const RefRemap& remap) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    float min_ = 0.f, max_ = 1.f, value_ = 0.f;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fillRect_, handleRect_;
};

class Scrollbar : public Cloneable<Scrollbar, Selectable>,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    Scrollbar() = default;
    Scrollbar(const Scrollbar& other);

    SlideDirection direction = SlideDirection::LeftToRight;
    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);
    // 0: continuous; otherwise the value snaps to this many steps.
    int numberOfSteps = 0;

    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* r);

    Event<float> OnValueChanged;

    void OnEnable() override;
    void RemapRefs(const RefRemap& remap) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    float value_ = 0.f, size_ = 0.2f;
    float dragStartValue_ = 0.f;
    glm::vec2 dragStartLocal_{0.f};
    Ref<RectTransform> handleRect_;
};

}  // namespace engine
