#pragma once
// RightClickRelay: hands a right-button click on its node to OnRightClick.
// Buttons answer only the primary pointer; the decoration menu's switch
// button also steps back on a right click, which this lets it hear.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/ui/pointer_events.h>

class RightClickRelay : public engine::Cloneable<RightClickRelay>, public engine::IPointerClickHandler {
  public:
    engine::Event<> OnRightClick;

    void OnPointerClick(engine::PointerEventData& e) override {
        if (e.button == engine::MouseButton::Right) OnRightClick.Invoke();
    }
};
