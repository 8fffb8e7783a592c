/*
 * Builds default and template cakes, deep-copies them, and edits colors, fill flags and group
 * membership in memory. Template constructors first make the default cake, then append one tier
 * per layer description. Group membership is held twice, as an entry's groupId and as the group's
 * member list, and the ungroup methods bring both up to date. Lookups scan the lists in order and
 * hand out the shared entries themselves, so a change made through a result changes the cake.
 */
#include "cake/cake_info.h"

#include <algorithm>
#include <stdexcept>

#include "cake/cake_flags.h"
#include "cake/datas.h"
#include "cake/template_data.h"

CakeInfo::CakeInfo() {
    // If the catalogue offers neither plate, plateId keeps its in-class value of 0.
    if (auto plate = Datas::GetPlateByName(kDefaultPlateName)) {
        plateId = plate->id;
    } else if (auto first = Datas::GetDefaultPlate()) {
        plateId = first->id;
    }
}

CakeInfo::CakeInfo(const TemplateData& templateData, const BaseForShape& baseForShape)
    : CakeInfo() {
    AddTemplateLayers(templateData.layers, baseForShape);
}

CakeInfo::CakeInfo(const TemplateInfo& templateInfo, const BaseForShape& baseForShape)
    : CakeInfo() {
    AddTemplateLayers(templateInfo.layers, baseForShape);
}

void CakeInfo::AddTemplateLayers(const std::vector<LayerDescription>& layers,
                                 const BaseForShape& baseForShape) {
    // Checked before the loop, so an empty function is refused even when the template has no
    // layers, and no tier is added first.
    if (!baseForShape)
        throw std::invalid_argument("CakeInfo: a template needs a base for each shape");
    for (const auto& description : layers)
        layerInfos.push_back(
            std::make_shared<LayerInfo>(description, baseForShape(description.shape)));
}

// Decors, layers and both kinds of group are replaced one by one with their own clones. A new list
// of shared pointers added to the class needs a loop here too, or edits to a clone would reach the
// source cake.
std::shared_ptr<CakeInfo> CakeInfo::Clone() const {
    auto copy = std::make_shared<CakeInfo>(*this);
    // The member-wise copy shares the entries; a clone owns copies of its own.
    for (auto& decor : copy->decorInfos) decor = decor->Clone();
    for (auto& layer : copy->layerInfos) layer = layer->Clone();
    for (auto& group : copy->decorGroups) group = group->Clone();
    for (auto& group : copy->garnitureGroups) group = group->Clone();
    return copy;
}

// Drops the overrides and the thumbnail color together. The fill flags in isPlateColorized stay as
// they are.
void CakeInfo::ResetPlateColors() {
    plateColors = {};
    plateEmissionColors = {};
    plateThumbnailColor.clear();
}

void CakeInfo::ResetBackgroundColors() {
    backgroundColors = {};
    backgroundEmissionColors = {};
    backgroundThumbnailColor.clear();
}

void CakeInfo::ResetTableColors() {
    tableColors = {};
    tableEmissionColors = {};
    tableThumbnailColor.clear();
}

void CakeInfo::SetColorized() {
    for (auto& decor : decorInfos) decor->SetColorized();
    for (auto& layer : layerInfos) layer->SetColorized();
    cake_flags::Fill(isPlateColorized, true);
    cake_flags::Fill(isBackColorized, true);
    cake_flags::Fill(isTableColorized, true);
}

void CakeInfo::SetUncolorized() {
    for (auto& decor : decorInfos) decor->SetUncolorized();
    for (auto& layer : layerInfos) layer->SetUncolorized();
    cake_flags::Fill(isPlateColorized, false);
    cake_flags::Fill(isBackColorized, false);
    cake_flags::Fill(isTableColorized, false);
}

bool CakeInfo::TryGetDecorGroup(int groupId, std::shared_ptr<DecorGroupInfo>& groupInfo) const {
    auto it = std::find_if(decorGroups.begin(), decorGroups.end(),
                           [&](const auto& g) { return g->id == groupId; });
    // The out parameter is overwritten on a miss as well, so a group from an earlier lookup never
    // lingers in it.
    groupInfo = it == decorGroups.end() ? nullptr : *it;
    return groupInfo != nullptr;
}

bool CakeInfo::TryGetGarnitureGroup(int groupId,
                                    std::shared_ptr<GarnitureGroupInfo>& groupInfo) const {
    auto it = std::find_if(garnitureGroups.begin(), garnitureGroups.end(),
                           [&](const auto& g) { return g->id == groupId; });
    groupInfo = it == garnitureGroups.end() ? nullptr : *it;
    return groupInfo != nullptr;
}

void CakeInfo::UngroupDecor(DecorInfo& decorInfo) {
    std::shared_ptr<DecorGroupInfo> group;
    // A groupId that names no group in this cake also ends here, and is left unchanged.
    if (decorInfo.groupId == 0 || !TryGetDecorGroup(decorInfo.groupId, group)) return;
    group->Remove(decorInfo);
    // Remove clears the id only if the group lists the decor; this line also covers a decor that
    // names the group without being listed.
    decorInfo.groupId = 0;
    // Compares pointers, so exactly this group goes. The local shared pointer keeps it alive
    // during the erase.
    if (group->Empty()) std::erase(decorGroups, group);
}

void CakeInfo::UngroupGarniture(GarnitureInfo& garnitureInfo) {
    std::shared_ptr<GarnitureGroupInfo> group;
    if (garnitureInfo.groupId == 0 || !TryGetGarnitureGroup(garnitureInfo.groupId, group)) return;
    group->Remove(garnitureInfo);
    garnitureInfo.groupId = 0;
    if (group->Empty()) std::erase(garnitureGroups, group);
}

std::shared_ptr<DecorInfo> CakeInfo::FindDecor(int instanceId) const {
    for (const auto& decor : decorInfos)
        if (decor->instanceId == instanceId) return decor;
    return nullptr;
}
