#pragma once
// IHistoryItem: one finished designer change that the undo history can put
// back and apply again. Items never hold live scene objects: decorations are
// named by instance id and tiers by index, and looked up in the cake passed
// in, so an item outlives whatever it touched. Items are owned by the
// CakeEditHistory that recorded them.

#include <string_view>

class CakeModel;

class IHistoryItem {
  public:
    virtual ~IHistoryItem() = default;
    virtual void Undo(CakeModel& cake) = 0;
    virtual void Redo(CakeModel& cake) = 0;
    // Drops what the item holds; called once it leaves the history for good.
    virtual void Clear() = 0;
    // The item's class name, which callers compare with fixed texts.
    virtual std::string_view Name() const = 0;
};
