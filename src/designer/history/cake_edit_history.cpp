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

// The item lands in the other list even when applying it throws: a step that
// failed half-way can still be taken back, and the buttons see the lists as they are.
void CakeEditHistory::Move(Items& from, Items& to, void (IHistoryItem::*apply)(CakeModel&),
                           CakeModel& cake) {
    if (from.empty()) return;
    auto item = std::move(from.back());
    from.pop_back();
    try {
        ((*item).*apply)(cake);
    } catch (...) {
        to.push_back(std::move(item));
        OnHistoryChange.Invoke();
        throw;
    }
    to.push_back(std::move(item));
    OnHistoryChange.Invoke();
}

void CakeEditHistory::Undo(CakeModel& cake) {
    Move(historyItems_, undoneItems_, &IHistoryItem::Undo, cake);
}

void CakeEditHistory::Redo(CakeModel& cake) {
    Move(undoneItems_, historyItems_, &IHistoryItem::Redo, cake);
}

void CakeEditHistory::Clear() {
    ClearAll(historyItems_);
    ClearAll(undoneItems_);
    OnHistoryChange.Invoke();
}
