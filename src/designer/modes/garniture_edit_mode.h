#pragma once
// GarnitureEditMode: chooses the garnish a touch on a tier of the current
// shape places. As the decoration mode, but everything belongs to the
// current tier's shape: its folders' garnishes, its search and its tags, and
// the remembered choice of each (shape, folder). The tab shows the shape.

#include <map>
#include <string>
#include <vector>

#include "designer/modes/cake_edit_mode.h"
#include "designer/strip/edit_mode_option.h"

class GarnitureInfo;

class GarnitureEditMode : public CakeEditMode {
  public:
    GarnitureEditMode(CakeEditorBase& editor, EditModeWidgets* widgets);

    std::string currentLayerShape;
    std::string currentFolder;
    const InventoryItemInfo* currentGarniture = nullptr;
    const InventoryItemInfo* currentGarnitureVariation = nullptr;
    std::vector<std::string> folders;
    SearchKind searchKind = SearchKind::ByTags;
    std::map<std::string, std::map<std::string, const InventoryItemInfo*>> shapeFolderSelection;

    void Activate() override;
    void Deactivate() override;
    void UpdateState() override;
    void OnCakeChanged() override;
    void SetCurrentSelection(const GarnitureInfo& garnitureInfo);

  protected:
    void RunSearchFilter(const std::string& text) override;
    void OnSearchModeClick() override;

  private:
    void OnFolderSelect(EditModeOptionPtr option);
    void OnItemSelect(EditModeOptionPtr option);
    void OnVariationSelect(EditModeOptionPtr option);
    void OnLayerBaseChange(int) { HandOff(); }
    void OnLayerChange();
    void FillSubStrip();
    void HandOff();
    const InventoryItemInfo* FirstOf(const std::string& folder) const;
    CakeModel* subscribed_ = nullptr;
};
