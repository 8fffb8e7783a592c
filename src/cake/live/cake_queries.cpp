// The live cake's walks and queries over its parts.

#include <engine/core/log.h>
#include <engine/core/node.h>

#include <algorithm>

#include "cake/cake_info.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/cake_model_extensions.h"

using namespace engine;

namespace {

// Every live part, with whether it is a tier body switched out of coloring.
template <class F>
void Walk(CakeModel& cake, F&& f) {
    for (auto& d : cake.cakeDecors)
        if (d) f(static_cast<OutlineObject&>(*d), false);
    for (auto& layer : cake.cakeLayers) {
        if (!layer) continue;
        if (layer->cakeBase)
            f(static_cast<OutlineObject&>(*layer->cakeBase), layer->cakeBase->nonColorizable());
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

void CakeModelExtensions::ProcessAllItems(CakeModel& cakeModel, const OutlineObjectFunc& func) {
    Walk(cakeModel, [&](OutlineObject& o, bool) { func(o); });
}

void CakeModelExtensions::ProcessAllGarnitures(CakeModel& cakeModel,
                                               const CakeGarnitureFunc& func) {
    for (auto& layer : cakeModel.cakeLayers)
        if (layer)
            for (auto& g : layer->cakeGarnitures)
                if (g) func(*g);
}

void CakeModel::UpdateOutlineColors() {
    Walk(*this, [](OutlineObject& o, bool nonColorizableBody) {
        if (!nonColorizableBody) o.UpdateColors();
    });
}

std::shared_ptr<CakeInfo> CakeModel::GetInfoForColoredParts() const {
    if (!cakeInfo) return nullptr;
    auto copy = cakeInfo->Clone();
    for (std::size_t i = 0; i < cakeLayers.size() && i < copy->layerInfos.size(); ++i) {
        const CakeLayer* layer = cakeLayers[i].get();
        if (!layer) continue;
        LayerInfo& entry = *copy->layerInfos[i];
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
        for (int g = static_cast<int>(layer->cakeGarnitures.size()) - 1; g >= 0; --g) {
            const CakeGarniture* garniture = layer->cakeGarnitures[g].get();
            if (!garniture || !garniture->isOutline() || !garniture->garnitureInfo) continue;
            auto& infos = entry.garnitureInfos;
            const auto it = std::find_if(infos.begin(), infos.end(), [&](const auto& info) {
                return info && info->instanceId == garniture->garnitureInfo->instanceId;
            });
            if (it == infos.end()) continue;
            const int found = static_cast<int>(it - infos.begin());
            if (found != g)
                Log::Warning(
                    "Inconsistant garniture order. {0} expected on index {1}, but actual index {2}",
                    garniture->node().name(), g, found);
            const auto removed = *it;
            infos.erase(it);
            copy->UngroupGarniture(*removed);
        }
    }
    for (auto it = cakeDecors.rbegin(); it != cakeDecors.rend(); ++it) {
        const CakeDecor* decor = it->get();
        if (!decor || !decor->isOutline() || !decor->decorInfo) continue;
        if (auto entry = copy->FindDecor(decor->decorInfo->instanceId)) {
            std::erase(copy->decorInfos, entry);
            copy->UngroupDecor(*entry);
        }
    }
    copy->SetUncolorized();
    return copy;
}
