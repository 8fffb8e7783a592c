#pragma once
// CakeEditHistory: the linear in-memory undo and redo lists of the scene
// controller that owns an editable cake. A change is applied to the live cake
// first and recorded afterwards, so the first thing that happens to a new item
// is an Undo. Recording discards what could have been redone. The history is
// owned by its controller (CakeEditorBase) and is never saved.

#include <engine/core/event.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/history/history_item.h"

class CakeEditHistory {
  public:
    engine::Event<> OnHistoryChange;

    void RegisterItem(std::shared_ptr<IHistoryItem> item);
    void Undo(CakeModel& cake);
    void Redo(CakeModel& cake);
    void Clear();

    bool undoAvailable() const { return !historyItems_.empty(); }
    bool redoAvailable() const { return !undoneItems_.empty(); }
    std::string lastAction() const { return NameOfLast(historyItems_); }
    std::string nextAction() const { return NameOfLast(undoneItems_); }

  private:
    using Items = std::vector<std::shared_ptr<IHistoryItem>>;
    static std::string NameOfLast(const Items& items) {
        return items.empty() ? std::string() : std::string(items.back()->Name());
    }
    static void ClearAll(Items& items);
    void Move(Items& from, Items& to, void (IHistoryItem::*apply)(CakeModel&), CakeModel& cake);

    Items historyItems_;  // oldest first; the back is the next to undo
    Items undoneItems_;   // in the order undone; the back is the next to redo
};
