/*
 * Checks how the Android and iOS builds of a model are compared, how the problems of a bundle are
 * summed up, and how both work together in a full run. The comparison tests build nodes directly
 * in the scene and need no download. The summary test passes in issue lists by hand and checks the
 * exact text. The full runs serve packed bundles, wait for the check to stop, and then read the
 * reports, the hit counts and the copies left under the two pivots.
 */
#include "bundles/qa/prefab_compare.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "bundles/content_server.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace deliverytest {
namespace {

// Two builds of one item: a mesh with a colored material and a box collider.
class PrefabCompareTest : public DeliveryTest {
  protected:
    // Mesh and material names are the same in every build, so two builds differ only in the color
    // and collider center passed in. The node names do differ, and equal builds still match, so
    // the root's name is not compared.
    engine::Node& Build(const char* name, engine::Color color = {0.5f, 0.5f, 0.5f, 1.f},
                        glm::vec3 boxCenter = {}) {
        engine::Node& n = engine::Scenes().persistentScene().root().AddChild(name);
        auto mesh = engine::Mesh::Cube(1.f);
        mesh->SetName("rose_mesh");
        auto& r = n.AddComponent<engine::MeshRenderer>();
        r.SetMesh(mesh);
        // Each build gets a material of its own; a shared one would carry the color of the second
        // build over to the first.
        auto m = std::make_shared<engine::Material>("Unlit");
        m->SetName("rose_mat");
        m->SetColor("_BaseColor", color);
        r.SetSharedMaterials({m});
        // The collider sits on a child, so the message has to name "Hit" and not the root.
        n.AddChild("Hit").AddComponent<engine::BoxCollider>().SetCenter(boxCenter);
        return n;
    }
    std::string error;
};

TEST_F(PrefabCompareTest, EqualBuildsMatchAndTheFirstDifferenceIsNamed) {
    EXPECT_TRUE(BundleCheckPrefabs::ComparePrefabs(Build("a"), Build("b"), error)) << error;

    struct Case {
        engine::Color color;
        glm::vec3 center;
        const char* error;
    };
    // One step is one level of an 8-bit color channel. A gap of three steps still matches and four
    // do not.
    const float step = 1.f / 255.f;
    const Case cases[] = {
        {{0.5f + 3 * step, 0.5f, 0.5f, 1.f}, {}, nullptr},
        {{0.5f + 4 * step, 0.5f, 0.5f, 1.f}, {}, "Colors missmatch on material rose_mat"},
        {{0.5f, 0.5f, 0.5f, 1.f}, {0.000001f, 0.f, 0.f}, nullptr},
        {{0.5f, 0.5f, 0.5f, 1.f}, {0.001f, 0.f, 0.f}, "Collider settings missmatch on object Hit"},
    };
    for (const auto& c : cases) {
        const bool same = BundleCheckPrefabs::ComparePrefabs(
            Build("android"), Build("ios", c.color, c.center), error);
        EXPECT_EQ(same, c.error == nullptr) << error;
        // The text is looked at only after a mismatch, so a match makes no promise here about what
        // the string holds.
        if (c.error) {
            EXPECT_EQ(error, c.error);
        }
    }

    engine::Node& fewer = Build("ios2");
    // Removed at once and not at the end of a frame, because the comparison follows without a
    // frame in between.
    engine::DestroyImmediate(fewer.child(0));
    EXPECT_FALSE(BundleCheckPrefabs::ComparePrefabs(Build("android2"), fewer, error));
    EXPECT_EQ(error, "Colliders count missmatch");
}

TEST_F(PrefabCompareTest, AMeshColliderWithAMeshOnOneSideOnlyIsAMismatchWithoutAReason) {
    // A single triangle is enough, since what matters is only whether a collider has a mesh.
    auto mesh = std::make_shared<engine::CollisionMesh>(
        std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        std::vector<std::uint32_t>{0, 1, 2}, "hull");
    engine::Node& a = engine::Scenes().persistentScene().root().AddChild("a");
    a.AddComponent<engine::MeshCollider>(mesh);
    engine::Node& b = engine::Scenes().persistentScene().root().AddChild("b");
    b.AddComponent<engine::MeshCollider>(nullptr);
    EXPECT_FALSE(BundleCheckPrefabs::ComparePrefabs(a, b, error));
    // The result alone tells of the mismatch, so a caller cannot take an empty text to mean that
    // the builds are equal.
    EXPECT_TRUE(error.empty());
    // Both orders are tried, so the mesh may be absent on either side.
    EXPECT_FALSE(BundleCheckPrefabs::ComparePrefabs(b, a, error));
    // Comparing the node with itself gives the case where both sides lack a mesh. It passes, and
    // the log line below is the only trace.
    EXPECT_TRUE(BundleCheckPrefabs::ComparePrefabs(b, b, error))
        << "neither side: logged and let pass";
    EXPECT_TRUE(Logged("WTF! In b prefab mesh collider without mesh"));
}

TEST(BundleSummary, ListsEachNonEmptyGroupAndOnlyTheSizeThatDiffers) {
    // The last two numbers are the expected sizes, 100 for Android and 200 for iOS.
    const BundleDef def{"roses", 1, 2, 100, 200};
    BundleCheckPrefabs::BundleIssues ok;
    ok.androidSize = 100;
    ok.iosSize = 200;
    // Matching sizes and empty lists give an empty text, without even the heading.
    EXPECT_EQ(BundleCheckPrefabs::Summary(def, ok), "");

    BundleCheckPrefabs::BundleIssues ios = ok;
    ios.iosSize = 201;
    EXPECT_EQ(BundleCheckPrefabs::Summary(def, ios),
              "Bundle roses issues:\nBundle roses downloaded iOS size (201) missmatch with "
              "expected size (200)\n");

    BundleCheckPrefabs::BundleIssues lists = ok;
    // Names within a group are parted by a tab and a line break, and the last is followed by a
    // line break alone: "rose\t\ntulip\n".
    lists.missingIos = {"rose", "tulip"};
    lists.excessiveAndroid = {"old"};
    EXPECT_EQ(
        BundleCheckPrefabs::Summary(def, lists),
        "Bundle roses issues:\nMissing for iOS:\nrose\t\ntulip\nExcessive for android:\nold\n");
}

// A report that was never written reads as an empty string and so differs from any expected text.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The model page end to end against the loopback server: both builds of a bundle are fetched
// once, every item is placed from both and compared, and the reports name what differs.
class ModelCheckTest : public DeliveryTest {
  protected:
    ModelCheckTest() {
        engine::Node& root = engine::Scenes().persistentScene().root().AddChild("BundleQA");
        check = &root.AddComponent<BundleCheckPrefabs>();
        check->reportsPath = dir / "reports";
        // Each build has a pivot of its own, so the copies left by the Android and the iOS side
        // can be counted apart.
        check->androidHolder.decorPivot = root.AddChild("AndroidDecor");
        check->iosHolder.decorPivot = root.AddChild("IosDecor");
        Frames(1);
    }
    void Run(const std::vector<BundleCheckPrefabs::Item>& items,
             const std::unordered_map<std::string, BundleDef>& bundles) {
        check->CheckItemsPrefabs(items, bundles, "Prefabs/Decors",
                                 check->androidHolder.decorPivot.get(),
                                 check->iosHolder.decorPivot.get());
        // Waits for the whole run, since the reports and the pivots are read only after it has
        // stopped.
        ASSERT_TRUE(FramesUntil([&] { return !check->running(); }, 4000));
    }
    std::filesystem::path Reports() const { return dir / "reports"; }

    BundleCheckPrefabs* check = nullptr;
};

TEST_F(ModelCheckTest, ItemsOfOneBundleAreCheckedInOneDownloadEachWithItsOwnReport) {
    const Bytes glb = engine::testing::CakeGlb();
    // The run asks for rose, lily and daisy. Rose is in both builds, lily only here and daisy only
    // in the iOS build, while tulip is here without being asked for and so counts as excessive.
    const Bytes android = engine::testing::MakeBundle(
        {{"rose.glb", glb}, {"lily.glb", glb}, {"tulip.glb", glb}});
    const Bytes ios = engine::testing::MakeBundle({{"rose.glb", glb}, {"daisy.glb", glb}});
    content.Put("Prefabs/Decors/flowers/android/flowers.bundle", android);
    content.Put("Prefabs/Decors/flowers/ios/flowers.bundle", ios);
    // The expected iOS size is one byte too high on purpose, to bring about the size line; the
    // Android size is right and yields none.
    const BundleDef def{"flowers", 0, 0, static_cast<std::uint32_t>(android.size()),
                        static_cast<std::uint32_t>(ios.size()) + 1};
    Run({{"rose", "flowers"}, {"lily", "flowers"}, {"daisy", "flowers"}}, {{"flowers", def}});

    EXPECT_EQ(content.hits("Prefabs/Decors/flowers/android/flowers.bundle"), 1);
    EXPECT_EQ(content.hits("Prefabs/Decors/flowers/ios/flowers.bundle"), 1);
    // A matching item writes nothing; each problem goes to its own folder with a screenshot.
    EXPECT_FALSE(std::filesystem::exists(Reports() / "flowers rose"));
    EXPECT_EQ(ReadFile(Reports() / "flowers lily" / "report.txt"), "IOS prefab is missing");
    EXPECT_EQ(ReadFile(Reports() / "flowers daisy" / "report.txt"), "Android prefab is missing");
    EXPECT_EQ(ReadFile(Reports() / "flowers" / "report.txt"),
              "Bundle flowers issues:\nMissing for android:\ndaisy\nMissing for iOS:\nlily\n"
              "Excessive for android:\ntulip\nBundle flowers downloaded iOS size (" +
                  std::to_string(ios.size()) + ") missmatch with expected size (" +
                  std::to_string(ios.size() + 1) + ")\n");
    // The report on the bundle as a whole is text only; screenshots belong to the items.
    EXPECT_FALSE(std::filesystem::exists(Reports() / "flowers" / "screenshot.png"));
    // The last item's copies stay on show; the loaded builds themselves are gone.
    EXPECT_EQ(check->androidHolder.decorPivot->childCount(), 0u);
    EXPECT_EQ(check->iosHolder.decorPivot->childCount(), 1u);
}

TEST_F(ModelCheckTest, ABuildThatFailsToDownloadCountsEveryItemAsMissingThere) {
    const Bytes bundle = engine::testing::MakeBundle({{"rose.glb", engine::testing::CakeGlb()}});
    // Only the iOS build is served. The Android request gets a 404, and the item is then reported
    // as if the build had come without it.
    content.Put("Prefabs/Decors/roses/ios/roses.bundle", bundle);
    const BundleDef def{"roses", 0, 0, 0, static_cast<std::uint32_t>(bundle.size())};
    Run({{"rose", "roses"}}, {{"roses", def}});

    EXPECT_EQ(ReadFile(Reports() / "roses rose" / "report.txt"), "Android prefab is missing");
    EXPECT_EQ(ReadFile(Reports() / "roses" / "report.txt"),
              "Bundle roses issues:\nMissing for android:\nrose\n");
}

TEST_F(ModelCheckTest, AnItemWhoseBundleTheCatalogueDoesNotListIsMissingWithoutAFetch) {
    const Bytes bundle = engine::testing::MakeBundle({{"lily.glb", engine::testing::CakeGlb()}});
    content.Put("Prefabs/Decors/lilies/android/lilies.bundle", bundle);
    content.Put("Prefabs/Decors/lilies/ios/lilies.bundle", bundle);
    // Both builds are on the server but the catalogue passed in is empty, so the zero hits below
    // come from the catalogue lookup and not from a failed download.
    Run({{"lily", "lilies"}}, {});

    EXPECT_EQ(content.hits("Prefabs/Decors/lilies/android/lilies.bundle"), 0);
    EXPECT_EQ(ReadFile(Reports() / "lilies lily" / "report.txt"), "Android prefab is missing");
    // Only the Android side is listed, although neither build was fetched.
    EXPECT_EQ(ReadFile(Reports() / "lilies" / "report.txt"),
              "Bundle lilies issues:\nMissing for android:\nlily\n");
}

}  // namespace
}  // namespace deliverytest
