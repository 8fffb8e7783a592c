#include "designer/history/cake_edit_history.h"

void CakeEditHistory::ClearAll(Items& items) {
    for (auto& item : items) item->Clear();
    items.clear();
}

void CakeEditHistory::RegisterItem(std::shared_ptr<IHistoryItem> item) {
    historyItems_.push_back(std::move(item));
    ClearAll(undoneItems_);
    OnHistoryChange.Invoke();
}

void CakeEditHistory::Undo(CakeModel& cake) {
    if (historyItems_.empty()) return;
    auto item = std::move(historyItems_.back());
    historyItems_.pop_back();
    item->Undo(cake);
    undoneItems_.push_back(std::move(item));
    OnHistoryChange.Invoke();
}

void CakeEditHistory::Redo(CakeModel& cake) {
    if (undoneItems_.empty()) return;
    auto item = std::move(undoneItems_.back());
    undoneItems_.pop_back();
    item->Redo(cake);
    historyItems_.push_back(std::move(item));
    OnHistoryChange.Invoke();
}

void CakeEditHistory::Clear() {
    ClearAll(historyItems_);
    ClearAll(undoneItems_);
    OnHistoryChange.Invoke();
}
