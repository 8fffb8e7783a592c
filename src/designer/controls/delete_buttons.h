#pragma once
// The delete, select-same and replace buttons of the decoration and garnish
// menus: one class each, set up for one of the three actions. Delete and
// replace are undo steps; select-same only changes the selection. The
// decoration button is greyed while the colour override window is open.

#include <engine/core/routine.h>

#include "designer/controls/control_bases.h"

namespace engine {
class CanvasGroup;
}
class CakeModel;
class Window;

enum class DeleteButtonAction { Delete = 0, SelectSame = 1, Replace = 2 };

class DecorDeleteButton : public engine::Cloneable<DecorDeleteButton, DecorControls> {
  public:
    using ActionType = DeleteButtonAction;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    ActionType actionType = ActionType::Delete;
    bool isEnabled = false;

    void SetDecors(DecorList* value) override;
    void UpdateControl();
    void OnClick();
    void DeleteDecors();
    void SelectSameDecors();
    void ReplaceDecors();
    void OnWindowEvent(Window& window, bool immideate);

    void OnEnable() override;
    void OnDisable() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

class GarnitureDeleteButton : public engine::Cloneable<GarnitureDeleteButton, GarnitureControls> {
  public:
    using ActionType = DeleteButtonAction;

    ActionType actionType = ActionType::Delete;

    void OnClick();
    void ProcessDeletion();
    void ProcessSelectSame();
    void ProcessReplace();
};

// Selects a rebuilt item at the end of its frame and shows its menu; run on the cake's node.
engine::Routine SelectDecorRoutine(engine::Ref<CakeModel> cake, engine::Ref<CakeDecor> decor);
engine::Routine SelectGarnitureRoutine(engine::Ref<CakeModel> cake, engine::Ref<CakeGarniture> garniture);
