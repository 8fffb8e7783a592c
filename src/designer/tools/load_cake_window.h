#pragma once
// LoadCakeWindow: lists the saved cakes, with the autosave slot as an extra
// row on top when there is one. A row loads its cake (OnCakeSelect), renames
// or deletes it; the autosave row's second button saves the slot as a named
// cake through the save window.

#include "designer/tools/cake_list_window_base.h"

class LoadCakeWindowItem : public engine::Cloneable<LoadCakeWindowItem, CakeWindowItemBase> {
  public:
    engine::Event<LoadCakeWindowItem&> OnSelect;
    engine::Event<LoadCakeWindowItem&> OnDelete;
    engine::Event<LoadCakeWindowItem&> OnMark;
    engine::Event<LoadCakeWindowItem&> OnRename;

    void Select() override { OnSelect.Invoke(*this); }
    void Delete() override { OnDelete.Invoke(*this); }
    void Rename() override { OnRename.Invoke(*this); }
    void Mark(bool value) override {
        CakeWindowItemBase::Mark(value);
        OnMark.Invoke(*this);
    }
};

class LoadCakeWindow : public engine::Cloneable<LoadCakeWindow, CakeListWindowBase> {
  public:
    static constexpr const char* kName = "LoadCakeWindow";

    engine::Ref<LoadCakeWindowItem> autoSaveItem;
    engine::Event<const CakeEntry&> OnCakeSelect;

    CakeWindowItemBase* AddItem() override;
    void DeleteItem(CakeWindowItemBase& item) override;

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    // Renames `item`'s entry and shows the new name; false when the store refused.
    bool RenameItem(LoadCakeWindowItem& item, const std::string& name);

  private:
    void OnItemSelect(LoadCakeWindowItem& item);
    void OnItemDelete(LoadCakeWindowItem& item) { AskDelete(item); }
    void OnItemMarked(LoadCakeWindowItem& item) { OnItemMark(item); }
    void OnItemRename(LoadCakeWindowItem& item);
    void OnAutoSaveKeep(LoadCakeWindowItem& item);
};

void RegisterLoadCakeWindowTemplate();
