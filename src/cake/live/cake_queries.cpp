// The live cake's walks and queries over its parts.

#include <engine/core/log.h>
#include <engine/core/node.h>

#include <algorithm>

#include "cake/cake_info.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/cake_model_extensions.h"

using namespace engine;

namespace {

// Every live part, with whether it is a tier body switched out of coloring.
template <class F>
void Walk(CakeModel& cake, F&& f) {
    // Goes by the order of cakeLayers and skips empty places, so the callback gets references and
    // need not test for null.
    for (auto& layer : cake.cakeLayers) {
        if (!layer) continue;
        // The flag is the body's own. The other parts pass false here, whatever their own setting
        // is.
        if (layer->cakeBase) f(static_cast<OutlineObject&>(*layer->cakeBase), layer->cakeBase->nonColorizable());
        if (layer->cakeTopping) f(static_cast<OutlineObject&>(*layer->cakeTopping), false);
        if (layer->cakeRibbon) f(static_cast<OutlineObject&>(*layer->cakeRibbon), false);
        for (auto& g : layer->cakeGarnitures)
            if (g) f(static_cast<OutlineObject&>(*g), false);
    }
    if (cake.cakePlate) f(static_cast<OutlineObject&>(*cake.cakePlate), false);
    if (cake.cakeTable) f(static_cast<OutlineObject&>(*cake.cakeTable), false);
    if (cake.cakeBackground) f(static_cast<OutlineObject&>(*cake.cakeBackground), false);
}

}  // namespace

// Ignores the flag, so bodies switched out of coloring are visited too.
void CakeModelExtensions::ProcessAllItems(CakeModel& cakeModel, const OutlineObjectFunc& func) {
    Walk(cakeModel, [&](OutlineObject& o, bool) { func(o); });
}

// Loops by itself because Walk hands out OutlineObject references, while this callback needs the
// emission methods of ExtendedColoredObject.
void CakeModelExtensions::ProcessAllGarnitures(CakeModel& cakeModel, const CakeGarnitureFunc& func) {
    for (auto& layer : cakeModel.cakeLayers)
        if (layer)
            for (auto& g : layer->cakeGarnitures)
                if (g) func(*g);
}

// Leaves out bodies switched out of coloring, as their renderers are hidden.
void CakeModel::UpdateOutlineColors() {
    Walk(*this, [](OutlineObject& o, bool nonColorizableBody) {
        if (!nonColorizableBody) o.UpdateColors();
    });
}

// Describes the cake as colored so far: toppings and ribbons still in the outline look are taken
// out. The changes go to a clone, and without a description the result is null.
std::shared_ptr<CakeInfo> CakeModel::GetInfoForColoredParts() const {
    if (!cakeInfo) return nullptr;
    auto copy = cakeInfo->Clone();
    // Layers and entries are paired by index, and the shorter list sets the end: three layers with
    // two entries visit two.
    for (std::size_t i = 0; i < cakeLayers.size() && i < copy->layerInfos.size(); ++i) {
        const CakeLayer* layer = cakeLayers[i].get();
        if (!layer) continue;
        LayerInfo& entry = *copy->layerInfos[i];
        // Id, angle and colors go together, so the entry keeps no settings of a topping it no
        // longer names.
        if (layer->cakeTopping && layer->cakeTopping->isOutline()) {
            entry.toppingId = 0;
            entry.toppingAngle = 0.f;
            entry.ResetToppingColors();
        }
        if (layer->cakeRibbon && layer->cakeRibbon->isOutline()) {
            entry.ribbonId = 0;
            entry.ribbonAngle = 0.f;
            entry.ribbonOffset = 0.f;
            entry.ribbonIgnoreThickness = false;
            entry.ResetRibbonColors();
        }
    }
    copy->SetUncolorized();
    return copy;
}
