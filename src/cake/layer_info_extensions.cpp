/*
 * Compares, resets and issues parts of a tier, with no state of its own. The part matchers test
 * the item id first, then hand plain and emission colors separately to IsMatching. The resets
 * write the part's fields and leave its colors to LayerInfo's own reset methods. Garnish ids come
 * from a counter kept in the tier, so MakeGarniture changes the tier, while FindGarniture only
 * reads its list.
 */
#include "cake/layer_info_extensions.h"

#include <algorithm>

#include "cake/color_override_data.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"

bool LayerInfoExtensions::BaseMatch(const LayerInfo& layerInfo, const LayerInfo* other) {
    return other && layerInfo.baseId == other->baseId &&
           IsMatching(layerInfo.baseColors, other->baseColors) &&
           IsMatching(layerInfo.baseEmissionColors, other->baseEmissionColors);
}

bool LayerInfoExtensions::ToppingMatch(const LayerInfo& layerInfo, const LayerInfo* other) {
    return other && layerInfo.toppingId == other->toppingId &&
           IsMatching(layerInfo.toppingColors, other->toppingColors) &&
           IsMatching(layerInfo.toppingEmissionColors, other->toppingEmissionColors);
}

bool LayerInfoExtensions::RibbonMatch(const LayerInfo& layerInfo, const LayerInfo* other) {
    return other && layerInfo.ribbonId == other->ribbonId &&
           IsMatching(layerInfo.ribbonColors, other->ribbonColors) &&
           IsMatching(layerInfo.ribbonEmissionColors, other->ribbonEmissionColors);
}

bool LayerInfoExtensions::IsMatching(const std::vector<ColorOverrideData>& list1,
                                     const std::vector<ColorOverrideData>& list2) {
    if (list1.size() != list2.size()) return false;
    // Order does not matter: [A, B] matches [B, A]. Two empty lists match, because all_of holds
    // for an empty range.
    return std::all_of(list1.begin(), list1.end(), [&](const ColorOverrideData& entry) {
        return std::find(list2.begin(), list2.end(), entry) != list2.end();
    });
}

void LayerInfoExtensions::ResetBase(LayerInfo& layerInfo, int newBaseId) {
    layerInfo.baseId = newBaseId;
    layerInfo.ResetBaseColors();
}

void LayerInfoExtensions::ResetTopping(LayerInfo& layerInfo) {
    layerInfo.toppingId = 0;
    layerInfo.toppingAngle = 0.f;
    layerInfo.ResetToppingColors();
}

void LayerInfoExtensions::ResetRibbon(LayerInfo& layerInfo) {
    layerInfo.ribbonOffset = 0.f;
    layerInfo.ribbonId = 0;
    layerInfo.ribbonAngle = 0.f;
    layerInfo.ResetRibbonColors();
}

std::shared_ptr<GarnitureInfo> LayerInfoExtensions::MakeGarniture(LayerInfo& layerInfo,
                                                                  int garnitureId, int layerIndex,
                                                                  float angle) {
    // The id is the counter plus one, and the counter then rises to that id: at 4 the garnish gets
    // 5 and the counter becomes 5, so the next call issues 6. Skipping the increment would give
    // two garnishes the same id.
    auto garniture = std::make_shared<GarnitureInfo>(garnitureId, angle, 0.f, layerIndex,
                                                     layerInfo.GetNextGarnitureInstanceId());
    garniture->orderPriority = 0;
    layerInfo.IncrementGarnitureInstanceId();
    return garniture;
}

std::shared_ptr<GarnitureInfo> LayerInfoExtensions::FindGarniture(const LayerInfo& layerInfo,
                                                                  int instanceId) {
    // Entries must be non-null. If two share an id, the earlier one is returned.
    for (const auto& garniture : layerInfo.garnitureInfos)
        if (garniture->instanceId == instanceId) return garniture;
    return nullptr;
}

bool LayerInfoExtensions::HasBasePrioty(const LayerInfo& layerInfo, const LayerInfo& otherInfo) {
    // Zero means no priority, which matters when this tier's value is negative: with -1 here and 0
    // there, the plain comparison would hold, yet the answer is false.
    return otherInfo.baseOrderPriority != 0 &&
           otherInfo.baseOrderPriority > layerInfo.baseOrderPriority;
}
