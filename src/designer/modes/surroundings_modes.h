#pragma once
// The modes that change the cake's surroundings straight from the strips:
// the plate, the table under it (only for backgrounds that stand on one) and
// the background. Each choice writes the new id into the cake description,
// resets that element's colours, has the live cake load it and is one undo
// step.

#include <string>
#include <vector>

#include "designer/modes/cake_edit_mode.h"
#include "designer/strip/edit_mode_option.h"

class PlateEditMode : public CakeEditMode {
  public:
    using CakeEditMode::CakeEditMode;
    const InventoryItemInfo* currentPlate = nullptr;
    const InventoryItemInfo* currentPlateVariation = nullptr;

    void Activate() override;
    void Deactivate() override;
    void UpdateState() override;
    void OnCakeChanged() override;

  private:
    void OnPlateSelected(EditModeOptionPtr option);
    void OnVariationSelected(EditModeOptionPtr option);
    void Apply(int plateId);
    void FillSubStrip();
};

class TableEditMode : public CakeEditMode {
  public:
    using CakeEditMode::CakeEditMode;
    const InventoryItemInfo* currentTable = nullptr;
    const InventoryItemInfo* currentTableVariation = nullptr;
    bool backgroundUseTable = false;

    void Activate() override;
    void Deactivate() override;
    void UpdateState() override;
    void OnCakeChanged() override;

  private:
    void OnTableSelected(EditModeOptionPtr option);
    void OnVariationSelected(EditModeOptionPtr option);
    void Apply(int tableId);
    void FillMainStrip();
    void FillSubStrip();
};

class BackgroundEditMode : public CakeEditMode {
  public:
    BackgroundEditMode(CakeEditorBase& editor, EditModeWidgets* widgets);
    const InventoryItemInfo* currentBackground = nullptr;
    const InventoryItemInfo* currentBackgroundVariation = nullptr;
    std::string currentFolder;
    std::vector<std::string> folders;

    void Activate() override;
    void Deactivate() override;
    void UpdateState() override;
    void OnCakeChanged() override;

  private:
    void OnFolderSelect(EditModeOptionPtr option);
    void OnBackgroundSelect(EditModeOptionPtr option);
    void OnBackgroundVariationSelect(EditModeOptionPtr option);
    void Apply(const InventoryItemInfo& background);
    void FillSubStrip();
    void OnEditorCakeChange() { OnCakeChanged(); }
    CakeEditorBase* subscribed_ = nullptr;
};
