#pragma once
// The grouping buttons of the decoration and garnish menus. Group joins
// identical selected items into one numbered group (which the coloring game
// colours and hints as one), UnGroup takes them out again, and Select
// replaces the selection by the first item's whole group. Each button greys
// itself when its action does not apply. Grouping edits the cake description
// directly and makes no undo step.

#include "designer/controls/control_bases.h"

namespace engine {
class CanvasGroup;
}

enum class GroupingAction { Group = 0, UnGroup = 1, Select = 2 };

class DecorGroupingControls : public engine::Cloneable<DecorGroupingControls, DecorControls> {
  public:
    using ActionType = GroupingAction;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    ActionType actionType = ActionType::Group;
    bool isEnabled = false;

    void SetDecors(DecorList* value) override;
    void UpdateControl();
    void OnClick();
    void ProcessGroup();
    void ProcessUngroup();
    void ProcessSelect();
    void RemapRefs(const engine::RefRemap& remap) override;
};

class GarnitureGroupingControls : public engine::Cloneable<GarnitureGroupingControls, GarnitureControls> {
  public:
    using ActionType = GroupingAction;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    ActionType actionType = ActionType::Group;
    bool isEnabled = false;

    void SetGarnitures(GarnitureList* value) override;
    void UpdateControl();
    void OnClick();
    void ProcessGroup();
    void ProcessUngroup();
    void ProcessSelect();
    void RemapRefs(const engine::RefRemap& remap) override;
};

// Shows a button as usable (alpha 1) or greyed (alpha 0.5), clickable only when usable.
void SetButtonEnabled(engine::CanvasGroup* group, bool enabled);
