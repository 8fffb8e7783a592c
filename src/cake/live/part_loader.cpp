/*
 * Supplies the non-template steps of loading a part: catalogue lookups with a default for an
 * unknown bundle, unpacking a model from a fetched bundle, and passing colors between override
 * lists and a live part. Unpack reports failure by returning null and evicting the bundle, so
 * callers test a pointer and need no exception handling for a bad model.
 */
#include "cake/live/part_loader.h"

#include <engine/assets/bundle.h>
#include <engine/assets/model_data.h>

#include <algorithm>

#include "cake/live/colored_object.h"
#include "cake/live/item_template.h"

using namespace engine;
using namespace Tortavia::Bundles;

namespace part_loader {

// An unknown bundle gives version 0 instead of an error, so Refresh still sends its request.
std::uint32_t VersionOf(const Datas::BundleDictionary& bundles, const std::string& bundle) {
    const auto it = bundles.find(bundle);
    return it == bundles.end() ? 0u : it->second.androidChecksum;
}

BundleDef BundleDefOf(const Datas::BundleDictionary& bundles, const std::string& bundle) {
    const auto it = bundles.find(bundle);
    return it == bundles.end() ? BundleDef{} : it->second;
}

Node* Unpack(const EntityPtr& bundle, const std::string& itemName, Node& parent) {
    const auto& content = bundle ? bundle->assetBundle() : nullptr;
    const std::string bundleName = content ? content->name() : std::string();
    // Whatever is wrong with the item, the bundle leaves the cache and the caller sees null, so
    // every fault reaches the same message with Retry.
    const auto fail = [&](const std::string& why) -> Node* {
        Log::Error("AssetBundle {}: the asset {} cannot be used: {}", bundleName, itemName, why);
        AssetBundleManager::RemoveBundleFromCache(bundle);
        return nullptr;
    };
    // Null content skips this check and reaches the preset error below, since LoadModel is then
    // not called to replace the text.
    if (content && !content->Contains(itemName, BundleAssetKind::Model)) {
        std::string names;
        for (const auto& n : content->assetNames(BundleAssetKind::Model))
            names += (names.empty() ? "" : "\n") + n;
        Log::Error("AssetBundle {} doesn't contain asset with name {}\nPresents assets:\n{}",
                   bundleName, itemName, names);
        AssetBundleManager::RemoveBundleFromCache(bundle);
        return nullptr;
    }
    std::string error = "the bundle is not loaded";
    std::shared_ptr<const ModelData> model =
        content ? content->LoadModel(itemName, &error) : nullptr;
    if (!model) return fail(error);
    // Instantiate may throw on model data that did load; the exception becomes the same null
    // result here.
    try {
        Node& copy = ItemTemplate::Instantiate(model, parent);
        copy.SetName(itemName);
        return &copy;
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

void ApplyColors(ExtendedColoredObject* part, const std::vector<ColorOverrideData>& colors,
                 const std::vector<ColorOverrideData>& emission) {
    if (!part) return;
    for (const auto& c : colors) part->SetColor(c);
    for (const auto& c : emission) part->SetEmissionColor(c);
}

// One slot keeps one entry: recording slot (0, 1) twice leaves a single override with the later
// color, at its first position in the list.
void RecordColor(std::vector<ColorOverrideData>& list, int r, int m, Color c) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const ColorOverrideData& d) {
        return d.rendererIndex == r && d.materialIndex == m;
    });
    if (it != list.end())
        *it = ColorOverrideData(r, m, c);
    else
        list.emplace_back(r, m, c);
}

// Flags are kept by index: going from five pieces to three drops the last two, and going from
// three to five adds two false ones.
void SizeFlags(std::vector<bool>& colorized, std::vector<bool>& hinted, std::size_t pieces) {
    colorized.resize(pieces, false);
    hinted.resize(pieces, false);
}

BundleErrorKind FailureKind(const EntityPtr& bundle) {
    return bundle->state() == BundleState::FailToProcess ? BundleErrorKind::ProcessError
                                                         : BundleErrorKind::LoadError;
}

}  // namespace part_loader
