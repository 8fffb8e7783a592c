/*
 * Builds the palette preview from a cake description and links its entries to the live cake and
 * the tool panels. OnCakeChaged drops the old entries and calls Setup, which copies one template
 * node per palette group, fills in the data and numbers the result. The order of items_ gives each
 * entry both its number and its place among the sibling nodes, so moves have to update all three.
 * Selecting an entry replaces the selection on the live cake with the parts it covers and hands
 * the entry to the panels.
 */
#include "designer/tools/hc_thumbnails_list.h"

#include <engine/core/log.h>

#include <engine/core/node.h>

#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/layer_info_extensions.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/tier_parts.h"
#include "cake/palette_groups.h"
#include "designer/cake_editor_base.h"
#include "designer/touch/cake_touch_controller.h"
#include "designer/tools/hc_thumbnail_color_panel.h"
#include "designer/tools/hc_thumbnail_order_override_panel.h"

namespace {
using Kind = HCThumbnailItem::Kind;

// Null without an editor or a model; the callers treat that as nothing to highlight or build.
CakeModel* CurrentModel() {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    return editor ? editor->cakeModel.get() : nullptr;
}

// The controller sits on the model's own node, so it is looked up there each time and may be
// absent.
CakeTouchController* TouchController(CakeModel* model) {
    return model ? model->node().GetComponent<CakeTouchController>() : nullptr;
}

// Colorable pieces of a tier's live base, without the ones the description hides.
int BasePieces(CakeModel* model, int tierIndex, const LayerInfo& tier) {
    // A tier without a live base counts as one piece before the hidden parts are taken off. A live
    // base of 6 parts with 2 hidden gives 4.
    CakeLayer* layer = model ? model->GetLayer(tierIndex) : nullptr;
    const int pieces = layer && layer->cakeBase ? layer->cakeBase->GetPartsCount() : 1;
    return pieces - static_cast<int>(tier.hiddenBaseParts.size());
}
}  // namespace

// Publishes this list for instance(), through which the order panel reaches it.
void HCThumbnailsList::Awake() { instance_ = this; }

void HCThumbnailsList::OnDestroy() {
    // Another list may have taken over in the meantime, and its registration must survive this
    // one's end.
    if (instance_ == this) instance_ = nullptr;
}

// The templates are only sources for copies, so they are hidden here; Add switches each copy on. A
// missing template is tolerated.
void HCThumbnailsList::Start() {
    for (Kind k : {Kind::Decor, Kind::Garniture, Kind::Ribbon, Kind::Topping, Kind::Base, Kind::Plate, Kind::Table,
                   Kind::Background})
        if (engine::Node* source = SourceFor(k).get()) source->SetActive(false);
    ResetPanels();
}

// Takes away the marks and panels but keeps the entries, so the list can be shown again without a
// rebuild.
void HCThumbnailsList::OnDisable() { ResetSelection(); }

// Returns the reference itself rather than the node, because RemapRefs rewrites it in place.
// Background is handled after the switch, so every path returns a value.
engine::Ref<engine::Node>& HCThumbnailsList::SourceFor(Kind kind) {
    switch (kind) {
        case Kind::Decor: return sourceDecorItem;
        case Kind::Garniture: return sourceGarnitureItem;
        case Kind::Ribbon: return sourceRibbonItem;
        case Kind::Topping: return sourceToppingItem;
        case Kind::Base: return sourceBaseItem;
        case Kind::Plate: return sourcePlateItem;
        case Kind::Table: return sourceTableItem;
        case Kind::Background: break;
    }
    return sourceBackgroundItem;
}

void HCThumbnailsList::RemapRefs(const engine::RefRemap& remap) {
    content.Remap(remap);
    for (Kind k : {Kind::Decor, Kind::Garniture, Kind::Ribbon, Kind::Topping, Kind::Base, Kind::Plate, Kind::Table,
                   Kind::Background})
        SourceFor(k).Remap(remap);
    clearButton.Remap(remap);
}

// A copy of the kind's template, after the templates under their parent; none without a template.
HCThumbnailItem* HCThumbnailsList::Add(Kind kind, int count) {
    engine::Node* source = SourceFor(kind).get();
    if (!source) {
        engine::Log::Error("The palette preview has no entry template for kind {}", static_cast<int>(kind));
        return nullptr;
    }
    engine::Node& copy = engine::Instantiate(*source, source->parent());
    copy.SetActive(true);
    auto* entry = copy.GetComponent<HCThumbnailItem>();
    // The entry is looked up by its base type, so the kind is compared as well: Fill casts to the
    // concrete class without a check of its own.
    if (!entry || entry->kind() != kind) {
        engine::Destroy(copy);
        return nullptr;
    }
    entry->SetCount(count);
    // ClearItems removes this subscription by owner before it destroys the entry.
    entry->OnSelect.Add(this, &HCThumbnailsList::OnItemSelect);
    items_.emplace_back(entry);
    return entry;
}

// Item is named by the caller and must be the class for the kind passed to Add. A null entry, from
// a missing or unsuitable template, is skipped, so that kind is simply left out.
template <class Item, class Info, class Def>
static void Fill(HCThumbnailItem* entry, std::shared_ptr<Info> info, std::shared_ptr<const Def> def) {
    if (!entry) return;
    auto& e = static_cast<Item&>(*entry);
    e.info = std::move(info);
    e.def = std::move(def);
}

// Appends to items_ without clearing it, so ClearItems has to come first. The order of the blocks
// below is the order of the numbers, and it keeps each kind together, which the order panel relies
// on.
void HCThumbnailsList::Setup(const CakeInfo& cake) {
    CakeModel* model = CurrentModel();
    for (auto& g : PaletteGroups::Decors(cake))
        Fill<HCDecorThumbnailItem>(Add(Kind::Decor, g.count), g.info, Datas::GetDecorById(g.info->id));
    for (auto& g : PaletteGroups::Garnitures(cake))
        Fill<HCGarnitureThumbnailItem>(Add(Kind::Garniture, g.count), g.info, Datas::GetGarnitureById(g.info->id));
    for (auto& g : PaletteGroups::Ribbons(cake))
        Fill<HCRibbonThumbnailItem>(Add(Kind::Ribbon, g.count), g.info, Datas::GetRibbonById(g.info->ribbonId));
    for (auto& g : PaletteGroups::Toppings(cake))
        Fill<HCToppingThumbnailItem>(Add(Kind::Topping, g.count), g.info, Datas::GetToppingById(g.info->toppingId));
    for (auto& g : PaletteGroups::Bases(cake)) {
        // A base entry counts colorable pieces, not tiers: two matching tiers with 6 and 4 pieces
        // give 10.
        int pieces = 0;
        for (int tier : g.tiers) pieces += BasePieces(model, tier, *cake.layerInfos[tier]);
        Fill<HCBaseThumbnailItem>(Add(Kind::Base, pieces), g.info, Datas::GetBaseById(g.info->baseId));
    }
    // Plate, table and background entries carry the cake description itself.
    auto self = std::const_pointer_cast<CakeInfo>(model && model->cakeInfo.get() == &cake
                                                      ? model->cakeInfo
                                                      : std::make_shared<CakeInfo>(cake));
    // If the given cake is the model's own, the entries share it and what they write reaches the
    // edited cake; otherwise they hold a separate copy. An id of 0 means there is no plate or
    // table to list, while the background is added without such a test.
    if (cake.plateId != 0) Fill<HCPlateThumbnailItem>(Add(Kind::Plate, 1), self, Datas::GetPlateById(cake.plateId));
    if (cake.tableId != 0) Fill<HCTableThumbnailItem>(Add(Kind::Table, 1), self, Datas::GetTableById(cake.tableId));
    Fill<HCBackgroundThumbnailItem>(Add(Kind::Background, 1), self, Datas::GetBackgroundByName(cake.backgroundId));
    // Must follow the last Add, since numbers come from final positions.
    Renumber();
    ResetPanels();
}

// Numbers start at 1 and follow the position in items_. An empty slot still uses up its number.
void HCThumbnailsList::Renumber() {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]) items_[i]->SetNumber(static_cast<int>(i) + 1);
}

// Takes the item away from both panels before hiding them, so neither keeps working on an entry
// that is no longer selected.
void HCThumbnailsList::ResetPanels() {
    if (colorPanel) {
        colorPanel->SetItem(nullptr);
        colorPanel->node().SetActive(false);
    }
    if (orderPanel) {
        orderPanel->thumbnailItem.Reset(nullptr);
        orderPanel->UpdateButtons();
        orderPanel->node().SetActive(false);
    }
    if (clearButton) clearButton->SetActive(false);
}

void HCThumbnailsList::ClearItems() {
    for (auto& ref : items_) {
        if (!ref) continue;
        // Unsubscribes first, so an entry that is being destroyed can't call back into the list.
        ref->OnSelect.RemoveOwner(this);
        engine::Destroy(ref->node());
    }
    items_.clear();
}

// Rebuilds everything instead of comparing with the old entries, so a selection doesn't carry
// over. Without a model the list stays empty.
void HCThumbnailsList::OnCakeChaged() {
    ClearItems();
    CakeModel* model = CurrentModel();
    if (model && model->cakeInfo) Setup(*model->cakeInfo);
}

// Bases are highlighted by their render layer, outside the touch controller, so they need their
// own reset.
void HCThumbnailsList::ClearBaseSelection() {
    CakeModel* model = CurrentModel();
    if (!model) return;
    for (auto& layer : model->cakeLayers)
        if (layer && layer->cakeBase) layer->cakeBase->SetLayer("Default");
}

void HCThumbnailsList::OnClearSelectionClick() {
    if (CakeTouchController* touch = TouchController(CurrentModel())) {
        touch->ClearDecorsSelection();
        touch->ClearGarnituresSelection();
    }
    ClearBaseSelection();
}

// Affects the preview only; the parts selected on the live cake are not touched.
void HCThumbnailsList::ResetSelection() {
    for (auto& item : items_)
        if (item && item->selection) item->selection->SetActive(false);
    ResetPanels();
}

void HCThumbnailsList::OnItemSelect(HCThumbnailItem* item) {
    if (!item) return;
    // One pass both marks the chosen entry and unmarks the others, so at most one mark is lit.
    for (auto& e : items_)
        if (e && e->selection) e->selection->SetActive(e.get() == item);
    CakeModel* model = CurrentModel();
    CakeTouchController* touch = TouchController(model);
    // The old selection has to go before new parts are added, as the Add calls below would
    // otherwise extend it.
    if (touch) {
        touch->ClearDecorsSelection();
        touch->ClearGarnituresSelection();
        touch->ClearLayersSelection();
    }
    ClearBaseSelection();

    switch (item->kind()) {
        case Kind::Decor: {
            auto& info = static_cast<HCDecorThumbnailItem*>(item)->info;
            if (!touch || !model || !info) break;
            // The entry stands for a whole group, so each live decoration that matches its
            // description is selected, not just the representative.
            for (auto& decor : model->cakeDecors)
                if (decor && decor->decorInfo && decor->decorInfo->Match(info.get())) touch->AddDecorToSelection(*decor);
            // Called once, after the selection is complete.
            touch->RepopulateDecorsContextMenu();
            break;
        }
        case Kind::Garniture: {
            auto& info = static_cast<HCGarnitureThumbnailItem*>(item)->info;
            if (!touch || !model || !info) break;
            // Matching garnishes may sit on several tiers, so all live layers are searched.
            for (auto& layer : model->cakeLayers)
                if (layer)
                    for (auto& g : layer->cakeGarnitures)
                        if (g && g->garnitureInfo && g->garnitureInfo->Match(info.get()))
                            touch->AddGarnitureToSelection(*g);
            break;
        }
        case Kind::Base: {
            auto& info = static_cast<HCBaseThumbnailItem*>(item)->info;
            // Needs no touch controller, unlike the two cases above, because the outline is set
            // directly on the base.
            if (!model || !info) break;
            for (auto& layer : model->cakeLayers)
                if (layer && layer->cakeBase && layer->layerInfo &&
                    LayerInfoExtensions::BaseMatch(*layer->layerInfo, info.get()))
                    layer->cakeBase->SetLayer("Outline");
            break;
        }
        // The remaining kinds highlight nothing on the cake, but they still get the color panel
        // below.
        default: break;
    }

    // These are the kinds that the order panel can move, and also the ones highlighted above, so
    // the clear button follows the same test.
    const bool orderable = item->kind() == Kind::Decor || item->kind() == Kind::Garniture || item->kind() == Kind::Base;
    if (colorPanel) {
        colorPanel->SetItem(item);
        colorPanel->node().SetActive(true);
    }
    if (orderPanel) {
        // The item must be set before UpdateButtons, which reads it to find the neighbours.
        orderPanel->thumbnailItem.Reset(item);
        orderPanel->UpdateButtons();
        orderPanel->node().SetActive(orderable);
    }
    if (clearButton) clearButton->SetActive(orderable);
}

int HCThumbnailsList::IndexOf(const HCThumbnailItem* item) const {
    // Without this test a null item would match an empty slot and return its index.
    if (!item) return -1;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<int>(i);
    return -1;
}

// Any index is accepted, so callers can ask for the neighbour of the first or last entry and get
// null.
HCThumbnailItem* HCThumbnailsList::GetItemAt(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[index].get();
}

HCThumbnailItem* HCThumbnailsList::GetPrevItem(const HCThumbnailItem* item) const {
    const int i = IndexOf(item);
    return i > 0 ? GetItemAt(i - 1) : nullptr;
}

HCThumbnailItem* HCThumbnailsList::GetNextItem(const HCThumbnailItem* item) const {
    // For an unknown item i is -1, and i + 1 would return the first entry.
    const int i = IndexOf(item);
    return i >= 0 ? GetItemAt(i + 1) : nullptr;
}

// The caller must keep the old index plus offset within the list. An offset of 0 leaves items_
// alone but still places the node and renumbers.
void HCThumbnailsList::MoveItem(HCThumbnailItem* item, int offset) {
    int index = IndexOf(item);
    if (index < 0) return;
    if (offset != 0) {
        // The reference is copied before the erase. The offset then gives the final position:
        // moving a by 2 in a b c d leaves b c d, and inserting at 2 gives b c a d.
        engine::Ref<HCThumbnailItem> ref = items_[index];
        items_.erase(items_.begin() + index);
        index += offset;
        items_.insert(items_.begin() + index, ref);
    }
    // Whatever else shares the parent (templates, headings) stays in front of the entries.
    const int siblings = static_cast<int>(entriesParent().children().size());
    // With 8 other nodes and 5 entries under the parent, entry index 2 becomes sibling 2 + 13 - 5
    // = 10.
    item->node().SetSiblingIndex(index + siblings - Count());
    Renumber();
}

// Finds the entry whose group the decoration belongs to, so any member of the group leads to the
// same one. Null when no decoration entry matches.
HCDecorThumbnailItem* HCThumbnailsList::GetDecorItem(const DecorInfo& decorInfo) const {
    for (auto& e : items_)
        if (auto* d = dynamic_cast<HCDecorThumbnailItem*>(e.get()); d && d->info && d->info->Match(&decorInfo))
            return d;
    return nullptr;
}
