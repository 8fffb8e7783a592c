// The designer's controllers: the base's single current controller, and the
// level designer taking a play-tested cake back, marking its cake modified
// on every recorded change, and reporting a replaced cake only for
// whole-cake undo and redo.

#include <gtest/gtest.h>

#include "../cake/live/live_fixture.h"
#include "app/profile.h"
#include "cake/live/cake_layer.h"
#include "designer/cake_editor.h"
#include "designer/history/history_extensions.h"

namespace {

class CakeEditorTest : public caketest::LiveCakeTest {};

TEST_F(CakeEditorTest, DestroyingAnyControllerLeavesNoCurrentOne) {
    auto& first = engine::CreateNode("First").AddComponent<CakeEditor>();
    auto& second = engine::CreateNode("Second").AddComponent<CakeEditor>();
    // The controller made last is the current one.
    EXPECT_EQ(CakeEditorBase::instanse(), &second);
    ASSERT_TRUE(first.history && second.history);
    EXPECT_NE(first.history, second.history) << "one history per controller";
    // The one destroyed is not the current one, yet the current one is cleared too and does not
    // stay with the second.
    engine::Destroy(first.node());
    Frames(1);
    EXPECT_EQ(CakeEditorBase::instanse(), nullptr);
}

TEST_F(CakeEditorTest, APlayTestedCakeComesBackAndOnlyWholeCakeStepsReportACakeChange) {
    CakeModel& cake = MakeCake({{0.2f, 1.f}, {0.25f, 1.25f}});
    auto tested = cake.cakeInfo;
    // The play-test state is stored before the editor exists, because the editor takes it over in
    // its first frames.
    Profile::isPlaytest = true;
    Profile::playtestCake = tested;
    Profile::playtestFrom = "LevelDesign";
    auto& editor = engine::CreateNode("CakeEditor").AddComponent<CakeEditor>();
    editor.cakeModel = cake;
    int cakeChanges = 0;
    // Added before the first frame, so the report made by the opening is counted as well.
    editor.OnCakeChange.Add([&] { ++cakeChanges; });
    Frames(3);

    // The very same cake object comes back, not a copy of it.
    EXPECT_EQ(cake.cakeInfo, tested);
    EXPECT_EQ(cake.LayersCount(), 2);
    EXPECT_EQ(cake.LayerIndex(), 1) << "the opening selects the last tier";
    EXPECT_EQ(editor.currentModeType, EditModeType::Decor);
    // The play-test state is used up by the opening, so a later editor would not take the same
    // cake back again.
    EXPECT_FALSE(Profile::isPlaytest);
    EXPECT_EQ(Profile::playtestCake, nullptr);
    EXPECT_EQ(Profile::playtestFrom, "");
    EXPECT_EQ(cakeChanges, 1) << "the opening reports the built cake";
    EXPECT_FALSE(editor.isCakeModified);

    // Copied first, because the next line changes the live cake in place and would otherwise
    // change the undo state with it.
    auto before = cake.cakeInfo->Clone();
    cake.cakeInfo->layerInfos.pop_back();
    cake.LoadLayers(true);
    // Registering only records the step; the change itself was made by the lines above. The two
    // copies are the states for undo and redo.
    HistoryExtensions::RegisterFullCakeChange(*editor.history, before, cake.cakeInfo->Clone());
    EXPECT_TRUE(editor.isCakeModified);
    HistoryExtensions::RegisterPlateChange(*editor.history, 0, 0);

    // Undo goes from the newest step back, so the plate registered last comes first and the whole
    // cake after it.
    editor.OnUndoButtonClick();  // the plate: no cake change
    EXPECT_EQ(cakeChanges, 1);
    editor.OnUndoButtonClick();  // the whole cake
    Frames(1);
    EXPECT_EQ(cakeChanges, 2);
    EXPECT_EQ(cake.LayersCount(), 2);
    // Undoing the whole cake selects the first tier, unlike the opening, which chose the last.
    EXPECT_EQ(cake.LayerIndex(), 0);
    editor.OnRedoButtonClick();
    Frames(1);
    EXPECT_EQ(cakeChanges, 3);
    EXPECT_EQ(cake.LayersCount(), 1);
}

TEST_F(CakeEditorTest, UndoingATierScaleReStacksTheTiers) {
    CakeModel& cake = MakeCake({{0.2f, 1.f}, {0.25f, 1.25f}});
    Profile::isPlaytest = true;
    Profile::playtestCake = cake.cakeInfo;
    Profile::playtestFrom = "LevelDesign";
    auto& editor = engine::CreateNode("CakeEditor").AddComponent<CakeEditor>();
    editor.cakeModel = cake;
    Frames(3);
    ASSERT_TRUE(editor.history);
    // Tiers are numbered from the top, so index 1 is the bottom one of the two.
    CakeLayer& bottom = *cake.GetLayer(1);
    const float rest = bottom.transform().localPosition().y;

    bottom.transform().SetLocalScale(2.5f);
    // The tier's own measures are refreshed before the stack is arranged, so the new positions
    // follow the new scale of 2.5.
    bottom.UpdateScaleParams();
    cake.ArrangeLayers();
    HistoryExtensions::RegisterLayerScaling(*editor.history, bottom, 1.25f, 2.5f);
    const float scaled = bottom.transform().localPosition().y;
    // The difference must be well above the 1e-5 tolerance used below, or undo and redo could pass
    // without moving the tier.
    ASSERT_LT(scaled, rest - 0.01f) << "a taller bottom tier hangs lower";

    // The test does not call ArrangeLayers again, so undo and redo have to stack the tiers
    // themselves.
    editor.OnUndoButtonClick();
    EXPECT_NEAR(bottom.transform().localPosition().y, rest, 1e-5f);
    editor.OnRedoButtonClick();
    EXPECT_NEAR(bottom.transform().localPosition().y, scaled, 1e-5f);
}

}  // namespace
