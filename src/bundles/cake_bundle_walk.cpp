/*
 * Flattens a cake description into one list of parts, resolving each id to its definition and each
 * definition to its catalogue records. The walk decides the order and drops repeats, and Add fills
 * in the entry. The list holds pointers into the dictionaries of Datas, so it is meant for use at
 * once rather than for keeping.
 */
#include "bundles/cake_bundle_walk.h"

#include <set>

#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/def_extensions.h"
#include "cake/garniture_info.h"
#include "cake/item_defs.h"
#include "cake/layer_info.h"

namespace {

// Returns the address of the dictionary's own record, not a copy: it is valid only while that
// entry stays in the dictionary.
const BundleDef* Find(const Datas::BundleDictionary& dict, const std::string& key) {
    const auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

template <class Def>
void Add(std::vector<CakePartBundles>& out, CakePartKind kind,
         const std::shared_ptr<const Def>& def, const Datas::BundleDictionary& models) {
    // An unknown id ends here without an entry. A known item whose bundle has no record is still
    // added, with a null pointer, so callers must test model and thumbnail before use.
    if (!def) return;
    CakePartBundles part;
    part.kind = kind;
    part.itemName = def->name;
    part.bundleName = def->bundle;
    part.modelUrl = DefExtensions::MakePrefabBundleUrl(*def);
    part.thumbnailUrl = DefExtensions::MakeThumbnailBundleUrl(*def);
    part.model = Find(models, def->bundle);
    // The two lookups use different keys: the model goes by the definition's bundle, the thumbnail
    // by its item name. An item "cherry" in bundle "fruits" is looked up as "fruits" and
    // "cherry_th".
    part.thumbnail = Find(Datas::thumbnailBundles, def->name + "_th");
    out.push_back(std::move(part));
}

}  // namespace

std::vector<CakePartBundles> WalkCakeBundles(const CakeInfo& cakeInfo) {
    std::vector<CakePartBundles> out;
    // One set per kind, because the same number may be a base and a topping; with a shared set the
    // second would be lost.
    std::set<int> bases, toppings, ribbons, garnitures, decors;
    // Id 0 stands for no item and is refused before it reaches the set. With base ids 7, 0 and 7
    // on three tiers, only the first tier adds a base.
    const auto once = [](std::set<int>& seen, int id) { return id != 0 && seen.insert(id).second; };
    for (const auto& layer : cakeInfo.layerInfos) {
        if (!layer) continue;
        if (once(bases, layer->baseId))
            Add(out, CakePartKind::Base, Datas::GetBaseById(layer->baseId),
                Datas::basePrefabBundles);
        if (once(toppings, layer->toppingId))
            Add(out, CakePartKind::Topping, Datas::GetToppingById(layer->toppingId),
                Datas::toppingPrefabBundles);
        if (once(ribbons, layer->ribbonId))
            Add(out, CakePartKind::Ribbon, Datas::GetRibbonById(layer->ribbonId),
                Datas::ribbonPrefabBundles);
        for (const auto& garniture : layer->garnitureInfos)
            if (garniture && once(garnitures, garniture->id))
                Add(out, CakePartKind::Garniture, Datas::GetGarnitureById(garniture->id),
                    Datas::garniturePrefabBundles);
    }
    for (const auto& decor : cakeInfo.decorInfos)
        if (decor && once(decors, decor->id))
            Add(out, CakePartKind::Decor, Datas::GetDecorById(decor->id),
                Datas::decorPrefabBundles);
    if (cakeInfo.plateId != 0)
        Add(out, CakePartKind::Plate, Datas::GetPlateById(cakeInfo.plateId),
            Datas::platePrefabBundles);
    if (cakeInfo.tableId != 0)
        Add(out, CakePartKind::Table, Datas::GetTableById(cakeInfo.tableId),
            Datas::tablePrefabBundles);
    // The background is identified by name, so an empty string plays the part that 0 plays for the
    // other kinds.
    if (!cakeInfo.backgroundId.empty())
        Add(out, CakePartKind::Background, Datas::GetBackgroundByName(cakeInfo.backgroundId),
            Datas::backgroundPrefabBundles);
    return out;
}
