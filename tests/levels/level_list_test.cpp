/*
 * Drives the level list screen frame by frame and checks what the player would see: placeholders,
 * scroll positions, navigation buttons, the reopening at a release, and the animation of a
 * finished episode. Time is counted in frames of 1/64 s, so the frame counts stand for exact
 * moments in a sequence. A page is built first, the screen's fields are filled next, and frames
 * run last, so that the screen starts with its parts in place. Static requests and the current
 * category carry state between pages, which is why the fixtures set them before a page opens.
 */
#include "levels/level_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "cake/cake_info.h"
#include "engine/core/clock.h"
#include "levels/announce_episode_item.h"
#include "levels/episode_profile.h"
#include "levels/filter_panel.h"
#include "levels/filter_panel_state.h"
#include "engine/ui/selectable.h"
#include "levels/level_list_requests.h"
#include "levels/lobby_scenes.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/platform.h"
#include "support/lobby_fixture.h"

namespace {

using namespace engine;
using namespace levels_testing;

class LevelListScreen : public LevelListLayoutTest {
  protected:
    LevelListScreen() {
        // Scene loads are recorded by name instead of carried out, so a test can see a reload
        // while its page stays up.
        LobbyScenes::loader = [this](const std::string& scene) { loaded.push_back(scene); };
        LevelListRequests::first = true;
        LevelListRequests::showComingSoon = false;
        LevelListRequests::showEpisodeComplete = false;
        LevelListRequests::scrollPositionsByCategory.clear();
        FilterPanelState::currentCategory = EpisodeCategory::All;
    }
    ~LevelListScreen() override {
        // The loader captured this fixture, so it must be gone before the fixture is, or a later
        // load would call into a dead object.
        LobbyScenes::loader = nullptr;
        FilterPanelState::currentCategory = EpisodeCategory::All;
    }
    // Opens a page in the order the screen needs: catalogue, page with its data, component,
    // fields, then the first frames. Tests that need more fields set before the first frame repeat
    // these steps themselves.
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
    // Owned by the page node; the fixture just points at it.
    LevelList* screen = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(LevelListScreen, PlaceholdersSayWhyNothingIsShown) {
    Open(OldEpisodes(3));
    EXPECT_EQ(screen->currentCategory(), EpisodeCategory::All);
    EXPECT_EQ(screen->currentDummyItem(), nullptr);
    // No episode is completed yet, so the category is empty and its own placeholder explains that.
    screen->OnEpisodeFilterChanged(EpisodeCategory::Completed, "");
    EXPECT_EQ(screen->currentDummyItem(), screen->dummyItemCompleted.get());
    EXPECT_TRUE(screen->dummyItemCompleted->activeSelf());
    // With a search text the reason is the text, whatever the category. The earlier placeholder
    // has to be hidden, since one is shown at a time.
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
    // Leaving a category stores its position, here 0.5 for All, and coming back restores it.
    screen->OnEpisodeFilterChanged(EpisodeCategory::Favorite, "");
    Frames(2);
    // Confirms that the list was really rebuilt with other contents before the position is checked
    // again.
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
    // Static, so the fade can ask without holding a screen.
    EXPECT_FALSE(LevelList::AreFirstPreviewsLoadedOrTimeElapsedStatic());
    EXPECT_TRUE(screen->isArranging());
    // 57 frames make 0.891 s, so 58 is the first count past the 0.9 s limit.
    Frames(58);  // 0.906 s at 1/64 s a frame
    EXPECT_TRUE(LevelList::AreFirstPreviewsLoadedOrTimeElapsedStatic());
    Frames(2);
    EXPECT_FALSE(screen->isArranging());
    // The fresh start is used up once the list has settled; a later opening follows the rules for
    // a return.
    EXPECT_FALSE(LevelListRequests::first);
}

TEST_F(LevelListScreen, OnlyTheDownButtonLeadsToACurrentEpisodeBelow) {
    Open(OldEpisodes(8));
    // Set after the page has opened, so the list still stands where it was and the current
    // episode, the last of eight, lies below the view.
    data->SetCurrentLevel(7, 0);
    Frames(60);
    // Reporting the search state makes the screen decide again which button to show.
    screen->OnFilterSearchEnabled(false);
    EXPECT_TRUE(screen->navigationButtonDown->activeSelf());
    EXPECT_FALSE(screen->navigationButtonUp->activeSelf());
    EXPECT_FALSE(screen->navigationButtonUpNew->activeSelf());
    screen->ProcessNavigationDown();
    // 40 frames are 0.625 s, enough for the scroll to arrive; the button then goes, as its target
    // is in view.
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
    // Moves the clock past the release time. The 70 frames that follow are 1.09 s, just over the
    // second the screen has to notice it.
    world.now = world.now.AddSeconds(31);
    Frames(70);
    // Comparing the whole vector also rules out a second reload.
    EXPECT_EQ(loaded, std::vector<std::string>{"LevelList"});
    // The data object the page already holds takes in the new episode; the test does not load it
    // again.
    ASSERT_NE(data->FindEpisodeByPath("soon"), nullptr);
    EXPECT_TRUE(data->FindEpisodeByPath("soon")->IsNew());
    EXPECT_TRUE(LevelListRequests::first);
}

TEST_F(LevelListScreen, ReturningWithNothingLeftToPlayShowsTheAnnouncementAtTheTop) {
    // These two flags are the state a return leaves behind: not a fresh start, and the coming-soon
    // announcement asked for.
    LevelListRequests::first = false;
    LevelListRequests::showComingSoon = true;
    world.UseCatalogue(OldEpisodes(12));
    MakePage();
    screen = &page->AddComponent<LevelList>();
    screen->gameData = data;
    screen->listLayout = layout;
    screen->windowScrollRect = scroll;
    screen->content = &scroll->content()->node();
    RectTransform& card = Box(*page, "Announce", {1125.f, 300.f});
    screen->announceEpisodePref = &card.node().AddComponent<AnnounceEpisodeItem>();
    // The card is a template, so it stays inactive and the screen shows its own announcement.
    card.node().SetActive(false);
    Frames(3);
    // The player scrolls down while the first pictures load.
    scroll->SetVerticalNormalizedPosition(0.f);
    Frames(60);
    // The request is consumed once the first-picture wait is over, so a later opening does not
    // repeat it.
    EXPECT_FALSE(LevelListRequests::showComingSoon);
    Frames(70);
    EXPECT_FALSE(screen->isArranging());
    // 1 is the top and 0 the bottom: the list returns to the announcement although the player had
    // scrolled away during the wait.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-3f);
}

TEST_F(LevelListScreen, ANotificationTappedWhileAwayNamesTheNextFreshStart) {
    // The process id keeps test programs running side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("lobby-notify-" + std::to_string(::getpid()));
    platform::PlatformOptions options;
    options.clock = &Engine::Get().clock();
    options.dataDir = (folder / "data").string();
    options.cacheDir = (folder / "cache").string();
    std::filesystem::create_directories(options.dataDir);
    std::filesystem::create_directories(options.cacheDir);
    platform::Platform::Install(std::make_unique<platform::Platform>(options));
    Open(OldEpisodes(3));
    Frames(70);
    // Casting to a reference throws if the installed platform has another kind of notifications,
    // so the test cannot go on with the wrong one.
    auto& tray = dynamic_cast<platform::DesktopNotifications&>(platform::Platform::Get().notifications());
    platform::Notification shown;
    shown.title = "New cakes";
    // A time already past makes the notification due, so the next update shows it without waiting.
    shown.fireTime = std::chrono::system_clock::now() - std::chrono::seconds(1);
    shown.intentData = R"({"episode":"ep1"})";
    tray.Schedule(3, shown, "default");
    tray.Update();
    ASSERT_TRUE(tray.Open(3));
    // The tap is picked up when focus returns, so the test leaves the application and comes back.
    Engine::Get().DeliverFocus(false);
    Engine::Get().DeliverFocus(true);
    EXPECT_EQ(LevelListRequests::notificationEpisode, data->FindEpisodeByPath("ep1"));
    // The player went elsewhere since; coming back without another tap names nothing again.
    LevelListRequests::notificationEpisode.reset();
    Engine::Get().DeliverFocus(false);
    Engine::Get().DeliverFocus(true);
    EXPECT_FALSE(LevelListRequests::notificationEpisode);
    // The platform is taken down before its folders are deleted.
    platform::Platform::Install(nullptr);
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

TEST_F(LevelListScreen, APlainSearchFieldMatchesTitlesAndPaths) {
    Open({{"berrytart", "", false, 1, "Berry Tart"}, {"classic", "", false, 1, "Classic Cream"},
          {"winter", "", false, 1, "Frosted Berries"}});
    // Case is ignored and a part of a word is enough: "BERR" finds "Berry Tart" and "Frosted
    // Berries", the latter by title alone, as its path is "winter".
    screen->OnFilterTextChanged("BERR");
    EXPECT_EQ(layout->dataList().size(), 2u);
    screen->OnFilterTextChanged("classic");
    ASSERT_EQ(layout->dataList().size(), 1u);
    EXPECT_EQ(screen->currentCategory(), EpisodeCategory::All);
    std::shared_ptr<EpisodeProfile> fresh;
    EXPECT_FALSE(screen->IsThereNewEpisodeToShow(fresh));
    // The search for a new episode goes through the cards being shown, and the one it finds comes
    // back through the argument.
    layout->dataList()[0]->SetIsNewWithoutNotify(true);
    EXPECT_TRUE(screen->IsThereNewEpisodeToShow(fresh));
    EXPECT_EQ(fresh->Path(), "classic");
    screen->OnFilterTextChanged("");
    EXPECT_EQ(layout->dataList().size(), 3u);
}

}  // namespace

namespace {

// Plays an episode to its end and then opens the list as the return from the win does. Finish
// comes first, OpenAfterWin next, and AddAnnouncement, where used, before the first frame.
class EpisodeCompletion : public LevelListScreen {
  protected:
    void Finish(EpisodeCategory category, int episodeIndex) {
        FilterPanelState::currentCategory = category;
        world.UseCatalogue(OldEpisodes(4, 2));
        data = GameData::Load(*world.prefs, Info::episodes()).data;
        auto episode = data->episodes()[static_cast<std::size_t>(episodeIndex)];
        (*episode)[0].SetIsCompleted(true);
        (*episode)[1].SetCakeWithoutNotify(CakeInfo());
        ASSERT_TRUE(world.prefs->HasKey("GameData.Episode_" + episode->Path()));
        // What the win window does.
        (*episode)[1].SetIsCompleted(true);
        episode->SetIsCompleted(true);
        // The current episode becomes ep3, so finishing index 3 leaves the player on a completed
        // episode with nothing next.
        data->SetCurrentLevel(3, 0);
        LevelListRequests::first = false;
        LevelListRequests::showEpisodeComplete = true;
        LevelListRequests::completedEpisodeLevel = episode->level(1);
        completed = episode;
    }
    // The page as the return from the win window opens it.
    void OpenAfterWin() {
        MakePage();
        // The page loads the store again; the lobby's requests follow the new records.
        LevelListRequests::Refresh(*data);
        screen = &page->AddComponent<LevelList>();
        screen->gameData = data;
        screen->listLayout = layout;
        screen->windowScrollRect = scroll;
        screen->touchMask = &page->AddComponent<CanvasGroup>();
    }
    // The page's announcement of what comes next, above the list.
    RectTransform& AddAnnouncement() {
        screen->content = &scroll->content()->node();
        RectTransform& card = Box(*page, "Announce", {1125.f, 300.f});
        screen->announceEpisodePref = &card.node().AddComponent<AnnounceEpisodeItem>();
        card.node().SetActive(false);
        return card;
    }
    // Comes from the data loaded in Finish, which the page replaces with a new load, so compare it
    // by path and not by pointer.
    std::shared_ptr<EpisodeProfile> completed;
};

TEST_F(EpisodeCompletion, UnderUncompletedTheCardCompletesCollapsesSlidesOutAndItsRoomCloses) {
    Finish(EpisodeCategory::Uncompleted, 1);
    // A finished episode loses its own record and is noted in the shared completed entry instead.
    EXPECT_FALSE(world.prefs->HasKey("GameData.Episode_ep1"));
    EXPECT_EQ(world.prefs->GetString("GameData.Completed"), "1");
    OpenAfterWin();
    Frames(2);  // the page opens, and the list builds on the frame after
    // ep1 is completed and so left out: the places are ep0, ep2 and ep3, and index 1 is ep2.
    ASSERT_EQ(layout->places().count(), 3);
    const float before = layout->places().places()[1].start;  // ep2, the one after the finished episode
    const float h = data->FindEpisodeByPath("ep1")->Height();

    Frames(59);  // the first-picture gate, then the card appears
    EXPECT_TRUE(screen->touchMask->blocksRaycasts);
    // The completing card is put back in at full height, pushing ep2 down by that height plus the
    // gap of 34.
    EXPECT_NEAR(layout->places().places()[1].start, before + 34.f + h, 0.5f);
    // The casts round down: 121 and then 32 frames, 2.39 s in all, after which the card is 146
    // high and ep2 stands 180 below its first place.
    Frames(int(1.9f * 64));  // collapsing
    Frames(int(0.5f * 64));
    EXPECT_NEAR(layout->places().places()[1].start, before + 34.f + 146.f, 0.5f);
    Frames(int(1.05f * 64));  // slid out
    EXPECT_TRUE(screen->touchMask->blocksRaycasts);
    Frames(int(0.6f * 64));  // the room closes
    // Once the room has closed, ep2 is back where it began, and the touches held off since the
    // card appeared are let through again.
    EXPECT_NEAR(layout->places().places()[1].start, before, 0.5f);
    EXPECT_FALSE(screen->touchMask->blocksRaycasts);
    Frames(80);
    EXPECT_FALSE(screen->isArranging());
    // The request is cleared at the end, so the next opening does not play the completion again.
    EXPECT_FALSE(LevelListRequests::completedEpisodeLevel);
}

TEST_F(EpisodeCompletion, ElsewhereTheCardCompletesInPlaceAndTouchesWaitThreeSeconds) {
    Finish(EpisodeCategory::All, 1);
    OpenAfterWin();
    Frames(61);
    EXPECT_TRUE(screen->touchMask->blocksRaycasts);
    // 204 frames bring the page to 4.14 s after opening with touches still blocked; the 19 that
    // follow reach 4.44 s, when they are free.
    Frames(int(3.2f * 64));
    EXPECT_TRUE(screen->touchMask->blocksRaycasts);
    Frames(int(0.3f * 64));
    EXPECT_FALSE(screen->touchMask->blocksRaycasts);
}

TEST_F(EpisodeCompletion, WithNothingLeftToPlayTheListRisesToTheAnnouncementAfterTheBadge) {
    Finish(EpisodeCategory::All, 3);  // the current episode is the one just completed
    OpenAfterWin();
    AddAnnouncement();
    Frames(2);
    scroll->SetVerticalNormalizedPosition(0.f);
    // 59 and 140 frames: at 3.14 s the list is still at the bottom, and 76 frames later, at 4.33
    // s, it has reached the top.
    Frames(59 + int(2.2f * 64));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.f, 1e-3f);
    Frames(int(1.2f * 64));
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f, 1e-3f);
}

TEST_F(EpisodeCompletion, TheLastUncompletedEpisodeCompletesRightUnderTheAnnouncement) {
    Finish(EpisodeCategory::Uncompleted, 1);
    // The other episodes are finished before the page opens, so the page loads a store in which
    // none is left to play.
    for (int other : {0, 2, 3}) data->episodes()[static_cast<std::size_t>(other)]->SetIsCompleted(true);
    OpenAfterWin();
    const float announcement = AddAnnouncement().height();
    auto& placeholder = Box(*page, "DummyEmpty", {900.f, 300.f});
    screen->dummyItemEmpty.Reset(&placeholder.node());
    placeholder.node().SetActive(false);
    Frames(2);
    EXPECT_TRUE(layout->dataList().empty());
    // Built all the same, so the cards under the episodes have their place.
    EXPECT_TRUE(layout->initialized());
    EXPECT_GT(scroll->content()->height(), 0.f);
    EXPECT_FALSE(placeholder.node().activeSelf()) << "the completing card comes first";
    Frames(60);
    EpisodeItem* card = nullptr;
    // Looks the card up by path, since its profile comes from the page's own load. Items without a
    // profile are skipped.
    for (auto* item : scroll->content()->node().GetComponentsInChildren<EpisodeItem>())
        if (item->profile() && item->profile()->Path() == completed->Path()) card = item;
    ASSERT_NE(card, nullptr);
    // Positions run downwards as negative values: with an announcement 300 high the card stands at
    // -359.
    EXPECT_NEAR(card->episodeRect->anchoredPosition().y, -(34.f + 25.f + announcement), 0.5f);
    Frames(int(3.3f * 64));  // collapsed and slid out; the closing waits 0.2 s
    EXPECT_FALSE(placeholder.node().activeSelf());
    Frames(int(0.4f * 64));
    EXPECT_TRUE(placeholder.node().activeSelf()) << "the placeholder comes as the room closes";
}

}  // namespace

namespace {

TEST_F(LevelListScreen, ATabTapShowsItsCategoryAtTheEndOfTheFrame) {
    world.UseCatalogue(OldEpisodes(4));
    MakePage();
    // The panel gets its tabs and the screen is given the panel before the first frame, so both
    // start from the same category.
    auto& filter = page->AddComponent<FilterPanel>();
    for (auto category : {EpisodeCategory::All, EpisodeCategory::Completed}) {
        auto& rect = Box(*page, "Tab", {200.f, 80.f});
        auto& tab = rect.node().AddComponent<CategoryTab>();
        tab.category = category;
        tab.button = &rect.node().AddComponent<Button>();
        filter.categoryTabs.emplace_back(&tab);
    }
    screen = &page->AddComponent<LevelList>();
    screen->gameData = data;
    screen->listLayout = layout;
    screen->windowScrollRect = scroll;
    screen->filterPanel = &filter;
    // Gives Completed one episode, so the tab leads to a card and not to a placeholder.
    data->episodes()[2]->SetIsCompleted(true);
    Frames(3);
    EXPECT_TRUE(filter.GetTab(EpisodeCategory::All)->selected());

    // The press changes the panel's state and the tabs at once, while the list rebuilds later, so
    // several changes within a frame need not rebuild it several times.
    filter.GetTab(EpisodeCategory::Completed)->button->Press();
    EXPECT_EQ(FilterPanelState::currentCategory, EpisodeCategory::Completed);
    EXPECT_TRUE(filter.GetTab(EpisodeCategory::Completed)->selected());
    EXPECT_FALSE(filter.GetTab(EpisodeCategory::All)->selected());
    EXPECT_EQ(screen->currentCategory(), EpisodeCategory::All);  // reported at the end of the frame
    Frames(3);
    EXPECT_EQ(screen->currentCategory(), EpisodeCategory::Completed);
    ASSERT_EQ(layout->dataList().size(), 1u);
    EXPECT_EQ(layout->dataList()[0], data->episodes()[2]);
}

}  // namespace
