/*
 * Applies recorded steps to the live cake in either direction. Tier items look up their tier by
 * index when they run, so they rely on steps being undone and redone in order: only then does an
 * index mean the tier it was recorded for. Most items write the description before they refresh,
 * so that the refresh finds the new value; scaling starts from the live transform instead, and the
 * whole-cake item rebuilds everything.
 */
#include "designer/history/cake_history_items.h"

#include <engine/core/node.h>

#include "cake/cake_info.h"
#include "cake/layer_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"

namespace {

// The tiers a topping or ribbon change touched: one, or every tier for a negative index.
template <class Fn>
void ForAffectedTiers(CakeModel& cake, int layerIndex, Fn&& fn) {
    // An index of 0 or more ends here even if that tier is gone; only a negative one goes on to
    // the loop.
    if (layerIndex >= 0) {
        if (CakeLayer* layer = cake.GetLayer(layerIndex)) fn(*layer);
        return;
    }
    for (int i = 0; i < cake.LayersCount(); ++i)
        if (CakeLayer* layer = cake.GetLayer(i)) fn(*layer);
}

template <class T, class Fn>
void ApplyToTiers(CakeModel& cake, const LayerValues<T>& values, bool undo, Fn&& write) {
    const auto& v = undo ? values.prev : values.next;
    // The shorter list sets the count, so three indices with two values write two tiers and never
    // read past the end.
    const size_t n = std::min(values.layersIndecies.size(), v.size());
    for (size_t i = 0; i < n; ++i)
        if (CakeLayer* layer = cake.GetLayer(values.layersIndecies[i])) write(*layer, v[i]);
    // Marking one tier re-arranges them all; a missing last tier marks none.
    if (!values.layersIndecies.empty())
        if (CakeLayer* last = cake.GetLayer(values.layersIndecies.back())) last->MarkChanged();
}

}  // namespace

void BaseHistoryItem::Apply(CakeModel& cake, bool undo) {
    CakeLayer* layer = cake.GetLayer(layerIndex);
    if (!layer) return;
    layer->layerInfo->baseId = baseId.For(undo);
    // Only the ids are recorded, so undo brings back the old base with reset colours, not with
    // colours chosen for it earlier.
    layer->layerInfo->ResetBaseColors();
    layer->RefreshBase();
}

void ToppingHistoryItem::Apply(CakeModel& cake, bool undo) {
    ForAffectedTiers(cake, layerIndex, [&](CakeLayer& layer) {
        layer.layerInfo->toppingId = toppingId.For(undo);
        // Only the old angle is recorded, and a new topping starts at 0. For a change from topping
        // 3 at angle 40 to topping 5, undo gives 3 at 40 and redo gives 5 at 0.
        layer.layerInfo->toppingAngle = undo ? prevRotation : 0.f;
        layer.layerInfo->ResetToppingColors();
        layer.RefreshTopping();
    });
}

void ToppingRotateHistoryItem::Apply(CakeModel& cake, bool undo) {
    CakeLayer* layer = cake.GetLayer(relatedLayerIndex);
    if (!layer) return;
    layer->layerInfo->toppingAngle = rotationAngle.For(undo);
    // The topping stays the same, so its properties are updated and it is not refreshed as after a
    // change of id.
    layer->UpdateToppingProperties();
}

void RibbonHistoryItem::Apply(CakeModel& cake, bool undo) {
    ForAffectedTiers(cake, layerIndex, [&](CakeLayer& layer) {
        layer.layerInfo->ribbonId = ribbonId.For(undo);
        // As with toppings, undo restores the recorded angle and offset, while redo puts the new
        // ribbon at 0 for both.
        layer.layerInfo->ribbonAngle = undo ? prevRotation : 0.f;
        layer.layerInfo->ribbonOffset = undo ? prevHeight : 0.f;
        layer.layerInfo->ResetRibbonColors();
        layer.RefreshRibbon();
    });
}

// A rebuild of an unchanged ribbon does nothing, so the offset is applied to the live ribbon.
void RibbonMoveHistoryItem::Apply(CakeModel& cake, bool undo) {
    CakeLayer* layer = cake.GetLayer(relatedLayerIndex);
    if (!layer) return;
    layer->layerInfo->ribbonOffset = heightOffset.For(undo);
    layer->UpdateRibbonProperties();
}

void RibbonRotateHistoryItem::Apply(CakeModel& cake, bool undo) {
    CakeLayer* layer = cake.GetLayer(relatedLayerIndex);
    if (!layer) return;
    layer->layerInfo->ribbonAngle = rotationAngle.For(undo);
    layer->UpdateRibbonProperties();
}

void LayerHistoryItem::Apply(CakeModel& cake, bool addBack) {
    // Clear releases the description, and from then on the item does nothing.
    if (!layerInfo) return;
    // True when a removal is undone or an addition is redone. The recorded index is used only for
    // removing; AddLayer gets just the description.
    if (addBack)
        cake.AddLayer(layerInfo);
    else
        cake.RemoveLayer(*layerInfo, layerIndex);
    // The set of tiers has changed and the selected index may no longer exist, so the selection
    // goes back to the first.
    cake.SetLayerIndex(0);
}

void LayerMoveHistoryItem::Apply(CakeModel& cake, bool undo) {
    ApplyToTiers(cake, values, undo, [](CakeLayer& layer, glm::vec3 v) { layer.layerInfo->offset = v; });
}

// The recorded x is not a tier angle: a tier turns about y and tilts about z.
void LayerRotateHistoryItem::Apply(CakeModel& cake, bool undo) {
    ApplyToTiers(cake, values, undo, [](CakeLayer& layer, glm::vec3 v) {
        layer.layerInfo->rotation = v.y;
        layer.layerInfo->tilt = v.z;
    });
}

void LayerScaleHistoryItem::Apply(CakeModel& cake, bool undo) {
    ApplyToTiers(cake, values, undo, [](CakeLayer& layer, float v) {
        // Unlike offset and rotation, the scale goes to the live transform first, and
        // UpdateScaleParams follows from there.
        layer.transform().SetLocalScale(v);
        layer.UpdateScaleParams();
    });
}

void PlateHistoryItem::Apply(CakeModel& cake, bool undo) {
    cake.cakeInfo->plateId = plateId.For(undo);
    cake.cakeInfo->ResetPlateColors();
    cake.RefreshPlate();
}

void TableHistoryItem::Apply(CakeModel& cake, bool undo) {
    cake.cakeInfo->tableId = tableId.For(undo);
    cake.cakeInfo->ResetTableColors();
    cake.RefreshTable();
}

// The background keeps its colours, unlike plate and table.
void BackgroundHistoryItem::Apply(CakeModel& cake, bool undo) {
    cake.cakeInfo->backgroundId = backgroundId.For(undo);
    cake.RefreshBackground();
}

void FullCakeHistoryItem::Apply(CakeModel& cake, const std::shared_ptr<CakeInfo>& state) {
    if (!state) return;
    // The old tiers and decors are cleared before the description is swapped, and the loading
    // calls come after the swap so that they build from the new one.
    cake.ClearLayers();
    cake.ClearDecors();
    cake.cakeInfo = state->Clone();
    cake.LoadLayers(true);
    cake.LoadDecors();
    cake.RefreshPlate();
    cake.RefreshTable();
    cake.RefreshBackground();
    cake.SetLayerIndex(0);
}
