#pragma once
// CakeBundleSizeCheck: watches how heavy downloaded content is. After a part
// bundle arrives it logs a warning or an error when the bundle, or the whole
// level, is heavier than fixed limits; and it throws away a cached bundle
// whose downloaded size differs from the catalogue's, so that the next load
// fetches it again. It never stops a load. Static operations, main thread.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bundles/asset_bundle_entity.h"
#include "bundles/bundle_size_data.h"

struct BundleDef;

class CakeBundleSizeCheck {
  public:
    static constexpr std::int64_t mb = 1'048'576;
    static constexpr std::int64_t baseSizeWarn = 3'145'728;
    static constexpr std::int64_t baseSizeError = 3'774'873;
    static constexpr std::int64_t toppingSizeWarn = 2'097'152;
    static constexpr std::int64_t toppingSizeError = 2'516'582;
    static constexpr std::int64_t backgroundSizeWarn = 4'194'304;
    static constexpr std::int64_t backgroundSizeError = 5'033'164;
    static constexpr std::int64_t levelSizeWarn = 10'485'760;
    static constexpr std::int64_t levelSizeError = 18'874'368;

    using BundleGetter = std::function<BundleDef()>;

    static void CheckBaseBundle(const Tortavia::Bundles::AssetBundleEntityPtr& bundleEntity);
    // Toppings and ribbons.
    static void CheckToppingBundle(const Tortavia::Bundles::AssetBundleEntityPtr& bundleEntity);
    // Backgrounds and tables.
    static void CheckBackgroundBundle(const Tortavia::Bundles::AssetBundleEntityPtr& bundleEntity);
    static void BundleCheckPrivate(const Tortavia::Bundles::AssetBundleEntityPtr& bundleEntity,
                                   std::int64_t warnSize, std::int64_t errorSize);
    // Compares what was downloaded with the catalogue's size; a mismatch drops the cached copy.
    static void CheckBundleSize(const Tortavia::Bundles::AssetBundleEntityPtr& bundleEntity,
                                const BundleGetter& bundleGetter);
    // The whole level's report. `levelKey` is the episode id + "_" + the level
    // id; `parts` are the parts' size records in the cake's walk order (tiers
    // with base, topping, ribbon and garnishes, decorations, plate, table,
    // background). A record without a name, or with one already seen, is left out.
    static void CheckLevelSize(const std::string& levelKey,
                               const std::vector<BundleSizeData>& parts);

    // "<bytes / 2^20 with two decimals>"
    static std::string ToMegabytes(std::int64_t bytes);

    static void Log(const std::string& msg);
    static void Warning(const std::string& msg);
    static void Error(const std::string& msg);
};
