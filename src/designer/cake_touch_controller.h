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
class CakeGarniture;
class CakeLayer;

class CakeTouchController : public engine::Cloneable<CakeTouchController> {
  public:
    // What a touch does.
    enum class Mode {
        None = 0,
        DecorPlacement = 1,
        LayerSelection = 2,
        RibbonEdit = 3,
        PowderEdit = 4,
        ParticleEdit = 5,
        ToppingEdit = 6,
        BaseEdit = 7,
        GarniturePlacement = 8,
        LayerShapeEdit = 9,
    };

    Mode mode = Mode::None;
    // Whether a touch may create or change items; tools that take the taps for themselves clear it.
    bool isActive = false;
    std::vector<engine::Ref<CakeDecor>> selectedDecors;
    std::vector<engine::Ref<CakeGarniture>> selectedGarnitures;
    std::vector<engine::Ref<CakeLayer>> selectedLayers;
    // Raised when the selection should show its context menu.
    engine::Event<> OnShowDecorsMenu;
    engine::Event<> OnShowGarnituresMenu;

    bool IsSelcted(const CakeDecor& decor) const;
    // Ignores a decoration already selected.
    void AddDecorToSelection(CakeDecor& decor);
    void RemoveDecorFromSelection(CakeDecor& decor);
    void ClearDecorSelection();
    void ShowContextMenuForSelectedDecors();
    // Shows the decoration menu again for what is selected now.
    void RepopulateDecorsContextMenu() { ShowContextMenuForSelectedDecors(); }

    bool IsSelcted(const CakeGarniture& garniture) const;
    void AddGarnitureToSelection(CakeGarniture& garniture);
    void ClearGarnitureSelection();
    void ShowContextMenuForSelectedGarnitures();
    // At the end of this frame: selects these garnishes and shows their menu.
    void ShowSelectionForGarnituresLater(std::vector<CakeGarniture*> garnitures);
    // Unselects the tiers and shows their bodies in the ordinary look again.
    void ClearLayerSelection();
    // At the end of this frame: selects these decorations and shows their menu.
    void ShowSelectionForDecorsLater(std::vector<CakeDecor*> decors);

    void OnDestroy() override;

  private:
    engine::Routine SelectAtEndOfFrame(std::vector<engine::Ref<CakeDecor>> decors);
    engine::Routine SelectGarnituresAtEndOfFrame(std::vector<engine::Ref<CakeGarniture>> garnitures);
};
