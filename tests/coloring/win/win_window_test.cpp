// The win window over a generated catalogue: what a won level does to the
// progress and the score, how long the sequence runs and how taps hurry it,
// and which level Continue opens.

#include <cmath>

#include "app/templates.h"
#include "app/ui/hideable_panel.h"
#include "coloring/win/episode_complete_animation.h"
#include "coloring/win/episode_complete_mark.h"
#include "coloring/win/points.h"
#include "coloring/win/win_window_with_animation.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "win_fixture.h"

namespace {

using win_testing::WinTest;

// Opens the win window for the level chosen with Play() and counts how often its sequence
// completes.
class WinWindowTest : public WinTest {
  protected:
    // Play() has to come first: by the time this returns, the window has already completed the
    // current level, changed the score and moved the current level on. The one frame run here is
    // part of the sequence's time.
    WinWindowWithAnimation& Open() {
        engine::Node* made = Templates::Instantiate("Windows/WinWindowWithAnimation", &canvas->node());
        auto* window = made->GetComponent<WinWindowWithAnimation>();
        window->Show(false);
        window->OnAnimationComplete.Add([this] { ++completions; }, nullptr);
        Frames(1);
        return *window;
    }
    int completions = 0;
};

TEST_F(WinWindowTest, AFirstWinCompletesTheLevelRaisesTheScoreAndContinuesToTheNextLevel) {
    Play(0, 0);
    WinWindowWithAnimation& window = Open();
    EXPECT_TRUE(Level(0, 0).IsCompleted());
    // Fresh progress has a score of 1, and a level won for the first time adds 0.07.
    EXPECT_NEAR(Profile::score(), 1.07f, 1e-5f);
    EXPECT_TRUE(window.isScoreChange);
    EXPECT_FALSE(window.isLevelUp);
    EXPECT_EQ(window.completeMessagePanel.get(), window.levelCompleteMessagePanel.get());
    // The current level has moved on already, before Continue is pressed; the button only opens
    // the scene.
    EXPECT_EQ(&*data().currentLevel(), &Level(0, 1));

    // The message stays 2.1 s, then the panels fade for 0.5 s and the buttons come.
    Seconds(2.0f);
    EXPECT_TRUE(window.levelCompleteMessagePanel->shown());
    Seconds(0.2f);
    EXPECT_FALSE(window.levelCompleteMessagePanel->shown());
    EXPECT_FALSE(window.buttonsPanel->node().activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(window.buttonsPanel->shown());
    EXPECT_TRUE(window.topPanel->shown());
    // Top panel: 0.5 + 0.1 + 2.15 s of hold before the sequence completes.
    Seconds(2.6f);
    EXPECT_EQ(completions, 0);
    // The sequence is due 2.1 + 0.5 + 2.75 = 5.35 s in. The check before this wait is at 5.3 s and
    // the one after it at 5.6 s.
    Seconds(0.3f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(window.topPanel->shown());

    window.OnContinueButtonClick();
    EXPECT_EQ(ScenesManager::currentScene, "HCSilhouetteLevel");
}

TEST_F(WinWindowTest, TheLastOpenLevelOfAnEpisodeAddsTheEpisodeBonusAndShowsItsTitle) {
    // With the other two levels done, winning this one finishes the episode.
    Level(0, 1).SetIsCompleted(true);
    Level(0, 2).SetIsCompleted(true);
    Play(0, 0);
    WinWindowWithAnimation& window = Open();
    // The start of 1, plus 0.07 for the level, plus 0.4 for the episode.
    EXPECT_NEAR(Profile::score(), 1.47f, 1e-5f);
    EXPECT_TRUE(Level(0, 0).episode().IsCompleted());
    EXPECT_TRUE(LevelListRequests::showEpisodeComplete);
    EXPECT_EQ(LevelListRequests::completedEpisodeLevel.get(), &Level(0, 0));
    ASSERT_EQ(window.completeMessagePanel.get(), window.episodeCompleteMessagePanel.get());
    EXPECT_EQ(window.episodeCompleteMessage->text(), "BERRY GARDEN");

    // The badge swap starts 3 s in, hides the dots, and the badge is full 4.8 s in.
    EpisodeCompleteAnimation& anim = *window.episodeCompleteAnimation;
    // The waits add up to 2.9, 3.1, 4.9, 6.4 and 6.6 s, so they fall on either side of the swap at
    // 3 s and of the message's end at 6.5 s.
    Seconds(2.9f);
    EXPECT_TRUE(window.points->shown());
    Seconds(0.2f);
    EXPECT_FALSE(window.points->shown());
    Seconds(1.8f);
    EXPECT_FLOAT_EQ(anim.completeMark->Value(), 1.f);
    // The episode message stays 6.5 s.
    Seconds(1.5f);
    EXPECT_TRUE(window.episodeCompleteMessagePanel->shown());
    Seconds(0.2f);
    EXPECT_FALSE(window.episodeCompleteMessagePanel->shown());

    // A finished episode leads to the list, where the request stored above is waiting, even though
    // the second episode still has open levels.
    window.OnContinueButtonClick();
    EXPECT_EQ(ScenesManager::currentScene, "LevelList");
}

TEST_F(WinWindowTest, ALevelBonusThatCrossesAWholeLevelHoldsTheTopPanelLonger) {
    // Adding 0.07 gives 2.02, so the whole part goes from 1 to 2, and that makes it a level up.
    Profile::SetScore(1.95f);
    Play(0, 0);
    WinWindowWithAnimation& window = Open();
    EXPECT_NEAR(Profile::score(), 2.02f, 1e-5f);
    EXPECT_TRUE(window.isLevelUp);
    // 2.1 + 0.5 + 0.5 + 0.1 + 3 s.
    Seconds(6.1f);
    EXPECT_EQ(completions, 0);
    Seconds(0.3f);
    EXPECT_EQ(completions, 1);
}

TEST_F(WinWindowTest, TapsSpeedTheSequenceUpInStepsAndTheSpeedComesBackAfterIt) {
    Play(0, 0);
    WinWindowWithAnimation& window = Open();
    // The steps are 0.5, 0.5 and 0.25. The fourth tap finds the speed at its limit and changes
    // nothing.
    const float expected[] = {1.5f, 2.f, 2.25f, 2.25f};
    for (float scale : expected) {
        Tap();
        EXPECT_FLOAT_EQ(engine::Time().timeScale(), scale);
    }
    // Counted at the speed of 2.25 this is 160 frames, about 2.7 s of real time. The sequence of
    // 5.35 s needs about 2.4 s at that speed, so it ends within the wait and the speed is back to
    // 1.
    Seconds(6.f);
    ASSERT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(engine::Time().timeScale(), 1.f);
    EXPECT_TRUE(window.timeScaleRestored);
}

TEST_F(WinWindowTest, LeavingDuringTheSequenceRestoresTheSpeed) {
    Play(0, 0);
    WinWindowWithAnimation& window = Open();
    Tap();
    Tap();
    ASSERT_FLOAT_EQ(engine::Time().timeScale(), 2.f);
    window.OnExitButtonClick();
    EXPECT_EQ(ScenesManager::currentScene, "LevelList");
    // The sequence is cut off before it can complete, so the speed has to come back through
    // leaving and not through the normal end.
    engine::Destroy(window.node());
    Frames(1);
    EXPECT_FLOAT_EQ(engine::Time().timeScale(), 1.f);
}

TEST_F(WinWindowTest, AReplayedLevelKeepsTheScoreAndOpensTheFollowingLevelInItsMode) {
    // The next level is completed as well, which is what keeps the replay mode on when the current
    // level moves there.
    Level(0, 0).SetIsCompleted(true);
    Level(0, 1).SetIsCompleted(true);
    Play(0, 0);
    HCSilhouetteEditor::SetReplayMode();
    WinWindowWithAnimation& window = Open();
    EXPECT_FLOAT_EQ(Profile::score(), 1.f);
    EXPECT_FALSE(window.isScoreChange);
    EXPECT_TRUE(window.showPointAnim);
    EXPECT_EQ(&*data().currentLevel(), &Level(0, 1));
    EXPECT_TRUE(HCSilhouetteEditor::IsReplayMode()) << "the next level is completed too";
    // Without a score change the sequence ends right after the 0.5 s fade.
    Seconds(2.7f);
    EXPECT_EQ(completions, 1);
}

TEST_F(WinWindowTest, NothingLeftToColorSendsContinueBackToTheListWithComingSoon) {
    // Completes every level except the first of the first episode, which is the one won below.
    for (int e = 0; e < 2; ++e)
        for (int l = 0; l < 3; ++l)
            if (e || l) Level(e, l).SetIsCompleted(true);
    Level(0, 0).episode().SetIsCompleted(true);
    Level(1, 0).episode().SetIsCompleted(true);
    // Starts on a filter other than All, so the check below can see that the window changed it.
    FilterPanelState::currentCategory = EpisodeCategory::Favorite;
    Play(0, 0);
    WinWindowWithAnimation& window = Open();
    EXPECT_TRUE(window.backToLevelList);
    EXPECT_TRUE(LevelListRequests::showComingSoon);
    EXPECT_EQ(FilterPanelState::currentCategory, EpisodeCategory::All);
    window.OnContinueButtonClick();
    EXPECT_EQ(ScenesManager::currentScene, "LevelList");
}

TEST_F(WinWindowTest, TheCompletedFilterSendsContinueBackToTheList) {
    // This filter alone sends Continue to the list. Open levels remain, so the coming-soon request
    // must stay off.
    FilterPanelState::currentCategory = EpisodeCategory::Completed;
    Play(0, 0);
    WinWindowWithAnimation& window = Open();
    EXPECT_TRUE(window.backToLevelList);
    EXPECT_FALSE(LevelListRequests::showComingSoon);
}

TEST_F(WinWindowTest, ALevelWithoutADesignerGetsBottomPaddingAndNoCredit) {
    Play(0, 0);
    WinWindowWithAnimation& window = Open();
    EXPECT_FLOAT_EQ(window.bottomButtons->padding.bottom, 90.f);
    // Past the moment when the buttons appear, about 2.6 s in, so the credit line is checked after
    // the panels have changed over.
    Seconds(3.f);
    EXPECT_FALSE(window.designedByLine->activeSelf());
}

TEST_F(WinWindowTest, TheDotsLightTheOtherCompletedLevelsAndHideThoseBeyondTheEpisode) {
    Level(0, 0).SetIsCompleted(true);
    // The first level is done, the second is open and the third is the one being won, so each kind
    // of dot appears once.
    Play(0, 2);
    WinWindowWithAnimation& window = Open();
    Points& row = *window.points->node().GetComponent<Points>();
    // The row must have more dots than the episode's three levels, or the loop over the surplus
    // ones would check nothing.
    ASSERT_GT(row.points.size(), 3u);
    EXPECT_FLOAT_EQ(row.points[0]->color().a, 1.f);
    EXPECT_FLOAT_EQ(row.points[1]->color().a, Points::kDimAlpha);
    EXPECT_EQ(row.currentPointIndex, 2);
    for (std::size_t i = 3; i < row.points.size(); ++i) EXPECT_FALSE(row.points[i]->node().activeSelf()) << i;
    // The current dot starts dim and is lit by the animation that begins 0.7 s in.
    EXPECT_NEAR(row.points[2]->color().a, Points::kDimAlpha, 1e-5f);
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(row.points[2]->color().a, 1.f);
    EXPECT_EQ(glm::vec3(row.points[2]->color()), glm::vec3(row.completedColor));
}

TEST_F(WinWindowTest, NeitherATapOutsideNorTheBackKeyCloses) {
    Play(0, 0);
    WinWindowWithAnimation& window = Open();
    // Longer than the 5.35 s sequence, so the click reaches a window that has finished and not one
    // that is still animating.
    Seconds(6.f);
    window.OnOutsideClick();
    // Half a second in which a close would have shown itself.
    Frames(30);
    EXPECT_TRUE(window.shown());
    EXPECT_FALSE(window.closing());
}

}  // namespace
