/*
 * Lets the author leaf through the catalogue in the preview studio, one mode for each kind of
 * item. Two shared layouts fill the main and sub panels, remember the choice and call Show when it
 * changes; the modes built on them supply the lists and the studio call that takes the chosen id.
 * Activate settles the starting choice, subscribes to the panels and then calls Enter, and
 * Deactivate undoes the subscriptions before Leave. The powder mode stands apart from both
 * layouts, because its choices are text ids of a powder and a colour. A missing panel is tolerated
 * throughout.
 */
#include "designer/tools/preview_studio_modes.h"

#include "base/folder_data.h"
#include "cake/color_variation_data.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/item_defs.h"
#include "cake/powder_data.h"
#include "designer/inventory.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/tools/cake_preview.h"

namespace {
// Returns a pointer into the map, not a copy, so it is good only while that entry exists. Looking
// up with find keeps an unknown key from adding an empty list.
const PreviewItemList* Find(const std::map<std::string, PreviewItemList>& map, const std::string& key) {
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// Shape first, then folder; a miss at either step gives null, and callers treat that as an empty
// list.
const PreviewItemList* FindByShape(const std::map<std::string, std::map<std::string, PreviewItemList>>& map,
                                   const std::string& shape, const std::string& folder) {
    const auto it = map.find(shape);
    return it == map.end() ? nullptr : Find(it->second, folder);
}

// Keeps the catalogue's order, which becomes the order of the folder strip.
std::vector<std::string> Ids(const std::vector<FolderData>& folders) {
    std::vector<std::string> out;
    out.reserve(folders.size());
    for (const auto& f : folders) out.push_back(f.id);
    return out;
}

// Null for a missing list as well as for an empty one, so the result can go straight into
// currentItem. The list keeps ownership of the item.
const InventoryItemInfo* First(const PreviewItemList* list) {
    return list && !list->empty() ? list->front().get() : nullptr;
}

// Id 0 stands for no item, which lets the modes pass an empty choice to the studio without a
// separate case.
int IdOf(const InventoryItemInfo* item) { return item ? item->id : 0; }
}  // namespace

// ---- folders, then the folder's items

FolderPreviewLayout::FolderPreviewLayout(CakePreview& studio, EditModeWidgets* widgets, std::vector<std::string> folderIds,
                                         std::string folderPictures, std::string thumbnails)
    : CakeEditMode(studio, widgets),
      folders(std::move(folderIds)),
      studio(studio),
      folderPictures_(std::move(folderPictures)),
      thumbnails_(std::move(thumbnails)) {}

// Restores the panels from the remembered choice: the folder is marked and scrolled into view,
// then the sub panel follows. With show false the panels are filled, but the studio's picture is
// left as it is.
void FolderPreviewLayout::Enter(bool show) {
    if (EditModePanel* main = ModePanel()) {
        main->Setup(folders, folderPictures_, "");
        main->UpdateSelection(currentFolder);
        main->FocusScrollOnItem(main->GetItem(currentFolder));
        main->SetActive(true);
    }
    UpdateSubPanel();
    if (show) Show();
}

// Empties the panels but keeps the folder, item and variation, so a later Enter can mark them
// again.
void FolderPreviewLayout::Leave() {
    if (EditModePanel* main = ModePanel()) main->Clear();
    if (EditModePanel* sub = SubModePanel()) sub->Clear();
}

// A folder that has no list for the current shape counts as empty.
void FolderPreviewLayout::UpdateSubPanel() {
    EditModePanel* sub = SubModePanel();
    if (!sub) return;
    // Cleared before the checks, so a folder without items does not leave the previous folder's
    // items behind.
    sub->Clear();
    // With no folder chosen yet, ItemsOf is not asked at all.
    const PreviewItemList* items = currentFolder.empty() ? nullptr : ItemsOf(currentFolder);
    if (!items || items->empty()) {
        sub->SetActive(false);
        return;
    }
    sub->Setup(*items, thumbnails_, true);
    sub->UpdateSelection(currentItem);
    sub->FocusScrollOnItem(sub->GetItem(currentItem));
    sub->SetActive(true);
}

// Choosing the current folder again does nothing, so the item picked in it is not lost.
void FolderPreviewLayout::ChooseFolder(const EditModeOptionPtr& option) {
    if (!option || option->optionName() == currentFolder) return;
    currentFolder = option->optionName();
    // A new folder starts on its first item, which is its own variation until another is picked.
    // In an empty folder both become null, and IdOf then gives 0.
    currentItem = currentVariation = First(ItemsOf(currentFolder));
    if (EditModePanel* main = ModePanel()) main->UpdateSelection(currentFolder);
    UpdateSubPanel();
    Show();
}

// An option without an item is ignored here. A new item also resets the variation: with item A in
// variation A2, picking B gives B for both. The caller decides whether the sub panel is filled
// again.
void FolderPreviewLayout::ChooseItem(const EditModeOptionPtr& option, bool refillSubPanel) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    if (!item || item == currentItem) return;
    currentItem = currentVariation = item;
    if (refillSubPanel) UpdateSubPanel();
    Show();
}

// currentItem stays, so the strip still marks the item to which the variation belongs.
void FolderPreviewLayout::ChooseVariation(const EditModeOptionPtr& option) {
    const InventoryItemInfo* variation = option ? option->itemInfo() : nullptr;
    if (!variation || variation == currentVariation) return;
    currentVariation = variation;
    Show();
}

// ---- items, then the item's variations

ItemPreviewLayout::ItemPreviewLayout(CakePreview& studio, EditModeWidgets* widgets, std::string thumbnails)
    : CakeEditMode(studio, widgets), studio(studio), thumbnails_(std::move(thumbnails)) {}

void ItemPreviewLayout::Enter(bool show) {
    if (EditModePanel* main = ModePanel()) {
        // An empty list that outlives the call, so a shape without items can pass through the same
        // Setup call.
        static const PreviewItemList none;
        const PreviewItemList* items = Items();
        main->Setup(items ? *items : none, thumbnails_, false);
        // Added after Setup has filled the strip and before the marking, so the option exists by
        // the time it is looked up. Index 0 puts it ahead of the items.
        if (OffersNone()) main->InsertEmptyOption(0);
        // The empty option is named by the empty string.
        if (currentItem)
            main->UpdateSelection(currentItem);
        else if (OffersNone())
            main->UpdateSelection(std::string());
        main->FocusScrollOnItem(currentItem ? main->GetItem(currentItem) : main->GetItem(std::string()));
        main->SetActive(true);
    }
    UpdateSubPanel();
    // Showing comes last, once both panels agree with the current choice.
    if (show) Show();
}

void ItemPreviewLayout::Leave() {
    if (EditModePanel* main = ModePanel()) main->Clear();
    if (EditModePanel* sub = SubModePanel()) sub->Clear();
}

// The second strip appears for an item that belongs to a set, or for a chosen item if the mode
// asks for variations regardless. Otherwise it is emptied and hidden.
void ItemPreviewLayout::UpdateSubPanel() {
    EditModePanel* sub = SubModePanel();
    if (!sub) return;
    sub->Clear();
    if (!currentItem || (!AlwaysShowsVariations() && !currentItem->isFromSet())) {
        sub->SetActive(false);
        return;
    }
    // An item that gets this far must have its setItems list, because it is read without a check.
    // A mode that answers yes to AlwaysShowsVariations has to ensure this for its items.
    sub->Setup(*currentItem->setItems, thumbnails_, false);
    sub->UpdateSelection(currentVariation);
    sub->FocusScrollOnItem(sub->GetItem(currentVariation));
    sub->SetActive(true);
}

// The empty option stands for no item at all.
void ItemPreviewLayout::ChooseItem(const EditModeOptionPtr& option) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    if (!item && !OffersNone()) return;
    // This also covers picking the empty option while nothing is chosen, since both sides are
    // null.
    if (item == currentItem) return;
    // With the empty option both become null, and UpdateSubPanel then hides the variations.
    currentItem = currentVariation = item;
    Show();
    UpdateSubPanel();
}

// Null is refused here even in a mode that offers the empty option, as that option belongs to the
// main strip.
void ItemPreviewLayout::ChooseVariation(const EditModeOptionPtr& option) {
    const InventoryItemInfo* variation = option ? option->itemInfo() : nullptr;
    if (!variation || variation == currentVariation) return;
    currentVariation = variation;
    Show();
}

// ---- the folder modes

ToppingPreviewMode::ToppingPreviewMode(CakePreview& studio, EditModeWidgets* widgets)
    : FolderPreviewLayout(studio, widgets, Ids(Datas::toppingFolders), "CakeEditor/Topping", "Toppings") {}

// The shape is read on each call, so the same folder can give another list after the cake's shape
// has changed.
const PreviewItemList* ToppingPreviewMode::ItemsOf(const std::string& folder) const {
    return FindByShape(Inventory::toppingItemsByShapeByFolder, CakePreview::layerShape, folder);
}

void ToppingPreviewMode::Activate() {
    // The old item may not exist for the present shape, so it is dropped. The folder is kept and
    // opens again with no item marked.
    currentItem = currentVariation = nullptr;
    // In the folder modes the main panel reports folders, the sub panel's options are items, and
    // its suboptions are the variations.
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Add(this, &ToppingPreviewMode::OnFolderSelected);
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Add(this, &ToppingPreviewMode::OnToppingSelected);
        sub->OnSuboptionSelect.Add(this, &ToppingPreviewMode::OnVariationSelected);
    }
    Enter(true);
}

// Takes back the same handlers that Activate added. Left in place, they would be joined by a
// second set on the next activation, and one tap would be handled twice.
void ToppingPreviewMode::Deactivate() {
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Remove(this, &ToppingPreviewMode::OnFolderSelected);
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Remove(this, &ToppingPreviewMode::OnToppingSelected);
        sub->OnSuboptionSelect.Remove(this, &ToppingPreviewMode::OnVariationSelected);
    }
    Leave();
}

void ToppingPreviewMode::ShowTopping() { studio.ShowTopping(IdOf(currentVariation)); }

DecorPreviewMode::DecorPreviewMode(CakePreview& studio, EditModeWidgets* widgets)
    : FolderPreviewLayout(studio, widgets, Ids(Datas::decorFolders), "CakeEditor/Decor", "Decors") {}

// Decorations are filed by folder alone; the cake's shape plays no part.
const PreviewItemList* DecorPreviewMode::ItemsOf(const std::string& folder) const {
    return Find(Inventory::decorItemsItemsByFolder, folder);
}

// The decoration keeps its item and variation and shows nothing until another is picked.
void DecorPreviewMode::Activate() {
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Add(this, &DecorPreviewMode::OnFolderSelected);
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Add(this, &DecorPreviewMode::OnDecorSelected);
        sub->OnSuboptionSelect.Add(this, &DecorPreviewMode::OnVariationSelected);
    }
    Enter(false);
}

void DecorPreviewMode::Deactivate() {
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Remove(this, &DecorPreviewMode::OnFolderSelected);
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Remove(this, &DecorPreviewMode::OnDecorSelected);
        sub->OnSuboptionSelect.Remove(this, &DecorPreviewMode::OnVariationSelected);
    }
    Leave();
}

// A description made for the preview, with zero position and turn, tier 0 and instance 0. Without
// a choice the studio is given null.
void DecorPreviewMode::ShowDecor() {
    const int id = IdOf(currentVariation);
    studio.ShowDecor(id ? std::make_shared<DecorInfo>(id, glm::vec3(0.f), glm::vec3(0.f), 0, 0) : nullptr);
}

GarniturePreviewMode::GarniturePreviewMode(CakePreview& studio, EditModeWidgets* widgets)
    : FolderPreviewLayout(studio, widgets, Ids(Datas::garnitureFolders), "CakeEditor/Garniture/Folders", "Garnitures") {}

const PreviewItemList* GarniturePreviewMode::ItemsOf(const std::string& folder) const {
    return FindByShape(Inventory::garnitureItemsByShapeByFolder, CakePreview::layerShape, folder);
}

// Starts without an item, like the toppings, but does not show anything: ShowGarniture would
// return at once with no variation.
void GarniturePreviewMode::Activate() {
    currentItem = currentVariation = nullptr;
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Add(this, &GarniturePreviewMode::OnFolderSelected);
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Add(this, &GarniturePreviewMode::OnGarnitureSelected);
        sub->OnSuboptionSelect.Add(this, &GarniturePreviewMode::OnVariationSelected);
    }
    Enter(false);
}

void GarniturePreviewMode::Deactivate() {
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Remove(this, &GarniturePreviewMode::OnFolderSelected);
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Remove(this, &GarniturePreviewMode::OnGarnitureSelected);
        sub->OnSuboptionSelect.Remove(this, &GarniturePreviewMode::OnVariationSelected);
    }
    Leave();
}

// With nothing chosen the studio is not called, so opening an empty folder leaves the last
// garniture in view. ShowDecor differs, as it passes null on.
void GarniturePreviewMode::ShowGarniture() {
    if (!currentVariation) return;
    studio.ShowGarniture(std::make_shared<GarnitureInfo>(currentVariation->id, 0.f, 0.f, 0, 0));
}

BackgroundPreviewMode::BackgroundPreviewMode(CakePreview& studio, EditModeWidgets* widgets)
    : FolderPreviewLayout(studio, widgets, Ids(Datas::backgroundFolders),
                          SimpleEditModeOption::kBackdropFolders,
                          InventoryEditModeOption::kBackdrops) {}

const PreviewItemList* BackgroundPreviewMode::ItemsOf(const std::string& folder) const {
    return Find(Inventory::backgroundItemsItemsByFolder, folder);
}

// Opens on the catalogue's first background, in its folder.
void BackgroundPreviewMode::Activate() {
    if (!Datas::backgroundDefs.empty() && Datas::backgroundDefs.front()) {
        // The folder comes from the catalogue's first entry, but the item is the first one in the
        // inventory's list for that folder. With an empty catalogue, or a null first entry, the
        // previous choice stands.
        currentFolder = Datas::backgroundDefs.front()->folder;
        currentItem = currentVariation = First(ItemsOf(currentFolder));
    }
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Add(this, &BackgroundPreviewMode::OnFolderSelect);
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Add(this, &BackgroundPreviewMode::OnBackgroundSelect);
        sub->OnSuboptionSelect.Add(this, &BackgroundPreviewMode::OnBackgroundVariationSelect);
    }
    // The choice was set above, so the background is shown as soon as the mode opens.
    Enter(true);
}

void BackgroundPreviewMode::Deactivate() {
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Remove(this, &BackgroundPreviewMode::OnFolderSelect);
        main->Clear();
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Remove(this, &BackgroundPreviewMode::OnBackgroundSelect);
        sub->OnSuboptionSelect.Remove(this, &BackgroundPreviewMode::OnBackgroundVariationSelect);
    }
    Leave();
}

void BackgroundPreviewMode::ShowBackground() { studio.ShowBackground(IdOf(currentVariation)); }

// ---- the item modes

BasePreviewMode::BasePreviewMode(CakePreview& studio, EditModeWidgets* widgets)
    : ItemPreviewLayout(studio, widgets, "Bases") {}

// Null when the shape has no bases; Enter then sets up an empty strip.
const PreviewItemList* BasePreviewMode::Items() const { return Find(Inventory::baseItemsByShape, CakePreview::layerShape); }

// Each activation starts from the inventory's default base of the current shape.
void BasePreviewMode::Activate() {
    currentItem = currentVariation = Inventory::GetBaseForShape(CakePreview::layerShape);
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Add(this, &BasePreviewMode::OnBaseSelected);
    // The sub panel's options are the variations themselves here, so there is no suboption handler
    // as in the folder modes.
    if (EditModePanel* sub = SubModePanel()) sub->OnOptionSelect.Add(this, &BasePreviewMode::OnVariationSelected);
    Enter(true);
}

// Mirrors Activate handler for handler; a subscription added there needs its removal here.
void BasePreviewMode::Deactivate() {
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Remove(this, &BasePreviewMode::OnBaseSelected);
    if (EditModePanel* sub = SubModePanel()) sub->OnOptionSelect.Remove(this, &BasePreviewMode::OnVariationSelected);
    Leave();
}

void BasePreviewMode::ShowBase() { studio.ShowBase(IdOf(currentVariation)); }

RibbonPreviewMode::RibbonPreviewMode(CakePreview& studio, EditModeWidgets* widgets)
    : ItemPreviewLayout(studio, widgets, "Ribbons") {}

const PreviewItemList* RibbonPreviewMode::Items() const {
    return Find(Inventory::ribbonItemsByShape, CakePreview::layerShape);
}

// The ribbon is forgotten on each activation, since the list depends on the shape. Showing at once
// with no variation makes ShowRibbon pass id 0.
void RibbonPreviewMode::Activate() {
    currentItem = currentVariation = nullptr;
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Add(this, &RibbonPreviewMode::OnRibbonSelected);
    if (EditModePanel* sub = SubModePanel()) sub->OnOptionSelect.Add(this, &RibbonPreviewMode::OnVariationSelected);
    Enter(true);
}

void RibbonPreviewMode::Deactivate() {
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Remove(this, &RibbonPreviewMode::OnRibbonSelected);
    if (EditModePanel* sub = SubModePanel()) sub->OnOptionSelect.Remove(this, &RibbonPreviewMode::OnVariationSelected);
    Leave();
}

void RibbonPreviewMode::ShowRibbon() { studio.ShowRibbon(IdOf(currentVariation)); }

PlatePreviewMode::PlatePreviewMode(CakePreview& studio, EditModeWidgets* widgets)
    : ItemPreviewLayout(studio, widgets, "Plates") {
    // Chosen once, at construction, and not reset in Activate, so the author's plate survives
    // leaving the mode. The inventory has to be filled before the mode is made, or the choice
    // starts as null.
    currentItem = currentVariation = First(&Inventory::plateItems);
}

// One list for all shapes, so the result is never null, though the list may be empty.
const PreviewItemList* PlatePreviewMode::Items() const { return &Inventory::plateItems; }

// The plate chosen before stays marked and is shown again only when another is chosen.
void PlatePreviewMode::Activate() {
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Add(this, &PlatePreviewMode::OnPlateSelected);
    if (EditModePanel* sub = SubModePanel()) sub->OnOptionSelect.Add(this, &PlatePreviewMode::OnVariationSelected);
    Enter(false);
}

void PlatePreviewMode::Deactivate() {
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Remove(this, &PlatePreviewMode::OnPlateSelected);
    if (EditModePanel* sub = SubModePanel()) sub->OnOptionSelect.Remove(this, &PlatePreviewMode::OnVariationSelected);
    Leave();
}

void PlatePreviewMode::ShowPlate() { studio.ShowPlate(IdOf(currentVariation)); }

TablePreviewMode::TablePreviewMode(CakePreview& studio, EditModeWidgets* widgets)
    : ItemPreviewLayout(studio, widgets, "Tables") {
    // As with the plates, the first table is the choice until the author picks another, and it
    // outlasts a switch of modes.
    currentItem = currentVariation = First(&Inventory::tableItems);
}

const PreviewItemList* TablePreviewMode::Items() const { return &Inventory::tableItems; }

// Marks the remembered table without showing it again.
void TablePreviewMode::Activate() {
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Add(this, &TablePreviewMode::OnTableSelected);
    if (EditModePanel* sub = SubModePanel()) sub->OnOptionSelect.Add(this, &TablePreviewMode::OnVariationSelected);
    Enter(false);
}

void TablePreviewMode::Deactivate() {
    if (EditModePanel* main = ModePanel()) main->OnOptionSelect.Remove(this, &TablePreviewMode::OnTableSelected);
    if (EditModePanel* sub = SubModePanel()) sub->OnOptionSelect.Remove(this, &TablePreviewMode::OnVariationSelected);
    Leave();
}

void TablePreviewMode::ShowTable() { studio.ShowTable(IdOf(currentVariation)); }

// ---- powders and their colours

PowderPreviewMode::PowderPreviewMode(CakePreview& studio, EditModeWidgets* widgets)
    : CakeEditMode(studio, widgets), studio(studio) {}

// Nothing is shown on activation: the author picks a powder first.
void PowderPreviewMode::Activate() {
    if (EditModePanel* main = ModePanel()) {
        // The strip works with ids, so they are gathered here in catalogue order, with null
        // entries left out.
        std::vector<std::string> ids;
        for (const auto& p : Datas::powders)
            if (p) ids.push_back(p->id);
        main->Setup(ids, kPowderPictures, "");
        main->OnOptionSelect.Add(this, &PowderPreviewMode::OnPowderSelected);
        // Marks the powder from the last visit; currentPowderId and currentColorId are not reset
        // when the mode is left.
        main->UpdateSelection(currentPowderId);
        main->FocusScrollOnItem(main->GetItem(currentPowderId));
        main->SetActive(true);
    }
    if (EditModePanel* sub = SubModePanel()) sub->OnOptionSelect.Add(this, &PowderPreviewMode::OnColorSelected);
    // Brings the colour strip into line with the remembered powder, also when there is no main
    // panel.
    FillColors();
}

// Both panels are emptied here directly, as this mode has no layout's Leave to do it.
void PowderPreviewMode::Deactivate() {
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Remove(this, &PowderPreviewMode::OnPowderSelected);
        main->Clear();
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Remove(this, &PowderPreviewMode::OnColorSelected);
        sub->Clear();
    }
}

// A powder of one colour needs no colour strip.
void PowderPreviewMode::FillColors() {
    EditModePanel* sub = SubModePanel();
    if (!sub) return;
    sub->Clear();
    // "None" is the id for no powder and is not looked up. An id the catalogue does not know ends
    // the same way, with the strip hidden.
    const auto powder = currentPowderId == "None" ? nullptr : Datas::GetPowderById(currentPowderId);
    if (!powder) {
        sub->SetActive(false);
        return;
    }
    const std::vector<std::string> ids = powder->GetColorsIds();
    // The pictures are kept per powder, so the powder's id is joined to the common path.
    sub->Setup(ids, kColorPictures + currentPowderId, "");
    sub->UpdateSelection(currentColorId);
    // The strip is filled even for a single colour but stays hidden: one id gives false, three
    // give true.
    sub->SetActive(ids.size() > 1);
}

void PowderPreviewMode::OnPowderSelected(EditModeOptionPtr option) {
    if (!option || option->optionName() == currentPowderId) return;
    currentPowderId = option->optionName();
    const auto powder = Datas::GetPowderById(currentPowderId);
    // A new powder starts on its first colour. An unknown powder, one without colours or one whose
    // first colour is null gives "None". This must be settled before ShowPlate, which sends both
    // ids; otherwise the new powder would be shown with the old one's colour.
    currentColorId = powder && !powder->colors.empty() && powder->colors.front() ? powder->colors.front()->id : "None";
    ShowPlate();
    if (EditModePanel* main = ModePanel()) main->UpdateSelection(currentPowderId);
    FillColors();
}

// The strip keeps its content and just the mark moves, since the powder, and with it the list of
// colours, is unchanged.
void PowderPreviewMode::OnColorSelected(EditModeOptionPtr option) {
    if (!option || option->optionName() == currentColorId) return;
    currentColorId = option->optionName();
    if (EditModePanel* sub = SubModePanel()) sub->UpdateSelection(currentColorId);
    ShowPlate();
}

// Sends the pair of ids as it stands, so both have to be up to date before the call.
void PowderPreviewMode::ShowPlate() { studio.ShowPowder(currentPowderId, currentColorId); }
