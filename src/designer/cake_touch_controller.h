#pragma once
// CakeTouchController: the designer's hand on the cake. It holds the current
// selection of decorations and shows it with the outline look; the history
// items reselect what they bring back through it. The live cake adds it to its
// own node in the designer scenes and owns it; scenes without it edit nothing.

#include <engine/core/component.h>
#include <engine/core/event.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>

#include <vector>

class CakeDecor;

class CakeTouchController : public engine::Cloneable<CakeTouchController> {
  public:
    std::vector<engine::Ref<CakeDecor>> selectedDecors;
    // Raised when the selection should show its context menu.
    engine::Event<> OnShowDecorsMenu;

    bool IsSelcted(const CakeDecor& decor) const;
    // Ignores a decoration already selected.
    void AddDecorToSelection(CakeDecor& decor);
    void RemoveDecorFromSelection(CakeDecor& decor);
    void ClearDecorSelection();
    void ShowContextMenuForSelectedDecors();
    // At the end of this frame: selects these decorations and shows their menu.
    void ShowSelectionForDecorsLater(std::vector<CakeDecor*> decors);

    void OnDestroy() override;

  private:
    engine::Routine SelectAtEndOfFrame(std::vector<engine::Ref<CakeDecor>> decors);
};
