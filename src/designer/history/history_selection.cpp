#include "designer/history/history_selection.h"

#include <engine/core/node.h>

#include "cake/decor_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_model.h"
#include "designer/cake_touch_controller.h"

namespace history_selection {
namespace {

CakeTouchController* ControllerOf(CakeModel& cake) { return cake.node().GetComponent<CakeTouchController>(); }

}  // namespace

void SelectDecor(CakeModel& cake, CakeDecor* decor) {
    if (!decor) return;
    if (CakeTouchController* controller = ControllerOf(cake)) controller->ShowSelectionForDecorsLater({decor});
}

void SelectOriginalDecors(CakeModel& cake, const std::vector<std::shared_ptr<DecorInfo>>& originals) {
    CakeTouchController* controller = ControllerOf(cake);
    if (!controller) return;
    std::vector<CakeDecor*> found;
    for (const auto& info : originals)
        if (info)
            if (CakeDecor* decor = cake.GetDecor(info->instanceId)) found.push_back(decor);
    if (!found.empty()) controller->ShowSelectionForDecorsLater(std::move(found));
}

void ShowDecorsLater(CakeModel& cake, const std::vector<CakeDecor*>& decors) {
    if (CakeTouchController* controller = ControllerOf(cake)) controller->ShowSelectionForDecorsLater(decors);
}

void UnselectDecor(CakeModel& cake, CakeDecor* decor) {
    if (!decor) return;
    if (CakeTouchController* controller = ControllerOf(cake)) controller->RemoveDecorFromSelection(*decor);
}

}  // namespace history_selection
