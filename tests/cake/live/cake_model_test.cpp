// The live cake's tiers: where they stand, how they are numbered after a
// removal, and what the saved garnish groups say afterwards.

#include <engine/core/node.h>

#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_number.h"
#include "camera/game_camera.h"
#include "coloring/hint_override.h"
#include "live_fixture.h"

using namespace engine;

namespace caketest {
namespace {

using CakeModelTest = LiveCakeTest;

// Tiers stack downwards. Tier 0 stays at 0, and a lower tier drops from the one above by its own
// height less an overlap of 0.002 times its own scale. With heights 1, 0.8 and 0.6 at scale 1,
// that gives 0, then -(0.8 - 0.002) = -0.798, then -0.798 - 0.598 = -1.396. Height is taken as
// given, not multiplied by scale: 0.11 at scale 1.25 drops 0.11 - 0.0025 = 0.1075. Plate and table
// take the last tier's height and scale.
TEST_F(CakeModelTest, TiersHangBelowTheTopOneByTheirHeightsAndTurnAQuarterEach) {
    const struct {
        const char* what;
        std::vector<std::pair<float, float>> tiers;  // height, scale
        std::vector<float> y;
        float plateY, plateScale;
    } cases[] = {
        {"three at scale 1",
         {{1.f, 1.f}, {0.8f, 1.f}, {0.6f, 1.f}},
         {0.f, -0.798f, -1.396f},
         -1.396f,
         1.f},
        {"the overlap grows with scale",
         {{0.11f, 1.f}, {0.11f, 1.25f}},
         {0.f, -0.1075f},
         -0.1075f,
         1.25f},
    };
    for (const auto& c : cases) {
        Node& root = CreateNode("Cake");
        auto& cake = root.AddComponent<CakeModel>();
        cake.cakeInfo = std::make_shared<CakeInfo>();
        cake.cakeInfo->layerInfos.clear();
        for (auto [h, s] : c.tiers) {
            auto info = std::make_shared<LayerInfo>();
            info->height = h;
            info->scale = s;
            cake.cakeInfo->layerInfos.push_back(info);
        }
        cake.plateParent = &CreateNode("Plate");
        cake.tableParent = &CreateNode("Table");
        int counted = 0;
        // Subscribed before loading, because LoadLayers raises the event once for each tier it
        // builds, not once at the end.
        cake.OnLayersCountChange.Add([&] { ++counted; });
        cake.LoadLayers(false);

        // An assertion that stops the test, because the loop below indexes c.y and c.tiers by the
        // cake's own count.
        ASSERT_EQ(cake.LayersCount(), static_cast<int>(c.tiers.size())) << c.what;
        EXPECT_EQ(counted, cake.LayersCount()) << c.what;
        for (int i = 0; i < cake.LayersCount(); ++i) {
            CakeLayer& layer = *cake.GetLayer(i);
            EXPECT_EQ(layer.node().name(), "Layer" + std::to_string(i));
            // Compares shared pointers. Edits to the description entry must reach the live tier,
            // which a copy with equal values would not allow.
            EXPECT_EQ(layer.layerInfo, cake.cakeInfo->layerInfos[i])
                << "the very entry, not a copy";
            EXPECT_NEAR(layer.transform().position().y, c.y[i], 1e-5f) << c.what << " tier " << i;
            EXPECT_NEAR(layer.transform().localEulerAngles().y, 90.f * float(i), 1e-3f) << c.what;
            EXPECT_NEAR(layer.transform().localScale().x, c.tiers[i].second, 1e-6f);
            EXPECT_FLOAT_EQ(layer.layerAngle, 90.f * float(i));
            EXPECT_NEAR(layer.verticalPosition, c.y[i], 1e-5f);
        }
        for (Node* parent : {cake.plateParent.get(), cake.tableParent.get()}) {
            EXPECT_NEAR(parent->transform().position().y, c.plateY, 1e-5f) << c.what;
            EXPECT_NEAR(parent->transform().localScale().x, c.plateScale, 1e-6f) << c.what;
        }
        EXPECT_TRUE(cake.IsAllElementsLoaded())
            << "tiers that name no item have nothing to wait for";
        DestroyImmediate(root);
    }
}

// The tier's own values are written to its description before LoadLayers, which combines them with
// the stacked placement.
TEST_F(CakeModelTest, ATiersOwnOffsetTurnAndTiltComeOnTopOfThePlacement) {
    CakeModel& cake = MakeCake({{0.11f, 1.f}, {0.11f, 1.f}});
    auto& info = *cake.cakeInfo->layerInfos[1];
    info.offset = {0.01f, 0.02f, -0.03f};
    info.rotation = 15.f;
    info.tilt = 5.f;
    cake.LoadLayers(false);
    const Transform& t = cake.GetLayer(1)->transform();
    // The offset lies along the parent's axes. If it were turned with the tier's 105 degrees, x
    // and z would come out mixed.
    EXPECT_NEAR(t.localPosition().x, 0.01f, 1e-6f);
    // The own offset adds to the drop below tier 0: 0.02 - 0.108 = -0.088.
    EXPECT_NEAR(t.localPosition().y, 0.02f - (0.11f - 0.002f), 1e-6f);
    EXPECT_NEAR(t.localPosition().z, -0.03f, 1e-6f);
    // A quarter turn for index 1 plus the tier's own 15 degrees. The tilt goes to z and leaves
    // this angle alone.
    EXPECT_NEAR(t.localEulerAngles().y, 105.f, 1e-3f);
    EXPECT_NEAR(t.localEulerAngles().z, 5.f, 1e-3f);
}

// A garnish key holds a tier index and an instance id, so removing a tier makes the keys of the
// tiers below it stale. Keys of the removed tier must go and later ones must move up by one. If
// tier 2's keys were moved to 1 first, they could no longer be told by index from those of the
// removed tier.
TEST_F(CakeModelTest, RenumberingAfterARemovalKeepsSavedGarnishGroupsPointingAtTheirGarnishes) {
    CakeModel& cake = MakeCake({{0.11f, 1.f}, {0.11f, 1.f}, {0.11f, 1.f}});
    CakeInfo& info = *cake.cakeInfo;
    // One garnish per tier, with instance ids 1, 2 and 3. The ids differ from the tier indices, so
    // a mix-up of the two would show.
    for (int tier = 0; tier < 3; ++tier)
        info.layerInfos[tier]->garnitureInfos.push_back(
            std::make_shared<GarnitureInfo>(7, 0.f, 0.f, tier, tier + 1));
    // This group spans tiers 0 and 2, so it survives the removal with one key unchanged and one
    // renumbered. The next group holds the middle tier's garnish alone and ends up empty.
    auto spread = std::make_shared<GarnitureGroupInfo>(1);
    spread->garnitures = {GarnitureKey(0, 1), GarnitureKey(2, 3)};
    auto middleOnly = std::make_shared<GarnitureGroupInfo>(2);
    middleOnly->garnitures = {GarnitureKey(1, 2)};
    info.garnitureGroups = {spread, middleOnly};
    cake.LoadLayers(false);
    // Held by shared pointer, because after the removal the entry sits at index 1 and index 2 no
    // longer exists.
    const auto bottom = info.layerInfos[2];

    std::vector<CakeLayer*> deleted;
    cake.OnLayerDelete.Add([&](CakeLayer* l) { deleted.push_back(l); });
    // Fetched while the tier still exists. Afterwards the pointer is compared but not
    // dereferenced.
    CakeLayer* middle = cake.GetLayer(1);
    cake.RemoveLayer(1);
    cake.ForceUpdateLayers();

    // The delete event comes exactly once, for the removed tier. Renumbering the tier below must
    // not raise it.
    EXPECT_EQ(deleted, std::vector<CakeLayer*>{middle});
    ASSERT_EQ(cake.LayersCount(), 2);
    EXPECT_EQ(cake.GetLayer(1)->layerIndex, 1);
    EXPECT_EQ(cake.GetLayer(1)->layerInfo, bottom);
    EXPECT_EQ(bottom->garnitureInfos[0]->relatedLayer, 1);
    // The former bottom tier moves up from -0.216 to -0.108, the place of the tier that went.
    EXPECT_NEAR(cake.GetLayer(1)->transform().position().y, -0.108f, 1e-5f);
    ASSERT_EQ(info.garnitureGroups.size(), 1u) << "the group of the removed tier's garnish is gone";
    ASSERT_EQ(spread->garnitures.size(), 2u);
    EXPECT_EQ(spread->garnitures[1].layerIndex, 1);
    // Key (2, 3) has become (1, 3): the tier index follows the move while the instance id stays,
    // since it identifies the garnish.
    EXPECT_EQ(spread->garnitures[1].instanceId, 3);
    // Checks both sides together: the garnish's own relatedLayer and the group's key must have
    // been renumbered alike for the lookup to match.
    EXPECT_TRUE(spread->Contains(*bottom->garnitureInfos[0]));
}

// Clearing the whole cake is silent, unlike RemoveLayer, which raises OnLayerDelete. Listeners
// that keep state per tier learn nothing from this call.
TEST_F(CakeModelTest, RemovingAllTiersEmptiesCakeAndDescriptionWithoutAnEvent) {
    CakeModel& cake = MakeCake({{0.11f, 1.f}, {0.11f, 1.25f}});
    cake.LoadLayers(false);
    int events = 0;
    // Both handlers are added after LoadLayers, whose count events would otherwise be included in
    // the total.
    cake.OnLayerDelete.Add([&](CakeLayer*) { ++events; });
    cake.OnLayersCountChange.Add([&] { ++events; });
    cake.RemoveAllLayers();
    EXPECT_EQ(cake.LayersCount(), 0);
    EXPECT_TRUE(cake.cakeInfo->layerInfos.empty());
    EXPECT_EQ(events, 0);
}

TEST_F(CakeModelTest, RemovingByDescriptionNeedsAMatchingEntryAtThatIndex) {
    CakeModel& cake = MakeCake({{0.11f, 1.f}, {0.11f, 1.f}});
    // Makes entry 1 match the default-made LayerInfo passed in the last removal.
    cake.cakeInfo->layerInfos[1]->baseId = 0;
    cake.LoadLayers(false);
    LayerInfo other;
    other.toppingId = 5;
    cake.RemoveLayer(other, 1);
    EXPECT_EQ(cake.LayersCount(), 2) << "a different tier is not removed";
    // Index 7 is past the end of two tiers. The call must return without touching the list.
    cake.RemoveLayer(other, 7);
    EXPECT_EQ(cake.LayersCount(), 2);
    // A newly made LayerInfo is enough: the match goes by content, not by the identity of the
    // entry.
    cake.RemoveLayer(LayerInfo(), 1);
    EXPECT_EQ(cake.LayersCount(), 1);
    EXPECT_EQ(cake.cakeInfo->layerInfos.size(), 1u);
}

// SetLayerIndex returns whether the tier really changed, and OnLayerChange follows that result: no
// event for a refused index, one for an accepted index.
TEST_F(CakeModelTest, OnlyAChangedTierIndexIsTakenAndAnnounced) {
    CakeModel& cake = MakeCake({{0.2f, 1.f}, {0.25f, 1.25f}});
    cake.LoadLayers(true);
    int changes = 0;
    cake.OnLayerChange.Add([&] { ++changes; });
    // The tier chosen by loading is read, not assumed. With two tiers, 1 - at is the other one
    // whichever it is.
    const int at = cake.LayerIndex();
    EXPECT_FALSE(cake.SetLayerIndex(at)) << "the current tier again";
    // Valid indices here are 0 and 1, so 2 is the first one out of range.
    EXPECT_FALSE(cake.SetLayerIndex(2)) << "no such tier";
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(cake.SetLayerIndex(1 - at));
    EXPECT_EQ(cake.LayerIndex(), 1 - at);
    EXPECT_EQ(changes, 1);
}

// With no tiers there is no current one, so currentLayer is null and callers must check it. Even
// index 0 is refused.
TEST_F(CakeModelTest, ACakeWithoutTiersBuildsNothingAndCountsAsLoaded) {
    CakeModel& cake = MakeCake({});
    cake.LoadLayers(true);
    EXPECT_EQ(cake.LayersCount(), 0);
    EXPECT_EQ(cake.currentLayer(), nullptr);
    EXPECT_FALSE(cake.SetLayerIndex(0));
    EXPECT_TRUE(cake.IsAllElementsLoaded());
}

// What the hint camera learns of a live cake: the item above a collider, the
// tier's body and scale, and a garnish's sideways view read from its model.
TEST_F(CakeModelTest, TheHintFindsTheLiveCakesItemsTiersAndAGarnishsOverride) {
    CakeModel& cake = MakeCake({{kHeight, 1.f}, {kHeight * 1.25f, 1.25f}});
    cake.LoadLayers(false);
    CakeLayer& lower = *cake.GetLayer(1);
    lower.transform().SetLocalScale(glm::vec3(1.25f));
    CakeBase& body =
        PutBase(lower, TierBody("gloss_pink", 4, {1, 0.6f, 0.7f, 1}, {1, 0.9f, 0.7f, 1}));
    // Node 0 is the model's root. Its extras are replaced as a whole, so CakeGarniture has to be
    // listed again beside HintOverride.
    auto model = Rosette("rosette", {1, 1, 1, 1});
    model->nodes[0].extras = Extras(
        R"({"components":["CakeGarniture","HintOverride"],"overrideAngle":true,"angleOffset":30})");
    auto& garnish = PutPart<CakeGarniture>(lower.node(), model, true);
    auto& plain = PutPart<CakeGarniture>(lower.node(), Rosette("rosette", {1, 1, 1, 1}), true);
    // Hangs from the cake's node and not from a tier, which gives the lookups a part with no tier
    // above it.
    auto& decor = PutPart<CakeDecor>(cake.node(), Dome("berry", {1, 0, 0, 1}), true);
    Frames(1);

    const auto* override = garnish.GetComponent<HintOverride>();
    ASSERT_NE(override, nullptr);
    EXPECT_TRUE(override->overrideAngle);
    EXPECT_EQ(override->angleOffset, 30.f);

    const GameCamera::HintLookups& look = GameCamera::hintLookups();
    // The collider sits on the mesh node, two levels below the garnish's root, so the lookups have
    // to climb to find the item.
    Node& collider = *garnish.node().Find("Pivot/Dome");
    EXPECT_EQ(look.itemOf(collider), &garnish.node());
    EXPECT_EQ(look.itemOf(decor.node()), &decor.node());
    EXPECT_EQ(look.itemOf(body.node()), nullptr) << "a tier body is no item";
    // The body is not an ancestor of the garnish. Both hang under the tier, so the lookup goes up
    // to the tier and from there to its body.
    EXPECT_EQ(look.tierBodyOf(collider), &body.node());
    EXPECT_EQ(look.tierScaleOf(collider), 1.25f);
    EXPECT_EQ(look.tierScaleOf(decor.node()), 1.f) << "a decoration on no tier";
    EXPECT_EQ(look.hintAngleOffsetOf(collider), std::optional<float>(30.f));
    // No override gives an empty optional, which a caller can tell from an override of 0 degrees.
    EXPECT_EQ(look.hintAngleOffsetOf(plain.node()), std::nullopt);
}

// The table and the scene stand scaled with the bottom tier; their numbers, fitted for a cake of
// numberScale 1 on the scene at its own size, grow in step with them up to the most they were
// given, never below their fitted size. A part whose bundle says nothing of growing keeps its size.
TEST_F(CakeModelTest, TheTablesAndTheScenesNumbersGrowInStepWithTheScene) {
    // Expected size is fitted size times bottomScale / numberScale, held between the fitted size
    // and atMost. For 1.6 and 1 that is 0.5 * 1.6 = 0.8. For 3 and 1 it would be 1.5 and is held
    // at 1.2. For 0.5 and 1 it would be 0.25 and stays 0.5.
    const struct {
        float bottomScale, numberScale, grown, kept;
    } cases[] = {
        {1.f, 1.f, 0.5f, 0.7f},  {1.6f, 1.f, 0.8f, 0.7f},
        {2.f, 2.f, 0.5f, 0.7f},   // the cake's own numbers are twice as large already
        {3.f, 1.f, 1.2f, 0.7f},   // held at the most they may grow to
        {0.5f, 1.f, 0.5f, 0.7f},  // never below the fitted size
    };
    for (const auto& c : cases) {
        CakeModel& cake = MakeCake({{kHeight, c.bottomScale}});
        cake.cakeInfo->numberScale = c.numberScale;
        cake.LoadLayers(false);
        const auto scaler = [](Node& under, float fitted, float growsFrom, float atMost) {
            auto& s = under.AddChild("Pivot").AddComponent<OutlineNumberScaler>();
            s.scale = s.fittedScale = fitted;
            s.growsFrom = growsFrom;
            // A limit on the resulting scale, not on the growth factor: a factor of 1.2 would stop
            // a fitted 0.5 at 0.6, while 1.2 is expected.
            s.atMost = atMost;
            return &s;
        };
        cake.cakeTable = &cake.tableParent->AddChild("Table").AddComponent<CakeTable>();
        cake.cakeBackground = &CreateNode("Scene").AddComponent<CakeBackground>();
        OutlineNumberScaler* table = scaler(cake.cakeTable->node(), 0.5f, 1.f, 1.2f);
        OutlineNumberScaler* scene = scaler(cake.cakeBackground->node(), 0.5f, 1.f, 1.2f);
        // growsFrom 0 means the number does not grow, so it must stay at 0.7 in each case, even
        // beside a growing number in the same scene.
        OutlineNumberScaler* plain = scaler(cake.cakeBackground->node(), 0.7f, 0.f, 1.f);
        // Called by hand because the table, the scene and their numbers were attached after
        // LoadLayers.
        cake.AdjustPlateAndEnvironment();
        const std::string what = "bottom tier " + std::to_string(c.bottomScale) + ", numberScale " +
                                 std::to_string(c.numberScale);
        EXPECT_FLOAT_EQ(table->scale, c.grown) << what;
        EXPECT_FLOAT_EQ(scene->scale, c.grown) << what;
        EXPECT_FLOAT_EQ(plain->scale, c.kept) << what;
        // The cake goes last, since the scene and both parents are reached through its fields.
        DestroyImmediate(cake.cakeBackground->node());
        DestroyImmediate(*cake.tableParent);
        DestroyImmediate(*cake.plateParent);
        DestroyImmediate(cake.node());
    }
}

}  // namespace
}  // namespace caketest
