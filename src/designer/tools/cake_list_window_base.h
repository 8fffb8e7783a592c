#pragma once
// CakeListWindowBase: the common part of the save and load windows: a list of
// the store's saved cakes, newest first, that keeps only the rows in view
// alive and reuses them while scrolling, with three bulk buttons (mark all,
// mark none, remove marked). Rows are copies of a hidden template row. The
// window reads the store afresh each time it opens; it owns its rows, not the
// cakes.

#include <memory>
#include <vector>

#include "app/windows/center_window.h"
#include "designer/tools/cake_window_item_base.h"

namespace engine {
class ScrollRect;
class CanvasGroup;
class Node;
}  // namespace engine

class CakeListWindowBase : public engine::Cloneable<CakeListWindowBase, CenterWindow> {
  public:
    using ListEntry = CakeListEntry;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<CakeWindowItemBase> itemSource;
    float itemHeight = 250.f;
    float itemSpacing = 10.f;
    float topOffset = 0.f;
    engine::Ref<engine::CanvasGroup> markAllGroup;
    engine::Ref<engine::CanvasGroup> markNoneGroup;
    engine::Ref<engine::CanvasGroup> removeMarkedGroup;
    bool initialized = false;
    // Scroll position to restore: 0 the top, 1 the bottom.
    float initPosition = 0.f;
    std::vector<std::shared_ptr<ListEntry>> dataList;
    std::vector<engine::Ref<CakeWindowItemBase>> items;
    int markedCount = 0;

    virtual CakeWindowItemBase* AddItem();
    virtual void DeleteItem(CakeWindowItemBase& item);
    virtual void MarkAll();
    virtual void MarkNone();
    virtual void RemoveMarked();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

    // Lays the rows out for scroll position `p` (0 the top).
    void LayOut(float p);
    void RefreshBulkButtons();
    // A row's mark changed.
    void OnItemMark(CakeWindowItemBase& item);
    // Takes one entry out of the shown list after it was deleted from the store.
    void RemoveEntry(const std::shared_ptr<CakeEntry>& entry);
    // Reads the store again and builds the layout on the next frame at the current position.
    void RebuildList();
    // Asks whether to delete a row's cake; yes deletes it from the store and from the list.
    void AskDelete(CakeWindowItemBase& item);

  protected:
    void FillData();
    void ClearItems();
    float ContentHeight() const;
    void SetContentHeight();
    float ScrollPosition() const;

  private:
    void OnScroll();
    engine::Subscription scrollSubscription_{};
};

// Tells the user that a change to the saved cakes did not go through.
void ShowStoreFailure(const std::string& text);
