/*
 * Checks the usage records that a scene component keeps in a SQLite database: a name, a last use
 * time and a download size per bundle. Records change in three ways here: a completed load adds or
 * touches one, a budget check evicts old ones, and the event for a cleared cache deletes them. The
 * tests cause these through real loads, rows inserted directly and events invoked by hand, then
 * read the table back. The last ones cover a second component, a released database and one that
 * cannot be opened.
 */
#include "bundles/bundle_cache_manager.h"

#include <gtest/gtest.h>

#include "bundles/asset_bundle_manager.h"
#include "bundles/content_server.h"
#include "bundles/realm_manager.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundle_cache.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/storage/sqlite_database.h"

namespace deliverytest {
namespace {

using namespace Tortavia::Bundles;
using Tortavia::RealmDB::BundleCacheManager;
using Tortavia::RealmDB::RealmManager;

// Adds the record-keeping component to the persistent scene and runs one frame before the test
// body, so that it is in place when the first load completes.
class BundleCacheManagerTest : public DeliveryTest {
  protected:
    BundleCacheManagerTest() {
        AssetBundleManager::Init();
        auto& node = engine::Scenes().persistentScene().root().AddChild("BundleCache");
        node.AddComponent<BundleCacheManager>();
        Frames(1);
    }

    // Dereferences the pointer unchecked, so it must not be used after a release, when the
    // accessor returns null.
    engine::SqliteDatabase& db() { return *RealmManager::RealmIntsance(); }

    // Name -> DownloadSize of every record.
    std::map<std::string, std::int64_t> Records() {
        std::map<std::string, std::int64_t> out;
        const auto rows = db().Query("SELECT Name, DownloadSize FROM BundleUsageData");
        for (const auto& row : *rows) out[row.Text(0)] = row.Int(1);
        return out;
    }
    // Takes the first row without a check, so the record must exist.
    std::int64_t LastUse(const std::string& name) {
        return (*db().Query("SELECT LastUseTime FROM BundleUsageData WHERE Name = ?", {name}))[0]
            .Int(0);
    }
    // The size comes before the time in the arguments but after it in the table. Both are plain
    // integers, so the compiler would not notice a swap.
    void Insert(const std::string& name, std::int64_t size, std::int64_t lastUse) {
        db().Run("INSERT INTO BundleUsageData(Name, LastUseTime, DownloadSize) VALUES(?, ?, ?)",
                 {name, lastUse, size});
    }
    AssetBundleEntityPtr LoadAndWait(const std::string& name) {
        // Version 3 has to match the version used when a test stores a copy in the cache itself.
        auto e = AssetBundleManager::GetBundle(ItemPath(name), 3);
        BundleEntityExtensions::Download(e, {}, {});
        // A non-fatal check, because the fatal kind in GoogleTest works only in functions that
        // return void.
        EXPECT_TRUE(FramesUntil([&] { return e->state() == BundleState::Complete; }));
        return e;
    }
    // Starts a budget check and lets its 15 s pass.
    void RunBudgetCheck() {
        // The event only starts the check, so half a second is added to the delay to be surely
        // past it.
        BundleCacheManager::OnPreloadingNextCake().Invoke();
        Seconds(BundleCacheManager::checkDelay + 0.5f);
    }
};

TEST_F(BundleCacheManagerTest, ALoadRecordsItsFirstDownloadSizeAndLaterLoadsOnlyMoveTheTime) {
    const auto bytes = ItemBundle("sponge");
    content.Put(ItemPath("sponge"), bytes);
    auto first = LoadAndWait("sponge");
    EXPECT_EQ(
        Records(),
        (std::map<std::string, std::int64_t>{{"sponge", static_cast<std::int64_t>(bytes.size())}}));
    const auto firstUse = LastUse("sponge");
    EXPECT_GT(firstUse, 0);

    // Two seconds let the first entity unload; otherwise the next load would get the same one,
    // already complete.
    Seconds(2.f);
    // Moving the wall clock a whole day makes the new time larger whatever unit it is stored in.
    engine().clock().FreezeWallClock(engine().clock().Now() + std::chrono::hours(24));
    auto second = LoadAndWait("sponge");
    EXPECT_NE(second, first);
    EXPECT_EQ(second->downloadedBytes(), 0);
    // The second load comes from the cache and downloads 0 bytes. Writing that over the record
    // would lose the real size.
    EXPECT_EQ(Records()["sponge"], static_cast<std::int64_t>(bytes.size()));
    EXPECT_GT(LastUse("sponge"), firstUse);
}

// A load's record is written on the loading frame, so it must not wait for the disk: the
// database keeps a write-ahead log with normal sync, and the record is there for any other
// reader of the file the moment the load completes.
TEST_F(BundleCacheManagerTest, ALoadsRecordIsCommittedAtOnceWithoutWaitingForTheDisk) {
    content.Put(ItemPath("sponge"), ItemBundle("sponge"));
    LoadAndWait("sponge");
    EXPECT_EQ((*db().Query("PRAGMA journal_mode"))[0].Text(0), "wal");
    EXPECT_EQ((*db().Query("PRAGMA synchronous"))[0].Int(0), 1);  // NORMAL
    std::string error;
    // A separate connection sees committed data only, so finding the row here shows that nothing
    // is left in an open transaction.
    const auto other = engine::SqliteDatabase::Open(RealmManager::DatabasePath(), &error);
    ASSERT_TRUE(other) << error;
    const auto rows = other->Query("SELECT LastUseTime FROM BundleUsageData WHERE Name = ?", {"sponge"});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_GT((*rows)[0].Int(0), 0);
}

TEST_F(BundleCacheManagerTest, ABundleFirstSeenFromTheCacheIsRecordedWithSizeZero) {
    AssetBundleManager::cache().Store("sponge", engine::CacheVersion::FromChecksum(3),
                                      ItemBundle("sponge"), "sponge.bundle");
    LoadAndWait("sponge");
    EXPECT_EQ(Records(), (std::map<std::string, std::int64_t>{{"sponge", 0}}));
}

TEST_F(BundleCacheManagerTest, TheBudgetCheckEvictsOldestFirstFromExactlyTheLimit) {
    struct Case {
        std::int64_t total;
        std::size_t left;
    };
    // A total exactly on the limit already evicts the older half and leaves one record; one byte
    // less leaves both.
    for (const Case c :
         {Case{BundleCacheManager::sizeLimit, 1}, Case{BundleCacheManager::sizeLimit - 1, 2}}) {
        SCOPED_TRACE(c.total);
        db().Run("DELETE FROM BundleUsageData");
        Insert("old", c.total / 2, 100);
        // Subtracting the first half, rather than halving twice, makes the two sizes add up to the
        // exact total even when it is odd.
        Insert("new", c.total - c.total / 2, 200);
        RunBudgetCheck();
        EXPECT_EQ(Records().size(), c.left);
        EXPECT_EQ(Records().count("new"), 1u);
    }
}

TEST_F(BundleCacheManagerTest, OneCheckLooksAtTheTwentyOldestSkipsAnOpenBundleAndStopsUnderBudget) {
    const std::int64_t unit = BundleCacheManager::sizeLimit / 10;
    // 25 records of a tenth of the budget each: 2.5 budgets.
    for (int i = 0; i < 25; ++i) Insert("b" + std::to_string(100 + i), unit, 1000 + i);
    // The third oldest is open right now, so its cached copy cannot go.
    auto& cache = AssetBundleManager::cache();
    ASSERT_TRUE(cache.Store("b102", engine::CacheVersion::FromChecksum(1), ItemBundle("b102"),
                            "b102.bundle"));
    // Holding the opened bundle until the end of the test is what keeps b102 from being evicted,
    // in the second check too.
    auto open = cache.Open("b102", engine::CacheVersion::FromChecksum(1));
    ASSERT_TRUE(open);

    RunBudgetCheck();
    const auto left = Records();
    // 16 removed (all but b102 among the 17 oldest) bring 25 tenths to 9, under the budget.
    EXPECT_EQ(left.size(), 9u);
    EXPECT_EQ(left.count("b102"), 1u);
    EXPECT_EQ(left.count("b117"), 1u);
    EXPECT_EQ(left.count("b100"), 0u);
    EXPECT_EQ(left.count("b116"), 0u);
    EXPECT_TRUE(cache.IsCached("b102", engine::CacheVersion::FromChecksum(1)));

    RunBudgetCheck();
    EXPECT_EQ(Records().size(), 9u) << "under budget: nothing to do";
}

TEST_F(BundleCacheManagerTest, AFullClearDropsEveryRecordAndACanceledOneOnlyThoseItCleared) {
    Insert("a", 1, 1);
    Insert("b", 1, 2);
    Insert("c", 1, 3);
    // The flag decides how the list is read: for a canceled clear only the listed names go, while
    // a full one drops every record, even with an empty list as below.
    AssetBundleManager::OnCacheCleared().Invoke({"a", "c"}, true);
    EXPECT_EQ(Records(), (std::map<std::string, std::int64_t>{{"b", 1}}));
    AssetBundleManager::OnCacheCleared().Invoke({}, false);
    EXPECT_TRUE(Records().empty());
}

TEST_F(BundleCacheManagerTest, ASecondCopyLeavesTheFirstAndItsDatabaseAlone) {
    BundleCacheManager* first = BundleCacheManager::instance();
    ASSERT_TRUE(first);
    auto& node = engine::Scenes().persistentScene().root().AddChild("SecondCache");
    node.AddComponent<BundleCacheManager>();
    Frames(2);
    // The instance stays the first component, and the load below is recorded as usual.
    EXPECT_EQ(BundleCacheManager::instance(), first);
    content.Put(ItemPath("sponge"), ItemBundle("sponge"));
    LoadAndWait("sponge");
    EXPECT_EQ(Records().size(), 1u) << "recorded once, by the first";
}

TEST_F(BundleCacheManagerTest, AReleasedDatabaseIsNeverHandedOutAgainUntilANewGameStarts) {
    ASSERT_TRUE(RealmManager::RealmIntsance());
    RealmManager::Release();
    // Asking again after a release does not reopen the database; it takes a new component, as
    // further down.
    EXPECT_EQ(RealmManager::RealmIntsance(), nullptr);
    // Without a database a load still completes and nothing is recorded.
    content.Put(ItemPath("sponge"), ItemBundle("sponge"));
    LoadAndWait("sponge");
    EXPECT_TRUE(errors.empty());

    // The game's manager gone, the next game's one opens the database again and records.
    engine::DestroyImmediate(BundleCacheManager::instance()->node());
    // Destroying the old component is not enough to bring the database back.
    EXPECT_EQ(RealmManager::RealmIntsance(), nullptr);
    engine::Scenes().persistentScene().root().AddChild("NextGame").AddComponent<BundleCacheManager>();
    Frames(1);
    ASSERT_TRUE(RealmManager::RealmIntsance());
    content.Put(ItemPath("crumb"), ItemBundle("crumb"));
    LoadAndWait("crumb");
    EXPECT_EQ(Records().count("crumb"), 1u);
}

TEST_F(DeliveryTest, AnUnopenableDatabaseDisablesUsageRecordsAfterOneWarning) {
    // SQLite cannot open a folder as a database file. The plain fixture is used so that no
    // component has opened the database beforehand.
    std::filesystem::create_directories(
        Tortavia::RealmDB::RealmManager::DatabasePath());  // a folder in its way
    EXPECT_EQ(RealmManager::RealmIntsance(), nullptr);
    // The second request fails too but must stay silent, which the count of one warning confirms.
    EXPECT_EQ(RealmManager::RealmIntsance(), nullptr);
    int dbWarnings = 0;
    for (const auto& w : warnings)
        dbWarnings += w.find("Bundle usage database") != std::string::npos;
    EXPECT_EQ(dbWarnings, 1);
}

}  // namespace
}  // namespace deliverytest
