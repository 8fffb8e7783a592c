/*
 * Runs the animator frame by frame and counts how often the shine crosses the mark, then checks
 * that it rests while the mark is inactive.
 */
#include "levels/episode_new_mark_animator.h"

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fixture.h"

namespace {

using namespace engine;

class NewMark : public engine::test::UiTest {};

TEST_F(NewMark, TheShineSweepsAcrossEveryThreeSecondsAndAFraction) {
    Canvas& canvas = MakeCanvas();
    RectTransform& mark = Box(canvas.node(), "New", {150.f, 64.f});
    RectTransform& shine = Box(mark.node(), "Shine", {36.f, 90.f});
    // The mark is inactive while its fields are assigned, so the animator first starts with both
    // rectangles known.
    mark.node().SetActive(false);
    auto& animator = mark.node().AddComponent<EpisodeNewMarkAnimator>();
    animator.outerRect = &mark;
    animator.higlight = &shine;
    mark.node().SetActive(true);
    EXPECT_FLOAT_EQ(shine.anchoredPosition().x, -125.f);

    // Count the sweeps that reach the far side in 6 s: the first within a second, then one every 3.15 s.
    int sweeps = 0;
    bool across = false;
    for (int i = 0; i < 6 * 64; ++i) {
        Frame();
        const bool now = shine.anchoredPosition().x > 100.f;
        // Only the step from not across to across counts, so a sweep lasting several frames is
        // counted once.
        if (now && !across) ++sweeps;
        across = now;
    }
    EXPECT_EQ(sweeps, 2);
    mark.node().SetActive(false);
    const float still = shine.anchoredPosition().x;
    // Five seconds exceed the sweep interval, so a running animation would have moved.
    Frames(5 * 64);
    EXPECT_FLOAT_EQ(shine.anchoredPosition().x, still);
}

}  // namespace
