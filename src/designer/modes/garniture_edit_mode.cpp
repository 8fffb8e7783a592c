/*
 * Keeps a garnish choice, the strip item and the variation chosen inside it, in step with the
 * shape of the current tier, and passes it to the touch controller through HandOff. UpdateState
 * re-reads the choice when the shape differs; the folder, item and variation handlers change it
 * from the strips; SetCurrentSelection takes it from a garnish given by the caller. FillSubStrip
 * then rebuilds the second strip from the folder or the search. The remembered choices sit in
 * shapeFolderSelection under shape, then folder, with the search kept there as one more folder
 * named kSearch.
 */
#include "designer/modes/garniture_edit_mode.h"

#include "cake/datas.h"
#include "cake/garniture_info.h"
#include "cake/item_defs.h"
#include "cake/layer_info.h"
#include "cake/live/cake_model.h"
#include "cake/template_data.h"
#include "designer/inventory.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/touch/cake_touch_controller.h"

namespace {
constexpr const char* kFolderPictures = "CakeEditor/Garniture/Folders";
constexpr const char* kThumbnails = "Garnitures";

// Both lookups use find, so asking for a shape or folder that has no garnishes returns null and
// adds no empty entry to the shared inventory maps.
const InventoryList* ItemsOf(const std::string& shape, const std::string& folder) {
    auto byShape = Inventory::garnitureItemsByShapeByFolder.find(shape);
    if (byShape == Inventory::garnitureItemsByShapeByFolder.end()) return nullptr;
    auto it = byShape->second.find(folder);
    return it == byShape->second.end() ? nullptr : &it->second;
}

// Returns a reference, so a shape without tags gets the static empty list, which outlives the
// call.
const std::vector<const TagDef*>& TagsOf(const std::string& shape) {
    static const std::vector<const TagDef*> none;
    auto it = Inventory::filledGarnitureSearchTagsByShape.find(shape);
    return it == Inventory::filledGarnitureSearchTagsByShape.end() ? none : it->second;
}
}  // namespace

GarnitureEditMode::GarnitureEditMode(CakeEditorBase& editor, EditModeWidgets* widgets) : CakeEditMode(editor, widgets) {
    for (const auto& f : Datas::garnitureFolders) folders.push_back(f.id);
    // Each shape starts with an empty set of remembered folders; null entries in the shape list
    // are skipped.
    for (const auto& shape : Datas::shapes)
        if (shape) shapeFolderSelection[shape->name];
}

// Null when the folder has no garnishes for this shape. The returned pointer does not own the
// item; the inventory list does.
const InventoryItemInfo* GarnitureEditMode::FirstOf(const std::string& folder) const {
    const InventoryList* list = ItemsOf(currentLayerShape, folder);
    return list && !list->empty() ? list->front().get() : nullptr;
}

// Works only when the shape differs: moving between two tiers of one shape keeps the choice,
// variation included. Without a current tier the shape is the empty string. A folder never used
// with the new shape falls back to its first garnish, while a search without a remembered result
// falls back to none.
void GarnitureEditMode::UpdateState() {
    LayerInfo* tier = CurrentLayerInfo();
    const std::string shape = tier ? tier->shape : std::string();
    if (shape == currentLayerShape) return;
    currentLayerShape = shape;
    auto& remembered = shapeFolderSelection[shape];
    if (searchActive) {
        auto it = remembered.find(kSearch);
        currentGarniture = it == remembered.end() ? nullptr : it->second;
    } else if (currentFolder.empty()) {
        currentGarniture = nullptr;
    } else {
        auto it = remembered.find(currentFolder);
        currentGarniture = it != remembered.end() ? it->second : FirstOf(currentFolder);
    }
    // What is remembered is the strip item, so a variation picked earlier is not restored; the
    // item itself stands in for it.
    currentGarnitureVariation = currentGarniture;
}

void GarnitureEditMode::Activate() {
    // Needed apart from UpdateState, which returns before touching the variation when the shape is
    // the same as last time.
    currentGarnitureVariation = currentGarniture;
    // Comes before the strips and tags are filled, since both are looked up by currentLayerShape.
    UpdateState();
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Add(this, &GarnitureEditMode::OnFolderSelect);
        main->Setup(folders, kFolderPictures, "");
        main->InsertSpecialOption(kSearch, kSearchPicture, true);
        main->UpdateSelection(currentFolder);
        main->FocusScrollOnItem(main->GetItem(currentFolder));
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Add(this, &GarnitureEditMode::OnItemSelect);
        sub->OnSuboptionSelect.Add(this, &GarnitureEditMode::OnVariationSelect);
    }
    FillTagsList(TagsOf(currentLayerShape));
    // The folder survives deactivation, so a mode left in search reopens in search. This has to
    // come before FillSubStrip, which branches on searchActive.
    SetSearch(currentFolder == kSearch, true, searchKind);
    FillSubStrip();
    SetShown(LayersButtons(), false);
    ShowLayersSelectorForManyTiers();
    if (CakeModel* model = Model()) {
        model->OnLayerBaseChange.Add(this, &GarnitureEditMode::OnLayerBaseChange);
        model->OnLayerChange.Add(this, &GarnitureEditMode::OnLayerChange);
        // Remembered so that Deactivate can tell whether the editor still has the model that was
        // subscribed to.
        subscribed_ = model;
    }
    // Ends with the handoff, so the touch controller gets the choice only after the state above is
    // settled.
    OnCakeChanged();
}

void GarnitureEditMode::Deactivate() {
    SetSearch(false, true, searchKind);
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Remove(this, &GarnitureEditMode::OnFolderSelect);
        main->Clear();
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Remove(this, &GarnitureEditMode::OnItemSelect);
        sub->OnSuboptionSelect.Remove(this, &GarnitureEditMode::OnVariationSelect);
        sub->Clear();
    }
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
    // If the editor has another model by now, the old pointer is only compared, not dereferenced,
    // as that model may be gone.
    if (subscribed_ && Model() == subscribed_) {
        subscribed_->OnLayerBaseChange.Remove(this, &GarnitureEditMode::OnLayerBaseChange);
        subscribed_->OnLayerChange.Remove(this, &GarnitureEditMode::OnLayerChange);
    }
    subscribed_ = nullptr;
    HideModeIndicator(EditModeType::Garniture);
}

// HandOff sets the placement mode again after the reset to None, so the touch controller ends in
// GarniturePlacement with the current id and shape.
void GarnitureEditMode::OnCakeChanged() {
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
    HandOff();
    SetModeIndicator(EditModeType::Garniture, currentLayerShape, true);
}

// UpdateState does not report whether it changed anything, so the shape is compared before and
// after. With the same shape, the strip, tags and touch state stay as they are.
void GarnitureEditMode::OnLayerChange() {
    const std::string before = currentLayerShape;
    UpdateState();
    if (currentLayerShape == before) return;
    FillSubStrip();
    HandOff();
    FillTagsList(TagsOf(currentLayerShape));
    SetModeIndicator(EditModeType::Garniture, currentLayerShape, false);
}

void GarnitureEditMode::HandOff() {
    CakeTouchController* touch = TouchController();
    if (!touch) return;
    // The variation is what gets placed, not the strip item that holds it; 0 stands for no
    // garnish.
    touch->SetGarnitureId(currentGarnitureVariation ? currentGarnitureVariation->id : 0);
    touch->SetMode(CakeTouchController::Mode::GarniturePlacement);
    touch->activeShape = currentLayerShape;
}

// Clears the strip first, as both the search results and the folder's garnishes refill it. An
// empty folder name, or a folder without garnishes for this shape, hides the strip.
void GarnitureEditMode::FillSubStrip() {
    EditModePanel* sub = SubModePanel();
    if (!sub) return;
    sub->Clear();
    if (searchActive) {
        RunSearchFilter(SearchText());
        return;
    }
    const InventoryList* list = currentFolder.empty() ? nullptr : ItemsOf(currentLayerShape, currentFolder);
    if (!list || list->empty()) {
        sub->SetActive(false);
        return;
    }
    sub->Setup(*list, kThumbnails, true);
    sub->UpdateSelection(currentGarniture);
    sub->FocusScrollOnItem(sub->GetItem(currentGarniture));
    sub->SetActive(true);
}

void GarnitureEditMode::OnFolderSelect(EditModeOptionPtr option) {
    if (!option) return;
    const std::string name = option->optionName();
    if (name == currentFolder) return;
    currentFolder = name;
    auto& remembered = shapeFolderSelection[currentLayerShape];
    // The option's type is checked as well as its name, so an ordinary folder that happened to be
    // called like the search would still open as a folder.
    if (dynamic_cast<SpecialEditModeOption*>(option.get()) && name == kSearch) {
        auto it = remembered.find(kSearch);
        // No fallback to a first item here: until a result has been picked for this shape, a
        // search has nothing to place.
        currentGarniture = it == remembered.end() ? nullptr : it->second;
        currentGarnitureVariation = currentGarniture;
        SetSearch(true, true, searchKind);
        HandOff();
        FillSubStrip();
        return;
    }
    if (name.empty()) {
        // Nothing to place; unlike decorations, nothing is removed from the cake.
        currentGarniture = currentGarnitureVariation = nullptr;
        if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
    } else {
        auto it = remembered.find(name);
        currentGarniture = it != remembered.end() ? it->second : FirstOf(name);
        currentGarnitureVariation = currentGarniture;
        HandOff();
    }
    // Leaves the search before the refill; with searchActive still on, FillSubStrip would run the
    // filter instead of listing the folder.
    SetSearch(false, true, searchKind);
    FillSubStrip();
}

void GarnitureEditMode::OnItemSelect(EditModeOptionPtr option) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    // Choosing the current item again changes nothing, so its chosen variation is kept.
    if (!item || item == currentGarniture) return;
    currentGarniture = item;
    // During a search currentFolder is kSearch, so a picked result is remembered separately from
    // the choices of real folders.
    shapeFolderSelection[currentLayerShape][currentFolder] = item;
    currentGarnitureVariation = item;
    // A set may already have a variation selected in the strip; that one is placed rather than the
    // set's first item.
    if (item->isFromSet())
        if (EditModePanel* sub = SubModePanel())
            if (EditModePanelItem* stripItem = sub->GetItem(option.get()))
                if (EditModePanelItem* chosen = stripItem->GetSelectedSubItem(); chosen && chosen->option && chosen->option->itemInfo())
                    currentGarnitureVariation = chosen->option->itemInfo();
    HandOff();
}

void GarnitureEditMode::OnVariationSelect(EditModeOptionPtr option) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    if (item && item != currentGarnitureVariation) currentGarnitureVariation = item;
    // Hands off even when the variation is unchanged, which puts the touch controller back into
    // placement mode.
    HandOff();
}

// Looks up the strip item for the id, then the exact member of its set. An unknown id, or the
// variation already chosen, leaves everything as it is.
void GarnitureEditMode::SetCurrentSelection(const GarnitureInfo& garnitureInfo) {
    const InventoryItemInfo* head = Inventory::GetGarnitureById(garnitureInfo.id);
    if (!head) return;
    const InventoryItemInfo* member = head->FromSet(garnitureInfo.id);
    if (!member || member == currentGarnitureVariation) return;
    currentGarniture = head;
    currentGarnitureVariation = member;
    auto def = Datas::GetGarnitureById(garnitureInfo.id);
    // Only a change of folder ends the search and moves the main strip's selection; without a
    // definition the folder stays.
    if (def && def->folder != currentFolder) {
        currentFolder = def->folder;
        SetSearch(false, true, searchKind);
        if (EditModePanel* main = ModePanel()) {
            main->UpdateSelection(currentFolder);
            main->FocusScrollOnItem(main->GetItem(currentFolder));
        }
    }
    // The strip is rebuilt before the item is looked up in it, because a folder change replaces
    // its contents.
    FillSubStrip();
    if (EditModePanel* sub = SubModePanel())
        if (EditModePanelItem* stripItem = sub->GetItem(head)) {
            // A variation is selected inside its set; if the garnish is the set's own head, the
            // set is just unfolded.
            if (member != head)
                stripItem->SetSelectedSubItem(member);
            else if (head->isFromSet())
                stripItem->UnfoldSubItems();
        }
    HandOff();
}

// Both kinds of search are limited to the current tier's shape, so the same text can give other
// results on another tier.
void GarnitureEditMode::RunSearchFilter(const std::string& text) {
    InventoryList results;
    if (searchKind == SearchKind::ByTags)
        Inventory::GetFilteredGarnitureList(ChooseTag(text, Datas::searchTags), currentLayerShape, results);
    else
        Inventory::GetFilteredByNameGarnituresList(text, currentLayerShape, results);
    ShowResults(results, kThumbnails, true, currentGarniture);
}

// The typed text stays and is searched again at once under the other kind.
void GarnitureEditMode::OnSearchModeClick() {
    searchKind = searchKind == SearchKind::ByTags ? SearchKind::ByName : SearchKind::ByTags;
    UpdateKindToggle(searchKind);
    HideTagsList();
    RunSearchFilter(SearchText());
}
