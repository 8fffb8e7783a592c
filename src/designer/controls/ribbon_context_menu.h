#pragma once
// RibbonContextMenu: the floating menu of a tier's selected ribbon, with its
// rotate, shift, thickness and delete controls. It stands at the ribbon's
// snap point and hides when the tier's ribbon changes. One per designer
// scene.

#include "designer/controls/context_menu.h"
#include "designer/controls/control_bases.h"

class RibbonDeleteButton;
class RibbonRotateControls;
class RibbonShiftControls;
class RibbonThicnessControls;

class RibbonContextMenu : public engine::Cloneable<RibbonContextMenu, ContextMenu> {
  public:
    static RibbonContextMenu* instance() { return instance_; }

    engine::Ref<RibbonDeleteButton> deleteButton;
    engine::Ref<RibbonRotateControls> rotateControls;
    engine::Ref<RibbonShiftControls> shiftControls;
    engine::Ref<RibbonThicnessControls> thicnessControls;
    engine::Ref<CakeRibbon> cakeRibbon;
    int ribbonLayer = -1;

    void SetRibbon(CakeRibbon* value);
    static void HideMenu();

    void Awake() override;
    void Start() override;
    void LateUpdate() override {
        if (Follow() && isShown_) FitContent();
    }
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    bool Follow() override;

  private:
    void OnRibbonChange(int layerIndex);

    engine::Ref<CakeModel> subscribedCake_;
    static inline RibbonContextMenu* instance_ = nullptr;
};
