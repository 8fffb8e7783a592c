/*
 * Runs the bundle manager against a local content server and steps the engine's frames by hand,
 * checking which state an entity reaches, which callbacks run, what stays in the cache and how
 * often the server was asked. A typical test puts a bundle on the server, perhaps with a fault,
 * gets the shared entity for a path and version, starts a download and runs frames until the state
 * or a callback list changes. Waits in seconds are set just short of or just past the manager's
 * delays. Later tests turn to the cache itself: removing one bundle, keeping odd names inside the
 * cache folder, and clearing everything in portions.
 */
#include "bundles/asset_bundle_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "bundles/content_server.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundle_cache.h"
#include "engine/assets/model_data.h"
#include "engine/assets/resources.h"
#include "engine/core/node.h"
#include "engine/core/routine.h"
#include "engine/net/http_client.h"
#include "engine/core/scene.h"
#include "engine/support/listening.h"

namespace deliverytest {
namespace {

using namespace Tortavia::Bundles;
using Manager = AssetBundleManager;
using Unload = AssetBundleManager::UnloadOptions;
using Priority = AssetBundleManager::LoadPriority;

// Gives each test an initialized manager and one healthy bundle, round_base, on the server. A test
// puts up only the bundles that it adds or wants to fail. The callbacks made by Load capture the
// fixture, so they rely on it outliving the loads.
class BundleManagerTest : public DeliveryTest {
  protected:
    BundleManagerTest() {
        Manager::Init();
        content.Put(ItemPath("round_base"), ItemBundle("round_base"));
    }

    // Downloads `path` with counting callbacks.
    AssetBundleEntityPtr Load(const std::string& path, Unload unload = Unload::AutoUnload,
                              Priority priority = Priority::Normal, std::uint32_t version = 7) {
        // The version is part of what identifies a bundle: tests that load with the default 7 must
        // also ask IsBundleCached and GetBundle for 7, or they would look at something else.
        auto entity = Manager::GetBundle(path, version);
        BundleEntityExtensions::Download(
            entity, [this](const AssetBundleEntityPtr& e) { completed.push_back(e->url()); },
            [this](const AssetBundleEntityPtr& e) { failed.push_back(e->url()); }, unload,
            priority);
        return entity;
    }

    // Each callback appends one URL, so the sizes count calls: two users of one entity give two
    // entries for the same path.
    std::vector<std::string> completed;
    std::vector<std::string> failed;
};

TEST_F(BundleManagerTest, DownloadsOnceKeepsTheBundleASecondThenServesItFromTheCache) {
    const std::string path = ItemPath("round_base");
    std::vector<std::string> order;
    const engine::testing::Listening listening1(Manager::OnBundleLoadComplete(), 
        [&](const AssetBundleEntityPtr&) { order.push_back("manager"); });

    auto entity = Manager::GetBundle(path, 7);
    EXPECT_EQ(entity->state(), BundleState::NotLoaded);
    EXPECT_EQ(entity->progress(), 0.f);
    BundleEntityExtensions::Download(
        entity, [&](const AssetBundleEntityPtr&) { order.push_back("user"); }, {});
    // The request is on its way when Download returns.
    EXPECT_EQ(entity->state(), BundleState::Loading);
    EXPECT_EQ(Manager::activeLoadsCount(), 1);
    ASSERT_TRUE(FramesUntil([&] { return entity->state() != BundleState::Loading; }));

    ASSERT_EQ(entity->state(), BundleState::Complete);
    // The user who asked for the bundle hears of it before listeners of the manager-wide event do.
    EXPECT_EQ(order, (std::vector<std::string>{"user", "manager"}));
    EXPECT_EQ(entity->progress(), 1.f);
    EXPECT_EQ(entity->downloadedBytes(),
              static_cast<std::int64_t>(ItemBundle("round_base").size()));
    ASSERT_TRUE(entity->assetBundle());
    // The model is held past the unload further down, to show that a plain unload does not take it
    // away.
    auto model = entity->assetBundle()->LoadModel("round_base");
    EXPECT_TRUE(model);
    EXPECT_TRUE(Manager::IsBundleCached(path, 7));
    EXPECT_EQ(Manager::MakeFullURL(entity), base + "/" + path);

    // Within the second a second user is called back at once, never failed.
    bool now = false, failedToo = false;
    // Half a second keeps the entity inside its one second of life, so it is still Complete and
    // the next Download can answer within the call. No frame runs before the flag is read.
    Seconds(0.5f);
    BundleEntityExtensions::Download(
        entity, [&](const AssetBundleEntityPtr&) { now = true; },
        [&](const AssetBundleEntityPtr&) { failedToo = true; }, Unload::DontUnload,
        Priority::Queued);
    EXPECT_TRUE(now);
    EXPECT_EQ(Manager::GetBundle(path, 7), entity);

    // 0.5 + 0.6 makes 1.1 s since the load. Had the second user restarted the second, only 0.6 s
    // of it would be gone, and had its DontUnload counted, the entity would stay. Neither happens.
    Seconds(0.6f);
    EXPECT_EQ(entity->state(), BundleState::Unloaded);
    EXPECT_EQ(entity->downloadedBytes(), 0);
    EXPECT_TRUE(model) << "assets taken stay alive";
    EXPECT_FALSE(failedToo);

    auto again = Manager::GetBundle(path, 7);
    // An unloaded entity has left the registry, so the same path and version now give a new one.
    // Code that keeps the old pointer does not see the new load.
    EXPECT_NE(again, entity);
    BundleEntityExtensions::Download(again, {}, {});
    ASSERT_TRUE(FramesUntil([&] { return again->state() == BundleState::Complete; }));
    // Zero downloaded bytes on a Complete entity is how a cache load is told from a network load.
    // The hit count below confirms it from the server's side.
    EXPECT_EQ(again->downloadedBytes(), 0) << "from the cache";
    EXPECT_EQ(content.hits(path), 1);
}

TEST_F(BundleManagerTest, UsersOfOnePathShareOneRequestAndTheFirstOptionsDecide) {
    const std::string path = ItemPath("round_base");
    auto first = Load(path, Unload::DontUnload);
    auto second = Load(path, Unload::AutoUnload);
    // Both calls get the same entity, so there is one request, yet each caller's callback still
    // runs.
    EXPECT_EQ(first, second);
    ASSERT_TRUE(FramesUntil([&] { return first->state() == BundleState::Complete; }));
    EXPECT_EQ(completed.size(), 2u);
    // Two seconds is twice the wait of an AutoUnload entity, so the second caller's option would
    // have shown by now.
    Seconds(2.f);
    EXPECT_EQ(first->state(), BundleState::Complete) << "DontUnload came first";
    EXPECT_EQ(content.hits(path), 1);

    // With these flags the release acts within the call: the state is read next without a frame in
    // between.
    Manager::ReleaseBundle(first, false, true);
    EXPECT_EQ(first->state(), BundleState::Unloaded);
    EXPECT_NE(Manager::GetBundle(path, 7), first);
}

// Every fault fails the load once, leaves nothing in the cache, lets the
// frames go on, and a later try succeeds.
TEST_F(BundleManagerTest, FaultsFailOnceLeaveNothingCachedAndARetrySucceeds) {
    // Pairs a fault with its kind of failure; the loop takes each through a failing load and then
    // a good one.
    struct Case {
        Fault fault;
        BundleState failedAs;
    };
    const Case cases[] = {
        {Fault::NotFound, BundleState::FailToLoad},
        {Fault::Garbage, BundleState::FailToProcess},
        {Fault::CutOff, BundleState::FailToLoad},
        {Fault::Stall, BundleState::FailToLoad},
    };
    // The counter gives each case its own name, and so its own path and cache entry. What one case
    // caches in its retry cannot satisfy the next.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        const std::string name = "fault" + std::to_string(n++);
        const std::string path = ItemPath(name);
        content.Put(path, ItemBundle(name), c.fault);
        // The lists outlive a case. An entry left from the previous one would end the wait for a
        // failure before this load had failed.
        completed.clear();
        failed.clear();

        // The stall limit runs on the frames' clock, which races ahead of a busy machine's real
        // time: only the stalled load gets a short one.
        engine().http().SetStallSeconds(c.fault == Fault::Stall
                                            ? 0.5f
                                            : engine::HttpClient::kDefaultStallSeconds);
        auto entity = Load(path);
        ASSERT_TRUE(FramesUntil([&] { return !failed.empty(); }, 4000));
        EXPECT_EQ(entity->state(), BundleState::Unloaded)
            << "AutoUnload leaves at once after a failure";
        EXPECT_TRUE(completed.empty());
        EXPECT_EQ(failed.size(), 1u);
        EXPECT_FALSE(Manager::IsBundleCached(path, 7));
        // The cache is asked by bare bundle name here, for any version, while IsBundleCached takes
        // the path and one version. Together they rule out a leftover under another version.
        EXPECT_TRUE(Manager::cache().CachedVersions(name).empty());
        EXPECT_TRUE(Logged("AssetBundle"));

        content.SetFault(path, Fault::None);
        // Both the fault and the short stall limit are undone before the retry; otherwise the
        // retry after the stall case would run under a limit of half a second.
        engine().http().SetStallSeconds(engine::HttpClient::kDefaultStallSeconds);
        auto retry = Load(path);
        // The failed entity was unloaded and dropped, so the retry starts from a new one and does
        // not inherit the failure.
        EXPECT_NE(retry, entity);
        ASSERT_TRUE(FramesUntil([&] { return retry->state() == BundleState::Complete; }));
        EXPECT_TRUE(Manager::IsBundleCached(path, 7));
    }
}

// The manager reads its address once per process, so this test aims it at a
// port that nobody listens on before its first use.
TEST_F(DeliveryTest, ARefusedConnectionFailsAsADownloadErrorAndCachesNothing) {
    // Binding a socket and closing it again yields a port number with no listener behind it. The
    // test builds on the plain DeliveryTest because the other fixture calls Init in its
    // constructor, before a test body could set the address.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int port = engine::testing::BindLoopback(fd);
    ::close(fd);
    const std::string dead = "http://127.0.0.1:" + std::to_string(port) + "/Bundles";
    ::setenv("FROSTORY_CONTENT_URL", dead.c_str(), 1);
    // Init follows the change of environment, since the address is not read again later.
    Manager::Init();
    auto entity = Manager::GetBundle(ItemPath("round_base"), 7);
    EXPECT_EQ(Manager::MakeFullURL(entity), dead + "/" + ItemPath("round_base"));
    int fails = 0;
    BundleEntityExtensions::Download(entity, {}, [&](const AssetBundleEntityPtr&) { ++fails; });
    ASSERT_TRUE(FramesUntil([&] { return fails > 0; }));
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(entity->state(), BundleState::Unloaded);
    // The expected text stops at the error field, so the wording of the network error is left
    // open.
    EXPECT_TRUE(Logged("AssetBundle download error: url=" + dead + "/" + ItemPath("round_base") +
                       "; error="));
    EXPECT_FALSE(Manager::IsBundleCached(ItemPath("round_base"), 7));
}

TEST_F(BundleManagerTest, AFailedDontUnloadEntityStaysRegisteredAndNeverCallsBack) {
    const std::string path = ItemPath("missing");
    // Nothing was put on the server under this path, so the load fails. DontUnload then keeps the
    // entity in its failed state, where AutoUnload would move it on to Unloaded.
    auto entity = Load(path, Unload::DontUnload);
    ASSERT_TRUE(FramesUntil([&] { return !failed.empty(); }));
    EXPECT_EQ(entity->state(), BundleState::FailToLoad);
    // Emptied so that the message looked for next comes from the lookup and not from the failed
    // load.
    warnings.clear();
    EXPECT_EQ(Manager::GetBundle(path, 7), entity);
    EXPECT_TRUE(Logged("bundle " + path + " is in FailToLoad state"));

    bool called = false;
    // A Download on an entity that has already failed runs neither callback, even after two
    // seconds. A caller that waits for one of them would wait forever.
    BundleEntityExtensions::Download(
        entity, [&](const AssetBundleEntityPtr&) { called = true; },
        [&](const AssetBundleEntityPtr&) { called = true; });
    Seconds(2.f);
    EXPECT_FALSE(called);
    EXPECT_EQ(entity->progress(), 0.f);
}

TEST_F(BundleManagerTest, QueuedLoadsWaitBehindThirtyAndTheNewestGoesFirst) {
    // Held requests stay open until the test releases them, so they occupy every load slot for as
    // long as the test needs.
    for (int i = 0; i < Manager::maxConcurentLoads; ++i) {
        content.Put(ItemPath("held" + std::to_string(i)), ItemBundle("held"), Fault::Hold);
        Load(ItemPath("held" + std::to_string(i)));
    }
    // The number is written out on purpose beside the constant used in the loop: changing the
    // constant fails here.
    EXPECT_EQ(Manager::activeLoadsCount(), 30);

    // A cached bundle is not held back, nor is a Normal load.
    Manager::cache().Store("round_base", engine::CacheVersion::FromChecksum(7),
                           ItemBundle("round_base"), "round_base.bundle");
    // The copy stored above has version 7, the default of Load, so this request counts as cached
    // and skips the queue although its priority is Queued and all slots are taken.
    auto cached = Load(ItemPath("round_base"), Unload::AutoUnload, Priority::Queued);
    EXPECT_EQ(cached->state(), BundleState::Loading);

    std::vector<AssetBundleEntityPtr> queued;
    for (const char* name : {"a", "b", "c", "d"}) {
        content.Put(ItemPath(name), ItemBundle(name));
        queued.push_back(Load(ItemPath(name), Unload::AutoUnload, Priority::Queued));
        EXPECT_EQ(queued.back()->state(), BundleState::InQueue);
        EXPECT_EQ(queued.back()->progress(), 0.f);
    }
    // Canceling a queued entity drops it for good; its path gets a fresh entity.
    queued[3]->Cancel();
    // Canceling takes the entity out of the registry but leaves its state at InQueue. The state
    // therefore does not tell a canceled entity from a waiting one.
    EXPECT_NE(Manager::GetBundle(ItemPath("d"), 7), queued[3]);
    EXPECT_EQ(queued[3]->state(), BundleState::InQueue);

    // The cached load ending leaves 30 running: nothing moves up.
    ASSERT_TRUE(FramesUntil([&] { return cached->state() == BundleState::Complete; }));
    Frames(2);
    // queued[2] is c, the newest one left after d was canceled, so it would be the first to move
    // if a slot had opened.
    EXPECT_EQ(queued[2]->state(), BundleState::InQueue);

    // One held request ending frees a slot, and each queued load that ends frees it for the next.
    content.ReleaseOne();
    // Five completions: the cached load, the released one, and a, b and c from the queue.
    ASSERT_TRUE(FramesUntil([&] { return completed.size() == 1u + 1 + 3; }, 4000));
    // Of the 30 held requests one was released and the three queued loads have ended, which leaves
    // 29 still held.
    EXPECT_EQ(Manager::activeLoadsCount(), 29);
    const auto served = content.log();
    // Gives the position of a path in the order the server was asked. With 29 requests held only
    // one slot is free, so the queued loads go one by one and their order in the log is the order
    // of the queue.
    const auto at = [&](const std::string& name) {
        return std::find(served.begin(), served.end(), ItemPath(name)) - served.begin();
    };
    EXPECT_LT(at("c"), at("b"));
    EXPECT_LT(at("b"), at("a"));
    // The canceled entity never reached the server.
    EXPECT_EQ(content.hits(ItemPath("d")), 0);
}

TEST_F(BundleManagerTest, CancelAbortsALoadingRequestWhichThenFails) {
    const std::string path = ItemPath("slow");
    // A stalled request does not finish by itself in the few frames below, so the failure comes
    // from Cancel.
    content.Put(path, ItemBundle("slow"), Fault::Stall);
    auto entity = Load(path, Unload::DontUnload);
    ASSERT_EQ(entity->state(), BundleState::Loading);
    Frames(3);
    entity->Cancel();
    // Unlike a queued entity, a loading one reports its cancellation through the failure callback,
    // and the test runs frames to receive it.
    ASSERT_TRUE(FramesUntil([&] { return !failed.empty(); }));
    // The state can be read here because of DontUnload; an AutoUnload entity would already be
    // Unloaded.
    EXPECT_EQ(entity->state(), BundleState::FailToLoad);
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(Manager::IsBundleCached(path, 7));
}

TEST_F(BundleManagerTest, WhenTheManagerObjectDiesLoadedBundlesStayAndUnfinishedOnesLeaveSafely) {
    const std::string kept = ItemPath("round_base");
    const std::string slow = ItemPath("slow");
    content.Put(slow, ItemBundle("slow"), Fault::Hold);
    auto loaded = Load(kept, Unload::DontUnload);
    ASSERT_TRUE(FramesUntil([&] { return loaded->state() == BundleState::Complete; }));
    auto loading = Load(slow, Unload::DontUnload);
    ASSERT_EQ(loading->state(), BundleState::Loading);

    // The manager's working object is a node in the persistent scene, while the registry of
    // entities is reached through static calls. Destroying the node ends running loads but leaves
    // finished entities in place.
    engine::Node* object = engine::Scenes().persistentScene().root().Find("BundleManager");
    ASSERT_NE(object, nullptr);
    engine::DestroyImmediate(*object);
    EXPECT_EQ(Manager::GetBundle(kept, 7), loaded) << "the registry outlives the object";
    EXPECT_EQ(Manager::activeLoadsCount(), 0);
    // Its request went with the routine: progress and cancel touch nothing.
    EXPECT_EQ(loading->progress(), 0.f);
    loading->Cancel();
    // The interrupted entity cannot be resumed. After Cancel, the path gives a new entity that can
    // be loaded from the start.
    const auto fresh = Manager::GetBundle(slow, 7);
    EXPECT_NE(fresh, loading);
    // The path was put up with Hold, so the new load needs this release to end. Init is not called
    // again: the Download alone gets loading going.
    content.Release();
    BundleEntityExtensions::Download(fresh, {}, {}, Unload::DontUnload);
    ASSERT_TRUE(FramesUntil([&] { return fresh->state() == BundleState::Complete; }))
        << "a new manager object loads it";
}

TEST_F(BundleManagerTest, ReleasingALoadingEntityUnloadsItWhenTheLoadEnds) {
    const std::string path = ItemPath("round_base");
    auto entity = Load(path, Unload::DontUnload);
    ASSERT_EQ(entity->state(), BundleState::Loading);
    // Releasing an entity in mid-load does not abort it. The load completes, its callback runs,
    // and the entity then unloads after the usual second despite DontUnload.
    Manager::ReleaseBundle(entity, false, false);
    EXPECT_EQ(entity->state(), BundleState::Loading);
    EXPECT_EQ(Manager::GetBundle(path, 7), entity);
    ASSERT_TRUE(FramesUntil([&] { return !completed.empty(); }));
    // 1.1 s is just past the one second that the entity stays after completing.
    Seconds(1.1f);
    EXPECT_EQ(entity->state(), BundleState::Unloaded);
    EXPECT_NE(Manager::GetBundle(path, 7), entity);

    warnings.clear();
    // A release of an entity that is already Unloaded is skipped with a message, so a late or
    // repeated release does no harm to the entity that now holds the path.
    Manager::ReleaseBundleOnLoad(entity, false);
    EXPECT_TRUE(Logged("Skip bundle release: url=" + path + ", state=Unloaded"));
}

TEST_F(BundleManagerTest, AnEntityCanceledWhileTheCacheIsNotReadyIsReplacedForTheNextUser) {
    // The cache folder cannot be made under a plain file, so the cache never becomes ready.
    { std::ofstream(dir / "cache") << "x"; }
    auto entity = Load(ItemPath("round_base"));
    Frames(2);
    // While the cache is not ready the entity waits before any request is made, a state apart from
    // both InQueue and Loading.
    EXPECT_EQ(entity->state(), BundleState::WaitForLoad);
    entity->Cancel();
    auto fresh = Manager::GetBundle(ItemPath("round_base"), 7);
    EXPECT_NE(fresh, entity);
    EXPECT_EQ(fresh->state(), BundleState::NotLoaded);
    Frames(5);
    // An entity canceled at this stage runs neither callback, in contrast to one canceled while
    // Loading.
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(failed.empty());
}

TEST_F(BundleManagerTest, ABundleMarkedForRemovalLeavesTheCacheATenthOfASecondAfterItsCallbacks) {
    const std::string path = ItemPath("round_base");
    auto entity = Manager::GetBundle(path, 7);
    BundleEntityExtensions::Download(entity,
                                     [](const AssetBundleEntityPtr& e) {
                                         // Marking only schedules the removal. The copy is still
                                         // cached when the Complete state is first seen, and goes
                                         // together with the unload.
                                         AssetBundleManager::MarkBundleForRemovingFromCache(e);
                                     },
                                     {});
    ASSERT_TRUE(FramesUntil([&] { return entity->state() == BundleState::Complete; }));
    EXPECT_TRUE(Manager::IsBundleCached(path, 7));
    // A second unload within the delay is absorbed by the first.
    Manager::ReleaseBundle(entity, true, false);
    // 0.125 s is past the tenth of a second but far short of the full second of an ordinary
    // AutoUnload, so the early unload is not the ordinary one.
    Seconds(0.125f);
    EXPECT_EQ(entity->state(), BundleState::Unloaded);
    EXPECT_FALSE(Manager::IsBundleCached(path, 7));
    EXPECT_TRUE(Manager::cache().CachedVersions("round_base").empty());
}

TEST_F(BundleManagerTest, UnloadsWithinAMinuteShareOneMemoryClean) {
    // Each pass fails, unloads and waits a second, so ten unloads spread over roughly ten seconds.
    for (int i = 0; i < 10; ++i) {
        auto e = Load(ItemPath("missing" + std::to_string(i)));
        ASSERT_TRUE(FramesUntil([&] { return e->state() == BundleState::Unloaded; }));
        Seconds(1.f);
    }
    EXPECT_EQ(Manager::memoryCleansCount(), 0);
    // About 60 s after the first unload, but only some 51 s after the last. One clean by now means
    // that the first unload started the minute and later ones did not push it back.
    Seconds(50.f);
    EXPECT_EQ(Manager::memoryCleansCount(), 1);
    Seconds(60.f);
    EXPECT_EQ(Manager::memoryCleansCount(), 1) << "no unload since, no clean";
}

TEST_F(BundleManagerTest, TheUnloadWithAssetsEmptiesWhatWasTakenAndThePlainOneKeepsIt) {
    const std::string path = ItemPath("round_base");
    // The same bundle goes through both kinds of unload. The second pass gets a fresh entity
    // because the first has been unloaded by then.
    for (const Unload unload : {Unload::AutoUnload, Unload::AutoUnloadWithAssets}) {
        SCOPED_TRACE(static_cast<int>(unload));
        std::shared_ptr<const engine::ModelData> model;
        auto entity = Manager::GetBundle(path, 7);
        BundleEntityExtensions::Download(
            entity, [&](const AssetBundleEntityPtr& e) { model = e->assetBundle()->LoadModel("round_base"); },
            {}, unload);
        ASSERT_TRUE(FramesUntil([&] { return entity->state() == BundleState::Complete; }));
        ASSERT_TRUE(model && !model->meshes.empty());
        Seconds(1.1f);
        ASSERT_EQ(entity->state(), BundleState::Unloaded);
        // Unloading with assets empties the meshes even though this test still holds the model.
        // The object itself stays valid, as its name shows, so a holder finds an empty model and
        // not a dangling pointer.
        EXPECT_EQ(model->meshes.empty(), unload == Unload::AutoUnloadWithAssets);
        EXPECT_EQ(model->name, "round_base");
    }
}

TEST_F(BundleManagerTest, TheMemoryCleanReleasesWhatNothingUsesAMinuteAfterAnUnload) {
    // A picture the engine caches whose last user is gone stays listed until a release.
    ASSERT_TRUE(engine().resources().LoadTexture("watermark"));
    ASSERT_EQ(engine().resources().cachedTextureCount(), 1u);
    auto entity = Load(ItemPath("missing"));
    ASSERT_TRUE(FramesUntil([&] { return entity->state() == BundleState::Unloaded; }));
    // 59 s is just inside the minute; the 1.5 s below brings it to 60.5 s, just past it.
    Seconds(59.f);
    EXPECT_EQ(engine().resources().cachedTextureCount(), 1u);
    EXPECT_EQ(Manager::memoryCleansCount(), 0);
    Seconds(1.5f);
    EXPECT_EQ(engine().resources().cachedTextureCount(), 0u);
    EXPECT_EQ(Manager::memoryCleansCount(), 1) << "counted once the release is done";
}

TEST_F(BundleManagerTest, ContentErrorPathCanDropTheCachedCopyInsideTheCallback) {
    const std::string path = ItemPath("round_base");
    bool removed = false;
    auto entity = Manager::GetBundle(path, 7);
    BundleEntityExtensions::Download(entity,
                                     [&](const AssetBundleEntityPtr& e) {
                                         // This removal acts within the callback and returns
                                         // whether it removed something, where marking waits a
                                         // tenth of a second.
                                         removed = AssetBundleManager::RemoveBundleFromCache(e);
                                     },
                                     {});
    ASSERT_TRUE(FramesUntil([&] { return entity->state() == BundleState::Complete; }));
    EXPECT_TRUE(removed);
    EXPECT_FALSE(Manager::IsBundleCached(path, 7));
    EXPECT_FALSE(Manager::RemoveBundleFromCache(path, 7)) << "nothing left to remove";
}

TEST_F(BundleManagerTest, CacheCallsStayInsideTheCacheFolder) {
    // Two folders serve as witnesses. "keep" would vanish if an empty name or a dot were taken as
    // the cache folder itself, and "outside" lies next to the cache, where "../outside" would
    // lead.
    std::filesystem::create_directories(dir / "cache" / "keep");
    std::filesystem::create_directories(dir / "outside");
    for (const char* name : {"", ".", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Manager::ClearAllBundleVersions(name));
        EXPECT_FALSE(Manager::RemoveBundleFromCache(name, 7));
    }
    // An address reduces to its file name, which stays inside the cache.
    for (const char* name : {"../outside", "../../outside", "x/../../outside.bundle"}) {
        // The return values are left open for these names; what counts is that both folders still
        // exist afterwards.
        SCOPED_TRACE(name);
        Manager::ClearAllBundleVersions(name);
        Manager::RemoveBundleFromCache(name, 7);
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "cache" / "keep"));
    EXPECT_TRUE(std::filesystem::exists(dir / "outside"));
    // Clearing a bundle that was never cached succeeds, whereas removing one version that is not
    // there returns false.
    EXPECT_TRUE(Manager::ClearAllBundleVersions("never_cached"))
        << "nothing cached is nothing to fail";
}

TEST_F(BundleManagerTest, AFullClearWorksInPortionsReportsWhatItClearedAndCanBeCanceled) {
    auto& cache = Manager::cache();
    for (int i = 0; i < 5; ++i) {
        const std::string name = "cached" + std::to_string(i);
        ASSERT_TRUE(cache.Store(name, engine::CacheVersion::FromChecksum(1), ItemBundle(name),
                                name + ".bundle"));
    }
    // An empty folder counts towards the total, 5 + 1 = 6, and is deleted, but is missing from the
    // reported names because it held no bundle.
    std::filesystem::create_directories(cache.folder() / "empty_one");

    std::vector<std::string> paths;
    // Starts as true so that false below proves that the event arrived.
    bool wasCanceled = true;
    const engine::testing::Listening listening2(Manager::OnCacheCleared(), [&](const std::vector<std::string>& p, bool c) {
        paths = p;
        wasCanceled = c;
    });
    std::vector<float> progress;
    // The first callback takes progress, the second is asked whether to cancel; left empty, the
    // clear runs to its end.
    engine::Routines().Start(
        Manager::ClearAllCachesAsync([&](float p) { progress.push_back(p); }, {}), nullptr);
    Frames(10);
    EXPECT_FALSE(wasCanceled);
    EXPECT_EQ(paths,
              (std::vector<std::string>{"cached0", "cached1", "cached2", "cached3", "cached4"}));
    EXPECT_FALSE(std::filesystem::exists(cache.folder() / "empty_one"));
    EXPECT_TRUE(Logged("Bundles count = 6, portionSize = 3"));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0.f);
    EXPECT_LT(progress.back(), 1.f) << "no final 1: the screen animates to the end";
    EXPECT_EQ(cache.TotalBytes(), 0);
}

TEST_F(BundleManagerTest, AThousandFoldersClearInPortionsOfSixAndACancelReportsWhatWasCleared) {
    auto& cache = Manager::cache();
    for (int i = 0; i < 12; ++i) {
        // Counting from 100 keeps every name at three digits, so alphabetical and numeric order
        // agree and b100 comes first. The 12 bundles and 988 empty folders make the 1000 in the
        // log.
        const std::string name = "b" + std::to_string(100 + i);
        ASSERT_TRUE(cache.Store(name, engine::CacheVersion::FromChecksum(1), ItemBundle(name),
                                name + ".bundle"));
    }
    for (int i = 0; i < 988; ++i)
        std::filesystem::create_directories(cache.folder() / ("z" + std::to_string(i)));

    std::vector<std::string> paths;
    bool wasCanceled = false;
    const engine::testing::Listening listening3(Manager::OnCacheCleared(), [&](const std::vector<std::string>& p, bool c) {
        paths = p;
        wasCanceled = c;
    });
    bool cancel = false;
    engine::Routines().Start(Manager::ClearAllCachesAsync({}, [&] { return cancel; }), nullptr);
    // The message is there before a frame has run: starting the routine already carries it through
    // its first steps, up to its first pause.
    EXPECT_TRUE(Logged("Bundles count = 1000, portionSize = 6"));
    // The first folder is a portion's start, so the clear pauses right after it.
    cancel = true;
    Frames(3);
    EXPECT_TRUE(wasCanceled);
    // A canceled clear reports just what it had removed. b100 went before the flag was set, and
    // b101, next in order, is still cached.
    EXPECT_EQ(paths, (std::vector<std::string>{"b100"}));
    EXPECT_TRUE(Logged("Cancel cache clearing"));
    EXPECT_TRUE(cache.IsCached("b101", engine::CacheVersion::FromChecksum(1)));
}

}  // namespace
}  // namespace deliverytest
