/*
 * Runs a scrolling list that builds row objects just for the entries near the viewport and hands
 * rows that scroll out to entries that scroll in. Start fills dataList, the first Update sizes the
 * content and lays out the rows, and from then on scroll changes lead back to LayOut. Marks live
 * in dataList, not in the rows, and markedCount must stay equal to the number of marked entries
 * because the bulk buttons read it. Deleting asks first, then changes the store, then the list.
 */
#include "designer/tools/cake_list_window_base.h"

#include <engine/core/log.h>
#include <engine/core/node.h>
#include <engine/ui/canvas.h>
#include <engine/ui/rect_transform.h>
#include <engine/ui/scroll_rect.h>

#include <algorithm>
#include <cmath>

#include "app/dialogs/confirm_dialog.h"
#include "app/dialogs/message_dialog.h"
#include "app/windows/windows_manager.h"
#include "designer/tools/serialization_manager.h"

void ShowStoreFailure(const std::string& text) {
    if (auto* dialog = WindowsManager::ShowMessage(text, WindowsManager::WindowLayer::Dialog, false))
        dialog->SetTitle("Error");
}

void CakeListWindowBase::Start() {
    CenterWindow::Start();
    if (itemSource) itemSource->node().SetActive(false);
    FillData();
    RefreshBulkButtons();
}

void CakeListWindowBase::Update() {
    CenterWindow::Update();
    if (initialized) return;
    initialized = true;
    // The old handler goes first: initialized is already true here, so setting the height or
    // position could otherwise run OnScroll halfway, and a rebuild would end with two handlers.
    if (scrollRect && scrollSubscription_) scrollRect->OnValueChanged.Remove(scrollSubscription_);
    scrollSubscription_ = {};
    SetContentHeight();
    LayOut(initPosition);
    if (scrollRect) {
        // The scroll rect counts 1 at the top and 0 at the bottom, the reverse of initPosition.
        scrollRect->SetVerticalNormalizedPosition(1.f - initPosition);
        scrollSubscription_ = scrollRect->OnValueChanged.Add([this](glm::vec2) { OnScroll(); }, this);
    }
}

void CakeListWindowBase::OnDestroy() {
    if (scrollRect && scrollSubscription_) scrollRect->OnValueChanged.Remove(scrollSubscription_);
    CenterWindow::OnDestroy();
}

void CakeListWindowBase::OnScroll() {
    if (initialized) LayOut(ScrollPosition());
}

float CakeListWindowBase::ScrollPosition() const {
    return scrollRect ? 1.f - scrollRect->verticalNormalizedPosition() : 0.f;
}

// Entries start unmarked and markedCount isn't touched here, so a caller that refills the list
// must zero it, as RebuildList does.
void CakeListWindowBase::FillData() {
    dataList.clear();
    const auto entries = SerializationManager::instance().GetSavedEntries();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        dataList.push_back(std::make_shared<ListEntry>(ListEntry{*it, false}));
}

float CakeListWindowBase::ContentHeight() const {
    const float n = static_cast<float>(dataList.size());
    // Three entries at the default sizes give 250 * 3 + 10 * 2 = 770; the max keeps an empty list
    // from subtracting a gap.
    return topOffset + itemHeight * n + itemSpacing * std::max(0.f, n - 1.f);
}

void CakeListWindowBase::SetContentHeight() {
    if (!scrollRect || !scrollRect->content()) return;
    scrollRect->content()->SetHeight(ContentHeight());
}

// Example with ten entries, a pitch of 260 and a viewport of 1100: visible is 5 and the content
// 2590 high, so p = 0.5 gives offset 745, first 2 and last 7. That is one row more than visible,
// since the first may be partly scrolled out.
void CakeListWindowBase::LayOut(float p) {
    p = std::clamp(p, 0.f, 1.f);
    const int n = static_cast<int>(dataList.size());
    if (n == 0) {
        // Nothing left to show: no row may keep a deleted cake on screen.
        ClearItems();
        return;
    }
    const float pitch = itemHeight + itemSpacing;
    const float viewport = scrollRect ? scrollRect->viewRect().height() : pitch * n;
    const int visible = static_cast<int>(std::ceil(viewport / pitch));
    // Content shorter than the viewport can make this negative; the clamp of first brings it back
    // to row 0.
    const float offset = p * (ContentHeight() - viewport);
    // The division leaves topOffset out, so first can come out too high and the loop steps back:
    // with topOffset 100 and offset 300 it starts at 1, whose top is at 360, and ends at 0.
    int first = static_cast<int>(std::floor(offset / pitch));
    while (first >= 1 && pitch * first + topOffset > offset) --first;
    first = std::clamp(first, 0, n - 1);
    const int last = std::min(first + visible, n - 1);

    // Rows follow their entry, wherever it now stands in the list.
    std::vector<CakeWindowItemBase*> spares;
    std::vector<CakeWindowItemBase*> placed(static_cast<std::size_t>(n), nullptr);
    for (auto& ref : items) {
        CakeWindowItemBase* row = ref.get();
        if (!row) continue;
        int index = -1;
        if (row->listEntry) {
            const auto found = std::find(dataList.begin(), dataList.end(), row->listEntry);
            if (found != dataList.end()) index = static_cast<int>(found - dataList.begin());
        }
        // An index of -1 is caught by the first test, as first is at least 0, so placed is not
        // read out of range.
        if (index < first || index > last || placed[static_cast<std::size_t>(index)]) {
            row->Clear();
            row->itemIndex = -1;
            spares.push_back(row);
            continue;
        }
        row->itemIndex = index;
        placed[static_cast<std::size_t>(index)] = row;
    }
    for (int i = first; i <= last; ++i) {
        const glm::vec2 position{0.f, -(pitch * static_cast<float>(i) + topOffset)};
        CakeWindowItemBase* row = placed[static_cast<std::size_t>(i)];
        if (!row) {
            if (!spares.empty()) {
                row = spares.back();
                spares.pop_back();
            } else {
                row = AddItem();
                // No spares are left at this point, so leaving early strands none.
                if (!row) return;
                items.emplace_back(row);
            }
            row->SetData(dataList[static_cast<std::size_t>(i)]);
            row->itemIndex = i;
        }
        // Rows that kept their entry are moved too, because a deletion above them shifts their
        // index.
        if (auto* rect = row->node().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(position);
    }
    // The reference leaves items before the node is destroyed, so no later pass meets a dead row.
    for (CakeWindowItemBase* spare : spares) {
        std::erase_if(items, [spare](const engine::Ref<CakeWindowItemBase>& ref) { return ref.get() == spare; });
        DeleteItem(*spare);
    }
}

CakeWindowItemBase* CakeListWindowBase::AddItem() {
    if (!itemSource) return nullptr;
    engine::Node& copy = engine::Instantiate(itemSource->node(), itemSource->node().parent());
    copy.SetName("Item");
    if (auto* rect = copy.GetComponent<engine::RectTransform>()) {
        rect->SetAnchors({0.5f, 1.f}, {0.5f, 1.f});
        rect->SetPivot({0.5f, 1.f});
    }
    // The template was switched off in Start, so its copy has to be switched on.
    copy.SetActive(true);
    return copy.GetComponent<CakeWindowItemBase>();
}

void CakeListWindowBase::DeleteItem(CakeWindowItemBase& item) { engine::Destroy(item.node()); }

void CakeListWindowBase::ClearItems() {
    for (auto& ref : items) {
        if (!ref) continue;
        ref->Clear();
        ref->itemIndex = -1;
        DeleteItem(*ref);
    }
    items.clear();
}

void CakeListWindowBase::RefreshBulkButtons() {
    auto set = [](engine::CanvasGroup* group, bool enabled) {
        if (!group) return;
        group->alpha = enabled ? 1.f : 0.5f;
        group->interactable = enabled;
    };
    // With an empty list both counts are 0, so all three buttons go dim.
    const int n = static_cast<int>(dataList.size());
    set(markAllGroup.get(), markedCount != n);
    set(markNoneGroup.get(), markedCount != 0);
    set(removeMarkedGroup.get(), markedCount != 0);
}

void CakeListWindowBase::MarkAll() {
    for (auto& entry : dataList) entry->marked = true;
    for (auto& row : items)
        if (row) row->Refresh();
    markedCount = static_cast<int>(dataList.size());
    RefreshBulkButtons();
}

void CakeListWindowBase::MarkNone() {
    for (auto& entry : dataList) entry->marked = false;
    for (auto& row : items)
        if (row) row->Refresh();
    markedCount = 0;
    RefreshBulkButtons();
}

void CakeListWindowBase::OnItemMark(CakeWindowItemBase& item) {
    // Reads the flag after the row has changed it: a call before the change would count the wrong
    // way.
    markedCount += item.listEntry && item.listEntry->marked ? 1 : -1;
    markedCount = std::clamp(markedCount, 0, static_cast<int>(dataList.size()));
    RefreshBulkButtons();
}

void CakeListWindowBase::RemoveEntry(const std::shared_ptr<CakeEntry>& entry) {
    const auto found = std::find_if(dataList.begin(), dataList.end(),
                                    [&](const std::shared_ptr<ListEntry>& e) { return e->entry == entry; });
    if (found == dataList.end()) return;
    const bool marked = (*found)->marked;
    dataList.erase(found);
    SetContentHeight();
    LayOut(ScrollPosition());
    if (marked) {
        markedCount = std::max(0, markedCount - 1);
    }
    RefreshBulkButtons();
}

void CakeListWindowBase::RemoveMarked() {
    if (markedCount <= 0) return;
    auto* dialog = WindowsManager::ShowConfirm("Removing " + std::to_string(markedCount) + " items. Are you sure?",
                                               WindowsManager::WindowLayer::Dialog, false);
    if (!dialog) return;
    dialog->OnYes.Add(
        [this](ConfirmDialog&) {
            bool failed = false;
            // The loop changes just the store; dataList is rebuilt once afterwards, so it isn't
            // altered while being walked, and cakes still in the store reappear unmarked.
            for (const auto& entry : dataList)
                if (entry->marked && !SerializationManager::instance().DeleteEntry(*entry->entry)) failed = true;
            RebuildList();
            if (failed) ShowStoreFailure("Some of the marked cakes could not be removed");
        },
        this);
}

void CakeListWindowBase::AskDelete(CakeWindowItemBase& item) {
    if (!item.listEntry || !item.listEntry->entry) return;
    // A copy of the pointer keeps the entry alive while the dialog is open, when the row may be
    // cleared or given another cake.
    auto entry = item.listEntry->entry;
    auto* dialog = WindowsManager::ShowConfirm("Removing \"" + entry->name + "\". Are you sure?",
                                               WindowsManager::WindowLayer::Dialog, false);
    if (!dialog) return;
    dialog->OnYes.Add(
        [this, entry](ConfirmDialog&) {
            if (!SerializationManager::instance().DeleteEntry(*entry)) {
                ShowStoreFailure("The cake \"" + entry->name + "\" could not be removed");
                return;
            }
            RemoveEntry(entry);
        },
        this);
}

void CakeListWindowBase::RebuildList() {
    // Taken before the list is emptied. Clearing initialized mutes OnScroll until the next Update
    // lays out the new list here.
    initPosition = ScrollPosition();
    initialized = false;
    dataList.clear();
    ClearItems();
    markedCount = 0;
    FillData();
    RefreshBulkButtons();
}

void CakeListWindowBase::RemapRefs(const engine::RefRemap& remap) {
    CenterWindow::RemapRefs(remap);
    scrollRect.Remap(remap);
    itemSource.Remap(remap);
    markAllGroup.Remap(remap);
    markNoneGroup.Remap(remap);
    removeMarkedGroup.Remap(remap);
}
