// The cake description's own behaviour: copies that never share state, instance
// ids, groups, fill state and matching.
#include "cake/cake_info.h"

#include <gtest/gtest.h>

#include "cake/datas.h"
#include "cake/layer_info_extensions.h"
#include "cake/template_data.h"
#include "cake_test_support.h"

namespace {

// The two colors differ in material index (0 and 1) as well as in text, so neither can pass for
// the other in the matching tests.
const ColorOverrideData kRed(0, 0, std::string("#FF0000"));
const ColorOverrideData kBlue(0, 1, std::string("#0000FF"));

TEST(CakeInfo, CloneSharesNothingWithItsSource) {
    auto source = ReadCake(ReadFixture("two_tier_cake.json"));
    // Hint and fill flags are not part of the JSON, so the text comparison below could not tell
    // whether they were copied; they are set here and checked one by one.
    source->isTableHinted[2] = true;
    source->isTableColorized[1] = true;
    auto clone = source->Clone();

    EXPECT_EQ(clone->GetJSON(), source->GetJSON());
    EXPECT_TRUE(clone->isTableHinted[2]);
    EXPECT_TRUE(clone->isTableColorized[1]);
    // Comparing shared pointers compares addresses: equal content in different objects is what
    // makes this a deep copy.
    EXPECT_NE(clone->layerInfos[0], source->layerInfos[0]);
    EXPECT_NE(clone->layerInfos[0]->garnitureInfos[0], source->layerInfos[0]->garnitureInfos[0]);
    EXPECT_NE(clone->decorInfos[0], source->decorInfos[0]);
    EXPECT_NE(clone->decorGroups[0], source->decorGroups[0]);

    // Changes the clone at each depth, from plain arrays and lists to nested garnishes and groups,
    // so that a single shared pointer or container would show up in the source below.
    clone->layerInfos[0]->isPiecesColorized[0] = true;
    clone->layerInfos[0]->garnitureInfos[0]->isPartsColorized[1] = true;
    clone->layerInfos[0]->baseColors.push_back(kBlue);
    clone->decorInfos[0]->stackedDecorsInstanceIds.push_back(8);
    clone->decorGroups[0]->decors.push_back(9);
    clone->garnitureGroups[0]->garnitures.clear();
    clone->hiddenPlateParts.push_back(5);
    clone->isPlateColorized[0] = true;

    EXPECT_FALSE(source->layerInfos[0]->isPiecesColorized[0]);
    EXPECT_FALSE(source->layerInfos[0]->garnitureInfos[0]->isPartsColorized[1]);
    // The counts are those of the fixture, before the clone gained or lost entries.
    EXPECT_EQ(source->layerInfos[0]->baseColors.size(), 2u);
    EXPECT_EQ(source->decorInfos[0]->stackedDecorsInstanceIds.size(), 2u);
    EXPECT_EQ(source->decorGroups[0]->decors.size(), 2u);
    EXPECT_EQ(source->garnitureGroups[0]->garnitures.size(), 2u);
    EXPECT_EQ(source->hiddenPlateParts.size(), 2u);
    EXPECT_FALSE(source->isPlateColorized[0]);
}

TEST(CakeInfo, InstanceIdsAreIssuedOnceAndNeverReused) {
    CakeInfo cake;
    // The counter holds the last id given out, so it has to agree with the decoration added next,
    // whose id is 6.
    cake.lastDecorInstanceId = 6;
    auto decor = std::make_shared<DecorInfo>(1, glm::vec3(0.f), glm::vec3(0.f), 0, 6);
    cake.decorInfos.push_back(decor);
    auto group = std::make_shared<DecorGroupInfo>(3);
    group->Add(*decor);
    cake.decorGroups.push_back(group);
    // The link is set directly, since no decoration with id 2 is needed to see whether the number
    // is copied.
    decor->connectedDecorInstanceId = 2;

    // Replicate takes the cake because the new id comes from its counter, which moves from 6 to 7.
    auto copy = decor->Replicate(cake);
    EXPECT_EQ(copy->instanceId, 7);
    EXPECT_EQ(cake.lastDecorInstanceId, 7);
    // The copy starts outside the group: sharing group id 3 without being in the group's member
    // list would break the two-sided membership.
    EXPECT_EQ(copy->groupId, 0);
    EXPECT_EQ(copy->connectedDecorInstanceId, 2);  // stacking links are kept
    EXPECT_EQ(decor->groupId, 3);
    EXPECT_TRUE(group->Contains(*decor));

    LayerInfo layer;
    // Garnish ids are counted per tier, apart from the cake's decoration counter.
    layer.lastGarnitureInstanceId = 4;
    auto garniture = LayerInfoExtensions::MakeGarniture(layer, 9, 2, 45.f);
    EXPECT_EQ(garniture->instanceId, 5);
    EXPECT_EQ(garniture->relatedLayer, 2);
    EXPECT_FLOAT_EQ(garniture->height, 0.f);
    EXPECT_EQ(garniture->orderPriority, 0);
    // A new garnish carries the zero scale, unlike a decoration, which is constructed with a scale
    // of one.
    EXPECT_EQ(garniture->scale, glm::vec3(0.f));
    EXPECT_EQ(layer.lastGarnitureInstanceId, 5);
    // Making a garnish uses up an id but does not add it to the tier; the caller has to do that.
    EXPECT_TRUE(layer.garnitureInfos.empty());

    // Lookups by instance id find the very entries.
    layer.garnitureInfos.push_back(garniture);
    EXPECT_EQ(LayerInfoExtensions::FindGarniture(layer, 5), garniture);
    // Id 4 was the counter's starting value, but no entry in this tier has it, so the lookup gives
    // null instead of a nearby match.
    EXPECT_EQ(LayerInfoExtensions::FindGarniture(layer, 4), nullptr);
    cake.decorInfos.push_back(copy);
    EXPECT_EQ(cake.FindDecor(7), copy);
    EXPECT_EQ(cake.FindDecor(6), decor);
    // Zero stands for "no decoration" in links, so it must not find one.
    EXPECT_EQ(cake.FindDecor(0), nullptr);
}

TEST(CakeInfo, GroupsKeepMembershipOnBothSides) {
    CakeInfo cake;
    DecorInfo a(1, {}, {}, 0, 1), b(1, {}, {}, 0, 2), stranger(1, {}, {}, 0, 3);
    auto group = std::make_shared<DecorGroupInfo>(5);
    cake.decorGroups.push_back(group);
    // Add writes both sides: the decoration's instance id into the group's list and the group's id
    // into the decoration.
    group->Add(a);
    group->Add(b);
    EXPECT_EQ(group->decors, (std::vector<int>{1, 2}));
    EXPECT_EQ(a.groupId, 5);

    // A decoration already in a group does not join another.
    DecorGroupInfo other(6);
    // The refusal comes from the group id that a already has, and neither side changes.
    other.Add(a);
    EXPECT_TRUE(other.Empty());
    EXPECT_EQ(a.groupId, 5);

    // Removing a stranger leaves its group id alone.
    stranger.groupId = 5;
    // The stranger claims group 5 but its id 3 is not in the member list. Remove has to go by the
    // list, and clear the group id only for a real member.
    group->Remove(stranger);
    EXPECT_EQ(stranger.groupId, 5);
    EXPECT_EQ(group->Count(), 2);

    // The decorations were never added to the cake, so the group is found through the group id
    // that a carries.
    cake.UngroupDecor(a);
    EXPECT_EQ(a.groupId, 0);
    // One remaining member is enough to keep a group alive.
    EXPECT_EQ(cake.decorGroups.size(), 1u);
    cake.UngroupDecor(b);  // the last member takes the group with it
    EXPECT_TRUE(cake.decorGroups.empty());
    std::shared_ptr<DecorGroupInfo> found;
    EXPECT_FALSE(cake.TryGetDecorGroup(5, found));
    EXPECT_EQ(found, nullptr);

    // Garnishes group by their key.
    GarnitureInfo g1(1, 0.f, 0.f, 2, 1), g2(1, 0.f, 0.f, 3, 1);
    auto garnitureGroup = std::make_shared<GarnitureGroupInfo>(8);
    cake.garnitureGroups.push_back(garnitureGroup);
    garnitureGroup->Add(g1);
    garnitureGroup->Add(g2);
    // Both garnishes have instance id 1 and differ only by tier. As ids are counted per tier, the
    // key needs both numbers to tell them apart.
    EXPECT_EQ(garnitureGroup->garnitures, (std::vector<GarnitureKey>{{2, 1}, {3, 1}}));
    std::shared_ptr<GarnitureGroupInfo> foundGarnitures;
    ASSERT_TRUE(cake.TryGetGarnitureGroup(8, foundGarnitures));
    cake.UngroupGarniture(g1);
    cake.UngroupGarniture(g2);
    EXPECT_TRUE(cake.garnitureGroups.empty());
    EXPECT_EQ(g2.groupId, 0);
}

TEST(CakeInfo, StackingLinksBothDecorations) {
    DecorInfo lower(1, {}, {}, 0, 1), upper(2, {}, {}, 0, 2);
    upper.Connect(&lower);
    // Connecting a second time must not list the upper decoration twice, as the check below on the
    // single entry shows.
    upper.Connect(&lower);
    EXPECT_EQ(upper.connectedDecorInstanceId, 1);
    EXPECT_EQ(lower.stackedDecorsInstanceIds, (std::vector<int>{2}));
    // Both ends are cleared together: the upper one's link and the lower one's list.
    upper.Disconnect(&lower);
    EXPECT_EQ(upper.connectedDecorInstanceId, 0);
    EXPECT_TRUE(lower.stackedDecorsInstanceIds.empty());
    // Sets up a link whose other end is not at hand. Disconnecting from null must still clear the
    // own side, and connecting to null must not create a link.
    upper.connectedDecorInstanceId = 1;
    upper.Disconnect(nullptr);
    upper.Connect(nullptr);
    EXPECT_EQ(upper.connectedDecorInstanceId, 0);
}

TEST(CakeInfo, FillStateCoversEveryPartAndLeavesHintsAlone) {
    auto cake = ReadCake(ReadFixture("two_tier_cake.json"));
    cake->layerInfos[0]->isPiecesHinted[0] = true;
    cake->SetColorized();
    const auto& top = *cake->layerInfos[0];
    // High indices are checked on purpose: a fill that covered only the first few entries would
    // fail here.
    EXPECT_TRUE(top.isToppingColorized[39]);
    EXPECT_TRUE(top.isRibbonColorized[15]);
    EXPECT_TRUE(top.garnitureInfos[1]->isColorized);
    EXPECT_TRUE(cake->decorInfos[1]->isColorized);
    EXPECT_TRUE(cake->isBackColorized[7]);
    // A single part is marked by hand, so the reset has to reach the part flags and not just the
    // flag for the whole decoration.
    cake->decorInfos[0]->isPartsColorized[2] = true;
    cake->SetUncolorized();
    EXPECT_FALSE(top.isPiecesColorized[31]);
    EXPECT_FALSE(top.garnitureInfos[1]->isColorized);
    EXPECT_FALSE(cake->decorInfos[0]->isPartsColorized[2]);
    EXPECT_FALSE(cake->isTableColorized[0]);
    // The hint was set before both calls and survives them.
    EXPECT_TRUE(top.isPiecesHinted[0]);

    DecorInfo decor;
    // Part 2 is the only gap. With a count of 2 just parts 0 and 1 are looked at, so the whole
    // counts as filled; with 3 the gap is included and it does not. Zero or negative counts leave
    // nothing unfilled and give true, and 9 goes beyond the eight flags listed here.
    decor.isPartsColorized = {true, true, false, true, true, true, true, true};
    const struct {
        int parts;
        bool whole;
    } cases[] = {{0, true}, {-1, true}, {2, true}, {3, false}, {8, false}, {9, false}};
    for (const auto& c : cases) {
        decor.CheckColorized(c.parts);
        EXPECT_EQ(decor.isColorized, c.whole) << c.parts;
    }
}

TEST(CakeInfo, MatchingComparesItemsAndColorsOneWay) {
    const ColorOverrideData kRedAgain(0, 0, std::string("#FF0000"));
    // Lists must be equally long, and each color of the first must occur in the second. Two reds
    // find the one red, but the reverse fails in the next line because blue has no partner. Order
    // does not matter.
    EXPECT_TRUE(LayerInfoExtensions::IsMatching({kRed, kRed}, {kRedAgain, kBlue}));
    EXPECT_FALSE(LayerInfoExtensions::IsMatching({kRed, kBlue}, {kRed, kRed}));
    EXPECT_TRUE(LayerInfoExtensions::IsMatching({kBlue, kRed}, {kRed, kBlue}));
    EXPECT_FALSE(LayerInfoExtensions::IsMatching({kRed}, {kRed, kBlue}));

    // Color texts compare by case; a missing text equals only a missing text.
    EXPECT_NE(kRed, ColorOverrideData(0, 0, std::string("#ff0000")));
    EXPECT_NE(ColorOverrideData(0, 0, std::nullopt), ColorOverrideData(0, 0, std::string()));
    EXPECT_EQ(ColorOverrideData(0, 0, std::nullopt), ColorOverrideData(0, 0, std::nullopt));

    LayerInfo a(3), b(3);
    a.baseColors = {kRed};
    // Tier matching looks at the items, not their colors: a has a red base and b has none, yet
    // they match. The color comparison is left to BaseMatch below.
    EXPECT_TRUE(LayerInfo::Match(&a, &b));
    EXPECT_TRUE(LayerInfo::Match(nullptr, nullptr));
    EXPECT_FALSE(LayerInfo::Match(&a, nullptr));
    EXPECT_FALSE(LayerInfoExtensions::BaseMatch(a, &b));
    b.baseColors = {kRed};
    EXPECT_TRUE(LayerInfoExtensions::BaseMatch(a, &b));
    EXPECT_FALSE(LayerInfoExtensions::BaseMatch(a, nullptr));
    b.toppingEmissionColors = {kBlue};
    // Emission colors count as well, but only for their own part: the ribbon still matches.
    EXPECT_FALSE(LayerInfoExtensions::ToppingMatch(a, &b));
    EXPECT_TRUE(LayerInfoExtensions::RibbonMatch(a, &b));

    DecorInfo d1(4, {}, {}, 0, 1), d2(4, {1.f, 0.f, 0.f}, {}, 1, 2);
    d1.colors = {kRed};
    d2.colors = {kRed};
    EXPECT_TRUE(d1.Match(&d2));  // placement does not matter
    d2.emissionColors = {kBlue};
    EXPECT_FALSE(d1.Match(&d2));
    EXPECT_FALSE(d1.Match(nullptr));
    EXPECT_EQ(DecorType(d1), DecorType(4));
    // Equal types must hash equally for use in hashed containers; the hash is that of the plain
    // item id.
    EXPECT_EQ(std::hash<DecorType>()(DecorType(4)), std::hash<int>()(4));

    LayerInfo low, high;
    high.baseOrderPriority = 2;
    // True when the second tier has the higher priority, here 2 against 0. Equal priorities give
    // false, so the comparison is strict.
    EXPECT_TRUE(LayerInfoExtensions::HasBasePrioty(low, high));
    EXPECT_FALSE(LayerInfoExtensions::HasBasePrioty(high, low));
    EXPECT_FALSE(LayerInfoExtensions::HasBasePrioty(high, high));
}

TEST(CakeInfo, ResettingAPartClearsItsLookOnly) {
    LayerInfo layer(2);
    layer.baseColors = {kRed};
    layer.baseThumbnailColor = "#FF0000";
    layer.baseOrderPriority = 4;
    layer.ribbonId = 3;
    layer.ribbonAngle = 20.f;
    layer.ribbonOffset = 0.01f;
    layer.ribbonIgnoreThickness = true;
    layer.ribbonColors = {kBlue};
    layer.toppingId = 5;
    layer.toppingAngle = 10.f;
    layer.toppingThumbnailColor = "#0000FF";

    // The new base id is set while colors, thumbnail color and priority return to empty or zero,
    // so the old look does not carry over to the new base.
    LayerInfoExtensions::ResetBase(layer, 7);
    EXPECT_EQ(layer.baseId, 7);
    EXPECT_TRUE(layer.baseColors.empty());
    EXPECT_TRUE(layer.baseThumbnailColor.empty());
    EXPECT_EQ(layer.baseOrderPriority, 0);
    LayerInfoExtensions::ResetRibbon(layer);
    EXPECT_EQ(layer.ribbonId, 0);
    EXPECT_FLOAT_EQ(layer.ribbonOffset, 0.f);
    EXPECT_TRUE(layer.ribbonColors.empty());
    // The thickness setting is kept when the ribbon is removed, unlike its offset and colors.
    EXPECT_TRUE(layer.ribbonIgnoreThickness);
    LayerInfoExtensions::ResetTopping(layer);
    EXPECT_EQ(layer.toppingId, 0);
    EXPECT_FLOAT_EQ(layer.toppingAngle, 0.f);
    EXPECT_TRUE(layer.toppingThumbnailColor.empty());

    CakeInfo cake;
    cake.tableColors = {kRed};
    cake.tableEmissionColors = {kBlue};
    cake.tableThumbnailColor = "#FF0000";
    cake.ResetTableColors();
    EXPECT_TRUE(cake.tableColors.empty() && cake.tableEmissionColors.empty() &&
                cake.tableThumbnailColor.empty());
}

TEST(CakeInfo, NewCakesStandOnTheCataloguePlate) {
    // Depends on the static plate list being empty, which is why the test clears it again at its
    // end.
    EXPECT_EQ(CakeInfo().plateId, 0);  // no catalogue
    Datas::plateDefs = {
        std::make_shared<const PlateDef>(4, "plate_round", "b", "", ThumbnailSize::Max, false),
        std::make_shared<const PlateDef>(9, "platedouble_1", "b", "", ThumbnailSize::Max, false)};
    // The double plate is chosen although it is second in the list; once it is removed, the
    // remaining plate 4 takes over.
    EXPECT_EQ(CakeInfo().plateId, 9);
    Datas::plateDefs.pop_back();
    EXPECT_EQ(CakeInfo().plateId, 4);
    // A cake read from JSON must not pick up a catalogue plate, or a stored cake without one would
    // change on loading.
    EXPECT_EQ(CakeInfo(*engine::JsonNode::Parse("{}")).plateId, 0);
    EXPECT_EQ(CakeInfo().backgroundId, "roll");
    Datas::plateDefs.clear();
}

TEST(CakeInfo, TemplatesGiveOneTierPerDescription) {
    TemplateData templateData;
    templateData.id = "two";
    LayerDescription top;
    top.shape = "High";
    top.rotation = 30.f;
    LayerDescription bottom;
    bottom.scale = 1.25f;
    bottom.height = 0.1375f;
    bottom.offset = {0.f, 0.01f, 0.f};
    bottom.defaultBaseId = "ignored";
    templateData.layers = {top, bottom};

    // The function turns a shape into a base id: "High" gives 2, anything else 1. The second tier
    // keeps its default shape and gets 1, whatever its defaultBaseId says.
    CakeInfo cake(templateData, [](const std::string& shape) { return shape == "High" ? 2 : 1; });
    ASSERT_EQ(cake.layerInfos.size(), 2u);
    EXPECT_EQ(cake.layerInfos[0]->shape, "High");
    EXPECT_EQ(cake.layerInfos[0]->baseId, 2);
    EXPECT_FLOAT_EQ(cake.layerInfos[0]->rotation, 30.f);
    // The first description sets no height, so this is the default one.
    EXPECT_FLOAT_EQ(cake.layerInfos[0]->height, 0.11f);
    EXPECT_EQ(cake.layerInfos[1]->baseId, 1);
    EXPECT_FLOAT_EQ(cake.layerInfos[1]->scale, 1.25f);
    EXPECT_EQ(cake.layerInfos[1]->offset, glm::vec3(0.f, 0.01f, 0.f));

    TemplateInfo constructorTemplate{{bottom}};
    EXPECT_EQ(
        CakeInfo(constructorTemplate, [](const std::string&) { return 6; }).layerInfos[0]->baseId,
        6);
    // A missing lookup function is rejected with invalid_argument, instead of the
    // bad_function_call that calling an empty std::function would throw.
    EXPECT_THROW(CakeInfo(constructorTemplate, nullptr), std::invalid_argument);
}

TEST(CakeInfo, ColorTextsComeFromColors) {
    // Channels are limited to 0..1, multiplied by 255 and rounded: 0.5 gives 127.5 and so 80 in
    // hex, 0.25 gives 63.75 and so 40, and 0.002 gives 0.51 and so 01. Cutting off would yield 7F,
    // 3F and 00.
    const struct {
        engine::Color color;
        const char* text;
    } cases[] = {
        {{1.f, 0.f, 0.f, 1.f}, "#FF0000"},
        {{0.5f, 0.25f, 1.5f, 0.f}, "#8040FF"},  // alpha is not kept; channels are limited
        {{-1.f, 0.999f, 0.002f, 1.f}, "#00FF01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorOverrideData(1, 2, c.color).colorHexString, std::string(c.text));
    EXPECT_EQ(kRed.ToString(), "ri=0, mi=0, c=#FF0000");
    EXPECT_EQ(kRed.GetJSON(), "{\"r\":0,\"m\":0,\"c\":\"#FF0000\"}");
}

}  // namespace
