/*
 * Lets the user pick a base, topping or ribbon and passes the choice on as an id and a shape.
 * UpdateState reads shape, item and variation from the current tier, and the strips are filled
 * from them. The select handlers replace the item or variation, and HandOff copies the result to
 * the touch controller. While a mode is active it listens to the live cake model, whose signals
 * lead to OnCakeChanged; that reads the tier again and so replaces a choice that was not applied
 * yet. Deactivate removes the handlers and sets the touch mode to None.
 */
#include "designer/modes/tier_finish_modes.h"

#include "cake/datas.h"
#include "cake/item_defs.h"
#include "cake/layer_info.h"
#include "cake/live/cake_model.h"
#include "designer/inventory.h"
#include "designer/strip/edit_mode_panel.h"
#include "designer/touch/cake_touch_controller.h"

namespace {

// An unknown key gives null, and the map is not changed. The pointer leads into the map itself, so
// it holds only as long as that entry does.
const InventoryList* ListFor(const Inventory::ByKey& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// Lets Setup be called for a shape that has no items: the strip then gets an empty list. The list
// is static because it is returned by reference.
const InventoryList& OrEmpty(const InventoryList* list) {
    static const InventoryList none;
    return list ? *list : none;
}

const InventoryList& SetOf(const InventoryItemInfo* item) {
    static const InventoryList none;
    return item ? *item->setItems : none;
}

// The head that holds `id` and the member with that id.
void Find(const InventoryItemInfo* head, int id, const InventoryItemInfo*& item, const InventoryItemInfo*& variation) {
    // Both results are set or both are null. With id 23 and a head 20 whose set holds 23, item is
    // 20 and variation is 23; if the set lacks 23, the head is dropped too.
    item = head;
    variation = head ? head->FromSet(id) : nullptr;
    if (!variation) item = nullptr;
}

}  // namespace

// ---- base ----

void BaseEditMode::UpdateState() {
    LayerInfo* tier = CurrentLayerInfo();
    // The shape is stored first because the lookup on the next line uses it. Without a tier the
    // shape is empty and both base pointers become null.
    currentLayerShape = tier ? tier->shape : std::string();
    Find(tier ? Inventory::GetBaseByShapeAndId(currentLayerShape, tier->baseId) : nullptr, tier ? tier->baseId : 0, currentBase,
         currentBaseVariation);
}

void BaseEditMode::HandOff() {
    CakeTouchController* touch = TouchController();
    if (!touch) return;
    // The variation is handed over, not the head, since it is the exact item chosen; no choice is
    // sent as 0. The cake does not change until a touch applies the id.
    touch->baseId = currentBaseVariation ? currentBaseVariation->id : 0;
    touch->activeShape = currentLayerShape;
}

void BaseEditMode::FillMainStrip() {
    EditModePanel* main = ModePanel();
    if (!main) return;
    main->Setup(OrEmpty(ListFor(Inventory::baseItemsByShape, currentLayerShape)), "Bases", false);
    // The search entry is not part of the inventory list, so it is added after each Setup.
    main->InsertSpecialOption(kSearch, kSearchPicture, true);
}

void BaseEditMode::FillSetStrip() {
    EditModePanel* sub = SubModePanel();
    if (!sub) return;
    sub->Setup(SetOf(currentBase), "Bases", false);
    sub->UpdateSelection(currentBaseVariation);
    sub->FocusScrollOnItem(sub->GetItem(currentBaseVariation));
    // Shown for every base, whether or not it comes from a set, unlike the ribbon strip.
    sub->SetActive(true);
}

void BaseEditMode::Activate() {
    UpdateState();
    EditModePanel* main = ModePanel();
    if (main) main->OnOptionSelect.Add(this, &BaseEditMode::OnBaseSelect);
    FillMainStrip();
    if (main) {
        // The item is looked up only after FillMainStrip, because it must belong to the options
        // just built. If the mode was left during a search, the search entry is selected instead
        // of the base.
        EditModePanelItem* focus = itWasSearch ? main->GetItem(std::string(kSearch)) : main->GetItem(currentBase);
        if (itWasSearch)
            main->UpdateSelection(std::string(kSearch));
        else
            main->UpdateSelection(currentBase);
        main->FocusScrollOnItem(focus);
    }
    if (EditModePanel* sub = SubModePanel()) sub->OnOptionSelect.Add(this, &BaseEditMode::OnVariationSelect);
    const auto tags = Inventory::filledBaseColorTagsByShape.find(currentLayerShape);
    // A shape without colour tags gets an empty tag list, which replaces the tags of an earlier
    // shape.
    FillTagsList(tags == Inventory::filledBaseColorTagsByShape.end() ? std::vector<const TagDef*>{} : tags->second);
    // The base search is by colour tags only: no kind toggle.
    SetSearch(itWasSearch, false, SearchKind::ByTags);
    // OnCakeChanged keeps the same split: results of the filter during a search, the set of the
    // current base otherwise.
    if (!itWasSearch) FillSetStrip();
    SetShown(LayersButtons(), false);
    ShowLayersSelectorForManyTiers();
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::BaseEdit);
    if (CakeModel* model = Model()) {
        model->OnLayerChange.Add(this, &BaseEditMode::OnLayerChange);
        // The model is remembered because the editor may hold a different one by the time the mode
        // is left.
        subscribed_ = model;
    }
    HandOff();
    SetModeIndicator(EditModeType::Base, currentLayerShape, true);
}

void BaseEditMode::Deactivate() {
    // Must be read before SetSearch ends the search on the next line, so that the next Activate
    // can open it again.
    itWasSearch = searchActive;
    SetSearch(false, false, SearchKind::ByTags);
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Remove(this, &BaseEditMode::OnBaseSelect);
        main->Clear();
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Remove(this, &BaseEditMode::OnVariationSelect);
        sub->Clear();
    }
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
    // The stored pointer does not keep the model alive. It is compared with the current model
    // before use, so a model that has been replaced is not touched.
    if (subscribed_ && Model() == subscribed_) subscribed_->OnLayerChange.Remove(this, &BaseEditMode::OnLayerChange);
    subscribed_ = nullptr;
    HideModeIndicator(EditModeType::Base);
}

void BaseEditMode::OnCakeChanged() {
    const std::string shape = currentLayerShape;
    const InventoryItemInfo* base = currentBase;
    UpdateState();
    // The base list and the colour tags both depend on the shape, so they are rebuilt only when it
    // differs, for instance after a move from a round tier to a square one.
    if (shape != currentLayerShape) {
        FillMainStrip();
        const auto tags = Inventory::filledBaseColorTagsByShape.find(currentLayerShape);
        FillTagsList(tags == Inventory::filledBaseColorTagsByShape.end() ? std::vector<const TagDef*>{} : tags->second);
    }
    EditModePanel* main = ModePanel();
    if (searchActive) {
        if (main) {
            main->UpdateSelection(std::string(kSearch));
            main->FocusScrollOnItem(main->GetItem(std::string(kSearch)));
        }
        // The results are filtered by shape and highlight the current variation, so they are
        // worked out again with the text still in the search field.
        RunSearchFilter(SearchText());
    } else {
        if (main) {
            main->UpdateSelection(currentBase);
            main->FocusScrollOnItem(main->GetItem(currentBase));
        }
        // The set changes only with the head; for another variation of the same base, moving the
        // highlight below is enough.
        if (base != currentBase) FillSetStrip();
        if (EditModePanel* sub = SubModePanel()) {
            sub->UpdateSelection(currentBaseVariation);
            sub->FocusScrollOnItem(sub->GetItem(currentBaseVariation));
        }
    }
    SetModeIndicator(EditModeType::Base, currentLayerShape, true);
}

// A change of tier also passes the new tier's base and shape to the touch controller, while
// OnCakeChanged by itself only refreshes the mode's display.
void BaseEditMode::OnLayerChange() {
    OnCakeChanged();
    HandOff();
}

void BaseEditMode::OnBaseSelect(EditModeOptionPtr option) {
    if (!option) return;
    // The search entry is told apart by its type, as it stands for no base. It opens the search
    // and returns before HandOff, so touches go on using the base chosen before.
    if (dynamic_cast<SpecialEditModeOption*>(option.get())) {
        RunSearchFilter(SearchText());
        SetSearch(true, false, SearchKind::ByTags);
        return;
    }
    const InventoryItemInfo* item = option->itemInfo();
    if (!item || item == currentBase) return;
    // A newly chosen base starts as its own variation. The set strip and the hand-off both read
    // these pointers, so they are set first.
    currentBase = currentBaseVariation = item;
    FillSetStrip();
    SetSearch(false, false, SearchKind::ByTags);
    HandOff();
}

void BaseEditMode::OnVariationSelect(EditModeOptionPtr option) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    if (!item || item == currentBaseVariation) return;
    // The head in currentBase is not changed here; only the id handed to the touch controller is.
    currentBaseVariation = item;
    HandOff();
}

void BaseEditMode::RunSearchFilter(const std::string& text) {
    InventoryList results;
    // The text is first matched to a colour tag, and the list is then narrowed by that tag and by
    // the current tier's shape.
    Inventory::GetFilteredByColorBaseList(ChooseTag(text, Datas::colorTags), currentLayerShape, results);
    ShowResults(results, "Bases", false, currentBaseVariation);
}

// ---- topping ----

ToppingEditMode::ToppingEditMode(CakeEditorBase& editor, EditModeWidgets* widgets) : CakeEditMode(editor, widgets) {
    // Copied once at construction, so the topping folders must be loaded by then.
    for (const auto& f : Datas::toppingFolders) folders.push_back(f.id);
}

void ToppingEditMode::UpdateState() {
    LayerInfo* tier = CurrentLayerInfo();
    // Only shape and topping come from the tier. currentFolder is not touched, so the folder the
    // user opened stays open when the tier changes.
    currentLayerShape = tier ? tier->shape : std::string();
    Find(tier ? Inventory::GetToppingByShapeAndId(currentLayerShape, tier->toppingId) : nullptr, tier ? tier->toppingId : 0,
         currentTopping, currentToppingVariation);
}

void ToppingEditMode::HandOff() {
    CakeTouchController* touch = TouchController();
    if (!touch) return;
    // An id of 0 means no topping: a touch then removes the one on the tier.
    touch->toppingId = currentToppingVariation ? currentToppingVariation->id : 0;
    touch->activeShape = currentLayerShape;
}

void ToppingEditMode::Activate() {
    UpdateState();
    if (CakeModel* model = Model()) {
        model->OnLayerToppingChange.Add(this, &ToppingEditMode::OnLayerToppingChange);
        model->OnLayerChange.Add(this, &ToppingEditMode::OnLayerChange);
        subscribed_ = model;
    }
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Add(this, &ToppingEditMode::OnFolderSelect);
        main->Setup(folders, "CakeEditor/Topping", "");
        main->InsertEmptyOption(0);
        main->UpdateSelection(currentFolder);
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Add(this, &ToppingEditMode::OnToppingSelect);
        // The main strip is taken up by folders, so variations come as suboptions of the topping
        // strip.
        sub->OnSuboptionSelect.Add(this, &ToppingEditMode::OnVariationSelect);
    }
    FillSubStrip();
    SetShown(LayersButtons(), false);
    SetShown(LayersSelector(), false);
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::ToppingEdit);
}

void ToppingEditMode::Deactivate() {
    // The comparison guards the removal: if the editor has switched models, the old pointer is
    // only forgotten, not followed.
    if (subscribed_ && Model() == subscribed_) {
        subscribed_->OnLayerToppingChange.Remove(this, &ToppingEditMode::OnLayerToppingChange);
        subscribed_->OnLayerChange.Remove(this, &ToppingEditMode::OnLayerChange);
    }
    subscribed_ = nullptr;
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Remove(this, &ToppingEditMode::OnFolderSelect);
        main->Clear();
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Remove(this, &ToppingEditMode::OnToppingSelect);
        sub->OnSuboptionSelect.Remove(this, &ToppingEditMode::OnVariationSelect);
        sub->Clear();
    }
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
}

void ToppingEditMode::FillSubStrip() {
    EditModePanel* sub = SubModePanel();
    if (!sub) return;
    sub->Clear();
    const InventoryList* list = nullptr;
    if (!currentFolder.empty()) {
        // Two lookups, by shape and then by folder. A miss in either leaves list null and the
        // strip hidden, so a folder with nothing for a round tier shows nothing there.
        auto byShape = Inventory::toppingItemsByShapeByFolder.find(currentLayerShape);
        if (byShape != Inventory::toppingItemsByShapeByFolder.end()) list = ListFor(byShape->second, currentFolder);
    }
    if (!list || list->empty()) {
        sub->SetActive(false);
        return;
    }
    sub->Setup(*list, "Toppings", true);
    sub->UpdateSelection(currentTopping);
    sub->SetActive(true);
}

void ToppingEditMode::OnFolderSelect(EditModeOptionPtr option) {
    // Tapping the open folder again changes nothing, so a topping picked further down its list is
    // not reset to the first.
    if (!option || option->optionName() == currentFolder) return;
    currentFolder = option->optionName();
    if (currentFolder.empty()) {
        // "None": a tap then takes a tier's topping off.
        currentTopping = currentToppingVariation = nullptr;
    } else {
        // The first topping of the folder is chosen right away, so a touch can apply it without a
        // second tap. If the folder has nothing for this shape, the pointers stay null and 0 is
        // handed over.
        currentTopping = nullptr;
        auto byShape = Inventory::toppingItemsByShapeByFolder.find(currentLayerShape);
        if (byShape != Inventory::toppingItemsByShapeByFolder.end())
            if (const InventoryList* list = ListFor(byShape->second, currentFolder); list && !list->empty()) currentTopping = list->front().get();
        currentToppingVariation = currentTopping;
    }
    HandOff();
    FillSubStrip();
    NotifyEditor();
}

void ToppingEditMode::OnToppingSelect(EditModeOptionPtr option) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    if (!item || item == currentTopping) return;
    // Picking another topping drops the earlier variation, which belonged to the previous
    // topping's set.
    currentTopping = currentToppingVariation = item;
    HandOff();
}

void ToppingEditMode::OnVariationSelect(EditModeOptionPtr option) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    if (!item || item == currentToppingVariation) return;
    currentToppingVariation = item;
    HandOff();
}

void ToppingEditMode::OnLayerToppingChange(int layerIndex) {
    // UpdateState reads only the current tier, so changes to others are ignored: with tier 0
    // current, a signal for tier 2 does nothing.
    if (CakeModel* model = Model(); model && layerIndex == model->LayerIndex()) OnCakeChanged();
}

void ToppingEditMode::OnCakeChanged() {
    const std::string shape = currentLayerShape;
    const InventoryItemInfo* topping = currentTopping;
    UpdateState();
    // The topping list depends on the shape, so a new shape calls for a refill even if the topping
    // is the same, including when both are null. The touch controller then gets the new shape as
    // well.
    if (topping != currentTopping || shape != currentLayerShape) {
        FillSubStrip();
        HandOff();
    } else if (EditModePanel* sub = SubModePanel()) {
        sub->UpdateSelection(currentToppingVariation);
    }
}

// ---- ribbon ----

void RibbonEditMode::UpdateState() {
    LayerInfo* tier = CurrentLayerInfo();
    currentLayerShape = tier ? tier->shape : std::string();
    // As with the base, an id that is not in the found item's set leaves both ribbon pointers
    // null.
    Find(tier ? Inventory::GetRibbonByShapeAndId(currentLayerShape, tier->ribbonId) : nullptr, tier ? tier->ribbonId : 0, currentRibbon,
         currentRibbonVariation);
}

void RibbonEditMode::HandOff() {
    CakeTouchController* touch = TouchController();
    if (!touch) return;
    // No ribbon is handed over as 0, which lets a touch take the ribbon off.
    touch->ribbonId = currentRibbonVariation ? currentRibbonVariation->id : 0;
    touch->activeShape = currentLayerShape;
}

// With true the empty option is inserted without a check, as on Activate. With false it is
// inserted only if the strip has none, so a refill cannot produce two.
void RibbonEditMode::FillMainStrip(bool withEmpty) {
    EditModePanel* main = ModePanel();
    if (!main) return;
    main->Setup(OrEmpty(ListFor(Inventory::ribbonItemsByShape, currentLayerShape)), "Ribbons", false);
    // "None" stays first after a shape change too, so a ribbon can always be taken off.
    if (withEmpty || !main->GetItem(std::string())) main->InsertEmptyOption(0);
}

void RibbonEditMode::Activate() {
    UpdateState();
    if (CakeModel* model = Model()) {
        model->OnLayerRibbonChange.Add(this, &RibbonEditMode::OnLayerRibbonChange);
        model->OnLayerChange.Add(this, &RibbonEditMode::OnLayerChange);
        subscribed_ = model;
    }
    EditModePanel* main = ModePanel();
    if (main) main->OnOptionSelect.Add(this, &RibbonEditMode::OnRibbonSelect);
    FillMainStrip(true);
    // Selection follows the fill because it marks one of the options just created.
    if (main) main->UpdateSelection(currentRibbon);
    if (EditModePanel* sub = SubModePanel()) sub->OnOptionSelect.Add(this, &RibbonEditMode::OnVariationSelect);
    FillSubStrip();
    SetShown(LayersButtons(), false);
    SetShown(LayersSelector(), false);
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::RibbonEdit);
}

void RibbonEditMode::Deactivate() {
    // Only a model that is still the current one is used to remove the handlers.
    if (subscribed_ && Model() == subscribed_) {
        subscribed_->OnLayerRibbonChange.Remove(this, &RibbonEditMode::OnLayerRibbonChange);
        subscribed_->OnLayerChange.Remove(this, &RibbonEditMode::OnLayerChange);
    }
    subscribed_ = nullptr;
    if (EditModePanel* main = ModePanel()) {
        main->OnOptionSelect.Remove(this, &RibbonEditMode::OnRibbonSelect);
        main->Clear();
    }
    if (EditModePanel* sub = SubModePanel()) {
        sub->OnOptionSelect.Remove(this, &RibbonEditMode::OnVariationSelect);
        sub->Clear();
    }
    if (CakeTouchController* touch = TouchController()) touch->SetMode(CakeTouchController::Mode::None);
}

void RibbonEditMode::FillSubStrip() {
    EditModePanel* sub = SubModePanel();
    if (!sub) return;
    if (!currentRibbon) {
        sub->Clear();
        sub->SetActive(false);
        return;
    }
    sub->Setup(SetOf(currentRibbon), "Ribbons", false);
    sub->UpdateSelection(currentRibbonVariation);
    // A single ribbon has no variations to offer, so its strip stays hidden.
    sub->SetActive(currentRibbon->isFromSet());
}

void RibbonEditMode::OnRibbonSelect(EditModeOptionPtr option) {
    if (!option) return;
    const InventoryItemInfo* item = option->itemInfo();
    // The empty option has no item, so null is a valid choice here: it hides the sub strip and
    // hands over 0. If no ribbon is current, it equals currentRibbon and nothing happens.
    if (item == currentRibbon) return;
    currentRibbon = currentRibbonVariation = item;
    FillSubStrip();
    HandOff();
}

void RibbonEditMode::OnVariationSelect(EditModeOptionPtr option) {
    const InventoryItemInfo* item = option ? option->itemInfo() : nullptr;
    // Null is not a choice among variations, and the ribbon itself stays selected in the main
    // strip.
    if (!item || item == currentRibbonVariation) return;
    currentRibbonVariation = item;
    if (EditModePanel* sub = SubModePanel()) sub->UpdateSelection(item);
    HandOff();
}

void RibbonEditMode::OnLayerRibbonChange(int layerIndex) {
    // The signal carries the index of the tier that changed; the strips show the current tier, so
    // other indexes are skipped.
    if (CakeModel* model = Model(); model && layerIndex == model->LayerIndex()) OnCakeChanged();
}

void RibbonEditMode::OnCakeChanged() {
    const std::string shape = currentLayerShape;
    const InventoryItemInfo* ribbon = currentRibbon;
    UpdateState();
    // Ribbons are listed by shape, so a new shape needs a new main list, and the touch controller
    // must learn the shape too. The refill comes before UpdateSelection, which would otherwise
    // mark an option in the old list.
    if (shape != currentLayerShape) {
        FillMainStrip(false);
        HandOff();
    }
    if (EditModePanel* main = ModePanel()) main->UpdateSelection(currentRibbon);
    // A different ribbon brings a different set, so the strip is rebuilt; for the same ribbon only
    // the highlighted variation can have changed.
    if (ribbon != currentRibbon)
        FillSubStrip();
    else if (EditModePanel* sub = SubModePanel())
        sub->UpdateSelection(currentRibbonVariation);
}
