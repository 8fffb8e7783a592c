/*
 * Pointer events start and stop a timer that Update advances by frame time.
 */
#include "camera/touch/long_press_handler.h"

#include "engine/core/clock.h"

void LongPressHandler::OnPointerDown(engine::PointerEventData&) {
    isPointerDown_ = true;
    timeCounter = 0.f;
}

void LongPressHandler::OnPointerUp(engine::PointerEventData&) {
    isPointerDown_ = false;
}

void LongPressHandler::OnPointerExit(engine::PointerEventData&) {
    isPointerDown_ = false;
}

void LongPressHandler::Update() {
    if (!isPointerDown_) return;
    timeCounter += engine::Time().deltaTime();
    if (timeCounter < TriggerDuration) return;
    // Cleared before the event, so one press raises it once and listeners already see the press as
    // over.
    isPointerDown_ = false;
    OnLongPress.Invoke();
}
