#pragma once
// The bundle usage records: BundleUsageData says when a cached bundle was
// last loaded and what its first load cost, so the cache can be kept within
// its budget by dropping the least recently used. ItemPrefabData belongs to
// the same database's schema and is not used yet. Plain values; the
// database rows are written by BundleCacheManager.

#include <cstdint>
#include <string>

#include "engine/text/date_time.h"

struct BundleUsageData {
    std::string Name;  // the opened bundle's name up to its last "."
    engine::DateTime LastUseTime;
    int LastUseOffsetMinutes = 0;   // east of UTC, when LastUseTime was taken
    std::int32_t DownloadSize = 0;  // bytes of the load that made the record; 0 from the cache

    BundleUsageData() = default;
    BundleUsageData(std::string name, std::int32_t downloadSize)
        : Name(std::move(name)), DownloadSize(downloadSize) {}
};

struct ItemPrefabData {
    std::string Name;
    std::string Path;

    ItemPrefabData() = default;
    ItemPrefabData(std::string name, std::string path)
        : Name(std::move(name)), Path(std::move(path)) {}
};
