#pragma once
// BundleSizeData: the name and downloaded byte count of one part bundle,
// which every loaded cake part keeps for the level's size report. A plain
// value; 0 bytes means the bundle came from the on-device cache.

#include <cstdint>
#include <string>

#include "bundles/asset_bundle_entity.h"

struct BundleSizeData {
    std::string name;
    std::int64_t bytes = 0;

    BundleSizeData() = default;
    BundleSizeData(std::string name, std::int64_t bytes) : name(std::move(name)), bytes(bytes) {}
    // The entity's opened bundle name (empty without one) and its downloaded bytes.
    explicit BundleSizeData(const Tortavia::Bundles::AssetBundleEntity& bundleEntity);

    // "name : 1.50mb"
    std::string ToString() const;
};
