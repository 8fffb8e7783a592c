/*
 * Fills a panel with one row per saved cake and reports the row the user picks or agrees to
 * delete, leaving the loading or deleting to whoever listens. Setup copies a hidden template row
 * for the entries and listens to the copies' events. A choice hides the panel, which destroys the
 * rows, before the panel's own event goes out.
 */
#include "designer/tools/cake_load_panel.h"

#include <engine/core/node.h>
#include <engine/ui/image.h>
#include <engine/ui/selectable.h>
#include <engine/ui/text.h>

#include "app/dialogs/confirm_dialog.h"
#include "app/windows/windows_manager.h"
#include "designer/tools/cake_window_item_base.h"
#include "designer/tools/serialization_manager.h"

void CakeLoadPanelItem::Awake() {
    if (selectButton) selectButton->OnClick.Add([this] { Select(); }, this);
    if (deleteButton) deleteButton->OnClick.Add([this] { Delete(); }, this);
}

void CakeLoadPanelItem::Start() {
    if (cakeEntry) ShowCakeEntry(*cakeEntry, previewImage.get(), nameLabel.get(), dateLabel.get());
}

void CakeLoadPanelItem::RemapRefs(const engine::RefRemap& remap) {
    previewImage.Remap(remap);
    nameLabel.Remap(remap);
    dateLabel.Remap(remap);
    selectButton.Remap(remap);
    deleteButton.Remap(remap);
}

void CakeLoadPanel::Awake() {
    if (itemSource) itemSource->node().SetActive(false);
}

void CakeLoadPanel::Setup() {
    // Rows of an earlier Setup go first, so that repeated calls don't pile them up.
    ClearItems();
    node().SetActive(true);
    // Without a template the panel opens empty.
    if (!itemSource) return;
    for (const auto& entry : SerializationManager::instance().GetSavedEntries()) {
        engine::Node& copy = engine::Instantiate(itemSource->node(), itemSource->node().parent());
        copy.SetName("Item" + std::to_string(items.size()));
        auto* row = copy.GetComponent<CakeLoadPanelItem>();
        if (!row) continue;
        row->OnSelect.Add(this, &CakeLoadPanel::OnItemSelect);
        row->OnDelete.Add(this, &CakeLoadPanel::OnItemDelete);
        // Set while the copy is still inactive, so that the entry is in place when Start shows it.
        row->cakeEntry = entry;
        copy.SetActive(true);
        items.emplace_back(row);
    }
}

void CakeLoadPanel::ClearItems() {
    for (auto& row : items)
        if (row) engine::Destroy(row->node());
    items.clear();
}

void CakeLoadPanel::Hide() {
    ClearItems();
    node().SetActive(false);
}

void CakeLoadPanel::OnItemSelect(CakeLoadPanelItem& item) {
    // The pointer is copied because Hide destroys the row that holds it.
    const auto entry = item.cakeEntry;
    if (!entry) return;
    // Hiding comes before the event: a listener that calls Setup again would otherwise have its
    // new rows wiped.
    Hide();
    OnCakeSelect.Invoke(*entry);
}

void CakeLoadPanel::OnItemDelete(CakeLoadPanelItem& item) {
    const auto entry = item.cakeEntry;
    if (!entry) return;
    auto* dialog = WindowsManager::ShowConfirm("Removing \"" + entry->name + "\". Are you sure?",
                                               WindowsManager::WindowLayer::Dialog, false);
    if (!dialog) return;
    // Either answer first drops both of the panel's handlers from the dialog.
    dialog->OnYes.Add(
        [this, entry](ConfirmDialog& asked) {
            asked.OnYes.RemoveOwner(this);
            asked.OnNo.RemoveOwner(this);
            Hide();
            OnCakeDelete.Invoke(*entry);
        },
        this);
    // No changes nothing but the handlers: the panel stays open with its rows.
    dialog->OnNo.Add(
        [this](ConfirmDialog& asked) {
            asked.OnYes.RemoveOwner(this);
            asked.OnNo.RemoveOwner(this);
        },
        this);
}

void CakeLoadPanel::RemapRefs(const engine::RefRemap& remap) { itemSource.Remap(remap); }
