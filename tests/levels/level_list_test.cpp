#include "levels/level_list.h"

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "levels/episode_profile.h"
#include "levels/filter_panel_state.h"
#include "levels/level_list_requests.h"
#include "levels/lobby_scenes.h"
#include "support/lobby_fixture.h"

namespace {

using namespace engine;
using namespace levels_testing;

class LevelListScreen : public LevelListLayoutTest {
  protected:
    LevelListScreen() {
        LobbyScenes::loader = [this](const std::string& scene) { loaded.push_back(scene); };
        LevelListRequests::first = true;
        LevelListRequests::showComingSoon = false;
        LevelListRequests::showEpisodeComplete = false;
        LevelListRequests::scrollPositionsByCategory.clear();
        FilterPanelState::currentCategory = EpisodeCategory::All;
    }
    ~LevelListScreen() override {
        LobbyScenes::loader = nullptr;
        FilterPanelState::currentCategory = EpisodeCategory::All;
    }
    void Open(std::vector<EpisodeSpec> episodes) {
        world.UseCatalogue(episodes);
        MakePage();
        screen = &page->AddComponent<LevelList>();
        screen->gameData = data;
        screen->listLayout = layout;
        screen->windowScrollRect = scroll;
        for (auto* slot : {&screen->dummyItemEmpty, &screen->dummyItemCompleted, &screen->dummyItemNotFound,
                           &screen->dummyItemFavorite, &screen->navigationButtonUp, &screen->navigationButtonUpNew,
                           &screen->navigationButtonDown})
            *slot = &Box(*page, "Dummy", {10.f, 10.f}).node();
        Frames(3);
    }
    LevelList* screen = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(LevelListScreen, PlaceholdersSayWhyNothingIsShown) {
    Open(OldEpisodes(3));
    EXPECT_EQ(screen->currentCategory(), EpisodeCategory::All);
    EXPECT_EQ(screen->currentDummyItem(), nullptr);
    screen->OnEpisodeFilterChanged(EpisodeCategory::Completed, "");
    EXPECT_EQ(screen->currentDummyItem(), screen->dummyItemCompleted.get());
    EXPECT_TRUE(screen->dummyItemCompleted->activeSelf());
    screen->OnEpisodeFilterChanged(EpisodeCategory::All, "no such cake");
    EXPECT_EQ(screen->currentDummyItem(), screen->dummyItemNotFound.get());
    EXPECT_FALSE(screen->dummyItemCompleted->activeSelf());
    screen->OnEpisodeFilterChanged(EpisodeCategory::Favorite, "");
    EXPECT_EQ(screen->currentDummyItem(), screen->dummyItemFavorite.get());
    screen->OnEpisodeFilterChanged(EpisodeCategory::All, "");
    EXPECT_EQ(screen->currentDummyItem(), nullptr);
}

TEST_F(LevelListScreen, EachCategoryKeepsItsScrollPosition) {
    Open(OldEpisodes(12));
    layout->SetNormalizedPosition(0.5f);
    Frame();
    data->episodes()[4]->SetIsFavorite(true);
    screen->OnEpisodeFilterChanged(EpisodeCategory::Favorite, "");
    Frames(2);
    ASSERT_EQ(layout->dataList().size(), 1u);
    screen->OnEpisodeFilterChanged(EpisodeCategory::All, "");
    Frames(2);
    EXPECT_NEAR(layout->normalizedPosition(), 0.5f, 1e-3f);
    // A search neither stores nor restores a position.
    screen->OnEpisodeFilterChanged(EpisodeCategory::All, "ep1");
    Frames(2);
    EXPECT_EQ(layout->dataList().size(), 3u);  // ep1, ep10, ep11
}

TEST_F(LevelListScreen, TheFadeWaitsAtMostNineHundredMillisecondsForPictures) {
    Open(OldEpisodes(3));
    EXPECT_FALSE(LevelList::AreFirstPreviewsLoadedOrTimeElapsedStatic());
    EXPECT_TRUE(screen->isArranging());
    Frames(58);  // 0.906 s at 1/64 s a frame
    EXPECT_TRUE(LevelList::AreFirstPreviewsLoadedOrTimeElapsedStatic());
    Frames(2);
    EXPECT_FALSE(screen->isArranging());
    EXPECT_FALSE(LevelListRequests::first);
}

TEST_F(LevelListScreen, OnlyTheDownButtonLeadsToACurrentEpisodeBelow) {
    Open(OldEpisodes(8));
    data->SetCurrentLevel(7, 0);
    Frames(60);
    screen->OnFilterSearchEnabled(false);
    EXPECT_TRUE(screen->navigationButtonDown->activeSelf());
    EXPECT_FALSE(screen->navigationButtonUp->activeSelf());
    EXPECT_FALSE(screen->navigationButtonUpNew->activeSelf());
    screen->ProcessNavigationDown();
    Frames(40);
    EXPECT_FALSE(screen->navigationButtonDown->activeSelf());
    // No button while a search is on.
    layout->SetNormalizedPosition(0.f);
    screen->OnFilterSearchEnabled(true);
    EXPECT_FALSE(screen->navigationButtonUp->activeSelf());
}

TEST_F(LevelListScreen, AReleaseWhileOpenReopensTheListWithinASecond) {
    auto episodes = OldEpisodes(2);
    episodes.push_back({"soon", "6/15/2026 12:30:30 PM"});
    Open(episodes);
    Frames(70);
    EXPECT_TRUE(loaded.empty());
    world.now = world.now.AddSeconds(31);
    Frames(70);
    EXPECT_EQ(loaded, std::vector<std::string>{"LevelList"});
    ASSERT_NE(data->FindEpisodeByPath("soon"), nullptr);
    EXPECT_TRUE(data->FindEpisodeByPath("soon")->IsNew());
    EXPECT_TRUE(LevelListRequests::first);
}

}  // namespace
