#pragma once
// PictureFit: a frame on the bundle QA screen that keeps each picture under it
// whole in view. The check sizes a picture to its texture, which a level's
// preview makes taller than the frame on a short screen; the frame shrinks
// the picture's scale, never its size, so what is shown is still every texel
// of the texture and nothing of it is cut.

#include "engine/core/component.h"
#include "engine/core/object.h"

class PictureFit : public engine::Cloneable<PictureFit> {
  public:
    void LateUpdate() override;
};
