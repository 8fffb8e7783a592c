/*
 * Builds the stack of live tiers from cakeInfo->layerInfos and keeps their order, indexes and
 * places, and the plate and table beneath them, in line with that description. Tier 0 is the
 * reference at height 0, and each following tier is set off downwards by its own height. A new
 * tier is subscribed to and its events are passed on as events of the cake or answered here. After
 * a change of heights or scales ArrangeLayers and AdjustPlateAndEnvironment both have to run;
 * after tiers are removed or reordered ForceUpdateLayers brings indexes and garnish groups up to
 * date.
 */
#include "cake/live/cake_model.h"

#include <engine/core/log.h>
#include <engine/core/node.h>
#include <fmt/format.h>

#include <algorithm>

#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/live/cake_decor.h"
#include "cake/live/cake_layer.h"
#include "designer/touch/cake_touch_controller.h"

using namespace engine;

CakeLayer* CakeModel::currentLayer() const {
    return GetLayer(layerIndex_);
}

// An index outside the list gives null, so callers such as ReloadLayer can pass one on unchecked.
// An element may itself be empty, which is why loops over cakeLayers test each one.
CakeLayer* CakeModel::GetLayer(int index) const {
    if (index < 0 || index >= LayersCount()) return nullptr;
    return cakeLayers[index].get();
}

// Finds the position by identity and does not trust the tier's own layerIndex, which can lag
// behind until ForceUpdateLayers has run.
int CakeModel::GetIndexOfLayer(const CakeLayer* layer) const {
    for (int i = 0; i < LayersCount(); ++i)
        if (cakeLayers[i].get() == layer) return i;
    return -1;
}

// Returns true, and raises OnLayerChange, only if the selection really moved. The new index is
// stored before the event, so a listener that asks for currentLayer gets the new tier.
bool CakeModel::SetLayerIndex(int value) {
    // An index outside the tiers is refused rather than asserted: a cake may have no tier at
    // all (a pasted one), and it must still build.
    if (value < 0 || value >= LayersCount() || value == layerIndex_) return false;
    layerIndex_ = value;
    OnLayerChange.Invoke();
    return true;
}

// Each connection made here has its counterpart in Unsubscribe; an event added to one must be
// added to the other, or a tier that was let go could still call the cake.
void CakeModel::Subscribe(CakeLayer& layer) {
    layer.OnBaseChange.Add(this, &CakeModel::OnTierBaseChange);
    layer.OnToppingChange.Add(this, &CakeModel::OnTierToppingChange);
    layer.OnRibbonChange.Add(this, &CakeModel::OnTierRibbonChange);
    layer.OnParamsChange.Add(this, &CakeModel::OnTierParamsChange);
    layer.OnGarnitureAdd.Add(this, &CakeModel::OnTierGarnitureAdd);
    layer.OnGarnitureDelete.Add(this, &CakeModel::OnTierGarnitureDelete);
    layer.OnGarnitureChange.Add(this, &CakeModel::OnTierGarnitureChange);
}

void CakeModel::Unsubscribe(CakeLayer& layer) {
    layer.OnBaseChange.Remove(this, &CakeModel::OnTierBaseChange);
    layer.OnToppingChange.Remove(this, &CakeModel::OnTierToppingChange);
    layer.OnRibbonChange.Remove(this, &CakeModel::OnTierRibbonChange);
    layer.OnParamsChange.Remove(this, &CakeModel::OnTierParamsChange);
    layer.OnGarnitureAdd.Remove(this, &CakeModel::OnTierGarnitureAdd);
    layer.OnGarnitureDelete.Remove(this, &CakeModel::OnTierGarnitureDelete);
    layer.OnGarnitureChange.Remove(this, &CakeModel::OnTierGarnitureChange);
}

void CakeModel::OnTierGarnitureAdd(CakeGarniture* garniture) {
    OnGarnitureAdd.Invoke(garniture);
}

// RemoveGarniture raises this before it destroys the garnish, so its entry can still be read. The
// group is cleared of it first, and listeners of the cake then find the groups up to date.
void CakeModel::OnTierGarnitureDelete(CakeGarniture* garniture) {
    if (cakeInfo && garniture->garnitureInfo) cakeInfo->UngroupGarniture(*garniture->garnitureInfo);
    OnGarnitureDelete.Invoke(garniture);
}

// A recolored or reloaded garnish leaves its group. The change ends here and is not passed on as
// an event of the cake.
void CakeModel::OnTierGarnitureChange(CakeGarniture* garniture) {
    if (cakeInfo && garniture->garnitureInfo) cakeInfo->UngroupGarniture(*garniture->garnitureInfo);
}

// Listeners get the index rather than the tier, so layerIndex must be current when a part changes.
void CakeModel::OnTierBaseChange(CakeLayer* layer) {
    OnLayerBaseChange.Invoke(layer->layerIndex);
}
void CakeModel::OnTierToppingChange(CakeLayer* layer) {
    OnLayerToppingChange.Invoke(layer->layerIndex);
}
void CakeModel::OnTierRibbonChange(CakeLayer* layer) {
    OnLayerRibbonChange.Invoke(layer->layerIndex);
}

// Tiers are moved at once only in the designer; elsewhere a change of parameters waits for the
// next explicit arrangement.
void CakeModel::OnTierParamsChange(CakeLayer*) {
    if (!inDesigner) return;
    ArrangeLayers();
    AdjustPlateAndEnvironment();
}

// Gives the tier its description, mode, index, parent and subscriptions before RefreshBase,
// because a base that is ready at once would use them all within that call. Only the base is
// fetched; topping, ribbon and garnishes are left to the caller.
void CakeModel::AddLayerPrivate(std::shared_ptr<LayerInfo> layerInfo) {
    Node& n = node().AddChild(fmt::format("Layer{}", LayersCount()));
    n.transform().SetLocalPosition({0, 0, 0});
    auto& layer = n.AddComponent<CakeLayer>();
    layer.layerInfo = std::move(layerInfo);
    layer.bwMode = bwMode;
    cakeLayers.emplace_back(&layer);
    // The tier is in the list by now, so the count less one is its own index: with two tiers
    // before it the node is named "Layer2", the count becomes 3 and the index is 2.
    layer.layerIndex = LayersCount() - 1;
    layer.parentCake = this;
    Subscribe(layer);
    layer.RefreshBase();
    OnLayersCountChange.Invoke();
}

// With refresh false only the tiers and their bases are made, and RefreshLayers can fetch the rest
// later. The tiers are added to those already live, none being cleared here.
void CakeModel::LoadLayers(bool refresh) {
    if (!cakeInfo) return;
    if (cakeInfo->layerInfos.empty())
        Log::Warning("The cake has no tier: only its plate and surroundings are built");
    // The entries are in the description already. AddLayer would append each one again, to the
    // very list being walked.
    for (const auto& info : cakeInfo->layerInfos) AddLayerPrivate(info);
    ArrangeLayers();
    AdjustPlateAndEnvironment();
    if (!refresh) return;
    for (auto& layer : cakeLayers) {
        if (!layer) continue;
        layer->bwMode = bwMode;
        layer->RefreshTopping();
        layer->RefreshRibbon();
        layer->LoadGarnitures();
    }
}

// Pairs entries and live tiers by position and stops at the shorter list. Bases are not asked for
// again, as AddLayerPrivate did that.
void CakeModel::RefreshLayers() {
    if (!cakeInfo) return;
    for (std::size_t i = 0; i < cakeInfo->layerInfos.size() && i < cakeLayers.size(); ++i) {
        CakeLayer* layer = cakeLayers[i].get();
        if (!layer) continue;
        layer->bwMode = bwMode;
        layer->RefreshTopping();
        layer->RefreshRibbon();
        layer->LoadGarnitures();
    }
}

// A null argument stands for a tier with default values. The description and the live tier share
// one entry, so later edits reach both. The tier joins at the end, which is the bottom of the
// stack, and cakeInfo must be set.
void CakeModel::AddLayer(std::shared_ptr<LayerInfo> newLayerInfo) {
    if (!newLayerInfo) newLayerInfo = std::make_shared<LayerInfo>();
    cakeInfo->layerInfos.push_back(newLayerInfo);
    AddLayerPrivate(std::move(newLayerInfo));
    ArrangeLayers();
    AdjustPlateAndEnvironment();
}

void CakeModel::ReloadLayer(int index) {
    CakeLayer* layer = GetLayer(index);
    if (!layer) return;
    // Raised before any part is refreshed, so listeners still meet the tier as it was.
    OnLayerReload.Invoke(layer);
    layer->bwMode = bwMode;
    layer->RefreshBase();
    layer->RefreshTopping();
    layer->RefreshRibbon();
    layer->LoadGarnitures();
    ArrangeLayers();
    AdjustPlateAndEnvironment();
}

void CakeModel::ArrangeLayers() {
    Arrange(true);
}

// Leaves each tier's scale, turn and layerAngle as they are.
void CakeModel::ArrangeLayersOfssetOnly() {
    Arrange(false);
}

void CakeModel::Arrange(bool scaleAndTurn) {
    float s = 0.f;
    for (int i = 0; i < LayersCount(); ++i) {
        CakeLayer* layer = cakeLayers[i].get();
        if (!layer) continue;
        const LayerInfo& info = *layer->layerInfo;
        // Adds up the drop from the top. With an offset of 0.1, heights 1, 1.5 and 2 and scales 1,
        // 1.2 and 1.5, tier 1 lies at 1.5 - 0.12 = 1.38 and tier 2 at 1.38 + 2 - 0.15 = 3.23 below
        // tier 0, whose own height does not count.
        if (i > 0) s += info.height - layerHeightOffset * info.scale;
        Transform& t = layer->transform();
        // A tier's own offset shifts that tier alone: it does not enter the sum, so tiers below
        // stay put, and verticalPosition leaves it out too.
        t.SetLocalPosition({info.offset.x, info.offset.y - s, info.offset.z});
        layer->verticalPosition = -s;
        if (!scaleAndTurn) continue;
        t.SetLocalScale(glm::vec3(info.scale));
        // Each tier is turned a quarter further than the one above. Tier 3 with a rotation of 10
        // stands at 280, while layerAngle keeps only the 270 that come from its place.
        t.SetLocalEulerAngles({0.f, static_cast<float>(i) * 90.f + info.rotation, info.tilt});
        layer->layerAngle = static_cast<float>(i) * 90.f;
    }
}

void CakeModel::RefresLayerPositions() {
    ArrangeLayersOfssetOnly();
    AdjustPlateAndEnvironment();
}

// Follows the bottom tier unless the description overrides the scale; a cake without tiers gives
// 1. The index is tested against both lists because they can differ in length while tiers are
// being changed. cakeInfo must be set, which the caller here checks.
glm::vec3 CakeModel::EnvironmentScale() const {
    const auto& infos = cakeInfo->layerInfos;
    const int bottom = LayersCount() - 1;
    const float bottomScale =
        bottom >= 0 && bottom < static_cast<int>(infos.size()) ? infos[bottom]->scale : 1.f;
    return cakeInfo->overrideEnvironmentScale ? cakeInfo->environmentScale : glm::vec3(bottomScale);
}

void CakeModel::AdjustPlateAndEnvironment() {
    if (!cakeInfo) return;
    const auto& infos = cakeInfo->layerInfos;
    float y = 0.f;
    // The same sum as in Arrange, taken from the description, so the plate ends up level with the
    // bottom tier. A change to the formula has to be made in both places.
    for (std::size_t i = 1; i < infos.size(); ++i)
        y -= infos[i]->height - layerHeightOffset * infos[i]->scale;
    const glm::vec3 scale = EnvironmentScale();
    for (Node* parent : {plateParent.get(), tableParent.get()}) {
        if (!parent) continue;
        parent->transform().SetLocalScale(scale);
        parent->transform().SetPosition({0.f, y, 0.f});
    }
    SizeEnvironmentNumbers();
}

// The delete event goes out first, while the tier is still whole and listed. The entry is copied
// out before the node is destroyed, because it is needed afterwards to find its place in the
// description. The other tiers are neither renumbered nor moved here; ForceUpdateLayers does that.
void CakeModel::RemoveLayer(CakeLayer& layer) {
    OnLayerDelete.Invoke(&layer);
    Unsubscribe(layer);
    std::erase_if(cakeLayers, [&](const auto& l) { return l.get() == &layer; });
    const auto info = layer.layerInfo;
    Destroy(layer.node());
    if (cakeInfo) std::erase(cakeInfo->layerInfos, info);
    AdjustPlateAndEnvironment();
    OnLayersCountChange.Invoke();
}

void CakeModel::RemoveLayer(int index) {
    if (CakeLayer* layer = GetLayer(index)) RemoveLayer(*layer);
}

// Acts only if the entry at that index still matches the one the caller has in mind. The live tier
// is then found by the shared entry, not by the index, so both lists lose the same tier.
void CakeModel::RemoveLayer(const LayerInfo& info, int index) {
    if (!cakeInfo || index < 0 || index >= LayersCount() ||
        index >= static_cast<int>(cakeInfo->layerInfos.size()))
        return;
    const auto& entry = cakeInfo->layerInfos[index];
    if (!LayerInfo::Match(&info, entry.get())) return;
    for (auto& l : cakeLayers)
        if (l && l->layerInfo == entry) {
            // RemoveLayer erases from the list being walked and drops the element that entry
            // refers to, so neither may be used after it.
            RemoveLayer(*l);
            return;
        }
}

// Empties the description as well as the live tiers and raises no event, in contrast to
// ClearLayers.
void CakeModel::RemoveAllLayers() {
    // Quietly: whoever empties the whole cake rebuilds it next.
    for (auto& l : cakeLayers) {
        if (!l) continue;
        Unsubscribe(*l);
        Destroy(l->node());
    }
    cakeLayers.clear();
    if (cakeInfo) cakeInfo->layerInfos.clear();
}

// Takes down the live tiers but keeps cakeInfo->layerInfos, so LoadLayers can build them again.
// Each tier is announced before it goes, and the count once at the end.
void CakeModel::ClearLayers() {
    // The designer's selection holds these parts: it lets them go before they do.
    if (auto* touch = GetComponent<CakeTouchController>()) touch->ClearGarnituresSelection();
    for (auto& l : cakeLayers) {
        if (!l) continue;
        OnLayerDelete.Invoke(l.get());
        Unsubscribe(*l);
        Destroy(l->node());
    }
    cakeLayers.clear();
    OnLayersCountChange.Invoke();
}

// Position in the table is the old index, the value the new one, and -1 marks a tier that is gone.
// With {0, -1, 1} a key of tier 2 moves to tier 1 and a key of tier 1 is dropped. An index outside
// the table counts as gone.
void CakeModel::RenumberGarnitureGroups(const std::vector<int>& newIndexOfOld) {
    if (!cakeInfo) return;
    auto newIndex = [&](int old) {
        return old >= 0 && old < static_cast<int>(newIndexOfOld.size()) ? newIndexOfOld[old] : -1;
    };
    for (auto& group : cakeInfo->garnitureGroups) {
        if (!group) continue;
        auto& keys = group->garnitures;
        // Dropping must come before rewriting: both steps look keys up by their old index, and a
        // rewritten one would be read as old.
        std::erase_if(keys, [&](const GarnitureKey& k) { return newIndex(k.layerIndex) < 0; });
        for (auto& k : keys) k.layerIndex = newIndex(k.layerIndex);
    }
    // Groups that lost their last garnish go as well, along with null entries.
    std::erase_if(cakeInfo->garnitureGroups, [](const auto& g) { return !g || g->Empty(); });
}

void CakeModel::ForceUpdateLayers() {
    // Saved garnish groups name garnishes by tier index: they follow the renumbering, and those of
    // tiers that are gone leave their groups.
    int highest = -1;
    // The table must reach the highest old index in use, be it held by a tier or only by a saved
    // key. With tiers 0 and 2 left it has three entries and becomes {0, -1, 1}; with no index at
    // all it is empty.
    for (auto& l : cakeLayers)
        if (l) highest = std::max(highest, l->layerIndex);
    if (cakeInfo)
        for (auto& g : cakeInfo->garnitureGroups)
            if (g)
                for (const auto& k : g->garnitures) highest = std::max(highest, k.layerIndex);
    std::vector<int> newIndexOfOld(static_cast<std::size_t>(highest + 1), -1);
    for (int i = 0; i < LayersCount(); ++i) {
        CakeLayer* layer = cakeLayers[i].get();
        if (!layer) continue;
        // The old index has to be read into the table before the next line overwrites it.
        if (layer->layerIndex >= 0) newIndexOfOld[layer->layerIndex] = i;
        layer->layerIndex = i;
        for (auto& g : layer->layerInfo->garnitureInfos)
            if (g) g->relatedLayer = i;
    }
    RenumberGarnitureGroups(newIndexOfOld);
    ArrangeLayers();
    // Brings the selection back inside the stack: index 2 with two tiers left becomes 1. The inner
    // max keeps the bounds of the clamp in order when no tier is left; the resulting 0 is then
    // refused by SetLayerIndex.
    SetLayerIndex(std::clamp(layerIndex_, 0, std::max(0, LayersCount() - 1)));
}

// Without a description only the live tiers are asked. With one, each entry must also have its
// tier, so a cake whose tiers are still being made does not count as complete.
bool CakeModel::IsAllElementsLoaded() const {
    for (const auto& l : cakeLayers)
        if (l && !l->IsElementsLoaded()) return false;
    if (!cakeInfo) return true;
    if (cakeLayers.size() != cakeInfo->layerInfos.size()) return false;
    // The plate, table and background arrive on their own: a cake counted before they stand
    // would leave their pieces out of the palette. One the catalogue lacks is never built, and
    // one the scene never asked for (the random challenge shows no background) never comes.
    if (plate_.requested && cakeInfo->plateId != 0 && !cakePlate &&
        Datas::GetPlateById(cakeInfo->plateId))
        return false;
    if (table_.requested && cakeInfo->tableId != 0 && !cakeTable &&
        Datas::GetTableById(cakeInfo->tableId))
        return false;
    if (background_.requested && !cakeInfo->backgroundId.empty() && !cakeBackground &&
        Datas::GetBackgroundByName(cakeInfo->backgroundId))
        return false;
    // A decoration without an item, or of one the catalogue lacks, is never built: not waited for.
    const auto wanted =
        std::count_if(cakeInfo->decorInfos.begin(), cakeInfo->decorInfos.end(),
                      [](const auto& d) { return d && d->id != 0 && Datas::GetDecorById(d->id); });
    // As with garnishes, the live count must match exactly; a decoration too many also gives
    // false.
    return static_cast<std::size_t>(wanted) == cakeDecors.size();
}

void CakeModel::OnDestroy() {
    // A tier may outlast this component for a moment, and its events must not reach a cake that is
    // gone.
    for (auto& l : cakeLayers)
        if (l) Unsubscribe(*l);
    ClearLoadingDecors();
    // The slots are given up with their own pairs of callbacks, so a late bundle does not call
    // back into this cake.
    part_loader::Abandon(*this, plate_, &CakeModel::OnPlateBundleLoaded,
                         &CakeModel::OnPlateBundleFailed);
    part_loader::Abandon(*this, table_, &CakeModel::OnTableBundleLoaded,
                         &CakeModel::OnTableBundleFailed);
    part_loader::Abandon(*this, background_, &CakeModel::OnBackgroundBundleLoaded,
                         &CakeModel::OnBackgroundBundleFailed);
}
