#pragma once
// ScreenMatch: keeps a canvas scaler matching the screen's width on screens
// narrower than 9:16 and its height on wider ones, so the 1125 x 2000 layout
// always fits. On the root of the shell's canvases (windows, overlay).

#include "engine/core/component.h"

class ScreenMatch : public engine::Cloneable<ScreenMatch> {
  public:
    static constexpr float kReferenceAspect = 1125.f / 2000.f;
    // 0 (width) or 1 (height) for a screen of that size.
    static float MatchFor(float width, float height);
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }

  private:
    void Apply();
};
