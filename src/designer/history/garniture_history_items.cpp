#include "designer/history/garniture_history_items.h"

#include <engine/core/node.h>

#include "cake/garniture_info.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "designer/cake_touch_controller.h"

namespace {
CakeTouchController* ControllerOf(CakeModel& cake) { return cake.node().GetComponent<CakeTouchController>(); }
}  // namespace

void GarnitureDuplicateHistoryItem::Undo(CakeModel& cake) {
    for (const auto& copy : garnitureInfos)
        if (copy)
            if (CakeLayer* tier = cake.GetLayer(copy->relatedLayer)) tier->RemoveGarniture(copy->instanceId);
    CakeTouchController* controller = ControllerOf(cake);
    if (!controller) return;
    // A copy always lies on its original's tier.
    std::vector<CakeGarniture*> found;
    for (std::size_t i = 0; i < originals.size() && i < garnitureInfos.size(); ++i) {
        if (!originals[i] || !garnitureInfos[i]) continue;
        if (CakeLayer* tier = cake.GetLayer(garnitureInfos[i]->relatedLayer))
            if (CakeGarniture* g = tier->GetGarniture(originals[i]->instanceId)) found.push_back(g);
    }
    if (!found.empty()) controller->ShowSelectionForGarnituresLater(std::move(found));
}

void GarnitureDuplicateHistoryItem::Redo(CakeModel& cake) {
    engine::Ref<CakeTouchController> controller(ControllerOf(cake));
    for (const auto& copy : garnitureInfos) {
        if (!copy) continue;
        CakeLayer* tier = cake.GetLayer(copy->relatedLayer);
        if (!tier) continue;
        tier->AddGarniture(copy, [controller](CakeGarniture* g) {
            if (controller && g) controller->ShowSelectionForGarnituresLater({g});
        });
    }
}
