/*
 * Checks how a cake's coloring state is captured in a CakeProfile, written as JSON, read back and
 * applied to another cake. The tests set flags on a small fixture cake, take a profile of it and
 * restore that profile into a fresh cake, so whatever shows up there must have come through the
 * profile. Differing numbers of tiers, whole-object flags, progress and the hints-only update are
 * covered as well.
 */
#include "levels/cake_profile.h"

#include <gtest/gtest.h>

#include <memory>

#include "cake/cake_info.h"
#include "cake/decor_info.h"
#include "cake/garniture_info.h"
#include "cake/layer_info.h"
#include "engine/storage/json_node.h"
#include "support/cake_fixture.h"

namespace {

using levels_testing::SmallCake;

// Goes through the JSON text, so both the writer and the reading constructor take part. The parse
// result is dereferenced unchecked, which requires that the profile writes parsable JSON.
CakeProfile RoundTrip(const CakeProfile& profile) { return CakeProfile(*engine::JsonNode::Parse(profile.ToJSON())); }

TEST(CakeProfile, KeepsADecorationsPartsOnlyUpToItsLastColoredOne) {
    auto cake = SmallCake(1, 1);
    auto& decor = *cake->decorInfos[0];
    // Parts 0 and 3 are colored, so four entries (0 to 3) are stored. The hint on part 5 lies
    // behind the last colored part and is lost with the cut.
    decor.isPartsColorized[0] = decor.isPartsColorized[3] = true;
    decor.isPartsHinted[5] = true;
    const CakeProfile stored = RoundTrip(CakeProfile(*cake));
    ASSERT_EQ(stored.decors[0].parts.size(), 4u);

    auto fresh = SmallCake(1, 1);
    stored.RestoreCakeState(*fresh);
    const auto& restored = *fresh->decorInfos[0];
    EXPECT_EQ(restored.isPartsColorized, (std::vector<bool>{true, false, false, true, false, false, false, false}));
    EXPECT_FALSE(restored.isPartsHinted[5]);
}

TEST(CakeProfile, AWholeObjectFlagAloneStoresNoPartsAndCountsAsStarted) {
    auto cake = SmallCake(0, 1);
    cake->decorInfos[0]->isColorized = true;
    const CakeProfile profile(*cake);
    const auto json = profile.ToJSON();
    EXPECT_NE(json.find(R"("decors":[{"c":1,"h":0,"parts":[]}])"), std::string::npos) << json;
    EXPECT_TRUE(RoundTrip(profile).IsColorizationStarted());
}

// Tiers are matched by position: going from two to one drops the second, and going from two to
// three leaves the third as it was.
TEST(CakeProfile, RestoresOnlyTheTiersBothSidesHave) {
    auto two = SmallCake(2, 0);
    two->layerInfos[0]->isPiecesColorized[1] = true;
    two->layerInfos[1]->isPiecesColorized[2] = true;
    two->layerInfos[1]->isPiecesHinted[2] = true;
    const CakeProfile fromTwo(*two);

    auto one = SmallCake(1, 0);
    fromTwo.RestoreCakeState(*one);
    EXPECT_EQ(one->layerInfos[0]->isPiecesColorized, (std::vector<bool>{false, true, false}));

    auto three = SmallCake(3, 0);
    three->layerInfos[2]->isPiecesColorized[0] = true;  // as loaded: left alone
    fromTwo.RestoreCakeState(*three);
    EXPECT_TRUE(three->layerInfos[1]->isPiecesHinted[2]);
    EXPECT_TRUE(three->layerInfos[2]->isPiecesColorized[0]);
}

TEST(CakeProfile, ProgressCountsPiecesStartedObjectsAndTheSetting) {
    auto cake = SmallCake(1, 2);
    const auto untouched = CakeProfile(*cake);
    EXPECT_EQ(untouched.CalculateProgress(), 0.f);

    cake->decorInfos[0]->isPartsColorized[2] = true;
    cake->decorInfos[0]->isPartsColorized[4] = true;  // a decoration counts once
    cake->layerInfos[0]->isPiecesColorized[1] = true;
    // The 8 is the tier's 3 pieces, the 2 decorations and 3 for the setting. One piece and one
    // started decoration make 2 of them, or 0.25.
    EXPECT_FLOAT_EQ(CakeProfile(*cake).CalculateProgress(), 2.f / 8.f);

    cake->SetColorized();
    // The decorations get their whole-object flags here, with most of their parts still uncolored,
    // and still count as done.
    cake->decorInfos[0]->isColorized = cake->decorInfos[1]->isColorized = true;
    EXPECT_EQ(CakeProfile(*cake).CalculateProgress(), 1.f);

    // A base that cannot be colored has no pieces at all.
    cake->layerInfos[0]->baseNonColorizable = true;
    EXPECT_TRUE(CakeProfile(*cake).layers[0].pieces.empty());
}

TEST(CakeProfile, ThePlatesWholeFlagRestoresItsFirstPiece) {
    // The plate has no parts but its whole flags set, the back has the reverse, and the table is
    // an empty object that must read as nothing colored.
    const auto stored = CakeProfile(*engine::JsonNode::Parse(
        R"({"layers":[],"decors":[],"plate":{"c":1,"h":1,"parts":[]},"back":{"c":0,"h":0,"parts":[{"c":0,"h":1}]},"table":{}})"));
    auto cake = SmallCake(0, 0);
    stored.RestoreCakeState(*cake);
    EXPECT_TRUE(cake->isPlateColorized[0]);
    EXPECT_TRUE(cake->isPlateHinted[0]);
    EXPECT_TRUE(cake->isBackHinted[0]);
    EXPECT_FALSE(cake->isBackColorized[0]);
    EXPECT_FALSE(cake->isTableColorized[0]);
}

TEST(CakeProfile, UpdatesOnlyHintFlags) {
    auto source = SmallCake(1, 1);
    auto garniture = std::make_shared<GarnitureInfo>();
    source->layerInfos[0]->garnitureInfos.push_back(garniture);
    source->layerInfos[0]->isPiecesColorized[0] = true;
    source->layerInfos[0]->isPiecesHinted[1] = true;
    source->decorInfos[0]->isHinted = true;
    garniture->isHinted = true;
    source->isTableHinted[3] = true;
    const CakeProfile profile(*source);

    auto target = SmallCake(1, 1);
    // The target needs a garniture of its own at the same position, as the update sets flags on
    // existing objects.
    target->layerInfos[0]->garnitureInfos.push_back(std::make_shared<GarnitureInfo>());
    profile.UpdateHintFlagsOnCake(*target);
    EXPECT_FALSE(target->layerInfos[0]->isPiecesColorized[0]);
    EXPECT_TRUE(target->layerInfos[0]->isPiecesHinted[1]);
    EXPECT_TRUE(target->decorInfos[0]->isHinted);
    EXPECT_TRUE(target->layerInfos[0]->garnitureInfos[0]->isHinted);
    EXPECT_TRUE(target->isTableHinted[3]);
    EXPECT_FALSE(target->decorInfos[0]->isColorized);
}

}  // namespace
