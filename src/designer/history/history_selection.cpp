/*
 * Changes the touch controller's selection on behalf of undo and redo. Garnish selection runs as a
 * routine on the cake that waits for the end of the frame and then looks everything up afresh.
 * Decoration selection goes to the controller's own delayed call, and unselecting acts at once.
 * Null objects and a cake without the controller are passed over quietly.
 */
#include "designer/history/history_selection.h"

#include <engine/core/node.h>

#include <engine/core/routine.h>

#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_model.h"
#include "designer/touch/cake_touch_controller.h"

namespace history_selection {
namespace {

// Gives null when the cake's node has no such component, so callers test the result.
CakeTouchController* ControllerOf(CakeModel& cake) { return cake.node().GetComponent<CakeTouchController>(); }

engine::Routine SelectGarnitureRoutine(engine::Ref<CakeModel> cake, engine::Ref<CakeGarniture> garniture) {
    co_await engine::EndOfFrame();
    // The cake or garnish may have been destroyed during the wait, so both references are tested
    // before use, and the controller is fetched after it.
    if (!cake || !garniture) co_return;
    CakeTouchController* controller = ControllerOf(*cake);
    if (!controller) co_return;
    controller->AddGarnitureToSelection(*garniture);
    controller->ShowContextMenuForSelectedGarnitures();
}

// The lists are taken by value on purpose: the routine keeps its parameters across the wait, while
// references to the caller's lists could dangle by then.
engine::Routine SelectOriginalGarnituresRoutine(engine::Ref<CakeModel> cake, std::vector<std::shared_ptr<GarnitureInfo>> copies,
                                                std::vector<std::shared_ptr<GarnitureInfo>> originals) {
    co_await engine::EndOfFrame();
    if (!cake) co_return;
    CakeTouchController* controller = ControllerOf(*cake);
    bool found = false;
    for (size_t i = 0; i < originals.size() && i < copies.size(); ++i) {
        if (!originals[i] || !copies[i]) continue;
        // The tier comes from the copy and the id from the original: with a copy on tier 1 and an
        // original with id 5, garnish 5 is searched for on tier 1.
        CakeLayer* layer = cake->GetLayer(copies[i]->relatedLayer);
        CakeGarniture* garniture = layer ? layer->GetGarniture(originals[i]->instanceId) : nullptr;
        if (!garniture) continue;
        found = true;
        if (controller) controller->AddGarnitureToSelection(*garniture);
    }
    // The menu is opened once, after the whole loop, and not at all when no original was found.
    if (found && controller) controller->ShowContextMenuForSelectedGarnitures();
}

}  // namespace

void SelectGarniture(CakeModel& cake, CakeGarniture* garniture) {
    if (!garniture || !ControllerOf(cake)) return;
    cake.StartRoutine(SelectGarnitureRoutine(cake, *garniture));
}

void SelectOriginalGarnitures(CakeModel& cake, const std::vector<std::shared_ptr<GarnitureInfo>>& copies,
                              const std::vector<std::shared_ptr<GarnitureInfo>>& originals) {
    cake.StartRoutine(SelectOriginalGarnituresRoutine(cake, copies, originals));
}

void UnselectGarniture(CakeModel& cake, CakeGarniture* garniture) {
    if (!garniture) return;
    if (CakeTouchController* controller = ControllerOf(cake)) controller->RemoveGarnitureFromSelection(*garniture);
}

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
    // With nothing found the controller is not called, so the current selection stays as it is.
    if (!found.empty()) controller->ShowSelectionForDecorsLater(std::move(found));
}

// Passes the list on as given, even when it is empty.
void ShowDecorsLater(CakeModel& cake, const std::vector<CakeDecor*>& decors) {
    if (CakeTouchController* controller = ControllerOf(cake)) controller->ShowSelectionForDecorsLater(decors);
}

void UnselectDecor(CakeModel& cake, CakeDecor* decor) {
    if (!decor) return;
    if (CakeTouchController* controller = ControllerOf(cake)) controller->RemoveDecorFromSelection(*decor);
}

}  // namespace history_selection
