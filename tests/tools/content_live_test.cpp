// The shipped items as the live cake copies them: every piece becomes a
// colorable piece with its number pivot, and toppings, ribbons and
// backgrounds get their part components with the nodes they name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "cake/live/cake_decor.h"
#include "cake/live/environment_parts.h"
#include "cake/live/item_template.h"
#include "cake/live/outline_look.h"
#include "cake/live/outline_number.h"
#include "cake/live/tier_parts.h"
#include "content/label_fit.h"
#include "content/recipes.h"
#include "engine/assets/model_data.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace content {
namespace {

// The live cake's side of the shipped items: each model as the game instantiates it, in an
// engine without window or sound.
class ContentLive : public ::testing::Test {
  protected:
    void SetUp() override {
        OutlineLook::Reset();
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = 1.f / 60.f;
        engine_ = std::make_unique<engine::Engine>(options);
    }
    void TearDown() override {
        engine_.reset();
        OutlineLook::Reset();
    }
    // The item's model as the game loads it, instantiated under a fresh parent; null when the
    // model does not load (the failure names the recipe).
    engine::Node* Instantiate(const Recipe& recipe, const ItemBuild& item) {
        std::string error;
        std::shared_ptr<const engine::ModelData> model =
            engine::ModelData::FromGlb(item.model.WriteGlb(), &error);
        EXPECT_TRUE(model) << recipe.name << ": " << error;
        if (!model) return nullptr;
        return &ItemTemplate::Instantiate(model, engine::CreateNode("Parent"));
    }
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(ContentLive, TheLiveCakeBuildsEveryShippedItemAsItsModelSays) {
    for (const Recipe& recipe : Recipes()) {
        const ItemBuild item = recipe.build();
        engine::Node* built = Instantiate(recipe, item);
        ASSERT_TRUE(built && built->parent());
        engine::Node& root = *built;
        engine::Node& parent = *root.parent();

        const auto pieces = root.GetComponentsInChildren<CakePiece>();
        EXPECT_EQ(static_cast<int>(pieces.size()), item.pieces) << recipe.name;
        for (const CakePiece* piece : pieces) {
            ASSERT_TRUE(piece->numberPivot.get()) << recipe.name << ": " << piece->node().name();
            EXPECT_EQ(piece->numberPivot->parent(), &piece->node()) << recipe.name;
        }
        switch (recipe.kind) {
            case ItemKind::Topping: {
                const auto* topping = root.GetComponentInChildren<CakeTopping>();
                ASSERT_TRUE(topping) << recipe.name;
                if (pieces.empty()) {
                    EXPECT_TRUE(topping->snap.get()) << recipe.name;
                }
                break;
            }
            case ItemKind::Ribbon: {
                const auto* ribbon = root.GetComponentInChildren<CakeRibbon>();
                ASSERT_TRUE(ribbon) << recipe.name;
                EXPECT_TRUE(ribbon->scaleNode.get() && ribbon->rotateNode.get()) << recipe.name;
                break;
            }
            case ItemKind::Background:
                EXPECT_TRUE(root.GetComponentInChildren<CakeBackground>()) << recipe.name;
                break;
            default:
                break;
        }
        engine::DestroyImmediate(parent);
    }
}

// The designer's colour tools show a decoration's first colour as its own: a fruit slice's is the
// one a player sees it by, the orange's or the lemon's rind, not the pale pith its face is
// painted over, and the kiwi's green flesh, not its brown skin.
TEST_F(ContentLive, AFruitSlicesFirstColourIsTheOneItIsSeenBy) {
    struct Case {
        const char* name;
        const char* rind;
    };
    for (const Case c : {Case{"orangeslice", "#F59A3B"}, Case{"lemonslice", "#F2C83A"},
                         Case{"kiwislice", "#8CC84B"}}) {
        const Recipe* recipe = FindRecipe(ItemKind::Decor, c.name);
        ASSERT_TRUE(recipe) << c.name;
        engine::Node* built = Instantiate(*recipe, recipe->build());
        ASSERT_TRUE(built) << c.name;
        const engine::Color first = built->AddComponent<CakeDecor>().GetFirstColor();
        const glm::vec3 rind = Hex(c.rind);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(first[k], rind[k], 0.01f) << c.name << " " << k;
        engine::DestroyImmediate(*built->parent());
    }
}

// On a square tier the designer turns a garnish to 39.152 degrees plus quarter turns: there each
// square garnish must lie along one side, a different side at each of the four angles.
TEST_F(ContentLive, SquareGarnishesLineUpWithTheSidesAtTheDesignersAngles) {
    int checked = 0;
    for (const Recipe& recipe : Recipes()) {
        if (recipe.kind != ItemKind::Garniture || !recipe.name.ends_with("_square")) continue;
        ++checked;
        const ItemBuild item = recipe.build();
        engine::Node* built = Instantiate(recipe, item);
        ASSERT_TRUE(built && built->parent());
        engine::Node& root = *built;
        engine::Node& parent = *root.parent();
        ASSERT_GT(root.childCount(), 0) << recipe.name;
        engine::Node& pivot = root.child(0);
        std::set<std::pair<int, int>> sides;
        for (int k = 0; k < 4; ++k) {
            const float angle = 39.152f + 90.f * float(k) - (k > 1 ? 360.f : 0.f);
            pivot.transform().SetLocalEulerAngles({0, angle, 0});
            glm::vec3 lo(1e9f), hi(-1e9f);
            for (const auto* r : root.GetComponentsInChildren<engine::MeshRenderer>())
                if (r->mesh())
                    for (const glm::vec3& v : r->mesh()->vertices()) {
                        const glm::vec3 w = r->node().transform().TransformPoint(v);
                        lo = glm::min(lo, w);
                        hi = glm::max(hi, w);
                    }
            const glm::vec3 c = (lo + hi) * 0.5f;
            SCOPED_TRACE(recipe.name + " at " + std::to_string(angle));
            // Centred on a side: straight out from the axis along X or Z, as long as the side. A
            // border's two ends may differ (one bead carries the number), which stands its box's
            // middle a few millimetres along the side; a garnish turned off the side by more
            // than two degrees stands farther.
            EXPECT_LT(std::min(std::abs(c.x), std::abs(c.z)), 0.0035f);
            EXPECT_GT(std::max(std::abs(c.x), std::abs(c.z)), 0.085f);
            const glm::vec3 size = hi - lo;
            EXPECT_GT(std::max(size.x, size.z), 0.1f) << "it runs along the side";
            EXPECT_LT(std::min(size.x, size.z), 0.025f) << "and hugs it";
            const bool alongX = std::abs(c.x) > std::abs(c.z);
            sides.insert({alongX ? (c.x > 0 ? 1 : -1) : 0, alongX ? 0 : (c.z > 0 ? 1 : -1)});
        }
        EXPECT_EQ(sides.size(), 4u) << recipe.name;
        engine::DestroyImmediate(parent);
    }
    EXPECT_GE(checked, 1) << "the catalogue ships a garnish for square tiers";
}

// A plate scales with the cake's bottom tier, so under a larger cake its rim has that much more
// room round the cake: its number, fitted for the least the plate stands at, grows in step there,
// filling a little less of the rim than at that least stand, up to the largest a label may be, and
// never shrinks below its fitted size.
TEST_F(ContentLive, APlatesNumberGrowsWithThePlateUnderALargerCake) {
    constexpr float kLeastStand = 1.1f;
    for (const char* name : {"platedouble_1", "woodboard_1_bare"}) {
        const Recipe* recipe = FindRecipe(ItemKind::Plate, name);
        ASSERT_TRUE(recipe) << name;
        ItemBuild item = recipe->build();
        FitLabels(item, kLeastStand);
        engine::Node* built = Instantiate(*recipe, item);
        ASSERT_TRUE(built) << name;
        const auto scalers = built->GetComponentsInChildren<OutlineNumberScaler>(true);
        ASSERT_FALSE(scalers.empty()) << name;
        for (OutlineNumberScaler* scaler : scalers) {
            const float fitted = scaler->scale, from = scaler->growsFrom;
            ASSERT_GT(fitted, 0.f) << name;
            ASSERT_LT(fitted * 1.5f, scaler->atMost) << name << ": no room left to grow";
            EXPECT_GT(from, kLeastStand) << name;
            EXPECT_LT(from, 1.25f * kLeastStand) << name;
            struct Stand {
                float stand, grownBy;
            };
            for (const Stand s : {Stand{0.5f * kLeastStand, 1.f}, Stand{kLeastStand, 1.f},
                                  Stand{from, 1.f}, Stand{1.5f * from, 1.5f}}) {
                scaler->StandAt(s.stand);
                EXPECT_NEAR(scaler->scale, fitted * s.grownBy, 1e-4f) << name << " at " << s.stand;
            }
            scaler->StandAt(100.f);
            EXPECT_FLOAT_EQ(scaler->scale, scaler->atMost) << name;
        }
        engine::DestroyImmediate(*built->parent());
    }
}

}  // namespace
}  // namespace content
