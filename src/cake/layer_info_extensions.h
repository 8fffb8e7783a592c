#pragma once
// LayerInfoExtensions: operations on a tier's description that the live cake,
// the coloring game's palette and the designer share — matching of parts by
// item and colors, resetting a part, issuing garnishes, and palette priority.

#include <memory>
#include <vector>

class ColorOverrideData;
class GarnitureInfo;
class LayerInfo;

class LayerInfoExtensions {
  public:
    // Same base id and matching base colors and base emission colors; false for null `other`.
    static bool BaseMatch(const LayerInfo& layerInfo, const LayerInfo* other);
    static bool ToppingMatch(const LayerInfo& layerInfo, const LayerInfo* other);
    static bool RibbonMatch(const LayerInfo& layerInfo, const LayerInfo* other);

    // Same count, and every entry of `list1` has an equal entry somewhere in `list2`. Entries are
    // not paired off, so the test is one-sided: [A, A] matches [A, B] but [A, B] does not match [A,
    // A].
    static bool IsMatching(const std::vector<ColorOverrideData>& list1,
                           const std::vector<ColorOverrideData>& list2);

    static void ResetBase(LayerInfo& layerInfo, int newBaseId);
    static void ResetTopping(LayerInfo& layerInfo);
    // Keeps `ribbonIgnoreThickness`.
    static void ResetRibbon(LayerInfo& layerInfo);

    // A new garnish under the tier's next instance id (the counter rises); the caller adds it.
    static std::shared_ptr<GarnitureInfo> MakeGarniture(LayerInfo& layerInfo, int garnitureId,
                                                        int layerIndex, float angle);
    static std::shared_ptr<GarnitureInfo> FindGarniture(const LayerInfo& layerInfo, int instanceId);

    // Whether `otherInfo`'s base priority outranks `layerInfo`'s: non-zero and greater.
    static bool HasBasePrioty(const LayerInfo& layerInfo, const LayerInfo& otherInfo);
};
