// The shipped items as the live cake copies them: every piece becomes a
// colorable piece with its number pivot, and toppings, ribbons and
// backgrounds get their part components with the nodes they name.

#include <gtest/gtest.h>

#include <memory>

#include "cake/live/environment_parts.h"
#include "cake/live/item_template.h"
#include "cake/live/outline_look.h"
#include "cake/live/tier_parts.h"
#include "content/recipes.h"
#include "engine/assets/model_data.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"

namespace content {
namespace {

TEST(ContentLive, TheLiveCakeBuildsEveryShippedItemAsItsModelSays) {
    OutlineLook::Reset();
    engine::EngineOptions options;
    options.video = false;
    options.audio = false;
    options.fixedStep = 1.f / 60.f;
    auto engine = std::make_unique<engine::Engine>(options);
    for (const Recipe& recipe : Recipes()) {
        const ItemBuild item = recipe.build();
        std::string error;
        std::shared_ptr<const engine::ModelData> model =
            engine::ModelData::FromGlb(item.model.WriteGlb(), &error);
        ASSERT_TRUE(model) << recipe.name << ": " << error;
        engine::Node& parent = engine::CreateNode("Parent");
        engine::Node& root = ItemTemplate::Instantiate(model, parent);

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
    engine.reset();
    OutlineLook::Reset();
}

}  // namespace
}  // namespace content
