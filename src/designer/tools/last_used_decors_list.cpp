/*
 * Mirrors picks from the random item grid into a short row. Start subscribes one handler to the
 * grid's four pick events, and that handler marks a matching entry in items or appends a new one,
 * dropping the front entry when the row is full. A tap on an entry comes back through
 * OnItemSelect, which marks it and raises the event matching its definition.
 */
#include "designer/tools/last_used_decors_list.h"

#include <engine/core/node.h>

#include "designer/tools/random_item.h"
#include "designer/tools/random_items_list.h"

void LastUsedDecorsList::RemapRefs(const engine::RefRemap& remap) {
    sourceItem.Remap(remap);
    itemsList.Remap(remap);
    for (auto& item : items) item.Remap(remap);
}

void LastUsedDecorsList::Start() {
    if (RandomItemsList* list = itemsList.get()) {
        list->OnDecorSelect.Add(this, &LastUsedDecorsList::OnListPick);
        list->OnToppingSelect.Add(this, &LastUsedDecorsList::OnListPick);
        list->OnRibbonSelect.Add(this, &LastUsedDecorsList::OnListPick);
        list->OnPlateSelect.Add(this, &LastUsedDecorsList::OnListPick);
    }
    if (sourceItem) sourceItem->SetActive(false);
}

void LastUsedDecorsList::OnDestroy() {
    // The grid may be gone before the row is, so the reference is tested; a grid that lives on
    // must not keep handlers bound to this object.
    RandomItemsList* list = itemsList.get();
    if (!list) return;
    list->OnDecorSelect.Remove(this, &LastUsedDecorsList::OnListPick);
    list->OnToppingSelect.Remove(this, &LastUsedDecorsList::OnListPick);
    list->OnRibbonSelect.Remove(this, &LastUsedDecorsList::OnListPick);
    list->OnPlateSelect.Remove(this, &LastUsedDecorsList::OnListPick);
}

void LastUsedDecorsList::ClearSelection() {
    for (auto& item : items)
        if (item && item->selection) item->selection->SetActive(false);
}

void LastUsedDecorsList::Mark(RandomItem& item) {
    ClearSelection();
    if (item.selection) item.selection->SetActive(true);
}

// A decoration variant already in the row is marked where it stands; a new one goes to the end.
void LastUsedDecorsList::OnListPick(RandomItem& picked) {
    ClearSelection();
    // The markers are already hidden here, so picking a topping, ribbon or plate leaves the
    // entries in place but unmarked.
    if (picked.kind() != ChallengeItemInfo::Kind::Decor || !picked.set || !picked.set->decorDef) return;
    for (auto& item : items)
        if (item && item->set && item->set->decorDef == picked.set->decorDef) {
            Mark(*item);
            return;
        }
    engine::Node* source = sourceItem.get();
    if (!source) return;
    // With A, B, C in the row, picking D destroys A's node, erases its reference and gives B, C,
    // D. The duplicate search came first, so picking B again evicts nothing.
    if (items.size() >= kMaxItems) {
        if (RandomItem* oldest = items.front().get()) engine::Destroy(oldest->node());
        items.erase(items.begin());
    }
    engine::Node& copy = engine::Instantiate(*source, source->parent());
    copy.SetActive(true);
    auto* entry = copy.GetComponent<RandomItem>();
    if (!entry) {
        engine::Destroy(copy);
        return;
    }
    entry->SetInfo(picked.info, picked.set->decorDef);
    entry->OnSelect.Add(this, &LastUsedDecorsList::OnItemSelect);
    items.emplace_back(entry);
}

void LastUsedDecorsList::OnItemSelect(RandomItem& item) {
    Mark(item);
    if (!item.set) return;
    if (item.set->decorDef)
        OnDecorSelect.Invoke(item);
    else if (item.set->toppingDef)
        OnToppingSelect.Invoke(item);
    else if (item.set->ribbonDef)
        OnRibbonSelect.Invoke(item);
    else if (item.set->plateDef)
        OnPlateSelect.Invoke(item);
}
