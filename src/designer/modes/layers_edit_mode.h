#pragma once
// LayersEditMode: where the stack of tiers is built. Its buttons add a tier
// below the last (1.25 times its size) or remove the last one, each a
// whole-cake undo step after which the camera frames the new cake; the main
// strip lists the tier shapes, and the chosen one is what a tap on a tier of
// another shape turns it into. A cake keeps 1 to 6 tiers here.

#include <string>
#include <vector>

#include "designer/modes/cake_edit_mode.h"
#include "designer/strip/edit_mode_option.h"

namespace engine {
class Routine;
}

class LayersEditMode : public CakeEditMode {
  public:
    static constexpr int kMaxLayers = 6;
    static constexpr float kLayerGrowth = 1.25f;
    static constexpr float kNumberScaleStep = 1.2f;

    LayersEditMode(CakeEditorBase& editor, EditModeWidgets* widgets);

    std::vector<std::string> shapes;
    std::string currentLayerShape;

    void Activate() override;
    void Deactivate() override;
    void UpdateState() override;
    void OnCakeChanged() override { UpdateButtons(); }

    void OnAddLayerClick();
    void OnRemoveLayerClick();

  private:
    void OnShapeSelect(EditModeOptionPtr option);
    void UpdateButtons();
    void RefitCamera();
    engine::Button* AddButton() const;
    engine::Button* RemoveButton() const;
    CakeModel* subscribed_ = nullptr;
    engine::Subscription addSubscription_{};
    engine::Subscription removeSubscription_{};
};
