// Dropped decorations settle on what they touch, or after two seconds, and
// join the cake as one undoable addition; those that fall off leave it. The
// emitter throws its templates one at a time while it moves.

#include <gtest/gtest.h>

#include <engine/physics/box_collider.h>
#include <engine/physics/rigid_body.h>

#include "cake/live/environment_parts.h"
#include "designer/tools/powder_emitter.h"
#include "tools_fixture.h"

namespace {

// Each test builds a small scene by hand, lets simulated time run, then reads the cake's
// decoration list and the undo history. Stage has to run before time advances, because it gives
// the cake the plate whose height decides the outcome; Dropped then places a live decoration above
// it and adds the component that the tests watch. That component being gone from the node is the
// sign of settling. The emitter test uses neither helper and works on nodes of its own.
class PowderToolsTest : public toolstest::ToolsTest {
  protected:
    // The plate's height is `plateY`; a solid floor tagged `floorTag` lies at `floorY` when given.
    void Stage(float plateY, const char* floorTag = nullptr, float floorY = 0.f) {
        engine::Node& plate = engine::CreateNode("Plate");
        plate.transform().SetPosition({0.f, plateY, 0.f});
        cake->cakePlate = plate.AddComponent<CakePlate>();
        // Without a tag the stage adds no collider, so a drop can end only by the timer or by
        // passing the plate's height.
        if (!floorTag) return;
        engine::Node& floor = engine::CreateNode("Floor");
        floor.SetTag(floorTag);
        floor.transform().SetPosition({0.f, floorY, 0.f});
        floor.AddComponent<engine::BoxCollider>().SetSize({2.f, 0.02f, 2.f});
    }
    // A decoration held at `height`, about to drop.
    CakeDecor& Dropped(float height) {
        CakeDecor& d = LiveDecor(Decor(1, 1), glm::vec4(1.f));
        d.pivot = d.node().Find("Pivot");
        // The pivot's offset is separate from the root's position, so a test can tell whether
        // settling moved the root alone.
        d.pivot->transform().SetLocalPosition({0.f, 0.01f, 0.f});
        d.pivot->transform().SetLocalEulerAngles({0.f, 30.f, 0.f});
        d.node().transform().SetPosition({0.02f, height, 0.f});
        d.node().AddComponent<CakeParticle>();
        return d;
    }
};

TEST_F(PowderToolsTest, ADecorationTouchingThePlateSettlesThereAndOneUndoTakesItAway) {
    Stage(0.f, "Plate", 0.f);
    CakeDecor& d = Dropped(0.3f);
    Seconds(1.f);
    EXPECT_EQ(d.node().GetComponent<CakeParticle>(), nullptr) << "settled";
    EXPECT_LT(d.node().transform().position().y, 0.1f);
    EXPECT_EQ(d.decorInfo->pos, d.node().transform().localPosition());
    EXPECT_EQ(d.decorInfo->rot, d.node().transform().localEulerAngles());
    EXPECT_NEAR(d.pivot->transform().localPosition().y, 0.01f, 1e-6f) << "the pivot keeps its offset";
    ASSERT_EQ(editor->history->lastAction(), "DecorHistoryItem");
    editor->history->Undo(*cake);
    Frames(2);
    EXPECT_TRUE(cake->cakeInfo->decorInfos.empty());
}

TEST_F(PowderToolsTest, ADecorationTouchingNothingSettlesAfterTwoSecondsAndOneFallingOffLeavesTheCake) {
    // Two seconds of ordinary free fall cover about 20 units, so a plate at -1000 is not reached
    // and the timer alone ends the drop.
    Stage(-1000.f);
    CakeDecor& floating = Dropped(0.3f);
    // The checks at 1.9 s and 2.1 s bracket the two-second limit.
    Seconds(1.9f);
    EXPECT_NE(floating.node().GetComponent<CakeParticle>(), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(floating.node().GetComponent<CakeParticle>(), nullptr);
    EXPECT_TRUE(editor->history->undoAvailable());
}

TEST_F(PowderToolsTest, ADecorationSinkingBelowThePlateIsRemovedAndNothingIsRecorded) {
    // The plate lies only 0.05 below the drop height and no floor is added, so the decoration soon
    // sinks past it.
    Stage(0.25f);
    Dropped(0.3f);
    Seconds(1.f);
    EXPECT_TRUE(cake->cakeInfo->decorInfos.empty());
    EXPECT_FALSE(editor->history->undoAvailable());
}

TEST_F(PowderToolsTest, TheEmitterThrowsOneTemplateAtATimeWhileItMoves) {
    engine::Node& root = engine::CreateNode("Particles");
    auto& emitter = engine::CreateNode("Emitter").AddComponent<GOPowderEmitter>();
    emitter.particlesRoot = root;
    for (int i = 0; i < 3; ++i) {
        engine::Node& t = engine::CreateNode("Sugar" + std::to_string(i));
        // With gravity on, the speed checked at the end would drift away from the 5 given by the
        // throw.
        t.AddComponent<engine::RigidBody>().SetUseGravity(false);
        t.SetActive(false);
        emitter.sourceParticles.emplace_back(t);
    }
    Frame();
    Seconds(1.f);
    EXPECT_EQ(root.childCount(), 0u) << "standing still throws nothing";
    for (int f = 0; f < 40; ++f) {
        emitter.node().transform().SetPosition({0.001f * f, 0.f, 0.f});
        Frame();
    }
    EXPECT_EQ(root.childCount(), 3u) << "every 0.2 s, and each template once";
    EXPECT_EQ(root.child(0).name(), "Sugar0");
    EXPECT_TRUE(root.child(0).activeSelf());
    EXPECT_NEAR(glm::length(root.child(0).GetComponent<engine::RigidBody>()->velocity()), 5.f, 1e-4f);
}

}  // namespace
