/*
 * Takes bundles from request to unload. GetBundle registers an entity per path; DownloadBundle
 * starts its routine or queues it; the routine fetches the data, reports the outcome, raises the
 * post-load event that carries automatic unloads and checks the queue. Unloading closes the
 * bundle, unregisters the entity and schedules a shared memory clean. Registry, running set and
 * queue are process-wide, while the routines run on a scene object made on demand, so that state
 * is tidied when the object goes. Init has to run before downloads, since it sets the base of
 * their addresses.
 */
#include "bundles/asset_bundle_manager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "bundles/bundles_link.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundle_cache.h"
#include "engine/assets/bundle_request.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/net/http_client.h"
#include "engine/storage/paths.h"

namespace Tortavia::Bundles {
namespace {

// State that outlives the scene object. An entity can be missing from bundles while
// loadingBundles, a routine or a user still holds it, so the registry alone does not tell what is
// running.
struct ManagerState {
    BundleLoadingEvent onBundleLoadComplete;
    AssetBundleManager::ClearCacheEvent onCacheCleared;
    std::unordered_map<std::string, AssetBundleEntityPtr> bundles;
    std::set<AssetBundleEntityPtr> loadingBundles;
    std::vector<AssetBundleEntityPtr> queuedBundles;
    std::string baseUrl;
    // True from the scheduling of a memory clean until its end, so that many unloads share one.
    bool clearingPending = false;
    int memoryCleans = 0;
    AssetBundleManager* instance = nullptr;  // the scene object's component; not owned
    std::unique_ptr<engine::BundleCache> cache;
};

ManagerState& S() {
    static ManagerState state;
    return state;
}

// Runs one notification of a load; a subscriber's exception is logged wrapped
// and the load goes on. False when it threw.
template <class F>
bool Notify(F&& raise, const std::string& message) {
    try {
        raise();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e, message);
    } catch (...) {
        engine::Log::UnknownException(message);
    }
    return false;
}

}  // namespace

AssetBundleManager::ClearCacheEvent& AssetBundleManager::OnCacheCleared() {
    return S().onCacheCleared;
}
BundleLoadingEvent& AssetBundleManager::OnBundleLoadComplete() {
    return S().onBundleLoadComplete;
}

void AssetBundleManager::Init() {
    // Kept as a copy: a later change of the link reaches downloads only when Init runs again.
    S().baseUrl = BundlesLink::url();
}

engine::BundleCache& AssetBundleManager::cache() {
    auto& s = S();
    // An engine with a cache folder of its own overrides the general one; both get a "bundles"
    // folder inside.
    std::filesystem::path root = engine::CacheDir();
    if (engine::Engine::Exists() && !engine::Engine::Get().options().cacheDir.empty())
        root = engine::Engine::Get().options().cacheDir;
    // Requests hold on to the cache they store into, so it stays while its folder is the one in
    // use; only an engine with a cache folder of its own (whose requests are all new) gets a
    // new one.
    if (!s.cache || s.cache->folder() != root / "bundles")
        s.cache = std::make_unique<engine::BundleCache>(root / "bundles");
    // The reference ends when a later call finds another folder in use, or when the engine shuts
    // down, so callers ask again instead of keeping it.
    return *s.cache;
}

int AssetBundleManager::memoryCleansCount() {
    return S().memoryCleans;
}

int AssetBundleManager::activeLoadsCount() {
    // An entity enters this set only when its request is made; one still waiting for the cache to
    // be ready is not counted.
    return static_cast<int>(S().loadingBundles.size());
}

std::string AssetBundleManager::MakeFullURL(const AssetBundleEntityPtr& bundleEntity) {
    return S().baseUrl + "/" + bundleEntity->url();
}

// ---- scene object

AssetBundleManager& AssetBundleManager::instance() {
    auto& s = S();
    if (!s.instance) {
        auto& scenes = engine::Scenes();
        engine::Node& node = scenes.persistentScene().root().AddChild("BundleManager");
        // Awake sets s.instance, and the return below relies on that having happened by then.
        node.AddComponent<AssetBundleManager>();
    }
    return *s.instance;
}

void AssetBundleManager::Awake() {
    auto& s = S();
    // A second manager destroys its own node. Its OnDestroy then finds that it is not the instance
    // and leaves the shared state alone.
    if (s.instance && s.instance != this) {
        engine::DestroyImmediate(node());
        return;
    }
    s.instance = this;
    engine::Scenes().DontDestroyOnLoad(node());
    // What was loaded is made of this engine's assets: a later engine in the process (a test, a
    // tool) starts with an empty registry and a cache of its own folder.
    if (engine::Engine::Exists()) {
        // The state is static and the lambda captures nothing, so both remain valid after this
        // object has been destroyed.
        engine::Engine::Get().ForgetAtShutDown(&s, [] {
            auto& state = S();
            // Users may hold these entities longer than the registry does, so their handlers are
            // taken off before it is emptied.
            for (const auto& [url, entity] : state.bundles)
                if (entity) entity->ClearEvents();
            state.bundles.clear();
            state.loadingBundles.clear();
            state.queuedBundles.clear();
            state.clearingPending = false;
            state.memoryCleans = 0;
            state.cache.reset();
        });
    }
}

void AssetBundleManager::OnDestroy() {
    auto& s = S();
    if (s.instance != this) return;
    s.instance = nullptr;
    // The registry and the events outlive this object, but the routines end with it: a load on
    // its way can never finish, and its progress and cancel would reach a request that is gone.
    // Such entities leave the registry (a later user gets a fresh one) and the running set and
    // queue empty; what is loaded or not yet asked for stays. A pending clean died too.
    std::vector<AssetBundleEntityPtr> unfinished(s.loadingBundles.begin(), s.loadingBundles.end());
    unfinished.insert(unfinished.end(), s.queuedBundles.begin(), s.queuedBundles.end());
    // An entity in WaitForLoad is in neither the running set nor the queue, so it is found only
    // here.
    for (const auto& [url, entity] : s.bundles)
        if (entity && (entity->state() == BundleState::WaitForLoad ||
                       entity->state() == BundleState::InQueue ||
                       entity->state() == BundleState::Loading))
            unfinished.push_back(entity);
    for (const auto& entity : unfinished) {
        entity->Abandon();
        Unregister(entity);
    }
    s.loadingBundles.clear();
    s.queuedBundles.clear();
    s.clearingPending = false;
    s.memoryCleans = 0;
}

// ---- registry and loading

AssetBundleEntityPtr AssetBundleManager::GetBundle(const std::string& url, std::uint32_t version) {
    auto& s = S();
    // The path alone is the key: a known path asked for with another version returns the existing
    // entity, which keeps the version it was made with.
    if (const auto it = s.bundles.find(url); it != s.bundles.end()) {
        const auto& entity = it->second;
        // A canceled entity is on its way out and would never call a new user back.
        if (!entity->canceled_) {
            const auto state = entity->state();
            if (state == BundleState::Unloaded || state == BundleState::FailToLoad ||
                state == BundleState::FailToProcess)
                engine::Log::Warning("bundle {} is in {} state", entity->url(),
                                     BundleStateName(state));
            return entity;
        }
    }
    auto entity = std::make_shared<AssetBundleEntity>(AssetBundleEntity::Key{}, url, version);
    // Assigned rather than emplaced, so that it replaces a canceled entity under the same path.
    // When the old one is unregistered later, Unregister sees that the entry is no longer its own.
    s.bundles[url] = entity;
    return entity;
}

void AssetBundleManager::DownloadBundle(const AssetBundleEntityPtr& bundleEntity,
                                        UnloadOptions unloadOptions, LoadPriority loadPriority) {
    // An entity past NotLoaded is left as it is: a further call changes neither its unload option
    // nor its priority.
    if (!bundleEntity || bundleEntity->state() != BundleState::NotLoaded) return;
    // Subscribed before the load starts, so the unload is in place when OnPostLoading is raised,
    // after a failure as well.
    if (unloadOptions != UnloadOptions::DontUnload)
        SubscribeUnload(bundleEntity, unloadOptions == UnloadOptions::AutoUnloadWithAssets);
    // Waiting takes all three conditions. A cached bundle, or one with another priority, starts at
    // once and can take the number of running loads past maxConcurentLoads.
    if (loadPriority == LoadPriority::Queued && activeLoadsCount() >= maxConcurentLoads &&
        !IsBundleCached(bundleEntity->url(), bundleEntity->version())) {
        QueueBundle(bundleEntity);
        return;
    }
    StartDownload(bundleEntity);
}

void AssetBundleManager::StartDownload(const AssetBundleEntityPtr& bundleEntity) {
    AssetBundleManager& self = instance();
    self.StartRoutine(self.DownloadBundleRoutine(bundleEntity));
}

// The pointer is taken by value: the routine outlasts the call that started it, and its own hold
// keeps the entity alive across every suspension.
engine::Routine AssetBundleManager::DownloadBundleRoutine(AssetBundleEntityPtr entity) {
    auto& s = S();
    // The entity is leaving the queue, so the handler that would take it out on a cancel comes
    // off. From here a cancel shows in canceled_ or aborts the request.
    if (entity->queueCancel_) {
        entity->OnLoadingCanceled.Remove(entity->queueCancel_);
        entity->queueCancel_ = {};
    }
    entity->WaitLoading();
    while (!cache().isReady()) co_await engine::NextFrame();

    // A cancel during the wait had no request to abort, so it is dealt with here, and neither the
    // complete nor the fail event is raised. The queue is checked all the same, because this
    // entity may have been the one taken from it to fill a free place.
    if (entity->canceled_) {
        UnsubscribeUnload(*entity);
        Unregister(entity);
        CheckBundlesQueue();
        co_return;
    }

    const std::string fullUrl = MakeFullURL(entity);
    engine::BundleRequest request =
        engine::BundleRequest::Versioned(engine::Engine::Get().http(), cache(), fullUrl,
                                         engine::CacheVersion::FromChecksum(entity->version()));
    // Entered before the next suspension, so the load counts against the limit while it runs.
    s.loadingBundles.insert(entity);
    // Both lambdas hold copies of the request, so this relies on a copy being a handle to the same
    // work: Abort has to reach the request awaited below.
    entity->StartLoad([request] { return request.progress(); }, [request] { request.Abort(); });
    // Even a cache hit is handed over in a later frame, so callers always get
    // their callbacks after DownloadBundle has returned.
    co_await engine::NextFrame();
    co_await request;
    // Taken out before any callback runs, so a handler that asks for another bundle already sees
    // the free place.
    s.loadingBundles.erase(entity);

    if (request.result() == engine::HttpResult::Success && request.bundle()) {
        // CompleteLoad sets the state before it raises its event. A handler that throws therefore
        // leaves the entity Complete, and only the manager-wide event is skipped.
        bool completed =
            Notify([&] { entity->CompleteLoad(request.bundle(), request.downloadedBytes()); },
                   "Exception occurs while processing bundle complete callback. url=" + fullUrl);
        if (completed)
            Notify([&] { s.onBundleLoadComplete.Invoke(entity); },
                   "Exception occurs while processing bundle complete callback. url=" + fullUrl);
    } else if (request.result() == engine::HttpResult::Success) {
        // The transfer succeeded but no bundle came of it, so the entity ends in FailToProcess
        // rather than FailToLoad.
        engine::Log::Warning("AssetBundle opening error: url={}", fullUrl);
        Notify([&] { entity->FailLoad(true); },
               "Exception occurs while processing bundle read fail callback. url=" + fullUrl);
    } else {
        engine::Log::Warning("AssetBundle download error: url={}; error={}", fullUrl,
                             request.error());
        // Tells data that arrived but could not be processed from any other failure, which ends in
        // FailToLoad.
        const bool processing = request.result() == engine::HttpResult::DataProcessingError;
        Notify([&] { entity->FailLoad(processing); },
               "Exception occurs while processing bundle download fail callback. url=" + fullUrl);
    }
    // Raised after success and failure alike. Exceptions from the users' handlers were caught
    // above, so an automatic or postponed unload still gets its turn.
    Notify([&] { entity->PostLoad(); },
           "Exception occurs while processing bundle post-load. url=" + fullUrl);
    // The entity dropped its closures when the load ended; this lets go of the routine's own
    // handle before another load is started.
    request = {};
    CheckBundlesQueue();
}

// ---- queue

void AssetBundleManager::QueueBundle(const AssetBundleEntityPtr& bundleEntity) {
    auto& q = S().queuedBundles;
    // A second entry would start the same entity twice.
    if (std::find(q.begin(), q.end(), bundleEntity) != q.end()) return;
    q.push_back(bundleEntity);
    // A queued entity has no request to abort, so this handler is what makes Cancel take effect
    // while it waits.
    bundleEntity->queueCancel_ =
        bundleEntity->OnLoadingCanceled.Add(&AssetBundleManager::BundleCanceled);
    bundleEntity->Queue();
}

void AssetBundleManager::CheckBundlesQueue() {
    auto& q = S().queuedBundles;
    // Goes on only with a free place: were the limit 4, it would continue at 3 running loads and
    // return at 4. Each call starts at most one entity.
    if (activeLoadsCount() > maxConcurentLoads - 1 || q.empty()) return;
    // Last in, first out: the entity queued most recently is started first.
    AssetBundleEntityPtr next = q.back();
    q.pop_back();
    StartDownload(next);
}

void AssetBundleManager::BundleCanceled(const AssetBundleEntityPtr& bundleEntity) {
    // Reached by a cancel while the entity is queued, since the download routine takes this
    // handler off when it begins. The state stays InQueue, but the entity leaves both queue and
    // registry, so the next GetBundle for its path makes a new one.
    if (bundleEntity->queueCancel_) {
        bundleEntity->OnLoadingCanceled.Remove(bundleEntity->queueCancel_);
        bundleEntity->queueCancel_ = {};
    }
    UnsubscribeUnload(*bundleEntity);
    std::erase(S().queuedBundles, bundleEntity);
    Unregister(bundleEntity);
}

// ---- release and unload

void AssetBundleManager::UnloadBundleKeepAssets(const AssetBundleEntityPtr& bundleEntity) {
    // Called through OnPostLoading. The handlers come off first, so another raise could not ask
    // for the unload again. After a failed load there is no opened bundle, and UnloadBundle then
    // finishes at once instead of after the delay.
    UnsubscribeUnload(*bundleEntity);
    UnloadBundle(bundleEntity, false, false);
}

void AssetBundleManager::UnloadBundleAndAssets(const AssetBundleEntityPtr& bundleEntity) {
    UnsubscribeUnload(*bundleEntity);
    UnloadBundle(bundleEntity, true, false);
}

void AssetBundleManager::SubscribeUnload(const AssetBundleEntityPtr& bundleEntity,
                                         bool withAssets) {
    // Each kind keeps its subscription in its own field, which UnsubscribeUnload needs to take the
    // handler off again.
    if (withAssets)
        bundleEntity->withAssetsUnload_ =
            bundleEntity->OnPostLoading.Add(&AssetBundleManager::UnloadBundleAndAssets);
    else
        bundleEntity->keepAssetsUnload_ =
            bundleEntity->OnPostLoading.Add(&AssetBundleManager::UnloadBundleKeepAssets);
}

void AssetBundleManager::UnsubscribeUnload(AssetBundleEntity& bundleEntity) {
    // Takes off both kinds, whichever was set, so that a following SubscribeUnload leaves exactly
    // one in force.
    bundleEntity.OnPostLoading.Remove(bundleEntity.keepAssetsUnload_);
    bundleEntity.OnPostLoading.Remove(bundleEntity.withAssetsUnload_);
    bundleEntity.keepAssetsUnload_ = {};
    bundleEntity.withAssetsUnload_ = {};
}

void AssetBundleManager::ReleaseBundle(const AssetBundleEntityPtr& bundleEntity, bool deleteAssets,
                                       bool immediate) {
    if (!bundleEntity) return;
    switch (bundleEntity->state()) {
        // NotLoaded is postponed too: the entity stays registered until somebody downloads it and
        // that load ends. The immediate argument plays no part in these three states; the later
        // unload goes through the usual delay.
        case BundleState::NotLoaded:
        case BundleState::WaitForLoad:
        case BundleState::Loading:
            // Unloading now would leave a request running for an entity that is
            // gone; it is unloaded as soon as that load ends instead.
            ReleaseBundleOnLoad(bundleEntity, deleteAssets);
            return;
        case BundleState::InQueue:
            // No request exists yet, so the entity can go now. Its automatic unload comes off
            // because no post-load event will follow.
            std::erase(S().queuedBundles, bundleEntity);
            UnsubscribeUnload(*bundleEntity);
            break;
        default:
            break;
    }
    // Cleared before the unload, so users hear nothing more from an entity that is being given up.
    bundleEntity->ClearEvents();
    UnloadBundle(bundleEntity, deleteAssets, immediate);
}

void AssetBundleManager::ReleaseBundleOnLoad(const AssetBundleEntityPtr& bundleEntity,
                                             bool deleteAssets) {
    const auto state = bundleEntity->state();
    // Only a load still to come or under way will raise OnPostLoading; in any other state the
    // subscription made below would wait for nothing.
    if (state != BundleState::NotLoaded && state != BundleState::WaitForLoad &&
        state != BundleState::Loading) {
        engine::Log::Warning("Skip bundle release: url={}, state={}", bundleEntity->url(),
                             BundleStateName(state));
        return;
    }
    // Replaces the option given to DownloadBundle or to an earlier release, so the last call
    // decides whether the assets go too.
    UnsubscribeUnload(*bundleEntity);
    SubscribeUnload(bundleEntity, deleteAssets);
}

void AssetBundleManager::UnloadBundle(const AssetBundleEntityPtr& bundleEntity,
                                      bool unloadWithAssets, bool immediate) {
    // Without an opened bundle there is nothing to keep open for a while, so the delay is skipped.
    if (immediate || !bundleEntity->assetBundle()) {
        ProcessUnloadBundle(bundleEntity, unloadWithAssets);
        return;
    }
    AssetBundleManager& self = instance();
    self.StartRoutine(self.UnloadBundleRoutine(bundleEntity, unloadWithAssets));
}

engine::Routine AssetBundleManager::UnloadBundleRoutine(AssetBundleEntityPtr entity,
                                                        bool withAssets) {
    // One delayed unload per entity: a second one asked for during the wait is dropped, and the
    // withAssets of the first stands.
    if (entity->unloadPending_) co_return;
    entity->unloadPending_ = true;
    // The mark is read when the wait begins. Setting it later does not shorten the delay, but
    // ProcessUnloadBundle reads it again and still clears the cached versions.
    co_await engine::RealSeconds(entity->removeFromCache_ ? shortUnloadDelay : standardUnloadDelay);
    ProcessUnloadBundle(entity, withAssets);
}

void AssetBundleManager::ProcessUnloadBundle(const AssetBundleEntityPtr& bundleEntity,
                                             bool withAssets) {
    // Read before Unload, which lets go of the bundle that carries the name. With no bundle open
    // the name stays empty and the cache is left untouched.
    const std::string name =
        bundleEntity->assetBundle() ? bundleEntity->assetBundle()->name() : std::string();
    bundleEntity->Unload(withAssets);
    Unregister(bundleEntity);
    ClearMemory();
    if (bundleEntity->removeFromCache_ && !name.empty()) ClearAllBundleVersions(name);
}

void AssetBundleManager::Unregister(const AssetBundleEntityPtr& bundleEntity) {
    auto& bundles = S().bundles;
    // Only its own entry: a fresh entity may already stand under the same path.
    if (const auto it = bundles.find(bundleEntity->url());
        it != bundles.end() && it->second == bundleEntity)
        bundles.erase(it);
}

void AssetBundleManager::ClearMemory() {
    auto& s = S();
    // The flag covers the delay and the clean itself, so ten unloads in quick succession lead to
    // one clean.
    if (s.clearingPending) return;
    s.clearingPending = true;
    AssetBundleManager& self = instance();
    self.StartRoutine(self.ClearMemoryRoutine());
}

engine::Routine AssetBundleManager::ClearMemoryRoutine() {
    co_await engine::RealSeconds(memoryCleanDelay);
    // A minute of unloads ends in one release of whatever nothing uses any
    // more. The engine releases after this frame's end; the next frame's
    // routines run once it has.
    if (engine::Engine::Exists()) {
        engine::Engine::Get().UnloadUnusedAssets();
        co_await engine::NextFrame();
    }
    ++S().memoryCleans;
    co_await engine::EndOfFrame();
    // Lowered only at the end of the frame; an unload after that schedules a new clean.
    S().clearingPending = false;
}

// ---- cache

bool AssetBundleManager::IsBundleCached(const std::string& url, std::uint32_t version) {
    return cache().IsCached(url, engine::CacheVersion::FromChecksum(version));
}

bool AssetBundleManager::RemoveBundleFromCache(const AssetBundleEntityPtr& bundleEntity) {
    return RemoveBundleFromCache(bundleEntity->url(), bundleEntity->version());
}

bool AssetBundleManager::RemoveBundleFromCache(const std::string& url, std::uint32_t version) {
    // False means either that this version was not cached or that the removal reported false.
    if (!IsBundleCached(url, version)) return false;
    return cache().RemoveVersion(url, engine::CacheVersion::FromChecksum(version));
}

bool AssetBundleManager::ClearAllBundleVersions(const std::string& bundleName) {
    return cache().ClearAllVersions(bundleName);
}

void AssetBundleManager::MarkBundleForRemovingFromCache(const AssetBundleEntityPtr& bundleEntity) {
    // Only a mark: the cached versions go when the entity is unloaded with its bundle open.
    bundleEntity->removeFromCache_ = true;
}

std::int64_t AssetBundleManager::GetTotalCacheSize() {
    return cache().TotalBytes();
}

engine::Routine AssetBundleManager::ClearAllCachesAsync(std::function<void(float)> onProgress,
                                                        std::function<bool()> cancelation) {
    while (!cache().isReady()) co_await engine::NextFrame();
    if (onProgress) onProgress(0.f);

    // The folders are listed in full before the first one is deleted, so that removal does not
    // disturb the directory iteration.
    std::vector<std::filesystem::path> folders;
    std::size_t portionSize = 1;
    try {
        const auto& root = cache().folder();
        if (!std::filesystem::is_directory(root)) {
            engine::Log::Warning("No directory found for current cache");
            // Ends without raising onCacheCleared, as does the exception branch below.
            co_return;
        }
        for (const auto& entry : std::filesystem::directory_iterator(root))
            if (entry.is_directory()) folders.push_back(entry.path());
        std::sort(folders.begin(), folders.end());
        // The portion grows from 3 to 10 folders and stops growing at 2,000: 500 folders give a
        // fraction of 0.25, then 4.75, then a portion of 5. It is at least 3, so the remainder
        // taken in the loop does not divide by zero.
        const float fraction = std::clamp(static_cast<float>(folders.size()) / 2000.f, 0.f, 1.f);
        // nearbyint rounds halves to the even neighbour: 1,000 folders give 6.
        portionSize = static_cast<std::size_t>(std::nearbyint(3.f + (10.f - 3.f) * fraction));
        engine::Log::Info("Bundles count = {}, portionSize = {}", folders.size(), portionSize);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "ClearAllCachesAsync");
        co_return;
    }

    std::vector<std::string> paths;
    paths.reserve(folders.size());
    bool canceled = false;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        // Asked before each folder. Folders already cleared stay cleared, and paths still names
        // them when the event is raised.
        if (cancelation && cancelation()) {
            engine::Log::Info("Cancel cache clearing");
            canceled = true;
            break;
        }
        const std::string name = folders[i].stem().string();
        std::error_code ec;
        // A folder for which the cache knows no versions is simply deleted. It is not named in
        // paths and takes no part in the pauses below.
        if (cache().CachedVersions(name).empty()) {
            std::filesystem::remove_all(folders[i], ec);
            continue;
        }
        bool clean = false;
        try {
            // When this throws or returns false, the folder stays on disk, but its name is still
            // added to paths.
            clean = ClearAllBundleVersions(name);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "ClearAllCachesAsync");
        }
        // Spreads the work over frames: with a portion of 5 the routine pauses at folders 0, 5, 10
        // and so on, unless one of them was skipped above. The last report can be below 1, so the
        // end is told by the event.
        if (i % portionSize == 0) {
            co_await engine::EndOfFrame();
            if (onProgress)
                onProgress(static_cast<float>(i + 1) / static_cast<float>(folders.size()));
        }
        paths.push_back(name);
        if (clean) std::filesystem::remove_all(folders[i], ec);
    }
    // Raised after a cancel as well; the flag tells the two endings apart.
    Notify([&] { S().onCacheCleared.Invoke(paths, canceled); }, "OnCacheCleared");
}

// ---- Download

void BundleEntityExtensions::Subscriptions::Remove(AssetBundleEntity& bundleEntity) const {
    // Only the handlers come off; the load itself goes on for its other users.
    bundleEntity.OnLoadingComplete.Remove(complete);
    bundleEntity.OnLoadingFailed.Remove(fail);
}

BundleEntityExtensions::Subscriptions BundleEntityExtensions::Download(
    const AssetBundleEntityPtr& bundleEntity, AssetBundleLoadingEvent onComplete,
    AssetBundleLoadingEvent onFail, AssetBundleManager::UnloadOptions unloadOptions,
    AssetBundleManager::LoadPriority loadPriority, const engine::Object* owner) {
    Subscriptions subs;
    // A bundle that is already there is answered within this call. The returned subscriptions are
    // then empty, and the unload option and priority have no effect.
    if (IsComplete(bundleEntity)) {
        // The handler gets its own hold on the entity: the caller's pointer, which `bundleEntity`
        // may well be, is often let go of by that very handler.
        const AssetBundleEntityPtr entity = bundleEntity;
        if (onComplete) onComplete(entity);
        return subs;
    }
    // Handlers are added before the download is asked for. DownloadBundle leaves a load under way
    // alone, so a second user simply joins its events.
    if (onComplete)
        subs.complete = bundleEntity->OnLoadingComplete.Add(std::move(onComplete), owner);
    if (onFail) subs.fail = bundleEntity->OnLoadingFailed.Add(std::move(onFail), owner);
    AssetBundleManager::DownloadBundle(bundleEntity, unloadOptions, loadPriority);
    return subs;
}

bool BundleEntityExtensions::IsComplete(const AssetBundleEntityPtr& e) {
    // The pointer must not be null, here and in the three tests below.
    return e->state() == BundleState::Complete;
}
bool BundleEntityExtensions::IsFailed(const AssetBundleEntityPtr& e) {
    return e->state() == BundleState::FailToLoad || e->state() == BundleState::FailToProcess;
}
bool BundleEntityExtensions::IsUnloaded(const AssetBundleEntityPtr& e) {
    return e->state() == BundleState::Unloaded;
}
bool BundleEntityExtensions::IsWaitingOrInQueue(const AssetBundleEntityPtr& e) {
    return e->state() == BundleState::WaitForLoad || e->state() == BundleState::InQueue;
}

}  // namespace Tortavia::Bundles
