#pragma once
// LongPressHandler: raises OnLongPress once when its UI element has been
// held for TriggerDuration seconds of game time; letting go or sliding off
// earlier raises nothing. DragBlocker: takes the drags that start on its
// element, so an enclosing scroll area never sees them. Both are components
// on UI elements, wired in the templates.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_events.h"

class LongPressHandler : public engine::Cloneable<LongPressHandler>,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler {
  public:
    engine::Event<> OnLongPress;
    float TriggerDuration = 2.f;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
    void Update() override;

    bool isPointerDown() const { return isPointerDown_; }

  private:
    bool isPointerDown_ = false;
    float timeCounter = 0.f;
};

class DragBlocker : public engine::Cloneable<DragBlocker>,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
  public:
    void OnBeginDrag(engine::PointerEventData&) override {}
    void OnDrag(engine::PointerEventData&) override {}
    void OnEndDrag(engine::PointerEventData&) override {}
};
