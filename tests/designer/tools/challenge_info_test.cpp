// Random challenges from the shipped catalogue and themes: a seed always
// gives the same challenge, seeded stacks grow by a quarter a tier, the item
// count and the colour sets behave as offered, and shapes without toppings
// give one more decoration in their place.

#include "designer/tools/challenge_info.h"

#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <gtest/gtest.h>

#include <set>

#include "app/profile.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/decor_info.h"
#include "cake/layer_info.h"
#include "cake/template_data.h"
#include "designer/inventory.h"

namespace {

// Checks ChallengeInfo against the loaded catalogue, on an engine started without video or audio.
// SetUp builds the engine and then fills Datas and Inventory; the tests construct challenges from
// a seed, from a theme path with a seed, or from nothing. Describe flattens a challenge into
// strings so that two draws compare with one equality, while Count and ExpectDistinctDecorations
// look at the kinds and colour sets of its items. Constructing a seeded challenge also leaves its
// stack in the global Profile::currentTemplate, so that state has to be cleared between tests.
class ChallengeInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        engine_ = std::make_unique<engine::Engine>(options);
        Datas::InitSync();
        Inventory::Init();
    }
    // The template is a static and outlives the fixture. It is dropped before the engine, so
    // whatever it alone owns is destroyed while the engine still exists.
    void TearDown() override {
        Profile::currentTemplate.reset();
        engine_.reset();
    }

    // What a player sees of a challenge, in order.
    static std::vector<std::string> Describe(const ChallengeInfo& c) {
        std::vector<std::string> out;
        // std::to_string writes six decimals, so a tier of shape S with base 3 and scale 1.25
        // becomes "S/3/1.250000".
        for (const auto& layer : c.cakeInfo->layerInfos)
            out.push_back(layer->shape + "/" + std::to_string(layer->baseId) + "/" + std::to_string(layer->scale));
        out.push_back("plate " + std::to_string(c.cakeInfo->plateId));
        for (const auto& item : c.items) {
            // These are separate ifs, not a chain: an item that held two definitions would add two
            // lines and show up in a comparison. An empty item still adds "nothing", so it keeps
            // its position.
            if (item.decorDef) out.push_back("decor " + item.decorDef->name);
            if (item.toppingDef) out.push_back("topping " + item.toppingDef->name);
            if (item.ribbonDef) out.push_back("ribbon " + item.ribbonDef->name);
            if (item.plateDef) out.push_back("plate " + item.plateDef->name);
            if (item.kind() == ChallengeItemInfo::Kind::None) out.push_back("nothing");
        }
        return out;
    }
    static int Count(const ChallengeInfo& c, ChallengeItemInfo::Kind kind) {
        int n = 0;
        for (const auto& item : c.items) n += item.kind() == kind;
        return n;
    }
    // No two decorations offered stand for the same thing: one item per colour set.
    static void ExpectDistinctDecorations(const ChallengeInfo& c) {
        std::set<std::string> seen;
        for (const auto& item : c.items) {
            if (!item.decorDef) continue;
            // The prefixes keep a lone decoration apart from a set of the same name: "def star"
            // and "set star" are two keys, while two members of the set star share one and fail
            // the insert.
            const std::string key = item.decorDef->set.empty() ? "def " + item.decorDef->name : "set " + item.decorDef->set;
            EXPECT_TRUE(seen.insert(key).second) << key << " is offered twice";
        }
    }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ChallengeInfoTest, ASeedAlwaysGivesTheSameChallengeOfTwentyEightItems) {
    // Zero and a negative number are valid when passed in, although a drawn seed is never
    // negative.
    for (int seed : {0, 17, 999998, -5}) {
        ChallengeInfo first(seed);
        ChallengeInfo again(seed);
        EXPECT_EQ(Describe(first), Describe(again)) << "seed " << seed;
        EXPECT_EQ(first.seed, seed);
        EXPECT_EQ(first.items.size(), 28u) << "every shipped shape has toppings and ribbons";
        ExpectDistinctDecorations(first);
        // The first tier's shape can stand for the whole cake, because seeded tiers share one
        // shape.
        const std::string shape = first.cakeInfo->layerInfos.front()->shape;
        for (const auto& item : first.items) {
            if (item.toppingDef) {
                EXPECT_EQ(item.toppingDef->shape, shape);
                // The cake already carries its preset topping, so offering that one would be no
                // choice. The preset plate is held to the same rule below.
                EXPECT_NE(item.toppingDef->id, first.presetToppingId);
            }
            if (item.ribbonDef) {
                EXPECT_EQ(item.ribbonDef->shape, shape);
            }
            if (item.plateDef) {
                EXPECT_NE(item.plateDef->id, first.presetPlateId);
            }
        }
        ASSERT_TRUE(Profile::currentTemplate);
        EXPECT_EQ(Profile::currentTemplate->layers.size(), first.cakeInfo->layerInfos.size())
            << "the seeded stack is left as the current template";
    }
    EXPECT_NE(Describe(ChallengeInfo(1)), Describe(ChallengeInfo(2)));
    // Without a seed the constructor draws its own, so only the range can be checked: from 0 up to
    // kSeedLimit - 1.
    const ChallengeInfo drawn;
    EXPECT_GE(drawn.seed, 0);
    EXPECT_LT(drawn.seed, ChallengeInfo::kSeedLimit);
}

TEST_F(ChallengeInfoTest, SeededTiersShareShapeAndBaseAndGrowByAQuarter) {
    int seed = 0;
    // Stops at the first seed that gives three tiers. If none does, seed ends at 200 and the
    // assertion below stops the test.
    for (; seed < 200; ++seed)
        if (ChallengeInfo(seed).cakeInfo->layerInfos.size() == 3) break;
    ASSERT_LT(seed, 200) << "no three-tier seed";
    const ChallengeInfo c(seed);
    const auto& layers = c.cakeInfo->layerInfos;
    const auto shape = Datas::GetShapeById(layers[0]->shape);
    ASSERT_TRUE(shape);
    // Each tier is 1.25 times the one before: 1, 1.25, then 1.25 * 1.25 = 1.5625. Height follows
    // scale, so a shape of height 2 gives 2, 2.5 and 3.125.
    const float scales[] = {1.f, 1.25f, 1.5625f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(layers[i]->scale, scales[i]);
        EXPECT_FLOAT_EQ(layers[i]->height, scales[i] * shape->height);
        EXPECT_EQ(layers[i]->shape, shape->name);
        EXPECT_EQ(layers[i]->baseId, layers[0]->baseId);
        EXPECT_EQ(Datas::GetBaseById(layers[i]->baseId)->shape, shape->name);
    }
}

TEST_F(ChallengeInfoTest, WithoutToppingsOrRibbonsTheirPlacesGoToDecorations) {
    // The lists are emptied after SetUp has filled them, so the challenges below are built from a
    // catalogue that lacks both kinds.
    Datas::toppingDefs.clear();
    Datas::ribbonDefs.clear();
    for (int seed = 0; seed < 5; ++seed) {
        const ChallengeInfo c(seed);
        EXPECT_EQ(Count(c, ChallengeItemInfo::Kind::Topping), 0);
        EXPECT_EQ(Count(c, ChallengeItemInfo::Kind::Ribbon), 0);
        // The usual 28 items plus one for the absent toppings and one for the absent ribbons.
        EXPECT_EQ(c.items.size(), 30u) << "one more decoration for each kind the shape lacks";
        // Whatever is not a plate must be a decoration, so an empty item would fail here too. With
        // 2 plates, 28 decorations are expected.
        EXPECT_EQ(Count(c, ChallengeItemInfo::Kind::Decor), 30 - Count(c, ChallengeItemInfo::Kind::Plate));
    }
}

TEST_F(ChallengeInfoTest, AThemeStartsFromItsFirstCakeAndOffersItsDecorationsOncePerSet) {
    const ChallengeInfo c("SavedCakes/party", 42);
    ASSERT_TRUE(c.cakeInfo);
    EXPECT_TRUE(c.cakeInfo->decorInfos.empty()) << "the starting cake is bare";
    // The expected cake is read straight from the theme's first cake text, so the challenge is
    // compared with its source and not with itself.
    const auto first = CakeInfo::FromJSON(*engine::Engine::Get().resources().LoadText("SavedCakes/party/party1/cake"));
    ASSERT_TRUE(first);
    ASSERT_EQ(c.cakeInfo->layerInfos.size(), first->layerInfos.size());
    EXPECT_EQ(c.cakeInfo->layerInfos[0]->baseId, first->layerInfos[0]->baseId);
    EXPECT_EQ(c.presetToppingId, first->layerInfos[0]->toppingId);
    EXPECT_EQ(c.items.size(), 28u);
    ExpectDistinctDecorations(c);
    EXPECT_EQ(Describe(c), Describe(ChallengeInfo("SavedCakes/party", 42))) << "a theme's seed gives its items back";

    // Every decoration of the theme's cakes (or a member of its set) is on offer when they fit.
    std::set<std::string> offered;
    for (const auto& item : c.items)
        if (item.decorDef) offered.insert(item.decorDef->set.empty() ? item.decorDef->name : item.decorDef->set);
    std::set<std::string> themed;
    for (const char* cake : {"party1", "party2", "party3"}) {
        const auto info =
            CakeInfo::FromJSON(*engine::Engine::Get().resources().LoadText(std::string("SavedCakes/party/") + cake + "/cake"));
        for (const auto& decor : info->decorInfos) {
            const auto def = Datas::GetDecorById(decor->id);
            ASSERT_TRUE(def) << decor->id;
            themed.insert(def->set.empty() ? def->name : def->set);
        }
    }
    // What is left for decorations after the other kinds: with 4 toppings, 3 ribbons and 3 plates
    // the room is 10. A theme of 6 distinct decorations must then be offered in full, and one of
    // 15 must fill exactly 10.
    const int room = 20 - Count(c, ChallengeItemInfo::Kind::Topping) - Count(c, ChallengeItemInfo::Kind::Ribbon) -
                     Count(c, ChallengeItemInfo::Kind::Plate);
    int themedOffered = 0;
    // Counting in a set gives 0 or 1, so the sum is the number of themed names on offer.
    for (const auto& name : themed) themedOffered += offered.count(name);
    EXPECT_EQ(themedOffered, std::min<int>(room, static_cast<int>(themed.size())));
}

}  // namespace
