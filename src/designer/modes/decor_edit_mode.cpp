/*
 * Lets the user choose a decoration to place by touch: a folder in the first strip, then an item
 * and perhaps one of its variations in the second. currentDecor is the head selected in the strip,
 * currentDecorVariation the member to be placed, whose id HandOff passes to the touch controller.
 * SetCurrentSelection runs the other way, from a decoration to the strips. Folder, item and search
 * kind outlive Deactivate, so Activate resumes them.
 */
#include "designer/modes/decor_edit_mode.h"

#include <engine/core/node.h>

#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/item_defs.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "designer/history/history_extensions.h"
#include "designer/inventory.h"
#include "designer/modes/edit_mode_widgets.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/touch/touch_menus.h"

namespace {
constexpr const char* kFolderPictures = "CakeEditor/Decor";
constexpr const char* kThumbnails = "Decors";
}  // namespace

// The folder ids are copied here once, so Datas has to be filled before the mode is made.
DecorEditMode::DecorEditMode(CakeEditorBase& editor, EditModeWidgets* widgets) : CakeEditMode(editor, widgets) {
    for (const auto& f : Datas::decorFolders) folders.push_back(f.id);
}

void DecorEditMode::Activate() {
    currentDecorVariation = currentDecor;
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Add(this, &DecorEditMode::OnFolderSelect);
        main->Setup(folders, kFolderPictures, "");
        // Added before UpdateSelection, because currentFolder may still be the search entry, which
        // does not come from the catalogue folders.
        main->InsertSpecialOption(kSearch, kSearchPicture, true);
        main->UpdateSelection(currentFolder);
        main->FocusScrollOnItem(main->GetItem(currentFolder));
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Add(this, &DecorEditMode::OnItemSelect);
        sub->OnSuboptionSelect.Add(this, &DecorEditMode::OnVariationSelect);
    }
    FillTagsList(Inventory::filledDecorSearchTags);
    SetSearch(currentFolder == kSearch, true, searchKind);
    FillSubStrip();
    OnCakeChanged();
    SetShown(LayersButtons(), false);
    SetShown(LayersSelector(), false);
    if (CakeModel* model = Model()) {
        model->OnLayerBaseChange.Add(this, &DecorEditMode::OnLayerBaseChange);
        subscribed_ = model;
    }
}

void DecorEditMode::Deactivate() {
    // `currentFolder` keeps "Search", so the next activation resumes it.
    SetSearch(false, true, searchKind);
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Remove(this, &DecorEditMode::OnFolderSelect);
        main->Clear();
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Remove(this, &DecorEditMode::OnItemSelect);
        sub->OnSuboptionSelect.Remove(this, &DecorEditMode::OnVariationSelect);
        sub->Clear();
    }
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
    // The editor may have replaced the model meanwhile; the remembered pointer is then only
    // compared, not followed.
    if (subscribed_ && Model() == subscribed_) subscribed_->OnLayerBaseChange.Remove(this, &DecorEditMode::OnLayerBaseChange);
    subscribed_ = nullptr;
}

// Placement is left and entered anew, and the id is sent again, since after a model swap
// TouchController finds a different controller.
void DecorEditMode::OnCakeChanged() {
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
    HandOff();
}

// The id goes first so that placement does not start with the previous decoration; 0 is sent when
// nothing is chosen.
void DecorEditMode::HandOff() {
    CakeTouchController* touch = TouchController();
    if (!touch) return;
    touch->SetDecorId(currentDecorVariation ? currentDecorVariation->id : 0);
    touch->SetMode(CakeTouchController::Mode::DecorPlacement);
}

void DecorEditMode::FillSubStrip() {
    EditModePanel* sub = SubModePanel();
    if (!sub) return;
    sub->Clear();
    if (searchActive) {
        RunSearchFilter(SearchText());
        return;
    }
    auto it = Inventory::decorItemsItemsByFolder.find(currentFolder);
    if (currentFolder.empty() || it == Inventory::decorItemsItemsByFolder.end() || it->second.empty()) {
        sub->SetActive(false);
        return;
    }
    sub->Setup(it->second, kThumbnails, true);
    sub->UpdateSelection(currentDecor);
    sub->FocusScrollOnItem(sub->GetItem(currentDecor));
    sub->SetActive(true);
}

void DecorEditMode::OnFolderSelect(EditModeOptionPtr option) {
    if (!option) return;
    const std::string name = option->optionName();
    if (name == currentFolder) return;
    currentFolder = name;
    if (dynamic_cast<SpecialEditModeOption*>(option.get()) && name == kSearch) {
        // The last item picked from search results is kept under the search's own key. Unlike a
        // folder, the search has no first item to fall back on, so without a remembered one
        // HandOff sends 0.
        auto remembered = folderSelection.find(kSearch);
        currentDecor = remembered == folderSelection.end() ? nullptr : remembered->second;
        currentDecorVariation = currentDecor;
        SetSearch(true, true, searchKind);
        HandOff();
        FillSubStrip();
        NotifyEditor();
        return;
    }
    if (name.empty()) {
        // The empty folder takes every decoration off the cake, as one undoable step.
        currentDecor = currentDecorVariation = nullptr;
        if (CakeTouchController* touch = TouchController()) touch->HideDecorContextMenu();
        CakeModel* model = Model();
        if (model && model->cakeInfo) {
            // Taken before the ungrouping and removal below, so that undo brings back the groups
            // too. Both snapshots are clones, which keeps them apart from later edits of the cake.
            auto before = model->cakeInfo->Clone();
            // No group may go on naming the decorations taken away.
            for (const auto& d : model->cakeInfo->decorInfos)
                if (d) model->cakeInfo->UngroupDecor(*d);
            model->RemoveAllDecors();
            if (CakeEditHistory* h = History()) HistoryExtensions::RegisterFullCakeChange(*h, before, model->cakeInfo->Clone());
        }
        if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
    } else {
        // A folder reopens on the item last picked in it, else on its first one; an unknown or
        // empty folder gives null. These raw pointers rely on Inventory keeping its entries, so
        // they must not outlive Inventory::Reset.
        auto remembered = folderSelection.find(name);
        if (remembered != folderSelection.end()) {
            currentDecor = remembered->second;
        } else {
            auto it = Inventory::decorItemsItemsByFolder.find(name);
            currentDecor = it != Inventory::decorItemsItemsByFolder.end() && !it->second.empty() ? it->second.front().get() : nullptr;
        }
        currentDecorVariation = currentDecor;
        HandOff();
    }
    SetSearch(false, true, searchKind);
    FillSubStrip();
    NotifyEditor();
}

void DecorEditMode::OnItemSelect(EditModeOptionPtr option) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    if (!item || item == currentDecor) return;
    currentDecor = item;
    folderSelection[currentFolder] = item;
    currentDecorVariation = item;
    // The strip may already have a variation selected under this item; that one is placed, not the
    // head.
    if (item->isFromSet())
        if (EditModePanel* sub = SubModePanel())
            if (EditModePanelItem* stripItem = sub->GetItem(option.get()))
                if (EditModePanelItem* chosen = stripItem->GetSelectedSubItem(); chosen && chosen->option && chosen->option->itemInfo())
                    currentDecorVariation = chosen->option->itemInfo();
    HandOff();
    NotifyEditor();
}

// folderSelection keeps the head, so a variation is forgotten on changing folder and coming back.
void DecorEditMode::OnVariationSelect(EditModeOptionPtr option) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    if (item && item != currentDecorVariation) currentDecorVariation = item;
    HandOff();
    NotifyEditor();
}

// If id 12 belongs to the set headed by 10, currentDecor becomes item 10 and currentDecorVariation
// item 12. An id the inventory does not find, or a member already current, leaves everything as it
// is.
void DecorEditMode::SetCurrentSelection(const DecorInfo& decorInfo) {
    const InventoryItemInfo* head = Inventory::GetDecorById(decorInfo.id);
    if (!head) return;
    const InventoryItemInfo* member = head->FromSet(decorInfo.id);
    if (!member || member == currentDecorVariation) return;
    currentDecor = head;
    currentDecorVariation = member;
    auto def = Datas::GetDecorById(decorInfo.id);
    // During a search currentFolder is the search entry and differs too, so the search closes and
    // the decoration's own folder opens.
    if (def && def->folder != currentFolder) {
        currentFolder = def->folder;
        SetSearch(false, true, searchKind);
        if (EditModePanel* main = ModePanel()) {
            main->UpdateSelection(currentFolder);
            main->FocusScrollOnItem(main->GetItem(currentFolder));
        }
    }
    FillSubStrip();
    // Done after FillSubStrip, which sets the strip up again and selects only the head.
    if (EditModePanel* sub = SubModePanel())
        if (EditModePanelItem* stripItem = sub->GetItem(head)) {
            if (member != head)
                stripItem->SetSelectedSubItem(member);
            else if (head->isFromSet())
                stripItem->UnfoldSubItems();
        }
    HandOff();
}

// By tags, the text is first narrowed to one tag, null when no title contains it; by name, it is
// passed on as typed.
void DecorEditMode::RunSearchFilter(const std::string& text) {
    InventoryList results;
    if (searchKind == SearchKind::ByTags)
        Inventory::GetFilteredDecorsList(ChooseTag(text, Datas::searchTags), results);
    else
        Inventory::GetFilteredByNameDecorsList(text, results);
    ShowResults(results, kThumbnails, true, currentDecor);
}

void DecorEditMode::OnSearchModeClick() {
    // Flipped first because the filter below reads it; the typed text stays and is matched again
    // under the new kind.
    searchKind = searchKind == SearchKind::ByTags ? SearchKind::ByName : SearchKind::ByTags;
    UpdateKindToggle(searchKind);
    HideTagsList();
    RunSearchFilter(SearchText());
}
