/*
 * Walks a cake's parts and starts a download for those whose bundle is neither on disk nor already
 * complete. Models go through PreloadHelper, which compares the size when the load ends;
 * thumbnails take the plain path without that check. Both paths end by removing their
 * subscriptions from the entity, so nothing here outlives the load. The two cached queries use the
 * same walk and the same version key as the preloads, so their answers match what a preload would
 * skip.
 */
#include "bundles/cake_preloader.h"

#include <memory>

#include "bundles/asset_bundle_manager.h"
#include "bundles/cake_bundle_size_check.h"
#include "bundles/cake_bundle_walk.h"
#include "cake/bundle_def.h"
#include "cake/cake_info.h"

using namespace Tortavia::Bundles;

// One pending model preload: holds the catalogue record for the size check
// until the load ends. Only the entity's subscriptions keep it alive.
class CakePreloader::PreloadHelper : public std::enable_shared_from_this<PreloadHelper> {
  public:
    PreloadHelper(AssetBundleEntityPtr entity, BundleDef def)
        : bundleEntity_(std::move(entity)), bundleDef_(std::move(def)) {}

    // Works only on an object already owned by a shared_ptr, since shared_from_this throws
    // otherwise. Both callbacks hold self, which keeps the helper and its record alive until one
    // of them has run.
    void Load() {
        auto self = shared_from_this();
        subs_ = BundleEntityExtensions::Download(
            bundleEntity_, [self](const AssetBundleEntityPtr& e) { self->OnBundleComplete(e); },
            [self](const AssetBundleEntityPtr& e) { self->OnBundleFailed(e); });
    }

  private:
    // Only a finished load has a size worth comparing, so the check is made here and not in the
    // failure callback. The getter receives its own copy of the record and does not depend on the
    // helper.
    void OnBundleComplete(const AssetBundleEntityPtr& e) {
        subs_.Remove(*e);
        const BundleDef def = bundleDef_;
        CakeBundleSizeCheck::CheckBundleSize(e, [def] { return def; });
        bundleEntity_.reset();
    }
    void OnBundleFailed(const AssetBundleEntityPtr& e) {
        subs_.Remove(*e);
        bundleEntity_.reset();
    }

    BundleEntityExtensions::Subscriptions subs_;
    AssetBundleEntityPtr bundleEntity_;
    BundleDef bundleDef_;
};

// Both callbacks of a plain preload only take themselves off the entity.
void CakePreloader::OnBundleLoadingComplete(const AssetBundleEntityPtr& e,
                                            const Subscriptions& subs) {
    subs.Remove(*e);
}

void CakePreloader::OnBundleLoadingFailed(const AssetBundleEntityPtr& e,
                                          const Subscriptions& subs) {
    subs.Remove(*e);
}

void CakePreloader::TryPreload(const std::string& url, std::uint32_t version) {
    // The cache is asked before GetBundle, so a bundle already on disk at this version is not
    // requested at all.
    if (AssetBundleManager::IsBundleCached(url, version)) return;
    auto entity = AssetBundleManager::GetBundle(url, version);
    if (BundleEntityExtensions::IsComplete(entity)) return;
    // The callbacks need the subscriptions that Download returns only after it has received the
    // callbacks. They therefore share a holder that is filled in afterwards; capturing the value
    // itself would give them an empty one.
    auto subs = std::make_shared<Subscriptions>();
    *subs = BundleEntityExtensions::Download(
        entity, [subs](const AssetBundleEntityPtr& e) { OnBundleLoadingComplete(e, *subs); },
        [subs](const AssetBundleEntityPtr& e) { OnBundleLoadingFailed(e, *subs); });
}

void CakePreloader::TryPreloadWithSizeCheck(const std::string& url, const BundleDef& bundleDef) {
    // The catalogue checksum serves as the version, so a bundle republished with a new checksum
    // counts as not cached and is fetched again.
    if (AssetBundleManager::IsBundleCached(url, bundleDef.androidChecksum)) return;
    auto entity = AssetBundleManager::GetBundle(url, bundleDef.androidChecksum);
    if (BundleEntityExtensions::IsComplete(entity)) return;
    std::make_shared<PreloadHelper>(entity, bundleDef)->Load();
}

void CakePreloader::PreloadCakeIfNeeded(const CakeInfo& cakeInfo) {
    for (const auto& part : WalkCakeBundles(cakeInfo))
        if (part.model) TryPreloadWithSizeCheck(part.modelUrl, *part.model);
}

void CakePreloader::PreloadCakeThumnailsIfNeeded(const CakeInfo& cakeInfo) {
    for (const auto& part : WalkCakeBundles(cakeInfo))
        if (part.thumbnail) TryPreload(part.thumbnailUrl, part.thumbnail->androidChecksum);
}

// Stops at the first missing bundle. Parts without a catalogue record do not count, so a cake with
// no records at all gives true, in line with PreloadCakeIfNeeded, which would load nothing for it.
bool CakePreloader::IsAllComponentsCached(const CakeInfo& cakeInfo) {
    for (const auto& part : WalkCakeBundles(cakeInfo))
        if (part.model &&
            !AssetBundleManager::IsBundleCached(part.modelUrl, part.model->androidChecksum))
            return false;
    return true;
}

bool CakePreloader::IsAllThumbnailsCached(const CakeInfo& cakeInfo) {
    for (const auto& part : WalkCakeBundles(cakeInfo))
        if (part.thumbnail &&
            !AssetBundleManager::IsBundleCached(part.thumbnailUrl, part.thumbnail->androidChecksum))
            return false;
    return true;
}
