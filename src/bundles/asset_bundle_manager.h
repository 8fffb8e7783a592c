#pragma once
// AssetBundleManager: the one place where content bundles are requested,
// fetched through the on-device versioned cache, handed to their users and
// unloaded again. Its state is the process's: the registry of entities by
// path, the running requests, the wait queue, the server's base address.
// Downloads and delayed unloads are routines, so the manager also has one
// scene object, "BundleManager", made on first use and kept across scene
// loads; the component on it is this class.
//
// It also keeps the cache: single bundles can be dropped, and the settings
// screen clears all of it with progress and cancellation. Every successful
// load and every full clear is announced through two events, on which the
// bundle usage records are kept.
//
// Cache calls accept an address, a file name or a bare bundle name; the
// cache reduces each to the one canonical name and refuses anything that
// could reach outside its folder. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "bundles/asset_bundle_entity.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

namespace engine {
class BundleCache;
}

namespace Tortavia::Bundles {

class AssetBundleManager : public engine::Cloneable<AssetBundleManager> {
  public:
    enum class UnloadOptions { AutoUnload = 0, AutoUnloadWithAssets = 1, DontUnload = 2 };
    enum class LoadPriority { Normal = 0, Queued = 1 };
    using ClearCacheEvent =
        engine::Event<const std::vector<std::string>& /*paths*/, bool /*canceled*/>;

    static constexpr float standardUnloadDelay = 1.0f;  // s
    static constexpr float shortUnloadDelay = 0.1f;     // s, for a bundle marked for cache removal
    static constexpr int maxConcurentLoads = 30;  // running requests from which Queued loads wait
    static constexpr float memoryCleanDelay = 60.f;  // s

    static ClearCacheEvent& OnCacheCleared();
    static BundleLoadingEvent& OnBundleLoadComplete();

    static void Init();
    static AssetBundleEntityPtr GetBundle(const std::string& url, std::uint32_t version);
    static void DownloadBundle(const AssetBundleEntityPtr& bundleEntity,
                               UnloadOptions unloadOptions, LoadPriority loadPriority);
    static void ReleaseBundle(const AssetBundleEntityPtr& bundleEntity, bool deleteAssets,
                              bool immediate);
    static void ReleaseBundleOnLoad(const AssetBundleEntityPtr& bundleEntity, bool deleteAssets);

    static bool IsBundleCached(const std::string& url, std::uint32_t version);
    static bool RemoveBundleFromCache(const AssetBundleEntityPtr& bundleEntity);
    static bool RemoveBundleFromCache(const std::string& url, std::uint32_t version);
    static bool ClearAllBundleVersions(const std::string& bundleName);
    static void MarkBundleForRemovingFromCache(const AssetBundleEntityPtr& bundleEntity);
    static std::int64_t GetTotalCacheSize();
    // A routine for the caller to run; `onProgress` and `cancelation` may be empty.
    static engine::Routine ClearAllCachesAsync(std::function<void(float)> onProgress,
                                               std::function<bool()> cancelation);
    static std::string MakeFullURL(const AssetBundleEntityPtr& bundleEntity);
    static int activeLoadsCount();

    // The cache that every request goes through, made on first use under the
    // engine's cache folder.
    static engine::BundleCache& cache();
    // How many memory cleans have run, for the developer tools.
    static int memoryCleansCount();

    void Awake() override;
    void OnDestroy() override;

  private:
    static AssetBundleManager& instance();
    static void StartDownload(const AssetBundleEntityPtr& bundleEntity);
    engine::Routine DownloadBundleRoutine(AssetBundleEntityPtr bundleEntity);
    engine::Routine UnloadBundleRoutine(AssetBundleEntityPtr bundleEntity, bool withAssets);
    engine::Routine ClearMemoryRoutine();

    static void QueueBundle(const AssetBundleEntityPtr& bundleEntity);
    static void CheckBundlesQueue();
    static void BundleCanceled(const AssetBundleEntityPtr& bundleEntity);
    static void UnloadBundleKeepAssets(const AssetBundleEntityPtr& bundleEntity);
    static void UnloadBundleAndAssets(const AssetBundleEntityPtr& bundleEntity);
    static void SubscribeUnload(const AssetBundleEntityPtr& bundleEntity, bool withAssets);
    static void UnsubscribeUnload(AssetBundleEntity& bundleEntity);
    static void UnloadBundle(const AssetBundleEntityPtr& bundleEntity, bool unloadWithAssets,
                             bool immediate);
    static void ProcessUnloadBundle(const AssetBundleEntityPtr& bundleEntity, bool withAssets);
    static void Unregister(const AssetBundleEntityPtr& bundleEntity);
    static void ClearMemory();
};

// The one entry by which every part of the game loads content.
class BundleEntityExtensions {
  public:
    // What Download subscribed, so a caller can take both callbacks off again.
    struct Subscriptions {
        engine::Subscription complete;
        engine::Subscription fail;
        void Remove(AssetBundleEntity& bundleEntity) const;
    };

    // A Complete entity calls `onComplete` at once and keeps nothing; otherwise
    // both callbacks are subscribed and the manager is asked to load (which
    // starts only from NotLoaded). `owner`, when given, ends the callbacks with it.
    static Subscriptions Download(
        const AssetBundleEntityPtr& bundleEntity, AssetBundleLoadingEvent onComplete,
        AssetBundleLoadingEvent onFail,
        AssetBundleManager::UnloadOptions unloadOptions =
            AssetBundleManager::UnloadOptions::AutoUnload,
        AssetBundleManager::LoadPriority loadPriority = AssetBundleManager::LoadPriority::Normal,
        const engine::Object* owner = nullptr);

    // The member form: each callback can take both off by (object, method).
    template <class T>
    static void Download(
        const AssetBundleEntityPtr& bundleEntity, T* owner,
        void (T::*onComplete)(const AssetBundleEntityPtr&),
        void (T::*onFail)(const AssetBundleEntityPtr&),
        AssetBundleManager::UnloadOptions unloadOptions =
            AssetBundleManager::UnloadOptions::AutoUnload,
        AssetBundleManager::LoadPriority loadPriority = AssetBundleManager::LoadPriority::Normal) {
        if (IsComplete(bundleEntity)) {
            // A hold of the handler's own, as in the form above.
            const AssetBundleEntityPtr entity = bundleEntity;
            if (onComplete) (owner->*onComplete)(entity);
            return;
        }
        if (onComplete) bundleEntity->OnLoadingComplete.Add(owner, onComplete);
        if (onFail) bundleEntity->OnLoadingFailed.Add(owner, onFail);
        AssetBundleManager::DownloadBundle(bundleEntity, unloadOptions, loadPriority);
    }

    static bool IsComplete(const AssetBundleEntityPtr& bundleEntity);
    static bool IsFailed(const AssetBundleEntityPtr& bundleEntity);
    static bool IsUnloaded(const AssetBundleEntityPtr& bundleEntity);
    static bool IsWaitingOrInQueue(const AssetBundleEntityPtr& bundleEntity);
};

}  // namespace Tortavia::Bundles
