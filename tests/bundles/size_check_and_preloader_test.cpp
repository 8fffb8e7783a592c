/*
 * Runs the bundle size checks, the cake preloader and the size estimate button against bundles
 * that the tests place on a content server. A test puts bytes under a URL, starts a download
 * through AssetBundleManager, lets frames run until it settles, then reads the collected warnings
 * and errors, the server's log and the bundle cache. The manager is initialised in the fixture
 * constructors, before a test body asks for a bundle. The preloader tests also fill the static
 * catalogue tables in Datas, and those have to be in place before URLs are built or a cake is
 * preloaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "bundles/approximate_size_button.h"
#include "bundles/asset_bundle_manager.h"
#include "bundles/cake_bundle_size_check.h"
#include "bundles/cake_preloader.h"
#include "bundles/content_server.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/def_extensions.h"
#include "cake/garniture_info.h"
#include "cake/item_defs.h"
#include "cake/layer_info.h"
#include "engine/assets/bundle.h"
#include "engine/assets/bundle_cache.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace deliverytest {
namespace {

using namespace Tortavia::Bundles;

class SizeCheckTest : public DeliveryTest {
  protected:
    SizeCheckTest() { AssetBundleManager::Init(); }

    // A downloaded entity whose bundle is `name` and whose byte count is the served file's.
    AssetBundleEntityPtr Downloaded(const std::string& name, Bytes bytes) {
        // Bytes are moved to the server before the bundle is requested; an empty argument leaves
        // an empty body there, which the cache case below relies on.
        content.Put(ItemPath(name), std::move(bytes));
        // The 5 is part of the cache key, so IsBundleCached and the direct cache Store below must
        // use the same number to meet this bundle.
        auto e = AssetBundleManager::GetBundle(ItemPath(name), 5);
        BundleEntityExtensions::Download(e, {}, {}, AssetBundleManager::UnloadOptions::DontUnload);
        // An ASSERT macro returns void and can't stand in a helper that returns a value, so a
        // download that never completes is recorded as a failure and the entity is still returned.
        EXPECT_TRUE(FramesUntil([&] { return e->state() == BundleState::Complete; }));
        return e;
    }
    // Counts warnings that contain the text, not occurrences of it: a bool adds 0 or 1 per entry.
    // The errors list is not searched.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& w : warnings) n += w.find(text) != std::string::npos;
        return n;
    }
};

TEST(BundleSizeTexts, MegabytesHaveTwoDecimalsAndRecordsNameThemselves) {
    // 1,572,864 divided by 1,048,576 is exactly 1.5, which shows that a megabyte is 1024 * 1024
    // bytes and that the second decimal is padded.
    EXPECT_EQ(BundleSizeData("x.bundle", 1'572'864).ToString(), "x.bundle : 1.50mb");
    EXPECT_EQ(CakeBundleSizeCheck::ToMegabytes(0), "0.00");
    // The quotient is about 3.5999994, so the text must be rounded; cutting it off after two
    // decimals would give 3.59.
    EXPECT_EQ(CakeBundleSizeCheck::ToMegabytes(3'774'873), "3.60");
}

// The limits are strict: a bundle of exactly the limit passes.
TEST_F(SizeCheckTest, SingleBundleLimitsWarnAboveAndErrAboveTheirThresholds) {
    auto e = Downloaded("sponge", ItemBundle("sponge"));
    // Limits are built around the measured size, so the cases hold however many bytes ItemBundle
    // produces.
    const std::int64_t b = e->downloadedBytes();
    struct Case {
        std::int64_t warn, error;
        const char* expect;
    };
    // The second row is one byte over the warning limit and ten under the error limit, the third
    // is over both. Expected texts stop before the number because Count looks for a part of the
    // message.
    const Case cases[] = {
        {b, b + 10, nullptr},
        {b - 1, b + 10,
         "CakeBundleSizeCheck: Bundle \"sponge.bundle\" size is big. Downloaded size "},
        {b - 10, b - 1,
         "CakeBundleSizeCheck: Bundle \"sponge.bundle\" size is huge. Downloaded size "},
    };
    for (const auto& c : cases) {
        // Both lists grow for as long as the test runs, so without clearing a message from an
        // earlier row would be counted again.
        warnings.clear();
        errors.clear();
        CakeBundleSizeCheck::BundleCheckPrivate(e, c.warn, c.error);
        if (!c.expect) {
            EXPECT_EQ(Count("CakeBundleSizeCheck"), 0);
        } else {
            EXPECT_EQ(Count(c.expect), 1) << c.expect;
        }
    }
    // Clearing inside the loop leaves just the last row's errors here: the huge bundle must be
    // found among the warnings and also record one error.
    EXPECT_EQ(errors.size(), 1u);
    // A null entity has to be tolerated; the call passes by returning.
    CakeBundleSizeCheck::BundleCheckPrivate(nullptr, 0, 0);
}

TEST_F(SizeCheckTest, AWrongDownloadedSizeIsReportedAndTheCachedCopyDropped) {
    auto e = Downloaded("sponge", ItemBundle("sponge"));
    ASSERT_TRUE(AssetBundleManager::IsBundleCached(ItemPath("sponge"), 5));
    BundleDef def{"sponge", 5, 0, static_cast<std::uint32_t>(e->downloadedBytes()), 0};
    // The record comes through a callback that captures def by reference, so the second check
    // below sees the changed size without a new record.
    CakeBundleSizeCheck::CheckBundleSize(e, [&] { return def; });
    EXPECT_TRUE(errors.empty()) << "the right size passes";

    // One byte of difference is already a mismatch; there is no tolerance.
    def.androidSize += 1;
    CakeBundleSizeCheck::CheckBundleSize(e, [&] { return def; });
    ASSERT_EQ(errors.size(), 1u);
    // The message is compared as a whole, which fixes its wording, the order of the two sizes and
    // the full URL.
    EXPECT_EQ(errors[0], "Bundle sponge downloaded size (" + std::to_string(e->downloadedBytes()) +
                             ") missmatch with expected size (" + std::to_string(def.androidSize) +
                             "). URL: " + base + "/" + ItemPath("sponge"));
    // The open bundle keeps its copy until it is unloaded, then it goes.
    AssetBundleManager::ReleaseBundle(e, false, false);
    // Gives the release 0.2 seconds of running time before the cache is asked.
    Seconds(0.2f);
    EXPECT_FALSE(AssetBundleManager::IsBundleCached(ItemPath("sponge"), 5));

    // Served from the cache: never reported, the catalogue not even asked.
    AssetBundleManager::cache().Store("cream", engine::CacheVersion::FromChecksum(5),
                                      ItemBundle("cream"), "cream.bundle");
    // The server's body for this name is empty, while the usable bytes are those stored in the
    // cache just above under the same path and checksum.
    auto cached = Downloaded("cream", {});
    bool asked = false;
    CakeBundleSizeCheck::CheckBundleSize(cached, [&] {
        asked = true;
        return def;
    });
    // The flag is set inside the callback, so it stays false only if the check returns before it
    // asks for the record.
    EXPECT_FALSE(asked);
}

TEST_F(SizeCheckTest, TheLevelReportCountsEachBundleOnceAndListsTheHeaviest) {
    struct Case {
        std::vector<BundleSizeData> parts;
        const char* expect;  // null: nothing logged
    };
    const std::int64_t mib = CakeBundleSizeCheck::mb;
    // Reports need a total above zero. In the second row the repeated a counts once and the
    // nameless 40 MB entry is skipped, leaving 3.00. The last row adds up to 21 MB over four
    // bundles, but the list stops at the three largest, sorted downwards, so the 1 MB a is missing
    // from it.
    const Case cases[] = {
        {{{"a", 0}, {"b", 0}}, nullptr},
        {{{"a", 3 * mib}, {"a", 3 * mib}, {"", 40 * mib}},
         "Level \"ep_1\" size is ok. Downloaded size 3.00mb"},
        {{{"a", 6 * mib}, {"b", 6 * mib}}, "Level \"ep_1\" size is big. Downloaded size 12.00mb"},
        {{{"a", 12 * mib}, {"b", 8 * mib}},
         "Level \"ep_1\" size is huge. Downloaded size 20.00mb\nHeaviest bundles:\na : 12.00mb\nb "
         ": 8.00mb"},
        {{{"a", 1 * mib}, {"b", 9 * mib}, {"c", 4 * mib}, {"d", 7 * mib}},
         "Level \"ep_1\" size is huge. Downloaded size 21.00mb\nHeaviest bundles:\nb : 9.00mb\nd : "
         "7.00mb\nc : 4.00mb"},
    };
    for (const auto& c : cases) {
        warnings.clear();
        CakeBundleSizeCheck::CheckLevelSize("ep_1", c.parts);
        if (!c.expect) {
            EXPECT_EQ(Count("Level"), 0);
        } else {
            // Ok, big and huge reports alike are expected as a single warning. The ASSERT stops
            // the test before warnings[0] would be read from an empty list.
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0], std::string("CakeBundleSizeCheck: ") + c.expect);
        }
    }
}

// The preloader over a small catalogue: three tiers sharing one base, a
// garnish on two tiers, an unknown decoration and a part without a record.
class PreloaderTest : public DeliveryTest {
  protected:
    PreloaderTest() {
        AssetBundleManager::Init();
        Datas::baseDefs = {std::make_shared<BaseDef>(1, "round", "round_b", "Round", "",
                                                     ThumbnailSize::Max, false,
                                                     std::vector<std::string>{})};
        Datas::garnitureDefs = {std::make_shared<GarnitureDef>()};
        // The table holds pointers to const, but the object was created non-const by make_shared,
        // so writing through the cast is well defined.
        auto& g = const_cast<GarnitureDef&>(*Datas::garnitureDefs[0]);
        g.id = 4;
        g.name = "berry";
        g.bundle = "berry_b";
        Datas::plateDefs = {std::make_shared<PlateDef>()};
        auto& p = const_cast<PlateDef&>(*Datas::plateDefs[0]);
        p.id = 9;
        p.name = "plain";
        p.bundle = "plain_b";  // no record: skipped
        Datas::basePrefabBundles = {{"round_b", Record("round_b")}};
        Datas::garniturePrefabBundles = {{"berry_b", Record("berry_b")}};
        // Thumbnail records are keyed by the definition's name plus "_th", whereas the model
        // records above use the definition's bundle name.
        Datas::thumbnailBundles = {{"round_th", Record("round_th")},
                                   {"berry_th", Record("berry_th")}};

        // Three base references and two garnish references end up as just two model bundles, which
        // is what the request counts below depend on.
        for (int i = 0; i < 3; ++i) {
            auto layer = std::make_shared<LayerInfo>(1);
            if (i < 2)
                layer->garnitureInfos.push_back(std::make_shared<GarnitureInfo>(4, 0.f, 0.f, i, i));
            cake.layerInfos.push_back(layer);
        }
        cake.decorInfos.push_back(
            std::make_shared<DecorInfo>(77, glm::vec3(0), glm::vec3(0), 0, 5));
        cake.plateId = 9;
        cake.backgroundId = "";
        // URLs are derived from the definitions, so this must follow the filling of the tables.
        roundUrl = DefExtensions::MakePrefabBundleUrl(*Datas::baseDefs[0]);
        berryUrl = DefExtensions::MakePrefabBundleUrl(*Datas::garnitureDefs[0]);
        content.Put(roundUrl, ItemBundle("round"));
        content.Put(berryUrl, ItemBundle("berry"));
        content.Put(DefExtensions::MakeThumbnailBundleUrl(*Datas::baseDefs[0]),
                    ItemBundle("round_th"));
        content.Put(DefExtensions::MakeThumbnailBundleUrl(*Datas::garnitureDefs[0]),
                    ItemBundle("berry_th"));
        // Records start with zero sizes; the model sizes are set to what the server really holds,
        // or the preloader's size check would report a mismatch.
        Datas::basePrefabBundles["round_b"].androidSize =
            static_cast<std::uint32_t>(ItemBundle("round").size());
        Datas::garniturePrefabBundles["berry_b"].androidSize =
            static_cast<std::uint32_t>(ItemBundle("berry").size());
    }
    // The definition lists are static and would leak into later tests. The record maps stay
    // filled, but the constructor assigns them afresh.
    ~PreloaderTest() override {
        Datas::baseDefs.clear();
        Datas::garnitureDefs.clear();
        Datas::plateDefs.clear();
    }
    static BundleDef Record(const std::string& name) { return BundleDef{name, 11, 12, 0, 0}; }
    // Also true before a load has started, so it is a useful wait condition only after a request
    // was made.
    bool Idle() { return AssetBundleManager::activeLoadsCount() == 0; }

    CakeInfo cake;
    std::string roundUrl, berryUrl;
};

TEST_F(PreloaderTest, ModelsThenThumbnailsAreFetchedOnceEachAndTheCakeThenTestsCached) {
    EXPECT_FALSE(CakePreloader::IsAllComponentsCached(cake));
    EXPECT_FALSE(CakePreloader::IsAllThumbnailsCached(cake));
    CakePreloader::PreloadCakeIfNeeded(cake);
    CakePreloader::PreloadCakeThumnailsIfNeeded(cake);
    // No frame has run yet, so the loads must be registered within the two calls: two models plus
    // two thumbnails.
    EXPECT_EQ(AssetBundleManager::activeLoadsCount(), 4);
    ASSERT_TRUE(FramesUntil([&] { return Idle(); }));
    Seconds(1.5f);
    // GoogleTest evaluates the streamed part only on failure, so errors[0] is not read from an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors[0];

    // Each bundle once: the two models and the two thumbnails. The four requests run side by
    // side, so the order they reach the server in is the network's, not the game's.
    const auto served = content.log();
    ASSERT_EQ(served.size(), 4u);
    const auto thumbnails = std::count_if(served.begin(), served.end(),
                                          [](const std::string& s) { return s.find("Thumbnails") != std::string::npos; });
    EXPECT_EQ(thumbnails, 2);
    // Four requests with four different URLs rule out a repeated one standing in for a missing
    // one.
    EXPECT_EQ(std::set<std::string>(served.begin(), served.end()).size(), 4u);
    EXPECT_TRUE(CakePreloader::IsAllComponentsCached(cake));
    EXPECT_TRUE(CakePreloader::IsAllThumbnailsCached(cake));

    // Everything cached: no request at all.
    CakePreloader::PreloadCakeIfNeeded(cake);
    CakePreloader::PreloadCakeThumnailsIfNeeded(cake);
    EXPECT_EQ(AssetBundleManager::activeLoadsCount(), 0);
}

TEST_F(PreloaderTest, APreloadedModelOfTheWrongSizeIsDroppedFromTheCache) {
    // The record now claims three bytes more than the server delivers.
    Datas::basePrefabBundles["round_b"].androidSize += 3;
    CakePreloader::PreloadCakeIfNeeded(cake);
    ASSERT_TRUE(FramesUntil([&] { return Idle(); }));
    Seconds(1.5f);
    // Three tiers use this base, yet the mismatch is reported once, as the bundle is loaded once.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Bundle round_b downloaded size"), std::string::npos);
    EXPECT_FALSE(AssetBundleManager::IsBundleCached(roundUrl, 11));
    EXPECT_TRUE(AssetBundleManager::IsBundleCached(berryUrl, 11));
}

TEST_F(PreloaderTest, APartAlreadyOnItsWayIsNotRequestedAgain) {
    auto entity = AssetBundleManager::GetBundle(roundUrl, 11);
    // Starts the download by hand and runs no frame, so the preloader meets the model while it is
    // still loading.
    BundleEntityExtensions::Download(entity, {}, {});
    CakePreloader::PreloadCakeIfNeeded(cake);
    ASSERT_TRUE(FramesUntil([&] { return Idle(); }));
    EXPECT_EQ(content.hits(roundUrl), 1);
}

TEST_F(PreloaderTest, TheDesignersEstimateCountsEachModelBundleOnceFromTheCatalogue) {
    // Each size enters once, not three times for the base and twice for the garnish.
    const std::int64_t expected = Datas::basePrefabBundles["round_b"].androidSize +
                                  Datas::garniturePrefabBundles["berry_b"].androidSize;
    EXPECT_EQ(ApproximateSizeButton::Estimate(cake), expected)
        << "three tiers share one base; the plate has no record";
    // A default cake has no tiers or decorations, and the catalogue's one plate has no record, so
    // nothing adds to the total.
    EXPECT_EQ(ApproximateSizeButton::EstimateText(CakeInfo{}),
              "Approximated bundles download size for cake is 0.00 Mb");

    auto& button = engine::Scenes()
                       .persistentScene()
                       .root()
                       .AddChild("Estimate")
                       .AddComponent<ApproximateSizeButton>();
    std::string shown;
    button.OnMessage.Add([&](const std::string& m) { shown = m; });
    // The button gets its cake through a function instead of holding one, so the test can hand it
    // the fixture's cake.
    button.cake = [this] { return &cake; };
    button.OnButtonClick();
    EXPECT_EQ(shown, ApproximateSizeButton::EstimateText(cake));
}

}  // namespace
}  // namespace deliverytest
