/*
 * Copies the selected decorations or garnishes and makes the copies the new selection. The plain,
 * mirrored and turned variants differ only in the step they hand to CopyDecors or CopyGarnitures,
 * which clone a part's description, add it to the cake, run the step on the live copy and register
 * one history item. A step changes the live pose and the description together, so what is shown
 * and what is stored agree. The entry points that take either kind of part go through Dispatch,
 * which picks the kind and then opens the menu for the new selection.
 */
#include "designer/touch/cake_touch_controller_extensions.h"

#include <engine/core/math.h>
#include <engine/core/node.h>

#include <functional>
#include <memory>
#include <vector>

#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "designer/cake_editor_base.h"
#include "designer/history/history_extensions.h"
#include "designer/touch/cake_touch_controller.h"

namespace CakeTouchControllerExtensions {
namespace {

using DecorStep = std::function<void(CakeTouchController&, CakeDecor& copy, CakeDecor& source)>;
using GarnitureStep = std::function<void(CakeGarniture& copy, CakeGarniture& source)>;

// Null when there is no editor or it has no history; the copies are then still made and selected,
// just not recorded.
CakeEditHistory* History() {
    CakeEditorBase* editor = CakeEditorBase::instanse();
    return editor && editor->history ? editor->history.get() : nullptr;
}

// The lists copies and originals are filled in pairs, so the same index names a copy and its
// source. A source without a description is left out of both.
void CopyDecors(CakeTouchController& c, const DecorStep& step) {
    const std::vector<CakeDecor*> sources = c.SelectedDecors();
    if (sources.empty() || !c.cake || !c.cake->cakeInfo) return;
    CakeModel& cake = *c.cake;
    HistoryExtensions::DecorInfos copies, originals;
    std::vector<engine::Ref<CakeDecor>> made;
    for (CakeDecor* source : sources) {
        if (!source->decorInfo) continue;
        auto info = source->decorInfo->Replicate(*cake.cakeInfo);
        cake.AddDecor(info, nullptr);
        // An object of the same item is already in the cake, so the copy exists now.
        CakeDecor* copy = cake.GetDecor(info->instanceId);
        if (copy) {
            copy->node().SetName(source->node().name());
            if (step) step(c, *copy, *source);
            made.emplace_back(*copy);
        }
        copies.push_back(info);
        originals.push_back(source->decorInfo);
    }
    // The selection is replaced only after the loop has copied its sources. The copies are held as
    // references, so one that is gone by now is skipped.
    c.ClearDecorsSelection();
    for (auto& m : made)
        if (m) c.AddDecorToSelection(*m);
    if (CakeEditHistory* h = History()) HistoryExtensions::RegisterDecorDuplicating(*h, copies, originals, false);
}

void CopyGarnitures(CakeTouchController& c, const GarnitureStep& step) {
    const std::vector<CakeGarniture*> sources = c.SelectedGarnitures();
    if (sources.empty() || !c.cake) return;
    CakeModel& cake = *c.cake;
    HistoryExtensions::GarnitureInfos copies, originals;
    std::vector<engine::Ref<CakeGarniture>> made;
    for (CakeGarniture* source : sources) {
        if (!source->garnitureInfo) continue;
        CakeLayer* layer = cake.GetLayer(source->garnitureInfo->relatedLayer);
        if (!layer || !layer->layerInfo) continue;
        auto info = source->garnitureInfo->Clone();
        // Instance ids are counted per tier. Reading the id and advancing the counter in the same
        // pass gives two sources on one tier different ids, and the copy is then looked up on that
        // tier.
        info->instanceId = layer->layerInfo->GetNextGarnitureInstanceId();
        layer->layerInfo->IncrementGarnitureInstanceId();
        info->orderPriority = 0;
        // The copy is in no group: keeping the source's group id would name a group that does not list it.
        info->groupId = 0;
        layer->AddGarniture(info, nullptr);
        CakeGarniture* copy = layer->GetGarniture(info->instanceId);
        if (copy && step) step(*copy, *source);
        if (copy) made.emplace_back(*copy);
        copies.push_back(info);
        originals.push_back(source->garnitureInfo);
    }
    c.ClearGarnituresSelection();
    for (auto& m : made)
        if (m) c.AddGarnitureToSelection(*m);
    if (CakeEditHistory* h = History()) HistoryExtensions::RegisterGarnitureDuplicating(*h, copies, originals);
}

// The description and the pivot take the same yaw in degrees; without a pivot only the description
// changes.
void SetGarnitureAngle(CakeGarniture& copy, float angle) {
    copy.garnitureInfo->angle = angle;
    if (copy.pivot) copy.pivot->transform().SetLocalEulerAngles({0.f, angle, 0.f});
}

// Garnishes are copied only when no decoration is selected; with neither, nothing happens. The
// menu call comes second because it must see the copies, not the sources.
template <class Decors, class Garnitures>
void Dispatch(CakeTouchController& c, Decors decors, Garnitures garnitures) {
    if (c.selectedDecorsCount() > 0) {
        decors(c);
        c.ShowContextMenuForSelectedDecors();
    } else if (c.selectedGarnituresCount() > 0) {
        garnitures(c);
        c.ShowContextMenuForSelectedGarnitures();
    }
}

}  // namespace

// A reflection flips handedness and so is no rotation: two axes are reflected and a proper
// rotation is rebuilt from them. With normal (1, 0, 0) a yaw of 30 degrees becomes -30. The normal
// must have unit length.
glm::quat ReflectRotation(glm::quat rotation, glm::vec3 normal) {
    const glm::vec3 forward = engine::Reflect(engine::Forward(rotation), normal);
    const glm::vec3 up = engine::Reflect(engine::Up(rotation), normal);
    return engine::LookRotation(forward, up);
}

void DuplicateSelectedDecors(CakeTouchController& c) { CopyDecors(c, nullptr); }
void DuplicateSelectedGarnitures(CakeTouchController& c) { CopyGarnitures(c, nullptr); }

void MirrorSelectedDecors(CakeTouchController& c) {
    CopyDecors(c, [](CakeTouchController& ctl, CakeDecor& copy, CakeDecor&) {
        const engine::Transform& cake = ctl.cake->transform();
        const glm::vec3 origin = cake.position();
        const glm::vec3 normal = cake.right();
        engine::Transform& t = copy.transform();
        const glm::vec3 offset = t.position() - origin;
        // Takes away twice the signed distance to the plane, measured from the cake so that the
        // cake may stand anywhere. With the cake at x = 10, its right axis along x and the copy at
        // x = 13, the distance is 3 and the copy lands at x = 7.
        t.SetPosition(t.position() - 2.f * glm::dot(offset, normal) * normal);
        copy.decorInfo->pos = t.localPosition();
        t.SetRotation(ReflectRotation(t.rotation(), normal));
        copy.decorInfo->rot = t.localEulerAngles();
        if (copy.pivot) {
            engine::Transform& pivot = copy.pivot->transform();
            pivot.Rotate(pivot.up(), 180.f, engine::Space::World);
            copy.decorInfo->pivot = pivot.localEulerAngles();
        }
    });
}

void MirrorSelectedGarnitures(CakeTouchController& c) {
    CopyGarnitures(c, [](CakeGarniture& copy, CakeGarniture& source) { SetGarnitureAngle(copy, -source.garnitureInfo->angle); });
}

void RotateMirrorSelectedDecors(CakeTouchController& c) {
    CopyDecors(c, [](CakeTouchController& ctl, CakeDecor& copy, CakeDecor&) {
        const engine::Transform& cake = ctl.cake->transform();
        engine::Transform& t = copy.transform();
        // Turns place and facing together and keeps the height: with an upright cake at the
        // origin, (3, 1, 2) goes to (-3, 1, -2).
        t.RotateAround(cake.position(), cake.up(), 180.f);
        copy.decorInfo->pos = t.localPosition();
        copy.decorInfo->rot = t.localEulerAngles();
    });
}

void RotateMirrorSelectedGarnitures(CakeTouchController& c) {
    CopyGarnitures(c, [](CakeGarniture& copy, CakeGarniture& source) {
        float angle = source.garnitureInfo->angle + 180.f;
        // A source at 270 gives 450, stored as 90; a source at 180 gives exactly 360, which stays
        // 360.
        if (angle > 360.f) angle -= 360.f;
        SetGarnitureAngle(copy, angle);
    });
}

void DuplicateSelected(CakeTouchController& c) { Dispatch(c, DuplicateSelectedDecors, DuplicateSelectedGarnitures); }
void MirrorSelected(CakeTouchController& c) { Dispatch(c, MirrorSelectedDecors, MirrorSelectedGarnitures); }
void RotateMirrorSelected(CakeTouchController& c) { Dispatch(c, RotateMirrorSelectedDecors, RotateMirrorSelectedGarnitures); }

}  // namespace CakeTouchControllerExtensions
