/*
 * Finds decorations or garnitures that sit in the same place, and renumbers decorations that share
 * an instance id. The duplicate check works on the cake's description, then selects the matching
 * live objects through the touch controller and opens their menu, leaving any removal to the user.
 * The id fix changes the description directly. Both report their result in a message.
 */
#include "designer/tools/check_duplicates_button.h"

#include <engine/core/math.h>
#include <engine/core/node.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "app/windows/windows_manager.h"
#include "base/my_utils.h"
#include "base/vector_extension.h"
#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "designer/touch/cake_touch_controller.h"

namespace {
void Say(const std::string& text) { WindowsManager::ShowMessage(text, WindowsManager::WindowLayer::Dialog, false); }

// Compares each pair once and collects the later one, so the first of a group stays unselected.
// For three alike A, B and C the result is B and C; C matches both A and B, and the search in
// `out` keeps it from being listed twice.
template <class Info, class Matches>
void CollectRepeats(const std::vector<std::shared_ptr<Info>>& list, Matches matches,
                    std::vector<std::shared_ptr<Info>>& out) {
    for (std::size_t i = 0; i < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (!list[i] || !list[j] || !matches(*list[i], *list[j])) continue;
            if (std::find(out.begin(), out.end(), list[j]) == out.end()) out.push_back(list[j]);
        }
}
}  // namespace

// Compares placement, not the decoration's id, so two different decorations in the same place
// count as duplicates.
bool CheckDuplicatesButton::DecorCheck(const DecorInfo& a, const DecorInfo& b) {
    return VectorExtension::Approximately(a.pivot, b.pivot, 3) && VectorExtension::Approximately(a.pos, b.pos, 4) &&
           VectorExtension::Approximately(a.rot, b.rot, 3) && VectorExtension::Approximately(a.scale, b.scale, 3) &&
           engine::Approximately(a.distance, b.distance);
}

// The tier is not compared here; FindGarnitureDuplicates passes one tier's list at a time, so
// garnitures at equal height and angle on different tiers do not match.
bool CheckDuplicatesButton::GarnitureCheck(const GarnitureInfo& a, const GarnitureInfo& b) {
    return engine::Approximately(a.height, b.height) && engine::Approximately(a.angle, b.angle) &&
           VectorExtension::Approximately(a.scale, b.scale);
}

std::vector<std::shared_ptr<DecorInfo>> CheckDuplicatesButton::FindDecorDuplicates(const CakeInfo& cake) {
    std::vector<std::shared_ptr<DecorInfo>> out;
    CollectRepeats(cake.decorInfos, DecorCheck, out);
    return out;
}

std::vector<std::shared_ptr<GarnitureInfo>> CheckDuplicatesButton::FindGarnitureDuplicates(const CakeInfo& cake) {
    std::vector<std::shared_ptr<GarnitureInfo>> out;
    for (const auto& tier : cake.layerInfos)
        if (tier) CollectRepeats(tier->garnitureInfos, GarnitureCheck, out);
    return out;
}

void CheckDuplicatesButton::OnCheckDuplicatesButtonClick() {
    CakeModel* cake = cakeModel.get();
    CakeTouchController* touch = cake ? cake->node().GetComponent<CakeTouchController>() : nullptr;
    // A missing model or controller counts as mode None and ends in the message below, so past
    // that check both pointers are set.
    const auto mode = touch ? touch->mode() : CakeTouchController::Mode::None;
    if (mode != CakeTouchController::Mode::DecorPlacement && mode != CakeTouchController::Mode::GarniturePlacement) {
        Say("Only Decors and Garnitures supported");
        return;
    }
    if (!cake->cakeInfo) {
        Say("No duplicates found");
        return;
    }
    std::size_t count = 0;
    if (mode == CakeTouchController::Mode::DecorPlacement) {
        const auto found = FindDecorDuplicates(*cake->cakeInfo);
        count = found.size();
        if (count > 0) {
            // Cleared so that the selection ends up holding just the duplicates; when none are
            // found, the user's selection is left alone.
            touch->ClearDecorsSelection();
            // Descriptions are mapped to live objects by instance id. One without a live object is
            // skipped here but still counted in the message.
            for (const auto& info : found)
                if (CakeDecor* decor = cake->GetDecor(info->instanceId)) touch->AddDecorToSelection(*decor);
            touch->ShowContextMenuForSelectedDecors();
        }
    } else {
        const auto found = FindGarnitureDuplicates(*cake->cakeInfo);
        count = found.size();
        if (count > 0) {
            touch->ClearGarnituresSelection();
            for (const auto& info : found)
                if (CakeLayer* layer = cake->GetLayer(info->relatedLayer))
                    if (CakeGarniture* g = layer->GetGarniture(info->instanceId)) touch->AddGarnitureToSelection(*g);
            touch->ShowContextMenuForSelectedGarnitures();
        }
    }
    Say(count == 0 ? std::string("No duplicates found") : "Found " + std::to_string(count) + " dublicates");
}

// The first decoration with an id keeps it and later ones get new ids. With ids 5, 5, 7 and the
// counter at 6, `largest` is 7, so the second 5 is numbered from a counter raised to 7 and cannot
// collide with the third.
int FixDecorsButton::FixDecorIds(CakeInfo& cake) {
    auto& decors = cake.decorInfos;
    // The counter may lag behind what the description holds: start above both.
    int largest = cake.lastDecorInstanceId;
    for (const auto& d : decors)
        if (d) largest = std::max(largest, d->instanceId);
    int fixed = 0;
    for (std::size_t i = 0; i + 1 < decors.size(); ++i)
        for (std::size_t j = i + 1; j < decors.size(); ++j) {
            if (!decors[i] || !decors[j] || decors[j]->instanceId != decors[i]->instanceId) continue;
            // Done once, at the first repeat: a cake without repeats keeps its counter, and
            // resetting it later would hand out the same new ids again.
            if (fixed == 0) cake.lastDecorInstanceId = largest;
            decors[j]->instanceId = cake.GetNextDecorInstanceId();
            // The counter must advance after each assignment, or the next repeat would receive the
            // same id.
            cake.IncrementDecorInstanceId();
            ++fixed;
        }
    return fixed;
}

void FixDecorsButton::OnFixButtonClick() {
    // With no model or no cake the count is 0, and the message is the same as for a cake without
    // repeats.
    const int fixed = cakeModel && cakeModel->cakeInfo ? FixDecorIds(*cakeModel->cakeInfo) : 0;
    Say(fixed == 0 ? std::string("No duplicated Ids found") : std::to_string(fixed) + " dublicated decor ids was fixed");
}
