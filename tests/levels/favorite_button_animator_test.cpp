// The heart's pop and the flash on the Favorite tab, over a stand-in tab while that tab is hidden;
// the heart that flies there instead, and the designer credit that unrolls.
#include "levels/favorite_button_animator.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fixture.h"
#include "levels/designed_by_button.h"
#include "levels/filter_panel.h"
#include "levels/filter_panel_state.h"
#include "levels/level_list_view.h"

namespace {

using namespace engine;

// Builds a page with a FilterPanel, its four tabs and a heart button. The tabs are 246 wide and
// placed 266 apart, at x = -400, -134, 132 and 398, with Favorite last, so a position check can
// tell which tab an effect landed on.
class FavoriteAnimationTest : public engine::test::UiTest {
  protected:
    FavoriteAnimationTest() {
        RegisterLevelListScene();
        Canvas& canvas = MakeCanvas();
        page = &canvas.node();
        panel = &page->AddComponent<FilterPanel>();
        const EpisodeCategory categories[] = {EpisodeCategory::All, EpisodeCategory::Uncompleted,
                                              EpisodeCategory::Completed,
                                              EpisodeCategory::Favorite};
        float x = -400.f;
        for (auto category : categories) {
            auto& tab =
                Box(*page, "Tab", {246.f, 88.f}, {x, 900.f}).node().AddComponent<CategoryTab>();
            tab.category = category;
            panel->categoryTabs.emplace_back(&tab);
            x += 266.f;
        }
        RectTransform& button = Box(*page, "Heart", {110.f, 110.f});
        RectTransform& icon = Box(button.node(), "Icon", {110.f, 110.f});
        // The button is off while the animator is added and given its content, so the animator
        // first becomes active with content already set. The frame in between also lets the panel
        // and its tabs run once before that.
        button.node().SetActive(false);
        animator = &button.node().AddComponent<FavoriteButtonAnimator>();
        animator->content = &icon;
        Frame();
        button.node().SetActive(true);
    }
    // The current category is static and outlives the fixture; without this reset a test that
    // picks Completed would pass its choice on to the next one.
    ~FavoriteAnimationTest() override { FilterPanelState::currentCategory = EpisodeCategory::All; }
    // Looks a temporary element up by name and gives null once it is gone. Tests ask again after
    // running frames, because a pointer kept from earlier may no longer be valid.
    Node* Made(const char* name) const { return page->FindInChildren(name); }

    Node* page = nullptr;
    FilterPanel* panel = nullptr;
    FavoriteButtonAnimator* animator = nullptr;
};

TEST_F(FavoriteAnimationTest, TheHeartPopsAndFlashesOnTheVisibleFavoriteTab) {
    animator->PlayAnimation();
    // No frame has run yet, so PlayAnimation itself must put the heart at the start of its curve;
    // otherwise it would show one frame at the old scale.
    EXPECT_FLOAT_EQ(animator->content->localScale().x, FavoriteButtonAnimator::DefaultCurve(0.f));
    Frames(20);  // past the delay and into the pop
    EXPECT_GT(animator->content->localScale().x, 1.f);
    ASSERT_NE(Made("FlashHeart"), nullptr);
    EXPECT_EQ(Made("DummyFavoriteTab"), nullptr);
    const glm::vec2 tab = panel->GetTab(EpisodeCategory::Favorite)
                              ->GetComponent<RectTransform>()
                              ->worldRect()
                              .center();
    const glm::vec3 heart = Made("FlashHeart")->transform().position();
    EXPECT_NEAR(heart.x, tab.x, 0.5f);
    EXPECT_NEAR(heart.y, tab.y, 0.5f);
    // That makes 84 frames since the start, enough for the scale to come back to exactly 1 and for
    // the flash to remove itself.
    Frames(64);
    EXPECT_FLOAT_EQ(animator->content->localScale().x, 1.f);
    EXPECT_EQ(Made("FlashHeart"), nullptr) << "the flash ends and goes";
    EXPECT_FALSE(animator->hasTempElements());
}

TEST_F(FavoriteAnimationTest, AHiddenFavoriteTabGetsAStandInAndSearchClearsEverything) {
    panel->GetTab(EpisodeCategory::Favorite)->node().SetActive(false);
    FilterPanelState::currentCategory = EpisodeCategory::Completed;
    animator->PlayAnimation();
    Frames(12);
    ASSERT_NE(Made("DummyFavoriteTab"), nullptr);
    ASSERT_NE(Made("FlashHeart"), nullptr);
    const glm::vec2 shown = panel->GetTab(EpisodeCategory::Completed)
                                ->GetComponent<RectTransform>()
                                ->worldRect()
                                .center();
    EXPECT_NEAR(Made("DummyFavoriteTab")->transform().position().x, shown.x, 0.5f);
    Frames(80);  // 1.25 s: in, hold, out
    EXPECT_EQ(Made("DummyFavoriteTab"), nullptr);

    // A second run, stopped after 12 frames while its elements still exist. The first run needed
    // many more frames to clear by itself, so finding nothing one frame after the search event
    // shows that the event did the clearing.
    animator->PlayAnimation();
    Frames(12);
    EXPECT_TRUE(animator->hasTempElements());
    panel->onEnableSearch.Invoke(true);
    Frame();
    EXPECT_FALSE(animator->hasTempElements());
    EXPECT_EQ(Made("DummyFavoriteTab"), nullptr);
    EXPECT_EQ(Made("FlashHeart"), nullptr);
}

// The flash and the stand-in tab live under the panel, which may drop them while they play: their
// fades then stop rather than write into what is gone.
TEST_F(FavoriteAnimationTest, AFlashOrStandInDestroyedWhileItFadesStopsItsFade) {
    panel->GetTab(EpisodeCategory::Favorite)->node().SetActive(false);
    FilterPanelState::currentCategory = EpisodeCategory::Completed;
    animator->PlayAnimation();
    Frames(12);
    Node* heart = Made("FlashHeart");
    Node* standIn = Made("DummyFavoriteTab");
    ASSERT_NE(heart, nullptr);
    ASSERT_NE(standIn, nullptr);
    Destroy(heart);
    Destroy(standIn);
    Frames(80);
    EXPECT_EQ(Made("FlashHeart"), nullptr);
    EXPECT_EQ(Made("DummyFavoriteTab"), nullptr);
}

TEST_F(FavoriteAnimationTest, TheFlyingHeartLandsOnTheFavoriteTabAndFlashesThere) {
    animator->flyingHeart = true;
    animator->PlayAnimation();
    Frames(10);  // past the delay: the heart leaves the button
    Node* heart = Made("FlyingHeart");
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(Made("FlashHeart"), nullptr) << "no flash before it lands";
    const glm::vec2 tab = panel->GetTab(EpisodeCategory::Favorite)
                              ->GetComponent<RectTransform>()
                              ->worldRect()
                              .center();
    const glm::vec2 button = animator->content->worldRect().center();
    // Ten frames in, more than half of the way from button to tab is still ahead, which shows that
    // the heart sets out from the button and does not appear at its goal.
    EXPECT_GT(glm::distance(glm::vec2(heart->transform().position()), tab), glm::distance(button, tab) * 0.5f);
    Frames(62);  // the one-second flight
    EXPECT_EQ(Made("FlyingHeart"), nullptr);
    // The flash is created by the landing, 72 frames after the start, so it is still playing here
    // and can be measured.
    Node* flash = Made("FlashHeart");
    ASSERT_NE(flash, nullptr) << "it flashes where it landed";
    EXPECT_NEAR(flash->transform().position().x, tab.x, 0.5f);
    EXPECT_NEAR(flash->transform().position().y, tab.y, 0.5f);
    // A window opening takes the flash away at once.
    animator->ClearTempElements();
    Frame();
    EXPECT_EQ(Made("FlashHeart"), nullptr);
}

TEST_F(FavoriteAnimationTest, ASearchDuringTheFlightTakesTheHeartAway) {
    animator->flyingHeart = true;
    animator->PlayAnimation();
    // Twenty frames is past the delay but well inside the one-second flight.
    Frames(20);
    ASSERT_NE(Made("FlyingHeart"), nullptr);
    panel->onEnableSearch.Invoke(true);
    // The heart would have landed during these frames: the undisturbed flight above is over after
    // 72, and this makes 90. A landing step left running after the heart was removed would show up
    // as a flash.
    Frames(70);
    EXPECT_EQ(Made("FlyingHeart"), nullptr);
    EXPECT_EQ(Made("FlashHeart"), nullptr) << "a heart taken away never lands";
}

TEST_F(FavoriteAnimationTest, TheDesignerCreditUnrollsAfterHalfASecond) {
    RectTransform& row = Box(*page, "Credit", {640.f, 90.f});
    // Kept off until the animator is attached, so that switching the row on is what starts the
    // unrolling.
    row.node().SetActive(false);
    row.node().AddComponent<DesignedByButtonAnimator>();
    row.node().SetActive(true);
    // The row was built 640 wide. Activation sets the width to 0 before any frame runs and leaves
    // the height alone, so the full row never shows before it unrolls.
    EXPECT_FLOAT_EQ(row.sizeDelta().x, 0.f);
    EXPECT_FLOAT_EQ(row.sizeDelta().y, 90.f);
    Frames(25);
    EXPECT_FLOAT_EQ(row.sizeDelta().x, 0.f) << "still waiting";
    Frames(35);
    EXPECT_GT(row.sizeDelta().x, 1500.f) << "the ease is quick at first";
    Frames(40);
    // An exact match after 100 frames: the ease has to finish on the target width, not just close
    // to it.
    EXPECT_FLOAT_EQ(row.sizeDelta().x, DesignedByButtonAnimator::kOpenWidth);
}

}  // namespace
