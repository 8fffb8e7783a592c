#pragma once
// DecorContextMenu: the floating menu of the selected decorations. It stands
// beside the one selected decoration, with its callout pointing at it, or at
// a fixed place of the UI while several are selected, hands the selection to
// its controls and shows one group of them at a time; the switch button
// steps through the groups. One per designer scene, reached through
// `instance()`; the designer's UI owns it, the touch controller feeds it.

#include <engine/core/object.h>

#include <vector>

#include "designer/controls/context_menu.h"
#include "designer/controls/control_bases.h"

class DecorShiftControls;

// Scene objects of a menu shown together, one group at a time.
struct ControlsGroup {
    std::vector<engine::Ref<engine::Node>> controlObjects;
};

class DecorContextMenu : public engine::Cloneable<DecorContextMenu, ContextMenu> {
  public:
    static DecorContextMenu* instance() { return instance_; }

    engine::Ref<engine::Node> multiselectionPivot;
    std::vector<engine::Ref<DecorControls>> decorControls;
    engine::Ref<DecorShiftControls> shiftControls;
    std::vector<ControlsGroup> controlsGroups;
    int controlsGroupIndex = 0;
    engine::Ref<CakeDecor> decor;
    DecorList* decors = nullptr;

    void SetDecor(CakeDecor* value);
    void SetDecors(DecorList* value);
    // Steps back with the left Control key held or the right button released this frame.
    void SwitchControls();
    void ApplyControlsGroups();

    static void HideMenu();
    static bool GetIncreaseShift();
    static void SetIncreseShift(bool value);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    bool Follow() override;

  private:
    void OnDecorDelete(CakeDecor* deleted);

    engine::Ref<CakeModel> subscribedCake_;
    static inline DecorContextMenu* instance_ = nullptr;
};

// Steps `index` through `count` groups, wrapping at both ends.
int StepControlsGroup(int index, int count, bool back);
