// The layer constructor, driven by taps: one Round tier to start, tiers that
// grow by a quarter and copy the selected tier's shape, a shape change that
// keeps the tier's place in the stack, the plate under the bottom tier, and
// Next opening the designer on the stack just built.

#include "designer/tools/cake_constructor.h"

#include <engine/ui/rect_transform.h>
#include <engine/ui/selectable.h>

#include "../../app/support/shell_fixture.h"
#include "cake/cake_info.h"
#include "cake/datas.h"
#include "cake/layer_info.h"
#include "cake/live/cake_model.h"
#include "cake/live/outline_object.h"
#include "cake/template_data.h"
#include "designer/cake_editor.h"
#include "designer/tools/constructor_model.h"
#include "designer/tools/shapes_list_item.h"

namespace {

// The tests load the constructor scene and press its real buttons at their screen positions, then
// compare the profile's current template with the model being drawn. Tiers are indexed from the
// top, so index 0 is the smallest and the last one is the bottom. Open has to come first, and the
// reference it returns belongs to that scene, so it must not be used once another scene has been
// loaded.
class CakeConstructorTest : public shell_test::ShellTest {
  protected:
    CakeConstructor& Open() {
        ScenesManager::LoadScene(kLevelConstructorScene);
        // The constructor may not exist right after the load call, so frames are run until its
        // instance appears.
        EXPECT_TRUE(RunUntil([] { return CakeConstructor::instance() != nullptr; }));
        Seconds(1.f);
        return *CakeConstructor::instance();
    }
    void TapButton(engine::Selectable* button) {
        ASSERT_NE(button, nullptr);
        // A frame runs before the rectangle is read, so that the tap goes to where the button is
        // after earlier changes.
        Frame();
        Tap(button->node().GetComponent<engine::RectTransform>()->worldRect().center());
    }
    void TapShape(CakeConstructor& c, const std::string& shape) {
        for (auto& cell : c.uiManager->shapeCells)
            if (cell->node().name() == shape) return TapButton(cell->button.get());
        ADD_FAILURE() << "no cell for " << shape;
    }
    // The template is looked up at each call, so a check sees the list as it is after the latest
    // tap.
    const std::vector<LayerDescription>& Layers() const { return Profile::currentTemplate->layers; }
};

TEST_F(CakeConstructorTest, TiersGrowByAQuarterUpToSixAndCopyTheSelectedShape) {
    CakeConstructor& c = Open();
    ConstructorUIManager& ui = *c.uiManager;
    ASSERT_EQ(Layers().size(), 1u);
    EXPECT_EQ(Layers()[0].shape, "Round");
    EXPECT_FLOAT_EQ(Layers()[0].scale, 1.f);
    EXPECT_FLOAT_EQ(Layers()[0].height, 0.11f);
    EXPECT_FALSE(ui.removeLayerButton->interactable());
    EXPECT_TRUE(ui.addLayerButton->interactable());
    EXPECT_FALSE(ui.layerSelector->activeSelf()) << "one tier: no tier list";
    EXPECT_EQ(ui.shapeCells.size(), Datas::shapes.size());

    TapShape(c, "High");  // the top tier becomes High
    for (int i = 0; i < 5; ++i) TapButton(ui.addLayerButton.get());
    // Each tier is 1.25 times the one above it, so tier i has scale 1.25^i, and five additions
    // reach the limit of six.
    const float scales[] = {1.f, 1.25f, 1.5625f, 1.953125f, 2.44140625f, 3.0517578125f};
    ASSERT_EQ(Layers().size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(Layers()[i].scale, scales[i]);
        EXPECT_EQ(Layers()[i].shape, "High") << "a new tier copies the selected tier's shape";
        // Height follows scale: the bottom tier is 3.0517578125 * 0.16, about 0.488 high.
        EXPECT_FLOAT_EQ(Layers()[i].height, scales[i] * 0.16f);
    }
    EXPECT_FALSE(ui.addLayerButton->interactable());
    EXPECT_TRUE(ui.layerSelector->activeSelf());
    EXPECT_EQ(c.model->layersCount(), 6);

    // The plate stands under the bottom tier, at its scale.
    Frame();
    const auto& bottom = c.model->layers.back()->node().transform();
    EXPECT_NEAR(c.model->plate->transform().localPosition().y, bottom.localPosition().y, 1e-6f);
    // The top tier stands at 0 and each lower one hangs below it by its own height, so the top's
    // height is not in the sum: 0.16 * 10.2587890625 gives about -1.6414.
    EXPECT_NEAR(bottom.localPosition().y, -(0.16f * (1.25f + 1.5625f + 1.953125f + 2.44140625f + 3.0517578125f)), 1e-5f);
    EXPECT_FLOAT_EQ(c.model->plate->transform().localScale().x, 3.0517578125f);
}

// The stack is drawn in the tiers' own lit materials, never as the coloring book's flat paper,
// whether a tier was there at the start, added or given another shape.
TEST_F(CakeConstructorTest, EveryTierShowsItsOwnLitMaterialNotTheColoringBooksPaper) {
    CakeConstructor& c = Open();
    TapButton(c.uiManager->addLayerButton.get());
    TapShape(c, "High");
    Frame();
    ASSERT_EQ(c.model->layersCount(), 2);
    for (const auto& layer : c.model->layers) {
        const auto parts = layer->node().GetComponentsInChildren<OutlineObject>(true);
        // Without this check a tier with no parts would pass, since the loop below would have
        // nothing to test.
        ASSERT_FALSE(parts.empty()) << layer->node().name();
        for (const OutlineObject* part : parts) {
            EXPECT_FALSE(part->isOutlineEnabled())
                << layer->node().name() << " " << part->node().name();
            EXPECT_FALSE(part->isOutline()) << layer->node().name() << " " << part->node().name();
        }
    }
}

TEST_F(CakeConstructorTest, AShapeChangeKeepsTheTierScaleAndRemovingTheSelectedBottomSelectsTheNewOne) {
    CakeConstructor& c = Open();
    ConstructorUIManager& ui = *c.uiManager;
    for (int i = 0; i < 3; ++i) TapButton(ui.addLayerButton.get());
    TapButton(ui.layerButtons[2].get());
    EXPECT_EQ(c.currentLayerIndex, 2);
    TapShape(c, "Square");
    EXPECT_EQ(Layers()[2].shape, "Square");
    EXPECT_FLOAT_EQ(Layers()[2].scale, 1.5625f);
    // The new shape's own height is multiplied by the scale the tier already had, 1.25 * 1.25 =
    // 1.5625.
    EXPECT_FLOAT_EQ(Layers()[2].height, 1.5625f * Datas::GetShapeById("Square")->height);
    EXPECT_EQ(c.model->layers[2]->shapeId, "Square");
    // The address of the drawn tier is kept, so that a needless rebuild would show up as a
    // different object.
    auto* drawn = c.model->layers[2].get();
    TapShape(c, "Square");
    EXPECT_EQ(c.model->layers[2].get(), drawn) << "picking the current shape again changes nothing";

    TapButton(ui.layerButtons[3].get());
    // Removing index 3 leaves 0 to 2, so the selection has to move to stay in range. The removed
    // tier was Round, which means the current shape must be read again from the tier now selected.
    TapButton(ui.removeLayerButton.get());
    EXPECT_EQ(Layers().size(), 3u);
    EXPECT_EQ(c.currentLayerIndex, 2) << "the new bottom tier is selected";
    EXPECT_EQ(c.currentShape, "Square");
    TapButton(ui.addLayerButton.get());
    EXPECT_EQ(Layers()[3].shape, "Square");
}

TEST_F(CakeConstructorTest, NextOpensTheDesignerOnTheStackJustBuilt) {
    CakeConstructor& c = Open();
    TapShape(c, "Short");
    TapButton(c.uiManager->addLayerButton.get());
    TapButton(c.uiManager->nextButton.get());
    ASSERT_TRUE(RunUntil([] { return engine::Scenes().activeScene()->name() == CakeEditor::kSceneName; }));
    Seconds(1.f);
    auto* editor = dynamic_cast<CakeEditor*>(CakeEditorBase::instanse());
    ASSERT_NE(editor, nullptr);
    const auto& layers = editor->cakeModel->cakeInfo->layerInfos;
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->shape, "Short");
    EXPECT_FLOAT_EQ(layers[1]->scale, 1.25f);
    // The designer has already taken the template, so a second take finds nothing.
    EXPECT_EQ(CakeConstructor::TakeHandedOverTemplate(), nullptr) << "handed over once";

    // Opened any other way, even after a visit of the constructor, the designer starts from the catalogue's template.
    Open();
    ScenesManager::LoadScene(CakeEditor::kSceneName);
    ASSERT_TRUE(RunUntil([] {
        return engine::Scenes().activeScene()->name() == CakeEditor::kSceneName &&
               dynamic_cast<CakeEditor*>(CakeEditorBase::instanse());
    }));
    Seconds(1.f);
    auto* again = dynamic_cast<CakeEditor*>(CakeEditorBase::instanse());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->cakeModel->cakeInfo->layerInfos.size(), Datas::templates.front()->layers.size());
}

}  // namespace
