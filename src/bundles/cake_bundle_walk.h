#pragma once
// The bundles a cake description needs, in the order in which they are
// fetched: tier by tier its base, topping, ribbon and garnishes, then the
// decorations, the plate, the table and the background. Each item id is
// visited once per kind; ids the catalogue does not know are passed over.
// Shared by the preloader, the size estimate and the QA tool.

#include <cstdint>
#include <string>
#include <vector>

struct BundleDef;
class CakeInfo;

enum class CakePartKind { Base, Topping, Ribbon, Garniture, Decor, Plate, Table, Background };

struct CakePartBundles {
    CakePartKind kind = CakePartKind::Base;
    std::string itemName;    // the definition's name
    std::string bundleName;  // the definition's model bundle
    std::string modelUrl;    // relative to the content server
    std::string thumbnailUrl;
    const BundleDef* model = nullptr;      // the catalogue's record; null when it has none
    const BundleDef* thumbnail = nullptr;  // under the item name + "_th"; null when it has none
};

std::vector<CakePartBundles> WalkCakeBundles(const CakeInfo& cakeInfo);
