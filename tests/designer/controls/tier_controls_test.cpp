// The tier, ribbon and garnish controls: tier deletion with the parts that
// name tiers by index, unlimited tier scaling that never reaches zero, the
// ribbon's height range, and the garnishes' height ranges and turns.

#include <engine/ui/text.h>

#include "cake/datas.h"
#include "cake/item_defs.h"
#include "cake/template_data.h"
#include "controls_fixture.h"
#include "designer/controls/garniture_context_menu.h"
#include "designer/controls/garniture_controls.h"
#include "designer/controls/layer_context_menu.h"
#include "designer/controls/layer_controls.h"
#include "designer/controls/ribbon_context_menu.h"
#include "designer/controls/ribbon_controls.h"
#include "designer/history/cake_edit_history.h"

namespace controlstest {
namespace {

using TierControlsTest = ControlsTest;

TEST_F(TierControlsTest, DeletingATierNeedsAltKeepsOneAndRenumbersWhatNamesTiers) {
    // Index 0 is the top tier and 2 the bottom one, so deleting the middle tier moves the bottom
    // one from 2 to 1.
    MakeScene({{0.11f, 1.f}, {0.11f, 1.25f}, {0.11f, 1.5f}});
    CakeTopping& topping = AddTopping(2);
    CakeRibbon& ribbon = AddRibbon(2);
    // The last argument is the index of the tier the decoration belongs to.
    CakeDecor& onBottom = AddDecor({0.f, 0.f, 0.1f}, 7, false, 2);
    CakeDecor& onMiddle = AddDecor({0.f, 0.1f, 0.1f}, 7, false, 1);
    Frames(1);
    // The button is used on its own and clicked directly, so only the selection and the Alt key
    // decide what happens.
    LayerDeleteButton remove;
    LayerList selection{*cake->GetLayer(1)};
    remove.SetLayers(&selection);

    remove.OnClick();
    EXPECT_EQ(cake->LayersCount(), 3) << "without left Alt nothing happens";
    Key(engine::Key::LeftAlt, true);
    // With all three tiers selected the request is refused as a whole; none of them is deleted.
    LayerList all{*cake->GetLayer(0), *cake->GetLayer(1), *cake->GetLayer(2)};
    remove.SetLayers(&all);
    remove.OnClick();
    EXPECT_EQ(cake->LayersCount(), 3);
    EXPECT_EQ(MessageShown(), "You are not allowed to remove last remaining layer");

    remove.SetLayers(&selection);
    remove.OnClick();
    Key(engine::Key::LeftAlt, false);
    Frames(1);
    ASSERT_EQ(cake->LayersCount(), 2);
    // The topping was on tier 2, which is now tier 1, and must follow its tier. The ribbon and the
    // bottom decoration are renumbered alike.
    EXPECT_EQ(topping.layerIndex, 1);
    EXPECT_EQ(ribbon.layerIndex, 1);
    EXPECT_EQ(onBottom.decorInfo->relatedLayer, 1);
    // The number is the same as before but names another tier: index 1 is now the former bottom
    // one.
    EXPECT_EQ(onMiddle.decorInfo->relatedLayer, 1) << "a deleted tier's decorations go to the tier below";
    // The deletion also changes parts on other tiers, so the step covers the full cake, and one
    // Undo brings the third tier back.
    EXPECT_EQ(controller->history->lastAction(), "FullCakeHistoryItem");

    controller->history->Undo(*cake);
    Frames(1);
    EXPECT_EQ(cake->LayersCount(), 3);
}

TEST_F(TierControlsTest, TierScalingHasNoLimitsButStopsShortOfZeroAndRestacks) {
    MakeScene();
    CakeLayer& bottom = *cake->GetLayer(1);
    menus.layer->SetLayers(nullptr);
    LayerList selection{bottom};
    menus.layer->SetLayers(&selection);
    menus.layer->SetLayer(&bottom);
    menus.layer->Show();
    Frames(1);
    const float before = cake->plateParent->transform().position().y;
    DragHandle("LayerContextMenu/Content/Row/Scale", 0.f, 300.f, 6);
    EXPECT_GT(bottom.layerInfo->scale, 2.f);
    // The bottom tier is scaled, so the node that carries the plate has to go down to make room
    // for it.
    EXPECT_LT(cake->plateParent->transform().position().y, before) << "the tiers re-stack on the plate";
    DragHandle("LayerContextMenu/Content/Row/Scale", 0.f, -900.f, 6);
    // The comparison is exact: a drag far past zero ends on the limit itself.
    EXPECT_EQ(bottom.layerInfo->scale, LayerScaleControls::kSmallestScale);
    EXPECT_GT(bottom.layerInfo->height, 0.f);
    EXPECT_TRUE(bottom.enabled()) << "the tier takes its place again after the drag";
    EXPECT_EQ(historyChanges, 2);
}

TEST_F(TierControlsTest, TurningATierRecordsItsOwnTurnAndTiltReadsBack) {
    MakeScene();
    CakeLayer& top = *cake->GetLayer(0);
    LayerList selection{top};
    menus.layer->SetLayers(&selection);
    menus.layer->SetLayer(&top);
    menus.layer->Show();
    Frames(1);
    DragHandle("LayerContextMenu/Content/Row/Turn", -54.f, 0.f, 3);
    // 54 of 540 pixels are 0.1 radian, or 5.729578 degrees; times the gain 5 that makes 28.65.
    EXPECT_NEAR(top.layerInfo->rotation, 5.f * 5.729578f, 1e-3f) << "a drag to the left turns positive";
    DragHandle("LayerContextMenu/Content/Row/Tilt", 0.f, 27.f, 3);
    // Half that distance, 27 pixels, is 2.864789 degrees and gives a tilt of 14.32.
    EXPECT_NEAR(top.layerInfo->tilt, 5.f * 2.864789f, 1e-3f);
    // The tilt is kept in the record, while the x angle of the tier's own node stays at zero.
    EXPECT_NEAR(top.transform().localEulerAngles().x, 0.f, 1e-4f);
    EXPECT_EQ(historyChanges, 2);
}

TEST_F(TierControlsTest, ARibbonStaysInItsHeightRangeEvenWithControlAndItsThicknessIsNoUndoStep) {
    MakeScene();
    CakeRibbon& ribbon = AddRibbon(1);
    menus.ribbon->SetRibbon(&ribbon);
    // A ribbon the catalogue lacks cannot be slid; one with a range stays inside it.
    EXPECT_EQ(menus.ribbon->shiftControls->shiftRange, (Tortavia::Range2{0.f, 0.f}));
    // The range is set by hand after SetRibbon, which has just given this ribbon an empty one.
    menus.ribbon->shiftControls->shiftRange = {-0.01f, 0.03f};
    menus.ribbon->Show();
    Frames(2);
    // A quarter turn, pi / 2, points the arrow up the screen, so an upward drag raises the ribbon.
    menus.ribbon->shiftControls->SetAngle(1.5707964f);
    // Control lifts the range of a decoration's shift, but not this one: the ribbon still stops at
    // 0.03.
    Key(engine::Key::LeftCtrl, true);
    DragHandle("RibbonContextMenu/Content/Row/Shift", 0.f, 900.f, 6);
    Key(engine::Key::LeftCtrl, false);
    const LayerInfo& info = *cake->GetLayer(1)->layerInfo;
    EXPECT_EQ(info.ribbonOffset, 0.03f);
    // The node that is seen and the record must agree on the height.
    EXPECT_EQ(ribbon.scaleNode->transform().localPosition().y, 0.03f);
    EXPECT_EQ(historyChanges, 1);

    RibbonThicnessControls& thickness = *menus.ribbon->thicnessControls;
    const std::string first = thickness.iconText->text();
    thickness.OnClick();
    EXPECT_TRUE(info.ribbonIgnoreThickness);
    EXPECT_NE(thickness.iconText->text(), first);
    // A second click switches the thickness back, which the icon text shows by returning to its
    // first value.
    thickness.OnClick();
    EXPECT_EQ(thickness.iconText->text(), first);
    // The one step is that of the drag; neither click added another.
    EXPECT_EQ(historyChanges, 1);
}

TEST_F(TierControlsTest, GarnishHeightRangesHoldZeroAndTheCurrentHeightAndFollowTheTiersShape) {
    MakeScene();
    // The range depends on the difference between two shapes' heights, here 0.16 - 0.11 = 0.05.
    Datas::shapes = {std::make_shared<ShapeData>(ShapeData{"Round", 0.11f, 0.f}),
                     std::make_shared<ShapeData>(ShapeData{"High", 0.16f, 0.f})};
    auto def = [](int id, std::string shape, float min, float max, bool fit) {
        auto d = std::make_shared<GarnitureDef>();
        d->id = id;
        d->shape = std::move(shape);
        d->heightOffset = {min, max};
        d->fitToShape = fit;
        // The definitions go into the shared list, where the range calculation finds them by id.
        Datas::garnitureDefs.push_back(d);
    };
    def(1, "Round", 0.01f, 0.05f, false);
    def(2, "Round", -0.02f, -0.01f, false);
    // Made for a tier 5 cm taller than the Round one it stands on: its top comes down 5 cm (to no
    // less than its bottom), or when fitted to the tier its bottom goes up (to no more than its top).
    def(3, "High", 0.01f, 0.03f, false);
    def(4, "High", 0.01f, 0.03f, true);
    struct Case {
        int id;
        float height;
        Tortavia::Range2 want;
    };
    // Definition 3 has its top lowered from 0.03 to -0.02, held at its bottom 0.01, then widened
    // to take in zero: 0 to 0.01. Definition 4 has its bottom raised from 0.01 to 0.06, held at
    // its top 0.03, then widened: 0 to 0.03. Id 9 has no definition, so only zero and the current
    // height 0.03 make up its range.
    const Case cases[] = {
        {1, 0.02f, {0.f, 0.05f}},   {2, 0.f, {-0.02f, 0.f}},   {2, 0.02f, {-0.02f, 0.02f}},
        {3, 0.f, {0.f, 0.01f}},     {4, 0.f, {0.f, 0.03f}},    {9, 0.03f, {0.f, 0.03f}},
    };
    for (const Case& c : cases) {
        const Tortavia::Range2 r = GarnitureHeightRange(AddGarniture(0, c.id, c.height));
        EXPECT_NEAR(r.min, c.want.min, 1e-6f) << c.id << " at " << c.height;
        EXPECT_NEAR(r.max, c.want.max, 1e-6f) << c.id << " at " << c.height;
    }
}

TEST_F(TierControlsTest, ASelectionOfGarnishesMovesOnlyWhileEveryOneStaysInItsRange) {
    MakeScene();
    // On this unscaled canvas the folded button column would sit over the handle.
    menus.root->Find("RightSideButtons")->SetActive(false);
    CakeGarniture& low = AddGarniture(0, 3, 0.f);
    CakeGarniture& high = AddGarniture(0, 3, 0.f);
    GarnitureList selection{low, high};
    menus.garniture->SetGarnitures(&selection);
    menus.garniture->SetGarniture(&high);
    // The ranges stand in the order of the selection: the first garnish may move both ways, the
    // second only down from its height of 0. They are set after SetGarnitures so that these values
    // are the ones in force.
    menus.garniture->shiftControls->shiftRanges = {{-0.02f, 0.02f}, {-0.02f, 0.f}};
    menus.garniture->Show();
    Frames(2);
    menus.garniture->shiftControls->SetAngle(1.5707964f);
    const std::string shift = "GarnitureContextMenu/Content/Row/Transform/Shift";
    DragHandle(shift, 0.f, 100.f, 4);
    EXPECT_EQ(low.garnitureInfo->height, 0.f) << "the second is at the top of its range: neither moves";
    // A blocked drag changes no height and so leaves no undo step.
    EXPECT_EQ(historyChanges, 0);
    DragHandle(shift, 0.f, -60.f, 4);
    EXPECT_LT(low.garnitureInfo->height, 0.f);
    // Both started at 0 and take the same shift, so they end at the same height; the whole
    // selection makes one step.
    EXPECT_EQ(low.garnitureInfo->height, high.garnitureInfo->height);
    EXPECT_EQ(historyChanges, 1);
}

TEST_F(TierControlsTest, SquareGarnishesTurnInQuarterTurnsOnlyOnFastDrags) {
    MakeScene();
    CakeGarniture& g = AddGarniture(0);
    GarnitureList selection{g};
    menus.garniture->SetGarnitures(&selection);
    menus.garniture->SetGarniture(&g);
    auto* rotate = dynamic_cast<GarnitureRotateControls*>(menus.garniture->garnitureControls.front().get());
    ASSERT_TRUE(rotate);
    // The flag is set by hand, so the test does not depend on the shape of the garnish it adds.
    rotate->isSquarePresent = true;
    menus.garniture->Show();
    Frames(2);
    const glm::vec2 handle = At("GarnitureContextMenu/Content/Row/Transform/Rotate");
    // A square garnish turns only in drag events moving 0.0314 of the width (17 pixels) or more.
    using Kind = engine::InputEvent::Kind;
    Send(Kind::MouseDown, handle);
    // 30 pixels are 0.056 of the width, above the threshold, and give one quarter turn in a single
    // event.
    Send(Kind::MouseMove, handle - glm::vec2(30.f, 0.f));
    EXPECT_NEAR(g.pivot->transform().localEulerAngles().y, 90.f, 1e-3f);
    // Each move is 10 pixels, or 0.0185 of the width. Together they cover 100 pixels, but unlike
    // the snapping of a decoration these movements do not add up.
    for (int i = 1; i <= 10; ++i) Send(Kind::MouseMove, handle - glm::vec2(30.f + 10.f * i, 0.f));
    EXPECT_NEAR(g.pivot->transform().localEulerAngles().y, 90.f, 1e-3f) << "slow drags never turn it";
    // From 130 to 150 is 20 pixels, 0.037 of the width: fast enough for a second quarter turn.
    Send(Kind::MouseMove, handle - glm::vec2(150.f, 0.f));
    Send(Kind::MouseUp, handle - glm::vec2(150.f, 0.f));
    // 180 and -180 degrees are the same position, so the sign is left out of the comparison.
    EXPECT_NEAR(std::abs(g.garnitureInfo->angle), 180.f, 1e-3f);
    EXPECT_EQ(historyChanges, 1);
}

}  // namespace
}  // namespace controlstest
