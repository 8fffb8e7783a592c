/*
 * Two flows meet in the items vector. A pick in the picker named by itemsList reaches
 * OnListItemSelect, which marks the matching entry or appends a new one, while a press on an entry
 * reaches OnItemSelect, which moves the marker and raises one of the row's own events. Start
 * connects the picker's events and OnDestroy disconnects them; each entry's OnSelect is connected
 * when the entry is made.
 */
#include "designer/ui/last_used_decors_list.h"

#include <engine/core/node.h>

#include <algorithm>

#include "designer/tools/random_item.h"
#include "designer/tools/random_items_list.h"

void LastUsedDecorsList::SetMarked(RandomItem& item, bool marked) {
    if (item.selection) item.selection->SetActive(marked);
}

void LastUsedDecorsList::ClearSelection() {
    for (auto& item : items)
        if (item) SetMarked(*item, false);
}

// All four kinds of pick share one handler: a topping, ribbon or plate pick adds no entry, but it
// still takes the marker off the row.
void LastUsedDecorsList::Start() {
    if (RandomItemsList* list = itemsList.get()) {
        list->OnDecorSelect.Add(this, &LastUsedDecorsList::OnListItemSelect);
        list->OnToppingSelect.Add(this, &LastUsedDecorsList::OnListItemSelect);
        list->OnRibbonSelect.Add(this, &LastUsedDecorsList::OnListItemSelect);
        list->OnPlateSelect.Add(this, &LastUsedDecorsList::OnListItemSelect);
    }
    if (sourceItem) sourceItem->node().SetActive(false);
}

// Mirrors Start event by event, so an event added there needs its Remove here, or the picker would
// keep a handler to a destroyed row. The null test covers a picker that is already gone.
void LastUsedDecorsList::OnDestroy() {
    if (RandomItemsList* list = itemsList.get()) {
        list->OnDecorSelect.Remove(this, &LastUsedDecorsList::OnListItemSelect);
        list->OnToppingSelect.Remove(this, &LastUsedDecorsList::OnListItemSelect);
        list->OnRibbonSelect.Remove(this, &LastUsedDecorsList::OnListItemSelect);
        list->OnPlateSelect.Remove(this, &LastUsedDecorsList::OnListItemSelect);
    }
}

// Each Ref the row holds passes through here, the entries included; a new Ref field needs its own
// line.
void LastUsedDecorsList::RemapRefs(const engine::RefRemap& remap) {
    sourceItem.Remap(remap);
    itemsList.Remap(remap);
    for (auto& item : items) item.Remap(remap);
}

void LastUsedDecorsList::OnListItemSelect(RandomItem& picked) {
    ClearSelection();
    if (!picked.set || !picked.set->decorDef) return;
    const auto& decorDef = picked.set->decorDef;
    // Entries destroyed with their parent read null; they no longer count.
    std::erase_if(items, [](const engine::Ref<RandomItem>& item) { return !item; });
    // A variation already in the row is marked where it stands.
    for (auto& item : items)
        if (item->set && item->set->decorDef == decorDef) {
            // A repeat changes neither order nor count: with A, B, C in the row, picking B marks B
            // and leaves A the next to go.
            SetMarked(*item, true);
            return;
        }
    // Tested before the eviction below, so a row with no template doesn't lose its oldest entry
    // for nothing.
    if (!sourceItem) return;
    // The front is the oldest because entries are only appended. With A, B, C in the row, a pick
    // of D destroys A and leaves B, C, D. Dereferencing the front relies on the null entries
    // having been erased above.
    if (items.size() >= kMaxItems) {
        RandomItem& oldest = *items.front();
        oldest.OnSelect.Remove(this, &LastUsedDecorsList::OnItemSelect);
        engine::Destroy(oldest.node());
        items.erase(items.begin());
    }
    engine::Node& copy = engine::Instantiate(sourceItem->node(), sourceItem->node().parent());
    copy.SetActive(true);
    auto* entry = copy.GetComponent<RandomItem>();
    if (!entry) {
        // The copy already hangs under the template's parent, so giving up on it means destroying
        // it, not just returning.
        engine::Destroy(copy);
        return;
    }
    entry->SetInfo(picked.info, decorDef);
    SetMarked(*entry, false);
    entry->OnSelect.Add(this, &LastUsedDecorsList::OnItemSelect);
    items.emplace_back(entry);
}

// The marker moves before the event goes out, so a listener finds the row already up to date. The
// definitions are tested in a fixed order and the first one set decides the event, so one press
// raises at most one of them.
void LastUsedDecorsList::OnItemSelect(RandomItem& item) {
    ClearSelection();
    SetMarked(item, true);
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
