// The heart's pop and the flash on the Favorite tab, over a stand-in tab while that tab is hidden.
#include "levels/favorite_button_animator.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fixture.h"
#include "levels/filter_panel.h"
#include "levels/filter_panel_state.h"
#include "levels/level_list_view.h"

namespace {

using namespace engine;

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
        button.node().SetActive(false);
        animator = &button.node().AddComponent<FavoriteButtonAnimator>();
        animator->content = &icon;
        Frame();
        button.node().SetActive(true);
    }
    ~FavoriteAnimationTest() override { FilterPanelState::currentCategory = EpisodeCategory::All; }
    Node* Made(const char* name) const { return page->FindInChildren(name); }

    Node* page = nullptr;
    FilterPanel* panel = nullptr;
    FavoriteButtonAnimator* animator = nullptr;
};

TEST_F(FavoriteAnimationTest, TheHeartPopsAndFlashesOnTheVisibleFavoriteTab) {
    animator->PlayAnimation();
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

    animator->PlayAnimation();
    Frames(12);
    EXPECT_TRUE(animator->hasTempElements());
    panel->onEnableSearch.Invoke(true);
    Frame();
    EXPECT_FALSE(animator->hasTempElements());
    EXPECT_EQ(Made("DummyFavoriteTab"), nullptr);
    EXPECT_EQ(Made("FlashHeart"), nullptr);
}

}  // namespace
