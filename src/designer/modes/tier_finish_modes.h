#pragma once
// The modes that choose what a touch on a tier applies to it: its base
// (with a colour search), its topping and its ribbon. Their lists follow the
// current tier's shape. They change nothing themselves: they hand the chosen
// id and the shape to the touch controller, which applies and records it.

#include <string>
#include <vector>

#include "designer/modes/cake_edit_mode.h"
#include "designer/strip/edit_mode_option.h"

class BaseEditMode : public CakeEditMode {
  public:
    using CakeEditMode::CakeEditMode;

    std::string currentLayerShape;
    const InventoryItemInfo* currentBase = nullptr;
    const InventoryItemInfo* currentBaseVariation = nullptr;
    bool itWasSearch = false;

    void Activate() override;
    void Deactivate() override;
    void UpdateState() override;
    void OnCakeChanged() override;

  protected:
    void RunSearchFilter(const std::string& text) override;

  private:
    void OnBaseSelect(EditModeOptionPtr option);
    void OnVariationSelect(EditModeOptionPtr option);
    void OnLayerChange();
    void FillMainStrip();
    void FillSetStrip();
    void HandOff();
    CakeModel* subscribed_ = nullptr;
};

class ToppingEditMode : public CakeEditMode {
  public:
    ToppingEditMode(CakeEditorBase& editor, EditModeWidgets* widgets);

    std::string currentLayerShape;
    const InventoryItemInfo* currentTopping = nullptr;
    const InventoryItemInfo* currentToppingVariation = nullptr;
    std::string currentFolder;
    std::vector<std::string> folders;

    void Activate() override;
    void Deactivate() override;
    void UpdateState() override;
    void OnCakeChanged() override;

  private:
    void OnFolderSelect(EditModeOptionPtr option);
    void OnToppingSelect(EditModeOptionPtr option);
    void OnVariationSelect(EditModeOptionPtr option);
    void OnLayerToppingChange(int layerIndex);
    void OnLayerChange() { OnCakeChanged(); }
    void FillSubStrip();
    void HandOff();
    CakeModel* subscribed_ = nullptr;
};

class RibbonEditMode : public CakeEditMode {
  public:
    using CakeEditMode::CakeEditMode;

    std::string currentLayerShape;
    const InventoryItemInfo* currentRibbon = nullptr;
    const InventoryItemInfo* currentRibbonVariation = nullptr;

    void Activate() override;
    void Deactivate() override;
    void UpdateState() override;
    void OnCakeChanged() override;

  private:
    void OnRibbonSelect(EditModeOptionPtr option);
    void OnVariationSelect(EditModeOptionPtr option);
    void OnLayerRibbonChange(int layerIndex);
    void OnLayerChange() { OnCakeChanged(); }
    void FillMainStrip(bool withEmpty);
    void FillSubStrip();
    void HandOff();
    CakeModel* subscribed_ = nullptr;
};
