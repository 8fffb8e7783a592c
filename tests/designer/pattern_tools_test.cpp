// The circular pattern and line placement tools: where the copies land,
// what gets selected, one undo step for all of them, the counts the tools
// refuse, and the end point a tap on the cake gives the line.

#include <gtest/gtest.h>

#include <engine/core/math.h>
#include <engine/physics/physics_world.h>

#include "../cake/live/cake_models.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "designer/tools/circular_pattern.h"
#include "designer/tools/line_placement.h"
#include "designer/tools/tool_dialogs.h"
#include "tools_fixture.h"

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, const std::string& what) {
    EXPECT_NEAR(glm::distance(a, b), 0.f, 1e-5f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

class PatternToolsTest : public toolstest::ToolsTest {
  protected:
    // Puts the position into both the live node and the description. The tests compute their
    // expected points from decorInfo->pos, so the two must agree.
    CakeDecor& PlacedDecor(int id, int instanceId, glm::vec3 pos) {
        CakeDecor& d = LiveDecor(Decor(id, instanceId), glm::vec4(1.f));
        d.node().transform().SetLocalPosition(pos);
        d.decorInfo->pos = pos;
        return d;
    }
    // Gives the instance ids in selection order. Entries that no longer refer to a decoration are
    // skipped, so the size counts live ones only.
    std::vector<int> Selected() const {
        std::vector<int> ids;
        for (auto& d : touch->selectedDecors)
            if (d) ids.push_back(d->decorInfo->instanceId);
        return ids;
    }
};

TEST_F(PatternToolsTest, CircularCopiesTurnAboutTheAxisAndOneUndoTakesThemAllBack) {
    // The sources take instance ids 1 to 3 by hand, so the counter has to be raised to match; the
    // first copy then gets 4 and not an id already in use.
    cake->cakeInfo->lastDecorInstanceId = 3;
    std::vector<CakeDecor*> sources{&PlacedDecor(1, 1, {0.1f, 0.05f, 0.f}), &PlacedDecor(2, 2, {0.f, 0.1f, 0.08f}),
                                    &PlacedDecor(1, 3, {0.05f, 0.02f, 0.05f})};
    for (CakeDecor* d : sources) touch->AddDecorToSelection(*d);
    // The count of 4 includes the originals, so three sources give 3 x 3 = 9 copies.
    const auto copies = CircularPattern::CopyDecors(*cake, sources, 4, 360.f, {0.f, 0.f, 0.f}, {0.f, 1.f, 0.f});

    ASSERT_EQ(copies.size(), 9u);
    for (int i = 1; i <= 3; ++i)
        for (int s = 0; s < 3; ++s) {
            // Copies come step by step, with all sources inside each step: index 3 is the second
            // step of the first source.
            const auto& copy = copies[(i - 1) * 3 + s];
            const glm::vec3 p = sources[s]->decorInfo->pos;
            // +90 about Y takes +Z to +X.
            const float a = glm::radians(90.f * static_cast<float>(i));
            // For the first source, (0.1, 0.05, 0), a quarter turn gives (0, 0.05, -0.1); the
            // height along the axis stays.
            const glm::vec3 turned{p.x * std::cos(a) + p.z * std::sin(a), p.y, -p.x * std::sin(a) + p.z * std::cos(a)};
            ExpectNear(copy->pos, turned, "copy " + std::to_string(i) + " of " + std::to_string(s));
            // An angle may come back as -90 instead of 270; adding 360 before the remainder makes
            // both read 270.
            EXPECT_NEAR(std::fmod(copy->rot.y + 360.f, 360.f), 90.f * static_cast<float>(i), 1e-3f);
            EXPECT_EQ(copy->id, sources[s]->decorInfo->id);
            EXPECT_EQ(copy->groupId, 0);
        }
    EXPECT_EQ(copies.front()->instanceId, 4);
    EXPECT_EQ(Selected().size(), 12u) << "sources and copies together";
    EXPECT_EQ(cake->cakeInfo->decorInfos.size(), 12u);

    editor->history->Undo(*cake);
    Frames(2);
    EXPECT_EQ(cake->cakeInfo->decorInfos.size(), 3u);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2, 3})) << "the sources stay selected";
    // Nothing is left to undo, which proves that the nine copies were recorded as one step.
    EXPECT_FALSE(editor->history->undoAvailable());
}

TEST_F(PatternToolsTest, TwoItemsMakeOneCopyHalfWayRoundAndASmallerArcStopsAStepShort) {
    CakeDecor& d = PlacedDecor(1, 1, {0.1f, 0.f, 0.f});
    auto one = CircularPattern::CopyDecors(*cake, {&d}, 2, 360.f, {}, {0.f, 1.f, 0.f});
    ASSERT_EQ(one.size(), 1u);
    ExpectNear(one[0]->pos, {-0.1f, 0.f, 0.f}, "half way round");
    // The step angle is arc x index / count: 90 x 2 / 3 = 60, so the last of three items stops
    // short of 90. The sign of the arc gives the direction.
    EXPECT_FLOAT_EQ(CircularPattern::StepAngle(90.f, 3, 2), 60.f);
    EXPECT_FLOAT_EQ(CircularPattern::StepAngle(-360.f, 4, 1), -90.f);
}

TEST_F(PatternToolsTest, CountsThatCannotBeBuiltAreRefusedWithAnError) {
    struct Case {
        int count, selected;
        bool accepted;
    };
    // The limit is on copies made, (count - 1) x selected, at most 1000: 501 items of two
    // decorations make exactly 1000, 502 make 1002. The largest int with three selected would make
    // 6442450938 copies, more than an int can hold, and must still be refused.
    for (const Case c : {Case{1, 1, false}, Case{-5, 1, false}, Case{2, 1, true}, Case{1001, 1, true},
                         Case{1002, 1, false}, Case{501, 2, true}, Case{502, 2, false},
                         Case{2147483647, 3, false}}) {
        EXPECT_EQ(ToolDialogs::AcceptCount(c.count, c.selected), c.accepted) << c.count << " x " << c.selected;
        EXPECT_EQ(Messages().empty(), c.accepted);
        // Clears the error window of this case, so that its message is not counted for the next.
        WindowsManager::HideAllWindows(true);
        Frames(2);
    }
    ToolDialogs::AcceptCount(0, 1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Number of copies should be more than 1"}));
}

TEST_F(PatternToolsTest, LineCopiesSitAtEvenStepsWithTheLastOnTheEndPoint) {
    CakeDecor& d = PlacedDecor(1, 1, {0.f, 0.1f, 0.f});
    const glm::vec3 end{0.08f, 0.02f, -0.04f};
    // Five items include the original, so four copies sit at quarters of the way: the first at
    // (0.02, 0.08, -0.01), the fourth on the end point.
    const auto copies = LinePlacement::CopyAlong(*cake, d, end, 5);
    ASSERT_EQ(copies.size(), 4u);
    for (int k = 1; k <= 4; ++k)
        ExpectNear(copies[k - 1]->pos, glm::vec3(0.f, 0.1f, 0.f) + (end - glm::vec3(0.f, 0.1f, 0.f)) * (k / 4.f),
                   "copy " + std::to_string(k));
    EXPECT_EQ(Selected().size(), 5u);
    editor->history->Undo(*cake);
    Frames(2);
    EXPECT_EQ(cake->cakeInfo->decorInfos.size(), 1u);
    // The test never selected the source itself, yet it is the one left selected after the undo.
    EXPECT_EQ(Selected(), (std::vector<int>{1}));

    const auto single = LinePlacement::CopyAlong(*cake, d, end, 2);
    ASSERT_EQ(single.size(), 1u);
    ExpectNear(single[0]->pos, end, "one copy, on the end point");
}

TEST_F(PatternToolsTest, TheLineEndsWhereTheWayFromTheDecorationFirstMeetsTheCake) {
    engine::Node& tier = ItemTemplate::Instantiate(caketest::TierBody("Tier", 4, glm::vec4(1.f), glm::vec4(1.f)),
                                                   cake->node());
    Frames(1);
    const float r = caketest::kRadius;
    // Seen from the front (-z), a tap on the tier's side, away from the seams between its pieces.
    const float x = 0.03f;
    // The depth of the round side at this x, from r² = x² + z²; the front face is at -z and the
    // back face at +z.
    const float z = std::sqrt(r * r - x * x);
    const engine::Ray tap{{x, 0.05f, -0.5f}, {0.f, 0.f, 1.f}};
    // From a point in front of the cake, the way to the tapped point is free.
    auto front = LinePlacement::FindEnd(tap, {x, 0.05f, -0.3f});
    ASSERT_TRUE(front);
    EXPECT_NEAR(front->z, -z, 0.005f);
    // From behind the cake the way to the tapped point first meets the back face.
    auto back = LinePlacement::FindEnd(tap, {x, 0.05f, 0.3f});
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->z, z, 0.005f);
    // A tap beside the cake meets no cake at all.
    EXPECT_FALSE(LinePlacement::FindEnd({{0.5f, 0.05f, -0.5f}, {0.f, 0.f, 1.f}}, {0.f, 0.2f, 0.f}));
    (void)tier;
}

}  // namespace
