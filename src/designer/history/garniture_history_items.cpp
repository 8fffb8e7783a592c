/*
 * Carries out undo and redo for garnishes, which are reached through their tier: first the layer
 * by index, then the garnish by instance id. A missing tier or garnish is skipped and the rest are
 * still handled. The transform items share one Apply loop and differ only in the Write that stores
 * the value and sets the pivot.
 */
#include "designer/history/garniture_history_items.h"

#include <engine/core/node.h>

#include <algorithm>

#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "cake/layer_info_extensions.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "designer/history/history_selection.h"

// For an item recorded as an addition (removeItem false), Undo arrives here with bringBack false
// and Redo with true.
void MultipleGarnituresHistoryItem::Apply(CakeModel& cake, bool bringBack) {
    for (const auto& info : garnitureInfos) {
        if (!info) continue;
        CakeLayer* layer = cake.GetLayer(info->relatedLayer);
        if (!layer) continue;
        if (!bringBack) {
            layer->RemoveGarniture(info->instanceId);
        } else if (selectRestored_) {
            layer->AddGarniture(info, [&cake](CakeGarniture* g) { history_selection::SelectGarniture(cake, g); });
        } else {
            layer->AddGarniture(info, nullptr);
        }
    }
}

void GarnitureDuplicateHistoryItem::Undo(CakeModel& cake) {
    for (const auto& copy : garnitureInfos)
        if (copy)
            if (CakeLayer* layer = cake.GetLayer(copy->relatedLayer)) layer->RemoveGarniture(copy->instanceId);
    // Runs after the removals and is given the copies as well as the originals.
    history_selection::SelectOriginalGarnitures(cake, garnitureInfos, originals);
}

void GarnitureDuplicateHistoryItem::Redo(CakeModel& cake) {
    for (const auto& copy : garnitureInfos)
        if (copy)
            if (CakeLayer* layer = cake.GetLayer(copy->relatedLayer))
                layer->AddGarniture(copy, [&cake](CakeGarniture* g) { history_selection::SelectGarniture(cake, g); });
}

template <class T>
void GarnituresTransformItem<T>::Apply(CakeModel& cake, const std::vector<T>& values) {
    // Element i of the three lists describes one garnish; the loop stops at the shortest list
    // instead of throwing.
    const size_t n = std::min({relatedLayers.size(), garnitureInstanceIds.size(), values.size()});
    for (size_t i = 0; i < n; ++i) {
        CakeLayer* layer = cake.GetLayer(relatedLayers[i]);
        if (!layer || !layer->layerInfo) continue;
        auto entry = LayerInfoExtensions::FindGarniture(*layer->layerInfo, garnitureInstanceIds[i]);
        if (!entry) continue;
        Write(*entry, layer->GetGarniture(garnitureInstanceIds[i]), values[i]);
    }
}

// The body of Apply is only visible in this file, while the items are also built elsewhere. These
// lines emit it for both value types in use; another T would need its own line or linking would
// fail.
template class GarnituresTransformItem<float>;
template class GarnituresTransformItem<glm::vec3>;

// The angle is a turn about the vertical axis only; the other two pivot angles are reset to 0.
void MultipleGarnituresRotateHistoryItem::Write(GarnitureInfo& info, CakeGarniture* live, const float& angle) const {
    info.angle = angle;
    if (live && live->pivot) live->pivot->transform().SetLocalEulerAngles({0.f, angle, 0.f});
}

// Sets the whole local position, so x and z of the pivot return to 0. Height 0 has no special
// meaning here, unlike a decoration's distance.
void MultipleGarnituresShiftHistoryItem::Write(GarnitureInfo& info, CakeGarniture* live, const float& height) const {
    info.height = height;
    if (live && live->pivot) live->pivot->transform().SetLocalPosition({0.f, height, 0.f});
}

void MultipleGarnituresScaleHistoryItem::Write(GarnitureInfo& info, CakeGarniture* live, const glm::vec3& scale) const {
    info.scale = scale;
    if (live && live->pivot) live->pivot->transform().SetLocalScale(scale);
}

void MultipleGarnituresReplaceHistoryItem::Apply(CakeModel& cake, const std::vector<int>& ids) {
    const size_t n = std::min({instanceIds.size(), layerIndices.size(), ids.size()});
    for (size_t i = 0; i < n; ++i) {
        CakeLayer* layer = cake.GetLayer(layerIndices[i]);
        if (!layer) continue;
        CakeGarniture* garniture = layer->GetGarniture(instanceIds[i]);
        if (!garniture || !garniture->garnitureInfo) continue;
        // The description must carry the new item id before the reload is requested.
        garniture->garnitureInfo->id = ids[i];
        // The old object is destroyed by the reload: it must not stay selected.
        history_selection::UnselectGarniture(cake, garniture);
        layer->ReloadGarniture(instanceIds[i], [&cake](CakeGarniture* rebuilt) { history_selection::SelectGarniture(cake, rebuilt); });
    }
}
