#pragma once
// HintOverride: set on a garnish's node when the hint camera should look at
// it from the side: from the garnish's own yaw plus `angleOffset` degrees.

#include <engine/core/component.h>

class HintOverride : public engine::Cloneable<HintOverride> {
  public:
    bool overrideAngle = false;
    float angleOffset = 0.f;
};
