#pragma once
// FlashImage: a star that flashes outwards once. A copy of a hidden template
// gets its delay and largest scale before its first frame; it then waits,
// plays its sound, pops to full opacity and grows while it fades, raises
// OnComplete once and destroys its own object. Needs a canvas group on its
// object (one is added when missing). Game time unless `unscaledTime`.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ease.h"
#include "engine/core/routine.h"

class FlashImage : public engine::Cloneable<FlashImage> {
  public:
    static constexpr float kFlashDuration = 1.f;

    std::function<void(FlashImage&)> OnComplete;
    engine::Ease ease = engine::Ease::OutCubic;
    bool unscaledTime = false;
    float startDelay = 0.f;
    // A sound to request when the flash starts; empty for none.
    std::string soundFX;
    float maxScale = 4.f;

    void Start() override;

  private:
    engine::Routine Show();
};
