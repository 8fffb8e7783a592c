// The win window's small effects: the level bar, the episode badge and its
// swap, the rays and the one-shot stars, on the fixed-step clock.

#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "app/profile.h"
#include "app/look/ui_palette.h"
#include "app/templates.h"
#include "coloring/win/episode_complete_animation.h"
#include "coloring/win/episode_complete_mark.h"
#include "coloring/win/episode_complete_window.h"
#include "coloring/win/flash_image.h"
#include "coloring/win/flying_image.h"
#include "coloring/win/rays_animation.h"
#include "coloring/win/score_progress.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "win_fixture.h"

namespace {

using win_testing::WinTest;

// Small builders for nodes and images under the canvas, so that each test can wire an effect by
// hand without loading a whole window.
class WinEffectsTest : public WinTest {
  protected:
    engine::Node& Child(const char* name) { return canvas->node().AddChild(name); }
    engine::UiImage& Image(engine::Node& parent, const char* name) {
        return parent.AddChild(name).AddComponent<engine::UiImage>();
    }
    // A bar with a badge, made when the score is `score`.
    ScoreProgress& Bar(float score) {
        Profile::SetScore(score);
        engine::Node& n = Child("Bar");
        // The bar and its badge are wired while still unattached, so anything that runs on
        // attaching them already finds its label and fill image. The score is set earlier still,
        // since the bar takes its starting fill from it.
        auto made = std::make_unique<ScoreProgress>();
        auto badge = std::make_unique<ScoreLevelLabel>();
        badge->level = n.AddChild("Level").AddComponent<engine::Text>();
        made->scoreLevelLabel = static_cast<ScoreLevelLabel&>(n.AddChild("Badge").AddComponent(std::move(badge)));
        made->progress = Image(n, "Fill");
        return static_cast<ScoreProgress&>(n.AddComponent(std::move(made)));
    }
};

TEST_F(WinEffectsTest, TheLevelBarFillsWithinItsLevelOrThroughALevelUp) {
    struct Case {
        float from, to;
        float firstFill;  // seconds of the fill to the first target
        float end;        // fill at the end
        int badge;        // level shown at the end
    };
    // The whole part of a score is the level and the fraction is the fill, so 2.95 to 3.02 first
    // fills the bar to the top, then shows badge 3 with a fill of 0.02. In the first three rows
    // the fill takes 5 s per whole bar: 0.07 gives 0.35 s, 0.05 gives 0.25 s, 0.1 gives 0.5 s. The
    // last row climbs 0.5 in 2 s and crosses two levels.
    const Case cases[] = {
        {2.30f, 2.37f, 0.35f, 0.37f, 2},
        {2.95f, 3.02f, 0.25f, 0.02f, 3},
        {1.90f, 2.37f, 0.5f, 0.37f, 2},
        {1.50f, 3.20f, 2.f, 0.20f, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        ScoreProgress& bar = Bar(c.from);
        EXPECT_NEAR(bar.progress->fillAmount(), c.from - std::floor(c.from), 1e-4f);
        bar.ProgressTo(c.to, 1.f);
        // The second argument of ProgressTo is a delay of 1 s, so this lands halfway through the
        // first fill: 1.175 s in for the first row. The fill must have left its start by then.
        Seconds(1.f + c.firstFill * 0.5f);
        EXPECT_GT(bar.progress->fillAmount(), c.from - std::floor(c.from));
        // The other half of the first fill, then 3.5 s for what follows a level up: filling from
        // zero and the badge returning to its normal size.
        Seconds(c.firstFill * 0.5f + 3.5f);
        EXPECT_NEAR(bar.progress->fillAmount(), c.end, 1e-4f);
        EXPECT_EQ(bar.scoreLevelLabel->level->text(), std::to_string(c.badge));
        EXPECT_FLOAT_EQ(bar.scoreLevelLabel->level->transform().localScale().x, 1.f);
        // Each row gets its own bar, so the finished one is removed, with a frame for the removal
        // to take effect.
        engine::Destroy(bar.node());
        Frames(1);
    }
}

TEST_F(WinEffectsTest, TheLevelBarIgnoresTheScoreItStartedWithAndALowerOne) {
    ScoreProgress& bar = Bar(2.5f);
    // Neither the same score nor a lower one may move the bar. Had 1.9 been accepted, the fill
    // would have ended at 0.9 instead of 0.5.
    bar.ProgressTo(2.5f, 0.f);
    bar.ProgressTo(1.9f, 0.f);
    Seconds(3.f);
    EXPECT_FLOAT_EQ(bar.progress->fillAmount(), 0.5f);
}

TEST_F(WinEffectsTest, TheBadgeGlowsOnlyWhilePartlyFilled) {
    auto& mark = Child("Mark").AddComponent<EpisodeCompleteMark>();
    mark.markImage = Image(mark.node(), "Mark");
    mark.glowMask = Image(mark.node(), "Mask");
    mark.glowFlash = Image(mark.node(), "Flash");
    // Each row holds the value, the mask's fill and the flash's fill. Between the ends the flash
    // is the value plus 0.05 and the mask is one minus the value plus 0.05, so 0.2 gives 0.25 and
    // 0.85. At exactly 0 and 1 both are zero.
    const float values[][3] = {{0.5f, 0.55f, 0.55f}, {0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.2f, 0.85f, 0.25f}};
    for (const auto& v : values) {
        mark.SetValue(v[0]);
        EXPECT_FLOAT_EQ(mark.markImage->fillAmount(), v[0]);
        EXPECT_NEAR(mark.glowMask->fillAmount(), v[1], 1e-6f) << v[0];
        EXPECT_NEAR(mark.glowFlash->fillAmount(), v[2], 1e-6f) << v[0];
    }
    // The same value does not redraw.
    mark.markImage->SetFillAmount(0.7f);
    mark.SetValue(0.2f);
    EXPECT_FLOAT_EQ(mark.markImage->fillAmount(), 0.7f);
}

TEST_F(WinEffectsTest, TheSwapRaisesItsEventsOnTimeAndFillsTheBadge) {
    engine::Node& panel = Child("Panel");
    auto& anim = panel.AddComponent<EpisodeCompleteAnimation>();
    auto& mark = panel.AddChild("Mark").AddComponent<EpisodeCompleteMark>();
    mark.markImage = Image(mark.node(), "Fill");
    anim.completeMark = mark;
    anim.levelItemsCanvasGroup = panel.AddChild("Level").AddComponent<engine::CanvasGroup>();
    anim.episodeItemsCanvasGroup = panel.AddChild("Episode").AddComponent<engine::CanvasGroup>();
    Frames(1);
    EXPECT_FLOAT_EQ(mark.Value(), 0.f);
    // A negative time means that the event has not been raised yet.
    float swapAt = -1.f, completeAt = -1.f;
    const float start = engine::Time().time();
    anim.OnSwap.Add([&] { swapAt = static_cast<float>(engine::Time().time() - start); }, nullptr);
    anim.OnComplete.Add([&] { completeAt = static_cast<float>(engine::Time().time() - start); }, nullptr);
    // Not immediate, so the 3 s delay counts. The swap comes when it ends and the completion 0.45
    // s later; the tolerance of 0.05 s is three frames.
    anim.Fade(false, 3.f);
    Seconds(5.f);
    EXPECT_NEAR(swapAt, 3.f, 0.05f);
    EXPECT_NEAR(completeAt, 3.45f, 0.05f);
    EXPECT_FLOAT_EQ(mark.Value(), 1.f);
    EXPECT_FLOAT_EQ(anim.levelItemsCanvasGroup->alpha, 0.f);
    EXPECT_FLOAT_EQ(anim.episodeItemsCanvasGroup->alpha, 1.f);

    // Immediate: the delay is dropped.
    swapAt = -1.f;
    // The times are still measured from the first start, so any value from zero up shows that the
    // swap came, here within two frames instead of 3 s.
    anim.Fade(true, 3.f);
    Frames(2);
    EXPECT_GE(swapAt, 0.f);
}

TEST_F(WinEffectsTest, RaysGrowToHalfOpacityThenTurnAndFadeOneAfterAnother) {
    engine::Node& fan = Child("Fan");
    auto& rays = fan.AddComponent<RaysAnimation>();
    engine::Node& pivot = fan.AddChild("Pivot");
    rays.pivot = pivot;
    for (const char* name : {"A", "B", "C", "D"}) rays.rays.emplace_back(&Image(pivot, name));
    rays.Play();
    // Play() clears the opacity itself, before any frame has run.
    EXPECT_FLOAT_EQ(rays.rays[0]->color().a, 0.f);
    Seconds(0.6f);
    for (auto& r : rays.rays) EXPECT_NEAR(r->color().a, RaysAnimation::kRayAlpha, 1e-4f);
    // Four rays over 1.5 s: each fades in 0.375 s, 0.375 s after the one before.
    Seconds(0.375f + 0.02f);
    EXPECT_NEAR(rays.rays[0]->color().a, 0.f, 1e-4f);
    EXPECT_NEAR(rays.rays[1]->color().a, RaysAnimation::kRayAlpha, 0.05f);
    Seconds(1.2f);
    for (auto& r : rays.rays) EXPECT_NEAR(r->color().a, 0.f, 1e-4f);
    // Half a turn can be read back as either 180 or -180 degrees, so the sign is dropped.
    EXPECT_NEAR(std::abs(pivot.transform().localEulerAngles().z), 180.f, 0.5f);
}

TEST_F(WinEffectsTest, StarsFlyAndFlashOnceThenRemoveThemselvesAndFollowTheTimeScale) {
    engine::Node& star = Child("Star");
    auto& flash = star.AddComponent<FlashImage>();
    flash.startDelay = 0.5f;
    flash.maxScale = 6.f;
    int flashes = 0;
    flash.OnComplete = [&](FlashImage&) { ++flashes; };
    engine::Node& flyer = engine::CreateNode("Flyer");
    auto& fly = flyer.AddComponent<FlyingImage>();
    fly.fromPosition = {0.f, 0.f, 0.f};
    fly.toPosition = {10.f, 0.f, 0.f};
    fly.toScale = 0.5f;
    int lands = 0;
    fly.OnComplete = [&](FlyingImage&) { ++lands; };
    // The path bends at 0.7 of the way along: 7 on a flight from 0 to 10.
    EXPECT_EQ(fly.BendPoint(), glm::vec2(7.f, 0.f));
    // These references turn false when their nodes are destroyed, so they can still be asked after
    // the effects remove themselves, when star and flyer no longer may be used.
    engine::Ref<engine::Node> starRef(star), flyerRef(flyer);
    engine::Time().SetTimeScale(2.f);
    // 1.5 s of game time for the flash and 1 s for the flight: 0.75 s of real time at double speed.
    RealSeconds(0.4f);
    ASSERT_TRUE(flyerRef) << "still in flight";
    EXPECT_GT(flyer.transform().position().x, 6.f);
    RealSeconds(0.4f);
    EXPECT_EQ(lands, 1);
    EXPECT_FALSE(flyerRef);
    EXPECT_EQ(flashes, 1);
    EXPECT_FALSE(starRef);
    engine::Time().SetTimeScale(1.f);
}

TEST_F(WinEffectsTest, TheEpisodeWindowFollowsTheSchemeAndClosesItselfOnRealTime) {
    engine::Node* made = Templates::Instantiate("Windows/EpisodeCompleteWindow", &canvas->node());
    auto& window = *made->GetComponent<EpisodeCompleteWindow>();
    window.Show(false);
    Frames(1);
    EXPECT_TRUE(window.lightBack->activeSelf());
    EXPECT_FALSE(window.darkBack->activeSelf());
    // The window is already open and no frame runs before the checks, so the backs must switch as
    // part of the scheme change itself.
    UIPalette::SetColorScheme("Dark");
    EXPECT_FALSE(window.lightBack->activeSelf());
    EXPECT_TRUE(window.darkBack->activeSelf());
    // A click outside must not close it: the window is still not closing 2.9 s later. With the
    // time scale at zero, the closing that does come must be timed on real time.
    window.OnOutsideClick();
    engine::Time().SetTimeScale(0.f);
    RealSeconds(2.9f);
    EXPECT_FALSE(window.closing());
    RealSeconds(0.2f);
    EXPECT_TRUE(window.closing());
    engine::Time().SetTimeScale(1.f);
    // The colour scheme is shared static state, so it is put back for later tests.
    UIPalette::SetColorScheme("Light");
}

}  // namespace
