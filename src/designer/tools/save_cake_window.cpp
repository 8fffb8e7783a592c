/*
 * Connects the rows of the saved-cake list to the store, with a dialog between the click and the
 * write. AddItem and DeleteItem subscribe and unsubscribe the same row events in pairs around the
 * base class's own handling. Both save paths need cakeInfo to be set and end alike: success raises
 * OnCakeSave and closes the window, while a refusal by the store shows a message and returns
 * false.
 */
#include "designer/tools/save_cake_window.h"

#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/ui/text.h>

#include "app/dialogs/confirm_dialog.h"
#include "app/dialogs/message_dialog.h"
#include "app/windows/windows_manager.h"
#include "cake/cake_info.h"
#include "designer/tools/serialization_manager.h"

void SaveCakeWindow::Start() {
    CakeListWindowBase::Start();
    if (!emptyItem) return;
    emptyItem->OnSelect.Add(this, &SaveCakeWindow::OnEmptySelect);
    // Sibling indices start at 0, so among four children the empty row goes to index 3.
    if (engine::Node* parent = emptyItem->node().parent())
        emptyItem->node().SetSiblingIndex(static_cast<int>(parent->childCount()) - 1);
}

void SaveCakeWindow::OnDestroy() {
    if (emptyItem) emptyItem->OnSelect.Remove(this, &SaveCakeWindow::OnEmptySelect);
    cakeInfo.reset();
    cakePreview = {};
    CakeListWindowBase::OnDestroy();
}

CakeWindowItemBase* SaveCakeWindow::AddItem() {
    auto* row = dynamic_cast<SaveCakeWindowItem*>(CakeListWindowBase::AddItem());
    // A row of another type has none of the events below, so nothing is subscribed and the caller
    // gets null.
    if (!row) return nullptr;
    row->OnSelect.Add(this, &SaveCakeWindow::OnItemSelect);
    row->OnDelete.Add(this, &SaveCakeWindow::OnItemDelete);
    row->OnMark.Add(this, &SaveCakeWindow::OnItemMarked);
    // The empty row stays last.
    if (emptyItem && emptyItem->node().parent() == row->node().parent()) emptyItem->node().SetAsLastSibling();
    return row;
}

void SaveCakeWindow::DeleteItem(CakeWindowItemBase& item) {
    // The handlers come off while the row still exists; the base call that deletes it comes last.
    if (auto* row = dynamic_cast<SaveCakeWindowItem*>(&item)) {
        row->OnSelect.Remove(this, &SaveCakeWindow::OnItemSelect);
        row->OnDelete.Remove(this, &SaveCakeWindow::OnItemDelete);
        row->OnMark.Remove(this, &SaveCakeWindow::OnItemMarked);
    }
    CakeListWindowBase::DeleteItem(item);
}

bool SaveCakeWindow::SaveAs(const std::string& name) {
    if (!cakeInfo) return false;
    if (!SerializationManager::instance().SaveCake(*cakeInfo, cakePreview, name)) {
        ShowStoreFailure("The cake could not be saved");
        return false;
    }
    OnCakeSave.Invoke();
    Close();
    return true;
}

bool SaveCakeWindow::Overwrite(const CakeEntry& entry) {
    if (!cakeInfo) return false;
    if (!SerializationManager::instance().OverwriteEntry(entry, *cakeInfo, cakePreview)) {
        ShowStoreFailure("The cake \"" + entry.name + "\" could not be saved; the earlier copy is kept");
        return false;
    }
    OnCakeSave.Invoke();
    Close();
    return true;
}

void SaveCakeWindow::OnEmptySelect(SaveCakeWindowItem&) {
    auto* dialog =
        dynamic_cast<InputDialog*>(WindowsManager::ShowDialog(InputDialog::kName, WindowsManager::WindowLayer::Dialog, false));
    if (!dialog) return;
    if (dialog->title) dialog->title->SetText("Save");
    if (dialog->message) dialog->message->SetText("Enter cake name");
    // The name arrives after this method has returned, so the save runs from the callback.
    dialog->OnInput.Add([this](InputDialog&, const std::string& text) { SaveAs(text); }, this);
}

void SaveCakeWindow::OnItemSelect(SaveCakeWindowItem& item) {
    if (!item.listEntry || !item.listEntry->entry) return;
    // The callback below keeps this shared_ptr, so the entry outlives its row if the list changes
    // while the question is open.
    auto entry = item.listEntry->entry;
    auto* dialog = WindowsManager::ShowConfirm("Are you sure that want overwrite \"" + entry->name + "\"?",
                                               WindowsManager::WindowLayer::Dialog, false);
    if (!dialog) return;
    dialog->OnYes.Add([this, entry](ConfirmDialog&) { Overwrite(*entry); }, this);
}

void SaveCakeWindow::RemapRefs(const engine::RefRemap& remap) {
    CakeListWindowBase::RemapRefs(remap);
    emptyItem.Remap(remap);
}
