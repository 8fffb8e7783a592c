#pragma once
// DecorEditMode: chooses the decoration a touch on the cake places. The main
// strip lists the decoration folders and "Search"; the second strip the
// folder's decorations (or the search results), each unfolding its
// variations. The folder with the empty name removes every decoration (one
// whole-cake undo step). The mode remembers the last item of each folder.

#include <map>
#include <string>
#include <vector>

#include "designer/modes/cake_edit_mode.h"
#include "designer/strip/edit_mode_option.h"

class DecorInfo;

class DecorEditMode : public CakeEditMode {
  public:
    DecorEditMode(CakeEditorBase& editor, EditModeWidgets* widgets);

    std::string currentFolder;
    const InventoryItemInfo* currentDecor = nullptr;
    const InventoryItemInfo* currentDecorVariation = nullptr;
    std::vector<std::string> folders;
    SearchKind searchKind = SearchKind::ByTags;
    std::map<std::string, const InventoryItemInfo*> folderSelection;

    void Activate() override;
    void Deactivate() override;
    void OnCakeChanged() override;
    // Makes the item of a decoration on the cake the current choice.
    void SetCurrentSelection(const DecorInfo& decorInfo);

  protected:
    void RunSearchFilter(const std::string& text) override;
    void OnSearchModeClick() override;

  private:
    void OnFolderSelect(EditModeOptionPtr option);
    void OnItemSelect(EditModeOptionPtr option);
    void OnVariationSelect(EditModeOptionPtr option);
    void OnLayerBaseChange(int) { HandOff(); }
    void FillSubStrip();
    void HandOff();
    CakeModel* subscribed_ = nullptr;
};
