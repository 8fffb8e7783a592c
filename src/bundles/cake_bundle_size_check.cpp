/*
 * Turns downloaded byte counts into log lines and, on a catalogue mismatch, into a cache drop. The
 * per-kind checks pass their own pair of limits to one shared comparison, while the level check
 * first removes repeated bundles and then judges the sum. Both read sizes that were taken from the
 * bundle entities, so they belong after a load has ended. No state is kept between calls, and
 * callers get no result back.
 */
#include "bundles/cake_bundle_size_check.h"

#include <algorithm>
#include <set>

#include "bundles/asset_bundle_manager.h"
#include "cake/bundle_def.h"
#include "engine/assets/bundle.h"
#include "engine/core/log.h"
#include "engine/text/number_text.h"

using Tortavia::Bundles::AssetBundleEntityPtr;
using Tortavia::Bundles::AssetBundleManager;

namespace {
constexpr const char* kPrefix = "CakeBundleSizeCheck: ";
}

// An entity without an open asset bundle gives an empty name, and CheckLevelSize later leaves such
// a record out of its total.
BundleSizeData::BundleSizeData(const Tortavia::Bundles::AssetBundleEntity& bundleEntity)
    : name(bundleEntity.assetBundle() ? bundleEntity.assetBundle()->name() : std::string()),
      bytes(bundleEntity.downloadedBytes()) {}

std::string BundleSizeData::ToString() const {
    return name + " : " + CakeBundleSizeCheck::ToMegabytes(bytes) + "mb";
}

// The divisor is a power of two, so multiplying by its reciprocal loses no precision; rounding
// happens only in the two-decimal text. 1,572,864 bytes gives "1.50".
std::string CakeBundleSizeCheck::ToMegabytes(std::int64_t bytes) {
    return engine::FixedToString(static_cast<double>(bytes) * (1.0 / static_cast<double>(mb)), 2);
}

void CakeBundleSizeCheck::Log(const std::string& msg) {
    engine::Log::Info("{}{}", kPrefix, msg);
}
void CakeBundleSizeCheck::Warning(const std::string& msg) {
    engine::Log::Warning("{}{}", kPrefix, msg);
}
void CakeBundleSizeCheck::Error(const std::string& msg) {
    engine::Log::Error("{}{}", kPrefix, msg);
}

void CakeBundleSizeCheck::CheckBaseBundle(const AssetBundleEntityPtr& e) {
    BundleCheckPrivate(e, baseSizeWarn, baseSizeError);
}
void CakeBundleSizeCheck::CheckToppingBundle(const AssetBundleEntityPtr& e) {
    BundleCheckPrivate(e, toppingSizeWarn, toppingSizeError);
}
void CakeBundleSizeCheck::CheckBackgroundBundle(const AssetBundleEntityPtr& e) {
    BundleCheckPrivate(e, backgroundSizeWarn, backgroundSizeError);
}

// Both limits are exclusive, and the error limit is tested first so that a huge bundle is reported
// once, not also as big. For a base, 3,145,728 bytes exactly logs nothing, one byte more is a
// warning, and from 3,774,874 it is an error.
void CakeBundleSizeCheck::BundleCheckPrivate(const AssetBundleEntityPtr& bundleEntity,
                                             std::int64_t warnSize, std::int64_t errorSize) {
    if (!bundleEntity) return;
    const std::int64_t bytes = bundleEntity->downloadedBytes();
    const std::string name =
        bundleEntity->assetBundle() ? bundleEntity->assetBundle()->name() : std::string();
    if (bytes > errorSize)
        Error("Bundle \"" + name + "\" size is huge. Downloaded size " + ToMegabytes(bytes) + "mb");
    else if (bytes > warnSize)
        Warning("Bundle \"" + name + "\" size is big. Downloaded size " + ToMegabytes(bytes) +
                "mb");
}

void CakeBundleSizeCheck::CheckBundleSize(const AssetBundleEntityPtr& bundleEntity,
                                          const BundleGetter& bundleGetter) {
    // Zero downloaded bytes means there was no transfer to compare, as with a bundle taken from
    // the cache. Without this test such a bundle would count as a mismatch and lose its cached
    // copy. The getter is called only once these tests have passed.
    if (!bundleEntity || bundleEntity->downloadedBytes() == 0 || !bundleGetter) return;
    const BundleDef def = bundleGetter();
    const auto expected = static_cast<std::int64_t>(def.androidSize);
    if (expected == bundleEntity->downloadedBytes()) return;
    engine::Log::Error("Bundle {} downloaded size ({}) missmatch with expected size ({}). URL: {}",
                       def.name, bundleEntity->downloadedBytes(), expected,
                       AssetBundleManager::MakeFullURL(bundleEntity));
    // Clearing goes by name and covers the bundle's versions at once. Only when that reports false
    // is this entity marked for removal instead.
    if (!AssetBundleManager::ClearAllBundleVersions(def.name))
        AssetBundleManager::MarkBundleForRemovingFromCache(bundleEntity);
}

void CakeBundleSizeCheck::CheckLevelSize(const std::string& levelKey,
                                         const std::vector<BundleSizeData>& parts) {
    std::set<std::string> seen;
    std::vector<BundleSizeData> list;
    std::int64_t total = 0;
    for (const auto& part : parts) {
        // The first record of a name wins. Parts A 4 MB, B 3 MB and A 4 MB again total 7 MB,
        // because a bundle shared by two parts is downloaded once.
        if (part.name.empty() || !seen.insert(part.name).second) continue;
        list.push_back(part);
        total += part.bytes;
    }
    if (total > levelSizeError) {
        // Sorting is needed only for the error text, which names at most three bundles. The stable
        // sort keeps bundles of equal size in walk order, so the same level gives the same
        // message.
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.bytes > b.bytes; });
        std::string heaviest;
        for (std::size_t i = 0; i < list.size() && i < 3; ++i)
            heaviest += (i ? "\n" : "") + list[i].ToString();
        Error("Level \"" + levelKey + "\" size is huge. Downloaded size " + ToMegabytes(total) +
              "mb\nHeaviest bundles:\n" + heaviest);
    } else if (total > levelSizeWarn) {
        Warning("Level \"" + levelKey + "\" size is big. Downloaded size " + ToMegabytes(total) +
                "mb");
    } else if (total > 0) {
        // A total of 0, as when all parts came from the cache, logs nothing; a total exactly at
        // the warning limit still lands here as ok.
        Log("Level \"" + levelKey + "\" size is ok. Downloaded size " + ToMegabytes(total) + "mb");
    }
}
