#pragma once
// LayerContextMenu: the floating menu of the selected tiers. It stands by
// the primary tier, hands the tier selection to its controls, and hides
// itself when its tier is deleted or rebuilt. One per designer scene.

#include "designer/controls/context_menu.h"
#include "designer/controls/control_bases.h"

#include <vector>

class LayerContextMenu : public engine::Cloneable<LayerContextMenu, ContextMenu> {
  public:
    static LayerContextMenu* instance() { return instance_; }

    std::vector<engine::Ref<LayerControls>> layerControls;
    engine::Ref<CakeLayer> layer;
    LayerList* layers = nullptr;

    void SetLayer(CakeLayer* value);
    void SetLayers(LayerList* value);
    static void HideMenu();

    void Start() override;
    void LateUpdate() override {
        if (Follow() && isShown_) FitContent();
    }
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    bool Follow() override;

  private:
    void OnLayerGone(CakeLayer* gone);

    engine::Ref<CakeModel> subscribedCake_;
    static inline LayerContextMenu* instance_ = nullptr;
};
