#pragma once
// PaletteShadow: keeps the shadow of the image beside it in the scheme's card
// shadow, from its first frame and after every scheme change. A window open
// while the player switches schemes (the themes window itself, the settings
// behind it) would otherwise keep the old scheme's shadow: a warm light rim on
// the dark ground.

#include "engine/core/component.h"

class PaletteShadow : public engine::Cloneable<PaletteShadow> {
  public:
    static constexpr const char* kColorKey = "CardShadow";
    void Refresh();
    void Start() override;
    void OnDestroy() override;
};
