// The designer's touch controller on a small live cake, driven by real
// pointer input: placing and dragging decorations, stacking them, garnish
// angles, tier part replacement, tier reshaping, the selection rules and the
// copies of the selection.

#include <engine/core/log.h>
#include <engine/core/math.h>

#include <cmath>

#include "cake/datas.h"
#include "cake/garniture_group_info.h"
#include "cake/item_defs.h"
#include "cake/template_data.h"
#include "designer/history/history_extensions.h"
#include "designer/inventory.h"
#include "designer/touch/cake_touch_controller_extensions.h"
#include "designer/touch/garniture_angle.h"
#include "touch_fixture.h"

namespace touchtest {
namespace {

using Mode = CakeTouchController::Mode;

// A press on a tier's side puts a decoration at the hit, standing along the surface normal, on
// that tier; the release records one adding item, and undo takes the decoration away.
TEST_F(TouchTest, APressOnATierPlacesADecorationAlongTheNormal) {
    Open({"Round", "Round"});
    CakeDecor& seed = SeedDecor(cake->GetLayer(1)->transform().position() + glm::vec3(0.f, caketest::kHeight, 0.f));
    touch->SetMode(Mode::DecorPlacement);
    touch->SetDecorId(kBerry);
    const glm::vec2 at = TierFront(0);
    const engine::RaycastHit expected = HitAt(at);
    ASSERT_TRUE(expected.collider);
    const int editsBefore = editor->editing;

    Down(at);
    EXPECT_FALSE(game->isInteractive) << "the camera stays still while a decoration is placed";
    Up(at);
    ASSERT_EQ(cake->cakeInfo->decorInfos.size(), 2u);
    const auto& added = *cake->cakeInfo->decorInfos.back();
    EXPECT_EQ(added.instanceId, seed.decorInfo->instanceId + 1);
    EXPECT_EQ(added.relatedLayer, 0);
    const glm::vec3 world = cake->transform().TransformPoint(added.pos);
    EXPECT_LT(glm::distance(world, expected.point), 1e-4f);
    const glm::vec3 up = cake->transform().rotation() * engine::EulerToQuat(added.rot) * glm::vec3(0, 1, 0);
    EXPECT_GT(glm::dot(up, expected.normal), 0.999f);
    EXPECT_EQ(History().lastAction(), "DecorHistoryItem");
    EXPECT_TRUE(game->isInteractive);
    ASSERT_EQ(touch->selectedDecorsCount(), 1);
    EXPECT_EQ(touch->SelectedDecors()[0]->decorInfo.get(), &added);
    EXPECT_TRUE(menus.decorShown);
    EXPECT_GT(editor->editing, editsBefore);

    History().Undo(*cake);
    Frames(2);
    EXPECT_EQ(cake->cakeInfo->decorInfos.size(), 1u);
}

// Dragged onto another decoration a decoration stands on it (both links set); dragged back onto
// a tier both links go. Each drag is one move item that undo reverts; the camera stays still.
TEST_F(TouchTest, DraggingStacksADecorationOnAnotherAndBackOnATier) {
    Open({"Round"});
    const glm::vec2 front = TierFront(0);
    CakeDecor& lower = SeedDecor(HitAt(front).point, 100);
    CakeDecor& upper = SeedDecor(HitAt(front + glm::vec2(60.f, 0.f)).point, 101);
    touch->SetMode(Mode::DecorPlacement);
    touch->AddDecorToSelection(upper);
    const glm::vec3 start = upper.transform().localPosition();

    const glm::vec2 upperAt = Screen(upper.transform().position() + glm::vec3(0, 0.012f, 0));
    const glm::vec2 lowerAt = Screen(lower.transform().position() + glm::vec3(0, 0.014f, 0));
    Down(upperAt);
    for (int i = 1; i <= 8; ++i) {
        Move(upperAt + (lowerAt - upperAt) * (i / 8.f));
        EXPECT_FALSE(game->isInteractive);
    }
    Up(lowerAt);
    EXPECT_EQ(upper.decorInfo->connectedDecorInstanceId, 100);
    EXPECT_EQ(lower.decorInfo->stackedDecorsInstanceIds, std::vector<int>{101});
    EXPECT_EQ(History().lastAction(), "MultipleDecorsMovingHistoryItem");
    EXPECT_EQ(upper.decorInfo->pos, upper.transform().localPosition()) << "the description keeps the place";

    const glm::vec2 now = Screen(upper.transform().position() + glm::vec3(0, 0.005f, 0));
    Drag(now, front + glm::vec2(-60.f, 0.f));
    EXPECT_EQ(upper.decorInfo->connectedDecorInstanceId, 0);
    EXPECT_TRUE(lower.decorInfo->stackedDecorsInstanceIds.empty());
    EXPECT_EQ(upper.decorInfo->relatedLayer, 0);

    History().Undo(*cake);
    History().Undo(*cake);
    EXPECT_EQ(upper.transform().localPosition(), start);
    EXPECT_EQ(upper.decorInfo->pos, start);
}

// A drag of a decoration that is not selected moves nothing and, with start data left from an
// earlier drag of the selection, still records no move.
TEST_F(TouchTest, ADragOfAnUnselectedDecorationRecordsNothing) {
    Open({"Round"});
    const glm::vec2 front = TierFront(0);
    CakeDecor& a = SeedDecor(HitAt(front).point, 100);
    CakeDecor& b = SeedDecor(HitAt(front + glm::vec2(70.f, 0.f)).point, 101);
    touch->SetMode(Mode::DecorPlacement);
    touch->AddDecorToSelection(a);
    Drag(Screen(a.transform().position() + glm::vec3(0, 0.01f, 0)), front + glm::vec2(-50.f, 20.f));
    ASSERT_EQ(History().lastAction(), "MultipleDecorsMovingHistoryItem");
    const int items = changes;
    const glm::vec3 bAt = b.transform().localPosition();

    touch->ClearDecorsSelection();
    touch->AddDecorToSelection(a);
    Drag(Screen(b.transform().position() + glm::vec3(0, 0.01f, 0)), front + glm::vec2(0.f, -40.f));
    EXPECT_EQ(changes, items);
    EXPECT_EQ(b.transform().localPosition(), bAt);
}

// A new decoration whose instance id the cake already holds is refused by the cake: the press
// records nothing, so undo can never delete the older decoration of that id.
TEST_F(TouchTest, ARefusedDecorationRecordsNothing) {
    Open({"Round"});
    SeedDecor(HitAt(TierFront(0, 0.9f)).point, 5);
    cake->cakeInfo->lastDecorInstanceId = 4;  // the next id is taken
    touch->SetMode(Mode::DecorPlacement);
    touch->SetDecorId(kBerry);
    Tap(TierFront(0, 0.3f));
    EXPECT_FALSE(History().undoAvailable());
    EXPECT_EQ(cake->cakeInfo->decorInfos.size(), 1u);
    ASSERT_EQ(cake->cakeInfo->decorInfos[0]->instanceId, 5);
}

// A decoration put on a topping's piece belongs to the topping's tier.
TEST_F(TouchTest, ADecorationOnAToppingPieceBelongsToItsTier) {
    Open({"Round", "Round"});
    CakeLayer& upper = *cake->GetLayer(1);
    auto ring = caketest::ToppingRing("cream", {1, 1, 1, 1});
    CakeTopping& topping = PutPart<CakeTopping>(upper.node(), ring, false);
    for (engine::Collider* c : topping.node().GetComponentsInChildren<engine::Collider>()) c->node().SetTag("ToppingPart");
    upper.cakeTopping = topping;
    SeedDecor(cake->transform().position() + glm::vec3(0, -0.5f, 0), 100);
    Frames(2);
    glm::vec3 top = upper.transform().position();
    top.y += caketest::kHeight * upper.transform().lossyScale().y;
    glm::vec2 at = Screen(top + glm::vec3(0, 0, -caketest::kRadius * 0.9f));
    ASSERT_EQ(HitAt(at).tag(), "ToppingPart");
    touch->SetMode(Mode::DecorPlacement);
    touch->SetDecorId(kBerry);
    Tap(at);
    ASSERT_EQ(cake->cakeInfo->decorInfos.size(), 2u);
    EXPECT_EQ(cake->cakeInfo->decorInfos.back()->relatedLayer, 1);
}

// Holding a press on an unselected decoration for over a second selects it, turns
// multiselection on and opens its menu; the release then does nothing more. A tap on nothing
// with multiselection on clears the selection.
TEST_F(TouchTest, HoldingADecorationStartsMultiselection) {
    Open({"Round"});
    CakeDecor& decor = SeedDecor(HitAt(TierFront(0)).point, 100);
    touch->SetMode(Mode::DecorPlacement);
    const glm::vec2 at = Screen(decor.transform().position() + glm::vec3(0, 0.01f, 0));
    Down(at);
    Seconds(0.9f);
    EXPECT_FALSE(touch->isMultiselectionEnabled);
    Seconds(0.2f);
    EXPECT_TRUE(touch->isMultiselectionEnabled);
    EXPECT_TRUE(menus.indicator);
    EXPECT_EQ(touch->selectedDecorsCount(), 1);
    EXPECT_FALSE(touch->isDown);
    Up(at);
    EXPECT_EQ(touch->selectedDecorsCount(), 1) << "the release does not toggle it off again";
    Tap({5.f, 5.f});
    EXPECT_EQ(touch->selectedDecorsCount(), 0);
}

// The drag threshold is two millimetres: at 254 dots per inch 20 pixels are still a tap, 21 a drag.
TEST_F(TouchTest, ThePressBecomesADragBeyondTwoMillimetres) {
    Open({"Round"});
    touch->SetMode(Mode::LayerShapeEdit);
    const glm::vec2 at{30.f, 30.f};
    Down(at);
    Move(at + glm::vec2(20.f, 0.f));
    EXPECT_FALSE(touch->isDrag);
    Move(at + glm::vec2(21.f, 0.f));
    EXPECT_TRUE(touch->isDrag);
    Move(at);
    EXPECT_TRUE(touch->isDrag) << "a drag stays a drag";
    Up(at);
}

// A new mode clears every selection and hides every menu; the same mode again changes nothing.
TEST_F(TouchTest, AssigningAnotherModeClearsSelectionsAndMenus) {
    Open({"Round", "Round"});
    CakeDecor& decor = SeedDecor(HitAt(TierFront(0)).point, 100);
    touch->SetMode(Mode::DecorPlacement);
    touch->AddDecorToSelection(decor);
    touch->ShowContextMenuForSelectedDecors();
    touch->AddLayerToSelection(*cake->GetLayer(1));
    touch->SetMode(Mode::DecorPlacement);
    EXPECT_EQ(touch->selectedDecorsCount(), 1);
    EXPECT_TRUE(menus.decorShown);

    touch->SetMode(Mode::BaseEdit);
    EXPECT_EQ(touch->selectedDecorsCount(), 0);
    EXPECT_TRUE(touch->selectedLayers.empty());
    EXPECT_FALSE(menus.decorShown);
    EXPECT_EQ(CakeTouchController::storedMode, Mode::BaseEdit);
}

// Reshaping needs two tiers to multiselect; losing the second tier turns multiselection off.
TEST_F(TouchTest, MultiselectionInTheTiersModeNeedsTwoTiers) {
    Open({"Round", "Round"});
    touch->SetMode(Mode::LayerShapeEdit);
    touch->AddLayerToSelection(*cake->GetLayer(0));
    touch->AddDecorToSelection(SeedDecor(HitAt(TierFront(0)).point, 100));
    touch->EnableMultiselection();
    ASSERT_TRUE(touch->isMultiselectionEnabled);
    EXPECT_TRUE(menus.decorShown) << "decorations come first";
    EXPECT_FALSE(menus.layerShown);
    cake->RemoveLayer(1);
    Frames(1);
    EXPECT_FALSE(touch->isMultiselectionEnabled);
    EXPECT_TRUE(touch->selectedLayers.empty());
    touch->EnableMultiselection();
    EXPECT_FALSE(touch->isMultiselectionEnabled);
}

// The menu shows the last selected decoration, a repopulated open menu the first; a move started
// from a button drags the selection with the pointer already down; forgetting the links leaves
// the parts as they are.
TEST_F(TouchTest, TheMenuTheMoveButtonAndForgettingTheCake) {
    Open({"Round"});
    const glm::vec2 front = TierFront(0);
    CakeDecor& a = SeedDecor(HitAt(front).point, 100);
    CakeDecor& b = SeedDecor(HitAt(front + glm::vec2(60.f, 0.f)).point, 101);
    touch->SetMode(Mode::DecorPlacement);
    touch->AddDecorToSelection(a);
    touch->AddDecorToSelection(b);
    touch->RepopulateDecorsContextMenu();
    EXPECT_EQ(menus.decor, nullptr) << "a closed menu is not repopulated";
    touch->ShowContextMenuForSelectedDecors();
    EXPECT_EQ(menus.decor, &b);
    touch->RepopulateDecorsContextMenu();
    EXPECT_EQ(menus.decor, &a);
    EXPECT_EQ(menus.decors, &touch->selectedDecors) << "the menu sees the controller's own list";

    const glm::vec3 before = b.transform().position();
    const glm::vec2 button{20.f, 20.f};
    Down(button);
    touch->StartDecorMove();
    EXPECT_EQ(touch->touchedDecor.get(), &b);
    EXPECT_EQ(menus.icon, "Move");
    for (int i = 1; i <= 6; ++i) Move(button + glm::vec2(0.f, 12.f * i));
    Up(button + glm::vec2(0.f, 72.f));
    EXPECT_GT(glm::distance(b.transform().position(), before), 1e-3f);
    EXPECT_EQ(History().lastAction(), "MultipleDecorsMovingHistoryItem");
    EXPECT_TRUE(menus.icon.empty());

    touch->RemoveLinks();
    EXPECT_FALSE(touch->cake);
    EXPECT_EQ(touch->selectedDecorsCount(), 0);
    EXPECT_TRUE(game->isInteractive);
}

TEST_F(TouchTest, TheParticleModeReportsItsErrorEveryFrame) {
    Open({"Round"});
    int reports = 0;
    const auto sub = engine::Log::OnMessage().Add([&](const engine::LogEntry& e) {
        if (e.message.find("Particles edit mode requires new implementation") != std::string::npos) ++reports;
    });
    touch->SetMode(Mode::ParticleEdit);
    Frames(3);
    engine::Log::OnMessage().Remove(sub);
    EXPECT_EQ(reports, 3);
}

// Square tiers put garnishes on a side: the angle is truncated to a quarter turn plus the offset.
TEST(GarnitureAngleTest, SquareTiersSnapToASide) {
    struct Case {
        float in, out;
    };
    for (const Case c : {Case{10.f, 39.152f}, {80.f, 39.152f}, {100.f, 129.152f}, {-100.f, -50.848f}, {180.f, 219.152f}, {-89.f, 39.152f}})
        EXPECT_NEAR(GarnitureAngle::Snap(c.in), c.out, 1e-4f) << c.in;
    EXPECT_TRUE(GarnitureAngle::IsSquare("SquareShort"));
    EXPECT_FALSE(GarnitureAngle::IsSquare("Round"));
}

// The angle of a point round a tier agrees with the pivot turn (0, angle, 0) that the garnish
// gets, so a garnish appears under the pointer and not mirrored.
TEST_F(TouchTest, AGarnishAppearsUnderThePointer) {
    Open({"Round", "Square"});
    const CakeLayer& round = *cake->GetLayer(0);
    for (float a : {30.f, -120.f, 170.f}) {
        const glm::vec3 p = round.transform().position() + engine::EulerToQuat({0.f, a, 0.f}) * glm::vec3(caketest::kRadius, 0.05f, 0.f);
        EXPECT_NEAR(GarnitureAngle::AtPoint(round.transform(), p, "Round"), a, 1e-3f);
    }

    SeedGarniture(0, 0.f);
    touch->SetMode(Mode::GarniturePlacement);
    touch->activeShape = "Round";
    touch->SetGarnitureId(kRosette);
    const glm::vec2 at = TierFront(0) + glm::vec2(25.f, 0.f);
    const engine::RaycastHit hit = HitAt(at);
    Tap(at);
    LayerInfo& info = *cake->GetLayer(0)->layerInfo;
    ASSERT_EQ(info.garnitureInfos.size(), 2u);
    const GarnitureInfo& added = *info.garnitureInfos.back();
    EXPECT_NEAR(added.angle, GarnitureAngle::AtPoint(round.transform(), hit.point, "Round"), 1e-3f);
    EXPECT_EQ(added.instanceId, 51);
    EXPECT_EQ(History().lastAction(), "GarnitureHistoryItem");
    EXPECT_EQ(touch->selectedGarnituresCount(), 1);
    EXPECT_TRUE(menus.garnitureShown);

    // A press on a tier of another shape only makes it the current tier.
    const int items = changes;
    cake->SetLayerIndex(0);
    Tap(TierFront(1));
    EXPECT_EQ(cake->LayerIndex(), 1);
    EXPECT_EQ(changes, items);
    EXPECT_TRUE(cake->GetLayer(1)->layerInfo->garnitureInfos.empty());
}

// A heart's border fits the tier only as the tier stands: wherever the press, it goes on at 0.
TEST_F(TouchTest, AGarnishOnAHeartTierGoesOnAsTheTierStands) {
    Open({"Round"});
    const CakeLayer& tier = *cake->GetLayer(0);
    for (float a : {30.f, -120.f, 170.f}) {
        const glm::vec3 p = tier.transform().position() +
                            engine::EulerToQuat({0.f, a, 0.f}) * glm::vec3(caketest::kRadius, 0.05f, 0.f);
        EXPECT_EQ(GarnitureAngle::AtPoint(tier.transform(), p, "Heart"), 0.f) << a;
        EXPECT_NEAR(GarnitureAngle::AtPoint(tier.transform(), p, "Round"), a, 1e-3f) << a;
    }
}

// On a square tier a press lands the garnish on the side it is nearest by the truncated angle.
TEST_F(TouchTest, PressesOnASquareTierSnapGarnishesToASide) {
    Open({"Square"});
    SeedGarniture(0, 39.152f);
    touch->SetMode(Mode::GarniturePlacement);
    touch->activeShape = "Square";
    touch->SetGarnitureId(kRosette);
    const CakeLayer& tier = *cake->GetLayer(0);
    const auto& garnishes = tier.layerInfo->garnitureInfos;
    for (auto [at, expected] : {std::pair{80.f, 39.152f}, {100.f, 129.152f}, {60.f, 39.152f}, {120.f, 129.152f}}) {
        const glm::vec3 side = tier.transform().position() +
                               engine::EulerToQuat({0.f, at, 0.f}) * glm::vec3(caketest::kRadius * 0.98f, caketest::kHeight * 0.5f, 0.f);
        const glm::vec2 screen = Screen(side);
        ASSERT_NEAR(GarnitureAngle::AtPoint(tier.transform(), HitAt(screen).point, "Round"), at, 3.f) << "the press is where it should be";
        Tap(screen);
        EXPECT_NEAR(garnishes.back()->angle, expected, 1e-3f) << at;
    }
}

// Toppings and ribbons change on a tap of a tier of the active shape, and only when they differ;
// a ribbon keeps its angle and loses its offset. A base changes already at the press.
TEST_F(TouchTest, TiersTakeTheChosenToppingRibbonAndBase) {
    Open({"Round", "High"});
    LayerInfo& info = *cake->GetLayer(0)->layerInfo;
    info.toppingId = 3;
    info.toppingAngle = 40.f;
    info.ribbonAngle = 25.f;
    info.ribbonOffset = 0.01f;
    info.baseId = 1;

    touch->SetMode(Mode::ToppingEdit);
    touch->activeShape = "Round";
    touch->toppingId = 3;
    Tap(TierFront(0));
    EXPECT_FALSE(History().undoAvailable()) << "the tier already has it";
    touch->toppingId = 4;
    Tap(TierFront(0));
    EXPECT_EQ(info.toppingId, 4);
    EXPECT_EQ(info.toppingAngle, 0.f);
    EXPECT_EQ(History().lastAction(), "ToppingHistoryItem");
    Tap(TierFront(1));
    EXPECT_EQ(cake->LayerIndex(), 1) << "another shape is only picked";
    EXPECT_EQ(cake->GetLayer(1)->layerInfo->toppingId, 0);

    touch->SetMode(Mode::RibbonEdit);
    touch->ribbonId = 6;
    Tap(TierFront(0));
    EXPECT_EQ(info.ribbonId, 6);
    EXPECT_EQ(info.ribbonAngle, 25.f);
    EXPECT_EQ(info.ribbonOffset, 0.f);

    touch->SetMode(Mode::BaseEdit);
    touch->baseId = 2;
    Down(TierFront(0));
    EXPECT_EQ(info.baseId, 2) << "at the press";
    Move(TierFront(0) + glm::vec2(80.f, 0.f));
    Up(TierFront(0) + glm::vec2(80.f, 0.f));
    EXPECT_EQ(History().lastAction(), "BaseHistoryItem");
    History().Undo(*cake);
    EXPECT_EQ(info.baseId, 1);
}

// Tapping a tier of another shape in the tiers mode turns it into the active shape with its
// default base and nothing on it: one whole-cake step, its garnishes out of their groups too.
TEST_F(TouchTest, ReshapingATierIsOneWholeCakeStep) {
    Datas::shapes = {std::make_shared<ShapeData>(ShapeData{"Round", caketest::kHeight, 0.05f}),
                     std::make_shared<ShapeData>(ShapeData{"Square", 0.2f, 0.05f})};
    Datas::baseDefs = {std::make_shared<BaseDef>(1, "gloss_brown", "gloss_brown", "Round", "", ThumbnailSize::Medium, false,
                                                 std::vector<std::string>{}),
                       std::make_shared<BaseDef>(5, "powdersquare_cocoa", "powdersquare_cocoa", "Square", "", ThumbnailSize::Medium,
                                                 false, std::vector<std::string>{})};
    Inventory::Init();
    Open({"Round", "Round"});
    CakeGarniture& rosette = SeedGarniture(0, 10.f);
    auto group = std::make_shared<GarnitureGroupInfo>(1);
    group->Add(*rosette.garnitureInfo);
    cake->cakeInfo->garnitureGroups.push_back(group);
    LayerInfo& info = *cake->GetLayer(0)->layerInfo;
    info.toppingId = 3;
    info.ribbonId = 4;
    info.scale = 1.5f;

    touch->SetMode(Mode::LayerShapeEdit);
    touch->activeShape = "Square";
    Tap(TierFront(0));
    EXPECT_EQ(info.shape, "Square");
    EXPECT_NEAR(info.height, 0.3f, 1e-5f);
    EXPECT_EQ(info.baseId, 5);
    EXPECT_EQ(info.toppingId, 0);
    EXPECT_EQ(info.ribbonId, 0);
    EXPECT_TRUE(info.garnitureInfos.empty());
    EXPECT_TRUE(cake->cakeInfo->garnitureGroups.empty() || cake->cakeInfo->garnitureGroups[0]->Empty());
    EXPECT_EQ(History().lastAction(), "FullCakeHistoryItem");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(touch->selectedLayers.empty());
    EXPECT_FALSE(menus.layerShown);

    // A tier of the active shape is selected instead, with its menu.
    Tap(TierFront(0));
    ASSERT_EQ(touch->selectedLayers.size(), 1u);
    EXPECT_TRUE(menus.layerShown);

    touch->ClearLayersSelection();
    touch->SetActive(false);
    Tap(TierFront(1));
    EXPECT_EQ(cake->GetLayer(1)->layerInfo->shape, "Round") << "no shape changes while a tool window is open";
}

// The copies replace the selection, one undo takes them all away, and garnish copies are in no group.
TEST_F(TouchTest, CopiesOfTheSelectionAreOneStep) {
    Open({"Round"});
    const glm::vec3 cakeAt = cake->transform().position();
    CakeDecor& decor = SeedDecor(HitAt(TierFront(0) + glm::vec2(40.f, 0.f)).point, 100);
    CakeGarniture& g30 = SeedGarniture(0, 30.f, 50);
    CakeGarniture& g270 = SeedGarniture(0, 270.f, 51);
    auto group = std::make_shared<GarnitureGroupInfo>(3);
    group->Add(*g30.garnitureInfo);
    g30.garnitureInfo->groupId = 3;
    cake->cakeInfo->garnitureGroups.push_back(group);

    touch->AddDecorToSelection(decor);
    touch->AddGarnitureToSelection(g30);
    CakeTouchControllerExtensions::MirrorSelected(*touch);
    ASSERT_EQ(cake->cakeInfo->decorInfos.size(), 2u) << "only the decorations are copied";
    const DecorInfo& mirrored = *cake->cakeInfo->decorInfos.back();
    const glm::vec3 src = decor.transform().position() - cakeAt;
    const glm::vec3 dst = cake->transform().TransformPoint(mirrored.pos) - cakeAt;
    EXPECT_NEAR(dst.x, -src.x, 1e-5f);
    EXPECT_NEAR(dst.y, src.y, 1e-5f);
    EXPECT_NEAR(dst.z, src.z, 1e-5f);
    ASSERT_EQ(touch->selectedDecorsCount(), 1);
    EXPECT_EQ(touch->SelectedDecors()[0]->decorInfo.get(), &mirrored);
    EXPECT_EQ(menus.decor, touch->SelectedDecors()[0]);

    CakeTouchControllerExtensions::RotateMirrorSelected(*touch);
    const DecorInfo& turned = *cake->cakeInfo->decorInfos.back();
    const glm::vec3 half = cake->transform().TransformPoint(turned.pos) - cakeAt;
    EXPECT_NEAR(half.x, src.x, 1e-5f);
    EXPECT_NEAR(half.z, -src.z, 1e-5f);
    History().Undo(*cake);
    History().Undo(*cake);
    Frames(1);
    EXPECT_EQ(cake->cakeInfo->decorInfos.size(), 1u);
    EXPECT_EQ(touch->SelectedDecors(), std::vector<CakeDecor*>{&decor}) << "the original is selected again, not a copy on its way out";

    touch->ClearDecorsSelection();
    touch->ClearGarnituresSelection();
    touch->AddGarnitureToSelection(g30);
    touch->AddGarnitureToSelection(g270);
    CakeTouchControllerExtensions::MirrorSelected(*touch);
    const auto& garnishes = cake->GetLayer(0)->layerInfo->garnitureInfos;
    ASSERT_EQ(garnishes.size(), 4u);
    EXPECT_FLOAT_EQ(garnishes[2]->angle, -30.f);
    EXPECT_EQ(garnishes[2]->groupId, 0) << "a copy is in no group";
    EXPECT_EQ(garnishes[2]->instanceId, 52);
    EXPECT_EQ(touch->selectedGarnituresCount(), 2);
    History().Undo(*cake);
    Frames(2);
    ASSERT_EQ(garnishes.size(), 2u);

    CakeGarniture& g100 = SeedGarniture(0, 100.f, 60);
    touch->ClearDecorsSelection();
    touch->ClearGarnituresSelection();
    touch->AddGarnitureToSelection(g270);
    touch->AddGarnitureToSelection(g100);
    CakeTouchControllerExtensions::RotateMirrorSelected(*touch);
    ASSERT_EQ(garnishes.size(), 5u);
    EXPECT_FLOAT_EQ(garnishes[3]->angle, 90.f);
    EXPECT_FLOAT_EQ(garnishes[4]->angle, 280.f);
    History().Undo(*cake);
    Frames(2);
    EXPECT_EQ(cake->GetLayer(0)->layerInfo->garnitureInfos.size(), 3u);
}

}  // namespace
}  // namespace touchtest

namespace touchtest {
namespace {

// Clearing the cake's decorations or tiers, as a whole-cake undo or a load does first, empties
// the selection of what it takes away: no selected part outlives its cake.
TEST_F(TouchTest, ClearingTheCakeEmptiesTheSelectionOfWhatGoes) {
    Open({"Round", "Round"});
    CakeDecor& decor = SeedDecor(cake->GetLayer(1)->transform().position() +
                                 glm::vec3(0.f, caketest::kHeight, 0.f));
    CakeGarniture& garniture = SeedGarniture(0, 30.f);
    touch->AddDecorToSelection(decor);
    touch->AddGarnitureToSelection(garniture);
    ASSERT_EQ(touch->selectedDecorsCount(), 1);
    ASSERT_EQ(touch->selectedGarnituresCount(), 1);
    cake->ClearDecors();
    EXPECT_EQ(touch->selectedDecorsCount(), 0);
    EXPECT_EQ(touch->selectedGarnituresCount(), 1) << "the tiers stay";
    cake->ClearLayers();
    EXPECT_EQ(touch->selectedGarnituresCount(), 0);
    Frames(2);
    EXPECT_TRUE(touch->selectedDecors.empty());
    EXPECT_TRUE(touch->selectedGarnitures.empty());
}

}  // namespace
}  // namespace touchtest
