#pragma once
// GarnitureContextMenu: the floating menu of the selected garnishes. It
// stands at the primary garnish's snap point, hands the selection to its
// controls, shows one group of them at a time, and hides when its garnish is
// deleted from any tier. One per designer scene.

#include <vector>

#include "designer/controls/context_menu.h"
#include "designer/controls/control_bases.h"
#include "designer/controls/decor_context_menu.h"

class GarnitureShiftControls;

class GarnitureContextMenu : public engine::Cloneable<GarnitureContextMenu, ContextMenu> {
  public:
    static GarnitureContextMenu* instance() { return instance_; }

    std::vector<engine::Ref<GarnitureControls>> garnitureControls;
    engine::Ref<GarnitureShiftControls> shiftControls;
    std::vector<ControlsGroup> controlsGroups;
    int controlsGroupIndex = 0;
    engine::Ref<CakeGarniture> cakeGarniture;
    GarnitureList* cakeGarnitures = nullptr;

    void SetGarniture(CakeGarniture* value);
    void SetGarnitures(GarnitureList* value);
    // Steps back with the left Control key held.
    void SwitchControls();
    void ApplyControlsGroups();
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
    void OnGarnitureDelete(CakeGarniture* deleted);

    engine::Ref<CakeModel> subscribedCake_;
    static inline GarnitureContextMenu* instance_ = nullptr;
};
