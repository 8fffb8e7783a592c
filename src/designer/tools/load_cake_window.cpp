/*
 * Connects the rows of the saved-cake list, and the separate autosave row, to loading, renaming,
 * deleting and keeping a cake. List rows are wired in AddItem and unwired in DeleteItem, while the
 * autosave row is handled in Start and OnDestroy. Their events reach private handlers, which work
 * through SerializationManager or pass the chosen entry on through OnCakeSelect.
 */
#include "designer/tools/load_cake_window.h"

#include <engine/core/node.h>
#include <engine/ui/text.h>

#include "app/dialogs/message_dialog.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "designer/tools/save_cake_window.h"
#include "designer/tools/serialization_manager.h"

void LoadCakeWindow::Start() {
    auto autoSave = SerializationManager::instance().GetAutoSave();
    if (autoSaveItem) {
        if (!autoSave) {
            // Without an autosave the room reserved for its row is dropped. This happens before
            // the base Start, so that the base works with the final offset.
            topOffset = 0.f;
            autoSaveItem->node().SetActive(false);
        } else {
            autoSaveItem->node().SetActive(true);
            autoSaveItem->SetData(std::make_shared<ListEntry>(ListEntry{autoSave, false}));
            autoSaveItem->OnSelect.Add(this, &LoadCakeWindow::OnItemSelect);
            // On this row OnDelete means keep: it leads to OnAutoSaveKeep, not to the delete
            // question the list rows ask.
            autoSaveItem->OnDelete.Add(this, &LoadCakeWindow::OnAutoSaveKeep);
        }
    }
    CakeListWindowBase::Start();
}

void LoadCakeWindow::OnDestroy() {
    if (autoSaveItem) {
        autoSaveItem->OnSelect.Remove(this, &LoadCakeWindow::OnItemSelect);
        autoSaveItem->OnDelete.Remove(this, &LoadCakeWindow::OnAutoSaveKeep);
    }
    CakeListWindowBase::OnDestroy();
}

CakeWindowItemBase* LoadCakeWindow::AddItem() {
    auto* row = dynamic_cast<LoadCakeWindowItem*>(CakeListWindowBase::AddItem());
    if (!row) return nullptr;
    row->OnSelect.Add(this, &LoadCakeWindow::OnItemSelect);
    row->OnDelete.Add(this, &LoadCakeWindow::OnItemDelete);
    row->OnMark.Add(this, &LoadCakeWindow::OnItemMarked);
    row->OnRename.Add(this, &LoadCakeWindow::OnItemRename);
    return row;
}

void LoadCakeWindow::DeleteItem(CakeWindowItemBase& item) {
    if (auto* row = dynamic_cast<LoadCakeWindowItem*>(&item)) {
        // Mirrors AddItem: the four handlers come off before the base class takes the row away.
        row->OnSelect.Remove(this, &LoadCakeWindow::OnItemSelect);
        row->OnDelete.Remove(this, &LoadCakeWindow::OnItemDelete);
        row->OnMark.Remove(this, &LoadCakeWindow::OnItemMarked);
        row->OnRename.Remove(this, &LoadCakeWindow::OnItemRename);
    }
    CakeListWindowBase::DeleteItem(item);
}

void LoadCakeWindow::OnItemSelect(LoadCakeWindowItem& item) {
    if (!item.listEntry || !item.listEntry->entry) return;
    const auto entry = item.listEntry->entry;
    OnCakeSelect.Invoke(*entry);
    Close();
}

void LoadCakeWindow::OnItemRename(LoadCakeWindowItem& item) {
    if (!item.listEntry || !item.listEntry->entry) return;
    auto* dialog = dynamic_cast<InputDialog*>(
        WindowsManager::ShowDialog(InputDialog::kName, WindowsManager::WindowLayer::Window, false));
    if (!dialog) return;
    if (dialog->title) dialog->title->SetText("Rename Cake");
    if (dialog->message) {
        // Rich text makes the bold markup around the name take effect, and overflow lets a long
        // message run past its box.
        dialog->message->SetSupportRichText(true);
        dialog->message->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
        dialog->message->SetText("Input new name for cake \"<b>" + item.listEntry->entry->name + "</b>\"");
    }
    // The dialog can outlast the row, so the callback holds a Ref and tests it before renaming.
    engine::Ref<LoadCakeWindowItem> row(&item);
    dialog->OnInput.Add(
        [this, row](InputDialog&, const std::string& text) {
            if (row) RenameItem(*row, text);
        },
        this);
}

bool LoadCakeWindow::RenameItem(LoadCakeWindowItem& item, const std::string& name) {
    if (!item.listEntry || !item.listEntry->entry) return false;
    // The store is changed first and the row refreshed on success, so a refused rename leaves the
    // old name on screen.
    if (!SerializationManager::instance().RenameEntry(*item.listEntry->entry, name)) {
        ShowStoreFailure("The cake could not be renamed");
        return false;
    }
    item.Refresh();
    return true;
}

void LoadCakeWindow::OnAutoSaveKeep(LoadCakeWindowItem& item) {
    if (!item.listEntry || !item.listEntry->entry) return;
    const auto& store = SerializationManager::instance();
    // The slot is read before the save window opens, so an unreadable autosave ends in a message
    // and not in a window without a cake.
    auto cake = store.LoadCake(*item.listEntry->entry);
    if (!cake) {
        ShowStoreFailure("The autosaved cake cannot be read");
        return;
    }
    auto* window = WindowsManager::ShowWindow<SaveCakeWindow>(WindowsManager::WindowLayer::Window, false);
    if (!window) return;
    window->cakeInfo = cake;
    store.LoadPreview(*item.listEntry->entry, window->cakePreview);
    // Saving adds a named cake, and the rebuild is what brings it into the list behind the save
    // window.
    window->OnCakeSave.Add([this] { RebuildList(); }, this);
}

void LoadCakeWindow::RemapRefs(const engine::RefRemap& remap) {
    CakeListWindowBase::RemapRefs(remap);
    autoSaveItem.Remap(remap);
}
