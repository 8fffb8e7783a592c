#include "cake/live/cake_layer.h"

#include <bundles/asset_bundle_manager.h>
#include <bundles/cake_bundle_size_check.h>
#include <engine/assets/bundle.h>
#include <engine/core/log.h>
#include <engine/core/node.h>

#include <algorithm>
#include <fmt/format.h>

#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/def_extensions.h"
#include "cake/live/cake_model.h"
#include "cake/live/item_template.h"

using namespace engine;
using namespace Tortavia::Bundles;

namespace {

void Resize(std::vector<bool>& flags, std::size_t size) { flags.resize(size, false); }

std::uint32_t VersionOf(const Datas::BundleDictionary& dict, const std::string& bundle) {
    const auto it = dict.find(bundle);
    return it == dict.end() ? 0u : it->second.androidChecksum;
}

BundleDef BundleDefOf(const Datas::BundleDictionary& dict, const std::string& bundle) {
    const auto it = dict.find(bundle);
    return it == dict.end() ? BundleDef{} : it->second;
}

// Records one slot's new color in a description's list: replaces the entry of that slot or appends one.
void Record(std::vector<ColorOverrideData>& list, int r, int m, Color c) {
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const ColorOverrideData& d) { return d.rendererIndex == r && d.materialIndex == m; });
    if (it != list.end())
        *it = ColorOverrideData(r, m, c);
    else
        list.emplace_back(r, m, c);
}

void ApplyColors(ExtendedColoredObject* part, const std::vector<ColorOverrideData>& colors,
                 const std::vector<ColorOverrideData>& emission) {
    if (!part) return;
    for (const auto& c : colors) part->SetColor(c);
    for (const auto& c : emission) part->SetEmissionColor(c);
}

// Wires a part's color events to the two lists of the description it came from.
void Track(ExtendedColoredObject& part, std::shared_ptr<LayerInfo> info, std::vector<ColorOverrideData> LayerInfo::*colors,
           std::vector<ColorOverrideData> LayerInfo::*emission) {
    part.onColorChange.Add([info, colors](int r, int m, Color c) { Record((*info).*colors, r, m, c); }, &part);
    part.onAllColorsRemove.Add([info, colors] { ((*info).*colors).clear(); }, &part);
    part.onEmissionColorChange.Add([info, emission](int r, int m, Color c) { Record((*info).*emission, r, m, c); },
                                   &part);
    part.onAllEmissionColorsRemove.Add([info, emission] { ((*info).*emission).clear(); }, &part);
}

float NumberScaleOf(const CakeLayer& layer) {
    return layer.parentCake && layer.parentCake->cakeInfo ? layer.parentCake->cakeInfo->numberScale : 1.f;
}

}  // namespace

// One refresh for all three parts: guards against a repeated request, drops an outdated one,
// starts the fetch of a new item or removes the part of an item the catalogue lacks.
template <class Def, class Part, class Loaded, class Failed, class Removed>
static void RefreshPart(CakeLayer& layer, CakeLayer::PartLoad<Def>& load, Ref<Part>& part, int id, const char* operation,
                        std::shared_ptr<const Def> (*lookup)(int), const Datas::BundleDictionary& bundles,
                        Loaded onLoaded, Failed onFailed, Removed onRemoved) {
    if (load.loading) {
        if (load.loading->id == id) {
            Log::Warning("Redundant call for {}. Already loading {}", operation, load.loading->name);
            return;
        }
        if (load.entity) {
            load.entity->OnLoadingComplete.Remove(&layer, onLoaded);
            load.entity->OnLoadingFailed.Remove(&layer, onFailed);
        }
        load.loading = nullptr;
        load.entity = nullptr;
    }
    if (!load.current || load.current->id != id) {
        load.loading = id != 0 ? lookup(id) : nullptr;
        if (load.loading) {
            load.entity = AssetBundleManager::GetBundle(DefExtensions::MakePrefabBundleUrl(*load.loading),
                                                        VersionOf(bundles, load.loading->bundle));
            BundleEntityExtensions::Download(load.entity, &layer, onLoaded, onFailed);
        } else {
            if (id != 0) Log::Warning("{}: no item with id {} in the catalogue", operation, id);
            if (part) {
                Destroy(part->node());
                part = nullptr;
                load.current = nullptr;
                onRemoved();
            }
        }
    }
}

void CakeLayer::RefreshBase() {
    RefreshPart(*this, base_, cakeBase, layerInfo->baseId, "RefreshBase", &Datas::GetBaseById, Datas::basePrefabBundles,
                &CakeLayer::OnBaseBundleLoaded, &CakeLayer::OnBaseBundleFailed, [] {});
    if (layerInfo->baseId == 0) {
        Resize(layerInfo->isPiecesColorized, 0);
        Resize(layerInfo->isPiecesHinted, 0);
    }
}

void CakeLayer::RefreshTopping() {
    RefreshPart(*this, topping_, cakeTopping, layerInfo->toppingId, "RefreshTopping", &Datas::GetToppingById,
                Datas::toppingPrefabBundles, &CakeLayer::OnToppingBundleLoaded, &CakeLayer::OnToppingBundleFailed,
                [this] {
                    UpdateRibbonProperties();
                    OnToppingChange.Invoke(this);
                });
    if (layerInfo->toppingId == 0) {
        Resize(layerInfo->isToppingColorized, 0);
        Resize(layerInfo->isToppingHinted, 0);
    }
}

void CakeLayer::RefreshRibbon() {
    RefreshPart(*this, ribbon_, cakeRibbon, layerInfo->ribbonId, "RefreshRibbon", &Datas::GetRibbonById,
                Datas::ribbonPrefabBundles, &CakeLayer::OnRibbonBundleLoaded, &CakeLayer::OnRibbonBundleFailed,
                [this] { OnRibbonChange.Invoke(this); });
    if (layerInfo->ribbonId == 0) {
        Resize(layerInfo->isRibbonColorized, 0);
        Resize(layerInfo->isRibbonHinted, 0);
    }
}

Node* CakeLayer::Unpack(const EntityPtr& bundle, const std::string& itemName) {
    const auto& content = bundle ? bundle->assetBundle() : nullptr;
    std::shared_ptr<const ModelData> model = content ? content->LoadModel(itemName) : nullptr;
    if (!model) {
        std::string names;
        if (content)
            for (const auto& n : content->assetNames(BundleAssetKind::Model)) names += (names.empty() ? "" : "\n") + n;
        Log::Error("AssetBundle {} doesn't contain asset with name {}\nPresents assets:\n{}",
                   content ? content->name() : std::string(), itemName, names);
        AssetBundleManager::RemoveBundleFromCache(bundle);
        if (parentCake) parentCake->ReportLoadingError(BundleErrorKind::ContentError);
        return nullptr;
    }
    Node& copy = ItemTemplate::Instantiate(model, node());
    copy.SetName(itemName);
    return &copy;
}

void CakeLayer::ReportFailure(const EntityPtr& bundle) {
    if (parentCake)
        parentCake->ReportLoadingError(bundle->state() == BundleState::FailToProcess ? BundleErrorKind::ProcessError
                                                                                      : BundleErrorKind::LoadError);
}

void CakeLayer::OnBaseBundleLoaded(const EntityPtr& bundle) {
    bundle->OnLoadingComplete.Remove(this, &CakeLayer::OnBaseBundleLoaded);
    bundle->OnLoadingFailed.Remove(this, &CakeLayer::OnBaseBundleFailed);
    base_.current = base_.loading;
    base_.loading = nullptr;
    if (cakeBase) Destroy(cakeBase->node());
    cakeBase = nullptr;
    base_.entity = nullptr;
    if (!base_.current) return;
    Node* copy = Unpack(bundle, base_.current->name);
    if (!copy) return;
    // The template carries no part component of its own: the tier makes the base.
    auto& part = copy->AddComponent<CakeBase>();
    cakeBase = &part;
    part.baseId = base_.current->id;
    part.layerIndex = layerIndex;
    part.SetOutlineEnabled(bwMode && !layerInfo->baseNonColorizable);
    Track(part, layerInfo, &LayerInfo::baseColors, &LayerInfo::baseEmissionColors);
    part.SetNonColorizableWithoutNotify(layerInfo->baseNonColorizable);
    part.ApplyNonColorizable();
    part.sizeData = BundleSizeData(*bundle);
    for (int index : layerInfo->hiddenBaseParts) part.DisablePart(index);
    OnBaseChange.Invoke(this);
    ApplyBaseColors();
    const std::size_t pieces = std::max<std::size_t>(1, part.children().size());
    Resize(layerInfo->isPiecesColorized, pieces);
    Resize(layerInfo->isPiecesHinted, pieces);
    part.SetNumberScale(NumberScaleOf(*this));
    if (OutlineLook::inColoringGame) CakeBundleSizeCheck::CheckBaseBundle(bundle);
    const std::string name = base_.current->bundle;
    CakeBundleSizeCheck::CheckBundleSize(bundle, [name] { return BundleDefOf(Datas::basePrefabBundles, name); });
}

void CakeLayer::OnToppingBundleLoaded(const EntityPtr& bundle) {
    bundle->OnLoadingComplete.Remove(this, &CakeLayer::OnToppingBundleLoaded);
    bundle->OnLoadingFailed.Remove(this, &CakeLayer::OnToppingBundleFailed);
    topping_.current = topping_.loading;
    topping_.loading = nullptr;
    if (cakeTopping) Destroy(cakeTopping->node());
    cakeTopping = nullptr;
    topping_.entity = nullptr;
    if (!topping_.current) return;
    Node* copy = Unpack(bundle, topping_.current->name);
    if (!copy) return;
    CakeTopping* found = copy->GetComponent<CakeTopping>();
    auto& part = found ? *found : copy->AddComponent<CakeTopping>();
    cakeTopping = &part;
    part.toppingId = topping_.current->id;
    part.layerIndex = layerIndex;
    part.clickThrough = topping_.current->clickThrough;
    part.SetOutlineEnabled(bwMode);
    Track(part, layerInfo, &LayerInfo::toppingColors, &LayerInfo::toppingEmissionColors);
    part.sizeData = BundleSizeData(*bundle);
    UpdateToppingProperties();
    UpdateRibbonProperties();
    OnToppingChange.Invoke(this);
    ApplyToppingColors();
    const std::size_t pieces = static_cast<std::size_t>(part.GetPartsCount());
    Resize(layerInfo->isToppingColorized, pieces);
    Resize(layerInfo->isToppingHinted, pieces);
    part.SetNumberScale(NumberScaleOf(*this));
    if (OutlineLook::inColoringGame) CakeBundleSizeCheck::CheckToppingBundle(bundle);
    const std::string name = topping_.current->bundle;
    CakeBundleSizeCheck::CheckBundleSize(bundle, [name] { return BundleDefOf(Datas::toppingPrefabBundles, name); });
}

void CakeLayer::OnRibbonBundleLoaded(const EntityPtr& bundle) {
    bundle->OnLoadingComplete.Remove(this, &CakeLayer::OnRibbonBundleLoaded);
    bundle->OnLoadingFailed.Remove(this, &CakeLayer::OnRibbonBundleFailed);
    ribbon_.current = ribbon_.loading;
    ribbon_.loading = nullptr;
    if (cakeRibbon) Destroy(cakeRibbon->node());
    cakeRibbon = nullptr;
    ribbon_.entity = nullptr;
    if (!ribbon_.current) return;
    Node* copy = Unpack(bundle, ribbon_.current->name);
    if (!copy) return;
    CakeRibbon* found = copy->GetComponent<CakeRibbon>();
    auto& part = found ? *found : copy->AddComponent<CakeRibbon>();
    cakeRibbon = &part;
    part.ribbonId = ribbon_.current->id;
    part.layerIndex = layerIndex;
    part.SetOutlineEnabled(bwMode);
    Track(part, layerInfo, &LayerInfo::ribbonColors, &LayerInfo::ribbonEmissionColors);
    part.sizeData = BundleSizeData(*bundle);
    const auto& range = ribbon_.current->heightOffset;
    layerInfo->ribbonOffset = std::clamp(layerInfo->ribbonOffset, std::min(range.min, range.max), std::max(range.min, range.max));
    UpdateRibbonProperties();
    OnRibbonChange.Invoke(this);
    ApplyRibbonColors();
    const std::size_t pieces = std::max<std::size_t>(1, part.children().size());
    Resize(layerInfo->isRibbonColorized, pieces);
    Resize(layerInfo->isRibbonHinted, pieces);
    part.SetNumberScale(NumberScaleOf(*this));
    if (OutlineLook::inColoringGame) CakeBundleSizeCheck::CheckToppingBundle(bundle);
    const std::string name = ribbon_.current->bundle;
    CakeBundleSizeCheck::CheckBundleSize(bundle, [name] { return BundleDefOf(Datas::ribbonPrefabBundles, name); });
}

template <class Def>
static bool Awaited(CakeLayer::PartLoad<Def>& load, const CakeLayer::EntityPtr& bundle) {
    if (load.entity != bundle) return false;
    load.loading = nullptr;
    load.entity = nullptr;
    return true;
}

void CakeLayer::OnBaseBundleFailed(const EntityPtr& bundle) {
    bundle->OnLoadingComplete.Remove(this, &CakeLayer::OnBaseBundleLoaded);
    bundle->OnLoadingFailed.Remove(this, &CakeLayer::OnBaseBundleFailed);
    if (Awaited(base_, bundle)) ReportFailure(bundle);
}

void CakeLayer::OnToppingBundleFailed(const EntityPtr& bundle) {
    bundle->OnLoadingComplete.Remove(this, &CakeLayer::OnToppingBundleLoaded);
    bundle->OnLoadingFailed.Remove(this, &CakeLayer::OnToppingBundleFailed);
    if (Awaited(topping_, bundle)) ReportFailure(bundle);
}

void CakeLayer::OnRibbonBundleFailed(const EntityPtr& bundle) {
    bundle->OnLoadingComplete.Remove(this, &CakeLayer::OnRibbonBundleLoaded);
    bundle->OnLoadingFailed.Remove(this, &CakeLayer::OnRibbonBundleFailed);
    if (Awaited(ribbon_, bundle)) ReportFailure(bundle);
}

void CakeLayer::UpdateToppingProperties() {
    if (!cakeTopping) return;
    cakeTopping->rotationAngle = layerInfo->toppingAngle;
    cakeTopping->transform().SetLocalEulerAngles({0, layerInfo->toppingAngle, 0});
}

void CakeLayer::UpdateRibbonProperties() {
    if (!cakeRibbon) return;
    cakeRibbon->rotationAngle = layerInfo->ribbonAngle;
    cakeRibbon->heightOffset = layerInfo->ribbonOffset;
    cakeRibbon->ignoreThickness = layerInfo->ribbonIgnoreThickness;
    cakeRibbon->diameterCake = topping_.current ? topping_.current->thickness + 1.f : 1.f;
    cakeRibbon->RefreshScaleAndRotation();
}

bool CakeLayer::IsElementsLoaded() const {
    if (layerInfo->baseId != 0 && !cakeBase) return false;
    if (layerInfo->toppingId != 0 && !cakeTopping) return false;
    if (layerInfo->ribbonId != 0 && !cakeRibbon) return false;
    return cakeGarnitures.size() == layerInfo->garnitureInfos.size();
}

void CakeLayer::UpdateScaleParams() {
    const float s = std::max(0.0001f, transform().localScale().x);
    if (s == layerInfo->scale) return;
    layerInfo->height = layerInfo->height * s / layerInfo->scale;
    layerInfo->scale = s;
}

void CakeLayer::SetLayer(const std::string& layer) {
    if (cakeBase && !layerInfo->baseNonColorizable) cakeBase->SetLayer(layer);
    if (cakeTopping) cakeTopping->SetLayer(layer);
    if (cakeRibbon) cakeRibbon->SetLayer(layer);
    for (auto& g : cakeGarnitures)
        if (g) g->SetLayer(layer);
}

void CakeLayer::ApplyBaseColors() { ApplyColors(cakeBase.get(), layerInfo->baseColors, layerInfo->baseEmissionColors); }
void CakeLayer::ApplyToppingColors() {
    ApplyColors(cakeTopping.get(), layerInfo->toppingColors, layerInfo->toppingEmissionColors);
}
void CakeLayer::ApplyRibbonColors() {
    ApplyColors(cakeRibbon.get(), layerInfo->ribbonColors, layerInfo->ribbonEmissionColors);
}

void CakeLayer::OnDestroy() {
    // Fetches still running must not call back into a tier that is gone.
    if (base_.entity) {
        base_.entity->OnLoadingComplete.Remove(this, &CakeLayer::OnBaseBundleLoaded);
        base_.entity->OnLoadingFailed.Remove(this, &CakeLayer::OnBaseBundleFailed);
    }
    if (topping_.entity) {
        topping_.entity->OnLoadingComplete.Remove(this, &CakeLayer::OnToppingBundleLoaded);
        topping_.entity->OnLoadingFailed.Remove(this, &CakeLayer::OnToppingBundleFailed);
    }
    if (ribbon_.entity) {
        ribbon_.entity->OnLoadingComplete.Remove(this, &CakeLayer::OnRibbonBundleLoaded);
        ribbon_.entity->OnLoadingFailed.Remove(this, &CakeLayer::OnRibbonBundleFailed);
    }
}
