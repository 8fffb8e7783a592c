/*
 * Keeps a usage table in step with the bundle cache and trims both when the recorded total reaches
 * the limit. Load events write a row per bundle, cache-clear events delete rows, and the
 * preloading event starts a delayed check that removes the oldest bundles and then their rows.
 * These paths share the database handed out by RealmManager and the `registered` pointer, which
 * Start sets and OnDestroy clears. Handlers are subscribed only between those two calls.
 */
#include "bundles/bundle_cache_manager.h"

#include "bundles/asset_bundle_manager.h"
#include "bundles/realm_manager.h"
#include "engine/assets/bundle.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/storage/sqlite_database.h"
#include "engine/text/date_time.h"

namespace Tortavia::RealmDB {
namespace {

BundleCacheManager* registered = nullptr;  // not owned

// The record key: the bundle's own name up to its last ".".
std::string UsageKey(const std::string& bundleName) {
    // Only the last dot counts: "cake.part.bundle" gives "cake.part", and a name without a dot
    // stays whole.
    const auto dot = bundleName.rfind('.');
    return dot == std::string::npos ? bundleName : bundleName.substr(0, dot);
}

// Runs `f` and logs a std::exception instead of passing it on, so a database error does not reach
// the event's raiser or end the routine. A `return` inside `f` leaves only `f`, not the
// surrounding method.
template <class F>
void Guarded(const char* where, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, where);
    }
}

}  // namespace

BundleCacheManager* BundleCacheManager::instance() {
    return registered;
}

engine::Event<>& BundleCacheManager::OnPreloadingNextCake() {
    static engine::Event<> event;
    return event;
}

void BundleCacheManager::Install() {
    if (registered) return;
    engine::Scenes().persistentScene().root().AddChild("BundleCacheManager").AddComponent<BundleCacheManager>();
}

void BundleCacheManager::Awake() {
    if (registered && registered != this) {
        // The flag makes Start and OnDestroy do nothing for this copy, so its removal cannot touch
        // the registered manager's subscriptions or release its database.
        duplicate_ = true;
        engine::Destroy(*this);
        return;
    }
    engine::Scenes().DontDestroyOnLoad(node());
}

void BundleCacheManager::Start() {
    if (duplicate_) return;
    // The game's usage records are those of its own data folder, even after an earlier game in
    // this process released its database.
    if (!registered) RealmManager::Reset();
    registered = this;
    Bundles::AssetBundleManager::OnBundleLoadComplete().Add(
        this, &BundleCacheManager::OnBundleLoadComplete);
    Bundles::AssetBundleManager::OnCacheCleared().Add(this, &BundleCacheManager::OnCacheCleared);
    OnPreloadingNextCake().Add(this, &BundleCacheManager::OnPreloading);
}

void BundleCacheManager::OnDestroy() {
    // The second test also covers a component destroyed before its Start ran: it has subscribed
    // nothing yet.
    if (duplicate_ || registered != this) return;
    registered = nullptr;
    Bundles::AssetBundleManager::OnBundleLoadComplete().Remove(
        this, &BundleCacheManager::OnBundleLoadComplete);
    Bundles::AssetBundleManager::OnCacheCleared().Remove(this, &BundleCacheManager::OnCacheCleared);
    OnPreloadingNextCake().Remove(this, &BundleCacheManager::OnPreloading);
    RealmManager::Release();
}

void BundleCacheManager::OnBundleLoadComplete(const Bundles::AssetBundleEntityPtr& bundleEntity) {
    Guarded("BundleCacheManager", [&] {
        engine::SqliteDatabase* db = RealmManager::RealmIntsance();
        if (!db || !bundleEntity || !bundleEntity->assetBundle()) return;
        const std::string key = UsageKey(bundleEntity->assetBundle()->name());
        const auto size = static_cast<std::int32_t>(bundleEntity->downloadedBytes());
        const auto& clock = engine::Engine::Get().clock();
        const auto now = engine::DateTime::Now(clock);
        // The size is that of the load that made the record; later loads only move the time.
        engine::SqliteTransaction tx(*db);
        // The insert comes first so that the update has a row to find. If the first load recorded
        // 5,000,000 bytes and a later one came from the cache with 0, the row keeps 5,000,000.
        db->Run("INSERT OR IGNORE INTO BundleUsageData(Name, DownloadSize) VALUES(?, ?)",
                {key, static_cast<std::int64_t>(size)});
        db->Run("UPDATE BundleUsageData SET LastUseTime = ?, LastUseOffset = ? WHERE Name = ?",
                {now.ticks(), static_cast<std::int64_t>(clock.LocalOffsetMinutes()), key});
        tx.Commit();
    });
}

void BundleCacheManager::OnCacheCleared(const std::vector<std::string>& paths, bool canceled) {
    Guarded("BundleCacheManager", [&] {
        engine::SqliteDatabase* db = RealmManager::RealmIntsance();
        if (!db) return;
        engine::SqliteTransaction tx(*db);
        if (!canceled) {
            db->Run("DELETE FROM BundleUsageData");
        } else {
            // After a canceled clear only the listed bundles are gone, so the other rows stay and
            // still count towards the budget. The paths must equal the stored keys to match.
            for (const auto& name : paths)
                db->Run("DELETE FROM BundleUsageData WHERE Name = ?", {name});
        }
        tx.Commit();
    });
}

void BundleCacheManager::OnPreloading() {
    StartRoutine(CheckCacheSize());
}

engine::Routine BundleCacheManager::CheckCacheSize() {
    if (!registered) co_return;
    co_await registered->CheckCacheSizeRoutine();
}

engine::Routine BundleCacheManager::CheckCacheSizeRoutine() {
    if (!RealmManager::RealmIntsance()) co_return;
    co_await engine::RealSeconds(checkDelay);
    // Fetched anew because the database may have been released during the wait; a pointer taken
    // before it could be stale.
    engine::SqliteDatabase* db = RealmManager::RealmIntsance();
    if (!db) co_return;

    std::vector<std::string> removed;
    Guarded("BundleCacheManager", [&] {
        const auto sum = db->Query("SELECT COALESCE(SUM(DownloadSize), 0) FROM BundleUsageData");
        if (!sum || sum->empty()) return;
        std::int64_t total = (*sum)[0].Int(0);
        if (total < sizeLimit) return;
        const auto oldest =
            db->Query("SELECT Name, DownloadSize FROM BundleUsageData ORDER BY LastUseTime LIMIT ?",
                      {static_cast<std::int64_t>(maxRemovalsPerCheck)});
        if (!oldest) return;
        // With 900,000,000 bytes recorded and oldest rows of 40,000,000 and 30,000,000, the total
        // falls to 860,000,000, still over the limit, then to 830,000,000, and the loop stops. A
        // bundle that cannot be removed still uses up one of the rows fetched.
        for (const auto& row : *oldest) {
            const std::string name = row.Text(0);
            // An open bundle cannot leave the cache now; it waits for the next check.
            if (!Bundles::AssetBundleManager::ClearAllBundleVersions(name)) continue;
            total -= row.Int(1);
            removed.push_back(name);
            if (total < sizeLimit) break;
        }
    });
    // Kept apart from the removal step so that, if that step throws midway, the bundles already
    // dropped from the cache still lose their rows.
    Guarded("BundleCacheManager", [&] {
        if (removed.empty()) return;
        engine::SqliteTransaction tx(*db);
        for (const auto& name : removed)
            db->Run("DELETE FROM BundleUsageData WHERE Name = ?", {name});
        tx.Commit();
    });
}

}  // namespace Tortavia::RealmDB
