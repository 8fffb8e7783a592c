#pragma once
// SaveCakeWindow: saves the designer's cake. It lists the saved cakes and one
// empty row: the empty row asks for a name and saves a new entry, a saved
// row overwrites that entry after a confirmation. OnCakeSave is raised, and
// the window closes, only when the store reports the cake written; a failed
// save says so and leaves the window open. The opener hands it the cake and
// its preview after showing it.

#include <engine/render/image.h>

#include <memory>

#include "designer/tools/cake_list_window_base.h"

class CakeInfo;

class SaveCakeWindowItem : public engine::Cloneable<SaveCakeWindowItem, CakeWindowItemBase> {
  public:
    engine::Event<SaveCakeWindowItem&> OnSelect;
    engine::Event<SaveCakeWindowItem&> OnDelete;
    engine::Event<SaveCakeWindowItem&> OnMark;

    void Select() override { OnSelect.Invoke(*this); }
    void Delete() override { OnDelete.Invoke(*this); }
    void Mark(bool value) override {
        CakeWindowItemBase::Mark(value);
        OnMark.Invoke(*this);
    }
};

class SaveCakeWindow : public engine::Cloneable<SaveCakeWindow, CakeListWindowBase> {
  public:
    static constexpr const char* kName = "SaveCakeWindow";

    engine::Ref<SaveCakeWindowItem> emptyItem;
    std::shared_ptr<CakeInfo> cakeInfo;
    engine::Image cakePreview;
    engine::Event<> OnCakeSave;

    CakeWindowItemBase* AddItem() override;
    void DeleteItem(CakeWindowItemBase& item) override;

    void Start() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    // Saves a new entry under `name`; true when it was stored.
    bool SaveAs(const std::string& name);
    // Overwrites `entry`; true when it was stored.
    bool Overwrite(const CakeEntry& entry);

  private:
    void OnEmptySelect(SaveCakeWindowItem& item);
    void OnItemSelect(SaveCakeWindowItem& item);
    void OnItemDelete(SaveCakeWindowItem& item) { AskDelete(item); }
    void OnItemMarked(SaveCakeWindowItem& item) { OnItemMark(item); }
};

void RegisterSaveCakeWindowTemplate();
