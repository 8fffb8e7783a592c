/*
 * Checks how the Android and iOS builds of thumbnail bundles are compared and reported. The main
 * tests pack pictures into bundles, put them on the loopback server and in the static catalogue,
 * start the check and run frames until it stops. They then judge it from outside, by the report
 * files it wrote, the server's hit counts and the log. The remaining tests cover the level preview
 * list, the pixel comparison, the page tabs and the assembled scene, none of which needs a bundle
 * to be served.
 */
#include "bundles/qa/bundle_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bundles/asset_bundle_manager.h"
#include "bundles/content_server.h"
#include "cake/datas.h"
#include "engine/assets/bundle_cache.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/image.h"

namespace deliverytest {
namespace {

// A 10 x 10 picture whose first `matching` pixels are grey and the rest red.
Bytes Picture(int matching, std::uint8_t rest = 200) {
    // 10 x 10 pixels at four bytes each (red, green, blue, alpha) make the 400 bytes.
    engine::Image image{10, 10, std::vector<std::uint8_t>(400)};
    for (int i = 0; i < 100; ++i) {
        std::uint8_t* p = &image.pixels[static_cast<std::size_t>(i) * 4];
        const bool same = i < matching;
        // Only red varies. The default 200 is 72 away from 128 and so a clear mismatch, while 147
        // is 19 away and still counts as equal.
        p[0] = same ? 128 : rest;
        p[1] = 128;
        p[2] = 128;
        p[3] = 255;
    }
    return engine::EncodePng(image);
}

// The asset name is passed apart from the bundle name, so a test can pack a picture under a name
// the check does not look for.
Bytes ThumbnailBundle(const std::string& asset, Bytes png) {
    return engine::testing::MakeBundle({{asset + ".png", std::move(png)}});
}

// Binary mode keeps the "\r\n" of the report list as written. A file that does not exist reads as
// an empty string, so a missing report fails the text comparison instead of throwing.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BundleCheckTest : public DeliveryTest {
  protected:
    BundleCheckTest() {
        check = &engine::Scenes()
                     .persistentScene()
                     .root()
                     .AddChild("BundleQA")
                     .AddComponent<BundleCheck>();
        // Set before the first frame and before any check starts, so that reports land in the
        // test's temporary folder.
        check->reportsPath = dir / "reports";
        Frames(1);
    }
    // Serves both builds of an item's thumbnail bundle and lists it in the catalogue (unless not).
    void Serve(const std::string& item, const Bytes& android, const Bytes& ios, bool listed = true) {
        const std::string n = item + "_th";
        // The catalogue is static and keeps its entries after a test ends, so the tests here use
        // item names that do not overlap.
        if (listed) Datas::thumbnailBundles[n] = BundleDef{n, 0, 0, 0, 0};
        const std::string folder = "Thumbnails/Bases/" + n;
        // Empty bytes mean that this build is never put on the server, and a request for it gets a
        // 404.
        if (!android.empty()) content.Put(folder + "/android/" + n + ".bundle", android);
        if (!ios.empty()) content.Put(folder + "/ios/" + n + ".bundle", ios);
    }
    void Run(const std::vector<std::string>& items) {
        check->CheckItemsThumbnails(items, "Thumbnails/Bases");
        // The assertion leaves only this helper when the check does not finish in 4000 frames; the
        // calling test still goes on to its own expectations.
        ASSERT_TRUE(FramesUntil([&] { return !check->running(); }, 4000));
    }

    BundleCheck* check = nullptr;
};

TEST_F(BundleCheckTest,
       ATwinMatchingInSeventyFourPercentIsReportedWithBothPicturesAndSeventyFiveIsNot) {
    const Bytes grey = Picture(100);
    // 74 of the 100 pixels are equal, which gives the 0.74 in the report. The lily below has 75
    // equal pixels and sits exactly on the limit that passes.
    Serve("rose", ThumbnailBundle("rose_th", grey), ThumbnailBundle("rose_th", Picture(74)));
    Serve("lily", ThumbnailBundle("lily_th", grey), ThumbnailBundle("lily_th", Picture(75)));
    // A difference below 20 in every channel counts as equal.
    Serve("iris", ThumbnailBundle("iris_th", grey), ThumbnailBundle("iris_th", Picture(0, 147)));
    Run({"rose", "lily", "iris"});

    const auto rose = dir / "reports" / "rose_th";
    EXPECT_EQ(
        Read(rose / "report.txt"),
        "IOS and Androd thumbnails with name rose_th have not equal content, Equality is 0.74");
    EXPECT_TRUE(std::filesystem::exists(rose / "android_rose_th.png"));
    EXPECT_TRUE(std::filesystem::exists(rose / "iosrose_th.png"));
    // An item that passes gets no folder at all, so the presence of a folder is itself the sign of
    // a problem.
    EXPECT_FALSE(std::filesystem::exists(dir / "reports" / "lily_th"));
    EXPECT_FALSE(std::filesystem::exists(dir / "reports" / "iris_th"));
    // Every check fetched both builds from the server, and left nothing cached.
    EXPECT_EQ(content.hits("Thumbnails/Bases/lily_th/android/lily_th.bundle"), 1);
    EXPECT_TRUE(Tortavia::Bundles::AssetBundleManager::cache().CachedVersions("lily_th").empty());
}

TEST_F(BundleCheckTest, MissingBuildsPicturesAndSizesAreEachReported) {
    // 20 x 20 pixels at four bytes each make 1600 bytes. The picture differs from its twin in size
    // as well as in color, and the size is what gets reported.
    engine::Image big{20, 20, std::vector<std::uint8_t>(1600, 255)};
    Serve("nobuild", {}, ThumbnailBundle("nobuild_th", Picture(100)));
    // The iOS bundle downloads and opens, but its only asset is called "other". This tells a
    // missing picture apart from the missing build above.
    Serve("noasset", ThumbnailBundle("noasset_th", Picture(100)),
          ThumbnailBundle("other", Picture(100)));
    Serve("sizes", ThumbnailBundle("sizes_th", Picture(100)),
          ThumbnailBundle("sizes_th", engine::EncodePng(big)));
    // Served, but not in the catalogue: missing, and not fetched.
    Serve("unlisted", ThumbnailBundle("unlisted_th", Picture(100)),
          ThumbnailBundle("unlisted_th", Picture(0)), false);
    Run({"nobuild", "noasset", "sizes", "unlisted"});
    EXPECT_EQ(Read(dir / "reports" / "unlisted_th" / "report.txt"),
              "Android thumbnail with name unlisted_th is missing in bundle unlisted_th");
    EXPECT_EQ(content.hits("Thumbnails/Bases/unlisted_th/android/unlisted_th.bundle"), 0);
    EXPECT_EQ(Read(dir / "reports" / "nobuild_th" / "report.txt"),
              "Android thumbnail with name nobuild_th is missing in bundle nobuild_th");
    EXPECT_EQ(Read(dir / "reports" / "noasset_th" / "report.txt"),
              "IOS thumbnail with name noasset_th is missing in bundle noasset_th");
    // The log names what the bundle does hold, which the report file leaves out.
    EXPECT_TRUE(Logged(
        "Bundle noasset_th.bundle desn't contains asset \"noasset_th\". It contains: [other]"));
    EXPECT_EQ(Read(dir / "reports" / "sizes_th" / "report.txt"),
              "IOS and Androd thumbnails with name sizes_th have not equal size");
    // A size mismatch is reported in words only; the pictures are saved when the sizes agree but
    // the content does not.
    EXPECT_FALSE(std::filesystem::exists(dir / "reports" / "sizes_th" / "android_sizes_th.png"));

    // The list comes out in name order and not in the order of the run: "noasset_th" precedes
    // "nobuild_th", though it was checked second. Lines are parted by "\r\n", with none after the
    // last.
    check->OnListReportsButtonClick();
    EXPECT_EQ(Read(dir / "reports" / "reports.txt"),
              "noasset_th\r\nnobuild_th\r\nsizes_th\r\nunlisted_th");
}

// The level previews to check come from the shipped catalogue with the checksums the game reads
// there: both pictures of every level, each versioned by its own checksum.
TEST_F(BundleCheckTest, LevelPreviewsCarryTheCataloguesChecksums) {
    const auto previews = check->LevelPreviews();
    ASSERT_GE(previews.size(), 2u);
    // The loop below reads entries i and i + 1 together, so an odd count has to stop the test
    // before it runs past the end.
    ASSERT_EQ(previews.size() % 2, 0u);
    for (std::size_t i = 0; i < previews.size(); i += 2) {
        const BundleDef& color = previews[i].bundleDef;
        const BundleDef& bw = previews[i + 1].bundleDef;
        EXPECT_EQ(bw.name, color.name + "_bw");
        EXPECT_NE(color.androidChecksum, 0u) << color.name;
        EXPECT_NE(bw.androidChecksum, 0u) << bw.name;
        // Different values show that the second picture did not simply inherit the checksum of the
        // first.
        EXPECT_NE(color.androidChecksum, bw.androidChecksum) << color.name;
    }
}

// The tolerance is exclusive and applies to each channel alone, alpha included. A gap of 19 passes
// and 20 fails, and the last case is off by 19 in all four channels yet still equal, so the gaps
// are not added up.
TEST(BundleCheckPixels, AChannelDifferenceOfTwentyIsAMismatch) {
    const std::uint8_t a[4] = {100, 100, 100, 255};
    struct Case {
        std::uint8_t b[4];
        bool same;
    };
    const Case cases[] = {{{119, 100, 100, 255}, true},
                          {{120, 100, 100, 255}, false},
                          {{100, 100, 100, 235}, false},
                          {{81, 81, 81, 236}, true}};
    for (const auto& c : cases) EXPECT_EQ(BundleCheck::ComparePixels(a, c.b, 20), c.same);
}

TEST_F(BundleCheckTest, TabsShowOnePageAndDisableItsButton) {
    auto& root = engine::Scenes().persistentScene().root();
    auto& tabs = root.AddChild("Tabs").AddComponent<BundleCheckTabs>();
    engine::Node& thumbs = root.AddChild("Thumbnails");
    engine::Node& models = root.AddChild("Models");
    // The second member of each entry stays null, so what is checked here is the switching of
    // pages alone.
    tabs.tabs = {{thumbs, nullptr}, {models, nullptr}};
    Frames(1);
    // Nothing has been selected yet: the first page is shown by the frame that has just run.
    EXPECT_TRUE(thumbs.activeSelf());
    EXPECT_FALSE(models.activeSelf());
    tabs.OnTabSelect(1);
    EXPECT_FALSE(thumbs.activeSelf());
    EXPECT_TRUE(models.activeSelf());
    // Index 2 is one past the last tab. The call must change nothing, so the page selected before
    // stays visible.
    tabs.OnTabSelect(2);
    EXPECT_TRUE(models.activeSelf());
}

}  // namespace
}  // namespace deliverytest

#include "bundles/qa/bundle_qa_scene.h"

namespace deliverytest {
namespace {

TEST_F(DeliveryTest, TheBundleQASceneOpensOnTheThumbnailPageWithEveryCheckWired) {
    // Registration has to come first, because the scene is then loaded by its name.
    RegisterBundleQAScene();
    engine::Scene* scene = engine::Scenes().LoadScene(kBundleQAScene);
    ASSERT_TRUE(scene);
    Frames(2);
    engine::Node* thumbs = nullptr;
    engine::Node* models = nullptr;
    BundleCheck* check = nullptr;
    // The pages and the check may sit under different roots, so each root is searched and the
    // first match is kept.
    for (engine::Node* root : scene->roots()) {
        if (!thumbs) thumbs = root->FindInChildren("Thumbnails");
        if (!models) models = root->FindInChildren("Models");
        if (!check) check = root->GetComponentInChildren<BundleCheck>(true);
    }
    ASSERT_TRUE(thumbs && models && check);
    EXPECT_TRUE(thumbs->activeSelf());
    EXPECT_FALSE(models->activeSelf());
    EXPECT_TRUE(check->bundleNameLabel && check->statusLabel && check->androidThumbnailImage &&
                check->iosThumbnailImage);
    // The fixture collects errors from before the scene was loaded, so this covers loading too.
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace deliverytest
