#pragma once
// The topping menu's controls: turning the topping on its tier and removing
// it, each one undo step.

#include <engine/core/object.h>

#include <glm/vec3.hpp>

#include "designer/controls/control_bases.h"
#include "designer/controls/drag_control.h"

class ToppingRotateControls : public engine::Cloneable<ToppingRotateControls, ToppingControls>, public DragHandleInput {
  public:
    bool isDown = false;
    glm::vec3 touchPos{0.f};

    void OnButtonDown() override;
    void OnDrag() override;
    void OnButtonUp() override;
};

class ToppingDeleteButton : public engine::Cloneable<ToppingDeleteButton, ToppingControls> {
  public:
    void OnClick();
};
