#pragma once
// TurningIcon: keeps the icon it sits on turning at a steady rate, the
// activity mark of a window that waits for something. It runs on real time,
// so a wait shown while the game's time is stopped still moves.

#include "engine/core/component.h"

class TurningIcon : public engine::Cloneable<TurningIcon> {
  public:
    // Clockwise on screen.
    float degreesPerSecond = -180.f;
    void Update() override;
};
