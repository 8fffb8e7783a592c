/*
 * Fills the option strips for the plate, table and background and turns a tap on an option into a
 * change of the cake info. In each mode Activate first reads the cake through UpdateState, because
 * the strips are filled and highlighted from the pointers it sets. A tap runs a select handler,
 * which moves those pointers and calls Apply to record and carry out the change. OnCakeChanged
 * goes the other way: it reads the cake again and brings the strips in line without calling Apply,
 * so it adds no undo step. The item pointers are borrowed from the inventory and are not owned
 * here.
 */
#include "designer/modes/surroundings_modes.h"

#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/item_defs.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "designer/history/history_extensions.h"
#include "designer/inventory.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/touch/cake_touch_controller.h"

namespace {
// The list is returned by reference, so the fallback for a null item is a static; a local list
// would dangle after the return. For a real item, setItems must point to a list.
const InventoryList& SetOf(const InventoryItemInfo* item) {
    static const InventoryList none;
    return item ? *item->setItems : none;
}
}  // namespace

// ---- plate ----

void PlateEditMode::UpdateState() {
    // Without a model or cake info the id falls back to 0. Plate and variation are kept as a pair:
    // if the item found has no member with this id, both end up null. For id 12, a found item 10
    // whose set holds 12 gives currentPlate 10 and currentPlateVariation 12.
    CakeModel* model = Model();
    const int id = model && model->cakeInfo ? model->cakeInfo->plateId : 0;
    currentPlate = Inventory::GetPlateById(id);
    currentPlateVariation = currentPlate ? currentPlate->FromSet(id) : nullptr;
    if (!currentPlateVariation) currentPlate = nullptr;
}

// The empty option goes in after Setup has filled the list and before the selection is made, so a
// cake without a plate also has an entry to scroll to.
void PlateEditMode::Activate() {
    UpdateState();
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Add(this, &PlateEditMode::OnPlateSelected);
        main->Setup(Inventory::plateItems, "Plates", false);
        main->InsertEmptyOption(0);
        main->UpdateSelection(currentPlate);
        main->FocusScrollOnItem(currentPlate ? main->GetItem(currentPlate) : main->GetItem(std::string()));
    }
    if (EditModePanel* sub = SubModePanel()) sub->OnOptionSelect.Add(this, &PlateEditMode::OnVariationSelected);
    FillSubStrip();
    SetShown(LayersButtons(), false);
    SetShown(LayersSelector(), false);
    // Plates are chosen from the strips alone, so touches on the cake get no edit mode.
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
}

// Takes off the same object and method pairs that Activate added. The other modes fill these
// panels too, so a handler left behind would still change the plate on their taps.
void PlateEditMode::Deactivate() {
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Remove(this, &PlateEditMode::OnPlateSelected);
        main->Clear();
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Remove(this, &PlateEditMode::OnVariationSelected);
        sub->Clear();
    }
}

void PlateEditMode::FillSubStrip() {
    EditModePanel* sub = SubModePanel();
    if (!sub) return;
    if (!currentPlate) {
        sub->Clear();
        sub->SetActive(false);
        return;
    }
    sub->Setup(SetOf(currentPlate), "Plates", false);
    sub->UpdateSelection(currentPlateVariation);
    sub->FocusScrollOnItem(sub->GetItem(currentPlateVariation));
    // A plate that is not from a set has no variations to choose between, so its strip is filled
    // but stays hidden.
    sub->SetActive(currentPlate->isFromSet());
}

void PlateEditMode::Apply(int plateId) {
    CakeModel* model = Model();
    if (!model || !model->cakeInfo) return;
    CakeInfo& info = *model->cakeInfo;
    // The undo step needs the old id, so it is registered before the id is overwritten: a change
    // from 4 to 9 is recorded as 4 and 9. Without a history the change is still made, just not
    // recorded. The refresh comes last, when the new id and the reset colours are in place.
    if (CakeEditHistory* h = History()) HistoryExtensions::RegisterPlateChange(*h, info.plateId, plateId);
    info.plateId = plateId;
    info.ResetPlateColors();
    model->RefreshPlate();
}

void PlateEditMode::OnPlateSelected(EditModeOptionPtr option) {
    if (!option) return;
    const InventoryItemInfo* item = option->itemInfo();
    // The empty option has no item, so a null item is a real choice here and applies id 0. Tapping
    // the plate already in use returns early and so keeps the variation chosen for it; a new plate
    // starts as its own variation.
    if (item == currentPlate) return;
    currentPlate = currentPlateVariation = item;
    Apply(item ? item->id : 0);
    FillSubStrip();
}

void PlateEditMode::OnVariationSelected(EditModeOptionPtr option) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    // A set offers no empty choice, so a null item is ignored. currentPlate stays as it is,
    // because the variation belongs to its set.
    if (!item || item == currentPlateVariation) return;
    currentPlateVariation = item;
    Apply(item->id);
    if (EditModePanel* sub = SubModePanel()) sub->UpdateSelection(item);
}

void PlateEditMode::OnCakeChanged() {
    // The previous plate is kept for comparison: the sub strip is rebuilt only if the plate itself
    // differs. A change from variation 11 to 12 of one plate just moves the highlight.
    const InventoryItemInfo* plate = currentPlate;
    UpdateState();
    if (EditModePanel* main = ModePanel()) main->UpdateSelection(currentPlate);
    EditModePanel* sub = SubModePanel();
    if (!sub) return;
    if (plate != currentPlate) {
        if (currentPlate)
            sub->Setup(SetOf(currentPlate), "Plates", false);
        else
            sub->Clear();
    }
    sub->UpdateSelection(currentPlateVariation);
    sub->SetActive(currentPlate && currentPlate->isFromSet());
}

// ---- table ----

void TableEditMode::UpdateState() {
    CakeModel* model = Model();
    const CakeInfo* info = model ? model->cakeInfo.get() : nullptr;
    auto background = info ? Datas::GetBackgroundByName(info->backgroundId) : nullptr;
    backgroundUseTable = background && background->useTable;
    currentTable = currentTableVariation = nullptr;
    // Past this return info cannot be null, since backgroundUseTable is true only if a background
    // was found through it. The tableId in the cake info is left alone, so it counts again once a
    // background uses a table.
    if (!backgroundUseTable) return;
    currentTable = Inventory::GetTableById(info->tableId);
    currentTableVariation = currentTable ? currentTable->FromSet(info->tableId) : nullptr;
    if (!currentTableVariation) currentTable = nullptr;
}

void TableEditMode::FillMainStrip() {
    EditModePanel* main = ModePanel();
    if (!main) return;
    // The strip is emptied here, and OnCakeChanged later takes an empty strip as the sign that it
    // has to be filled again.
    if (!backgroundUseTable) {
        main->Clear();
        return;
    }
    main->Setup(Inventory::tableItems, "Tables", false);
    main->UpdateSelection(currentTable);
    main->FocusScrollOnItem(main->GetItem(currentTable));
}

void TableEditMode::FillSubStrip() {
    EditModePanel* sub = SubModePanel();
    if (!sub) return;
    if (!backgroundUseTable || !currentTable) {
        sub->Clear();
        sub->SetActive(false);
        return;
    }
    sub->Setup(SetOf(currentTable), "Tables", false);
    sub->UpdateSelection(currentTableVariation);
    sub->FocusScrollOnItem(sub->GetItem(currentTableVariation));
    sub->SetActive(currentTable->isFromSet());
}

// The handlers are added even if the background uses no table, because OnCakeChanged may fill the
// strips later while the mode is still active.
void TableEditMode::Activate() {
    UpdateState();
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Add(this, &TableEditMode::OnTableSelected);
    FillMainStrip();
    if (EditModePanel* sub = SubModePanel()) sub->OnOptionSelect.Add(this, &TableEditMode::OnVariationSelected);
    FillSubStrip();
    SetShown(LayersButtons(), false);
    SetShown(LayersSelector(), false);
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
}

void TableEditMode::Deactivate() {
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Remove(this, &TableEditMode::OnTableSelected);
        main->Clear();
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Remove(this, &TableEditMode::OnVariationSelected);
        sub->Clear();
    }
}

void TableEditMode::Apply(int tableId) {
    CakeModel* model = Model();
    if (!model || !model->cakeInfo) return;
    CakeInfo& info = *model->cakeInfo;
    // As with plates, the old id must reach the history before the next line replaces it.
    if (CakeEditHistory* h = History()) HistoryExtensions::RegisterTableChange(*h, info.tableId, tableId);
    info.tableId = tableId;
    info.ResetTableColors();
    model->RefreshTable();
}

void TableEditMode::OnTableSelected(EditModeOptionPtr option) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    // No empty option is put into the table strip, so an option without an item is ignored and a
    // table can be swapped but not removed.
    if (!item || item == currentTable) return;
    currentTable = currentTableVariation = item;
    Apply(item->id);
    FillSubStrip();
}

void TableEditMode::OnVariationSelected(EditModeOptionPtr option) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    if (!item || item == currentTableVariation) return;
    currentTableVariation = item;
    Apply(item->id);
    if (EditModePanel* sub = SubModePanel()) sub->UpdateSelection(item);
}

void TableEditMode::OnCakeChanged() {
    const InventoryItemInfo* table = currentTable;
    // Notes whether the strip held tables before the update, which tells a background that has
    // just begun to use a table from one that already did.
    const bool hadStrip = ModePanel() && !ModePanel()->items.empty();
    UpdateState();
    EditModePanel* main = ModePanel();
    EditModePanel* sub = SubModePanel();
    if (!backgroundUseTable) {
        if (main) main->Clear();
        if (sub) {
            sub->Clear();
            sub->SetActive(false);
        }
        return;
    }
    // A background that uses a table again (after undo or a load) brings the tables back.
    if (main && !hadStrip) FillMainStrip();
    if (main) main->UpdateSelection(currentTable);
    if (!sub) return;
    // When a table comes back, the old pointer is null and the new one is not, so this also
    // refills a sub strip that was cleared while no table was in use.
    if (table != currentTable) {
        if (currentTable)
            sub->Setup(SetOf(currentTable), "Tables", false);
        else
            sub->Clear();
    }
    sub->UpdateSelection(currentTableVariation);
    sub->SetActive(currentTable && currentTable->isFromSet());
}

// ---- background ----

BackgroundEditMode::BackgroundEditMode(CakeEditorBase& editor, EditModeWidgets* widgets) : CakeEditMode(editor, widgets) {
    // The folder ids are copied once, so Datas must be loaded before the mode is constructed;
    // folders added later do not show up.
    for (const auto& f : Datas::backgroundFolders) folders.push_back(f.id);
}

void BackgroundEditMode::UpdateState() {
    CakeModel* model = Model();
    const CakeInfo* info = model ? model->cakeInfo.get() : nullptr;
    auto background = info ? Datas::GetBackgroundByName(info->backgroundId) : nullptr;
    currentFolder.clear();
    currentBackground = currentBackgroundVariation = nullptr;
    if (!background) return;
    // The cake stores the background by name, while the inventory is searched by folder and
    // numeric id, so the definition found by name supplies both.
    currentFolder = background->folder;
    currentBackground = Inventory::GetBackgroundByFolderAndId(currentFolder, background->id);
    if (!currentBackground) return;
    // If the found item has id 5 and the cake uses 7, the variation is looked up in the set of 5;
    // if both are 5, the item is its own variation. Unlike a plate, the item stays current even if
    // the set has no match.
    currentBackgroundVariation = currentBackground->id != background->id ? currentBackground->FromSet(background->id) : currentBackground;
}

void BackgroundEditMode::FillSubStrip() {
    EditModePanel* sub = SubModePanel();
    if (!sub) return;
    auto it = Inventory::backgroundItemsItemsByFolder.find(currentFolder);
    // find is used because indexing the map with an unknown folder would insert an empty list into
    // the shared inventory.
    if (currentFolder.empty() || it == Inventory::backgroundItemsItemsByFolder.end() || it->second.empty()) {
        sub->SetActive(false);
        return;
    }
    sub->Setup(it->second, InventoryEditModeOption::kBackdrops, true);
    sub->UpdateSelection(currentBackground);
    sub->FocusScrollOnItem(sub->GetItem(currentBackground));
    sub->SetActive(true);
}

void BackgroundEditMode::Activate() {
    UpdateState();
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Add(this, &BackgroundEditMode::OnFolderSelect);
        main->Setup(folders, SimpleEditModeOption::kBackdropFolders, "");
        main->UpdateSelection(currentFolder);
        main->FocusScrollOnItem(main->GetItem(currentFolder));
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Add(this, &BackgroundEditMode::OnBackgroundSelect);
        // The main strip holds folders, so variations have no strip of their own and arrive as
        // suboptions of the sub strip.
        sub->OnSuboptionSelect.Add(this, &BackgroundEditMode::OnBackgroundVariationSelect);
    }
    FillSubStrip();
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
    editor.OnCakeChange.Add(this, &BackgroundEditMode::OnEditorCakeChange);
    // Remembers that the editor signal is connected, so Deactivate removes the handler once and a
    // second call skips it.
    subscribed_ = &editor;
}

void BackgroundEditMode::Deactivate() {
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Remove(this, &BackgroundEditMode::OnFolderSelect);
        main->Clear();
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Remove(this, &BackgroundEditMode::OnBackgroundSelect);
        sub->OnSuboptionSelect.Remove(this, &BackgroundEditMode::OnBackgroundVariationSelect);
        sub->Clear();
    }
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
    if (subscribed_) subscribed_->OnCakeChange.Remove(this, &BackgroundEditMode::OnEditorCakeChange);
    subscribed_ = nullptr;
}

void BackgroundEditMode::Apply(const InventoryItemInfo& background) {
    CakeModel* model = Model();
    if (!model || !model->cakeInfo) return;
    CakeInfo& info = *model->cakeInfo;
    // What is recorded and stored is the name, not the id, because UpdateState finds the
    // background by name.
    if (CakeEditHistory* h = History()) HistoryExtensions::RegisterBackgroundChange(*h, info.backgroundId, background.name);
    info.backgroundId = background.name;
    info.ResetBackgroundColors();
    model->RefreshBackground();
}

void BackgroundEditMode::OnFolderSelect(EditModeOptionPtr option) {
    if (!option || option->optionName() == currentFolder) return;
    currentFolder = option->optionName();
    auto it = Inventory::backgroundItemsItemsByFolder.find(currentFolder);
    // Choosing a folder applies its first background at once, as an undo step of its own. An empty
    // folder leaves the cake unchanged and only hides the sub strip; the next UpdateState then
    // sets currentFolder back to that of the cake's background.
    if (it != Inventory::backgroundItemsItemsByFolder.end() && !it->second.empty()) {
        currentBackground = currentBackgroundVariation = it->second.front().get();
        Apply(*currentBackground);
    }
    FillSubStrip();
}

void BackgroundEditMode::OnBackgroundSelect(EditModeOptionPtr option) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    if (!item || item == currentBackground) return;
    currentBackground = currentBackgroundVariation = item;
    Apply(*item);
}

void BackgroundEditMode::OnBackgroundVariationSelect(EditModeOptionPtr option) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    // currentBackground is kept, since FillSubStrip highlights by it and not by the variation.
    if (!item || item == currentBackgroundVariation) return;
    currentBackgroundVariation = item;
    Apply(*item);
}

void BackgroundEditMode::OnCakeChanged() {
    // UpdateState may change the folder as well as the background, so the sub strip is filled
    // again each time.
    UpdateState();
    FillSubStrip();
}
