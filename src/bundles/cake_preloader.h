#pragma once
// CakePreloader: fills the on-device bundle cache ahead of time for one cake
// description - every model bundle, or every thumbnail bundle, of its parts
// that is neither cached at its catalogue version nor already open - and
// tells whether all of them are cached. The coloring level asks when a level
// opens whether the loading window is needed, and preloads the next level
// while the player colors, so that it opens without waiting.
//
// Static operations; the downloads run in the bundle manager's routines and
// each preloaded bundle is unloaded a second after it arrived, so the
// preload fills the disk, not memory. Failures are dropped silently: the
// level's own loaders try again. A part without a catalogue record is skipped.

#include <cstdint>
#include <string>

#include "bundles/asset_bundle_manager.h"

class CakeInfo;
struct BundleDef;

class CakePreloader {
  public:
    static void PreloadCakeIfNeeded(const CakeInfo& cakeInfo);
    static void PreloadCakeThumnailsIfNeeded(const CakeInfo& cakeInfo);
    static bool IsAllComponentsCached(const CakeInfo& cakeInfo);
    static bool IsAllThumbnailsCached(const CakeInfo& cakeInfo);

  private:
    class PreloadHelper;
    using Subscriptions = Tortavia::Bundles::BundleEntityExtensions::Subscriptions;
    static void OnBundleLoadingComplete(const Tortavia::Bundles::AssetBundleEntityPtr& e,
                                        const Subscriptions& subs);
    static void OnBundleLoadingFailed(const Tortavia::Bundles::AssetBundleEntityPtr& e,
                                      const Subscriptions& subs);
    static void TryPreload(const std::string& url, std::uint32_t version);
    static void TryPreloadWithSizeCheck(const std::string& url, const BundleDef& bundleDef);
};
