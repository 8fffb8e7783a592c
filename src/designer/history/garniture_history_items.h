#pragma once
// History items of garnishes. Garnishes are named by (tier index, instance
// id); the items hold their descriptions, never live objects.

#include <memory>
#include <string_view>
#include <vector>

#include "designer/history/history_item.h"

class GarnitureInfo;

// Copies made from originals in one step: undo takes the copies away and
// selects the originals; redo brings the copies back and selects them.
class GarnitureDuplicateHistoryItem : public IHistoryItem {
  public:
    GarnitureDuplicateHistoryItem(std::vector<std::shared_ptr<GarnitureInfo>> copies,
                                  std::vector<std::shared_ptr<GarnitureInfo>> originals)
        : garnitureInfos(std::move(copies)), originals(std::move(originals)) {}
    void Undo(CakeModel& cake) override;
    void Redo(CakeModel& cake) override;
    void Clear() override { garnitureInfos.clear(); }
    std::string_view Name() const override { return "GarnitureDuplicateHistoryItem"; }
    std::vector<std::shared_ptr<GarnitureInfo>> garnitureInfos;  // the copies
    std::vector<std::shared_ptr<GarnitureInfo>> originals;
};
