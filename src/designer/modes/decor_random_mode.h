#pragma once
// DecorRandomMode: the decoration mode of the random challenge editor and of
// the decoration-placement level. It has no strips: its owner picks the
// decoration in its own lists and the mode only hands it to the touch
// controller, again whenever a tier's base changes under it.

#include <memory>

#include "designer/modes/cake_edit_mode.h"

class DecorDef;

class DecorRandomMode : public CakeEditMode {
  public:
    using CakeEditMode::CakeEditMode;

    std::shared_ptr<const DecorDef> currentDecor;

    void Activate() override;
    void Deactivate() override;
    void OnCakeChanged() override { HandOff(); }
    // The decoration to place; null for none.
    void SetDecorData(std::shared_ptr<const DecorDef> decor);

  private:
    void HandOff();
    void OnLayerBaseChange(int layerIndex);
    CakeModel* subscribed_ = nullptr;
};
