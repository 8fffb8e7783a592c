#pragma once
// HCThumbnailOrderOverridePanel: moves the selected decoration, garnish or
// base entry of the palette preview one step or all the way left or right
// among the entries of its kind. The coloring palette orders those kinds by
// rules (decorations by their first part in the description, garnishes and
// bases by priority), so the panel changes the cake description until the
// rules give the new order, then moves the preview entry to match. Nothing
// goes into the undo history; the new order is saved with the cake. It
// reaches the preview only through HCThumbnailsList::instance().

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <memory>
#include <vector>

namespace engine {
class Button;
}
class CakeInfo;
class GarnitureInfo;
class HCThumbnailItem;
class LayerInfo;

class HCThumbnailOrderOverridePanel : public engine::Cloneable<HCThumbnailOrderOverridePanel> {
  public:
    // Units one adjustment may push a group's priority before it gives up.
    static constexpr int kMaxAdjustSteps = 101;
    // Decorations one full-right move takes at most.
    static constexpr int kMaxMovedDecors = 1001;

    engine::Ref<engine::Button> stepLeftButton;
    engine::Ref<engine::Button> stepRightButton;
    engine::Ref<engine::Button> fullLeftButton;
    engine::Ref<engine::Button> fullRightButton;
    engine::Ref<HCThumbnailItem> thumbnailItem;

    void SetItem(HCThumbnailItem* item);
    void UpdateButtons();

    void OnStepLeftClick();
    void OnStepRightClick();
    void OnFullLeftClick();
    void OnFullRightClick();
    // Shows "Cake broken!!!" when two decorations share an instance id.
    void CheckCake();

    // The garnish groups and base groups of a cake as the palette orders them.
    static std::vector<std::shared_ptr<GarnitureInfo>> MakeGarnitureList(const CakeInfo& cake);
    static std::vector<std::shared_ptr<LayerInfo>> MakeBaseLayerList(const CakeInfo& cake);
    static std::vector<std::shared_ptr<GarnitureInfo>> GetMatchingGarnitures(const CakeInfo& cake,
                                                                           const GarnitureInfo& exampleInfo);
    static void UpdateBasePriority(CakeInfo& cake, const LayerInfo& targetLayerInfo, int newOrderPriority);

  private:
    enum class Move { StepLeft, StepRight, FullLeft, FullRight };
    void Run(Move move);
    bool MovesKind(const HCThumbnailItem* item) const;
};
