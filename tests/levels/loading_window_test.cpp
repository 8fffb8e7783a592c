// The loading window: its slow, failed and offline states, Retry and Exit,
// and the animations its templates carry.
#include "levels/loading_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "../app/support/shell_fixture.h"
#include "app/profile.h"
#include "app/templates.h"
#include "app/windows/windows_manager.h"
#include "bundles/asset_bundle_entity.h"
#include "cake/live/cake_model.h"
#include "coloring/hc_ui_manager.h"
#include "coloring/palette/hc_decors_list.h"
#include "designer/cake_editor_base.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "levels/game_data.h"
#include "levels/level_list_view.h"
#include "levels/level_profile.h"
#include "levels/lobby_scenes.h"

namespace {

using shell_test::ShellTest;

// Replaces the window's two outside dependencies, the free-space query and the scene loader, with
// lambdas over members, so a test sets the disk space and reads the requested scenes without
// touching a disk or leaving the scene.
class LoadingWindowTest : public ShellTest {
  protected:
    LoadingWindowTest() {
        engine::Scenes().LoadScene(ScenesManager::kTransitScene);
        RegisterLoadingWindowTemplates();
        LoadingWindow::availableSpace = [this] { return freeMb; };
        LobbyScenes::loader = [this](const std::string& scene) { loaded.push_back(scene); };
    }
    // Both hooks are static and their lambdas hold this fixture's address. Left in place, a later
    // call would reach into a destroyed object.
    ~LoadingWindowTest() override {
        LoadingWindow::availableSpace = nullptr;
        LobbyScenes::loader = nullptr;
    }
    // Shows a window by its template name and runs two frames before handing it over, so tests
    // start from a window that has already been updated. The default is the card shown over a
    // screen; tests of the full-screen one pass kName.
    LoadingWindow& Open(const char* name = LoadingWindow::kOldName) {
        auto* window = dynamic_cast<LoadingWindow*>(
            WindowsManager::ShowWindow(name, WindowsManager::WindowLayer::Window, false));
        EXPECT_NE(window, nullptr);
        Frames(2);
        return *window;
    }
    // Read through the hook each time the window asks, so a test may change it after opening. The
    // starting 5000 lies far above the low-space limit, which the cases below place at 100.
    int freeMb = 5000;
    std::vector<std::string> loaded;
};

// Samples at 4.8 s and 5.2 s bracket the five-second delay with 0.2 s to spare on either side,
// which leaves room for the frames Open has already run.
TEST_F(LoadingWindowTest, ASlowLoadBringsUpTheBarAndExitAfterFiveSeconds) {
    LoadingWindow& window = Open();
    EXPECT_FALSE(window.progressShown());
    EXPECT_FALSE(window.exitButton->activeSelf());
    EXPECT_EQ(window.messageText(), "");
    Seconds(4.8f);
    EXPECT_FALSE(window.progressShown());
    Seconds(0.4f);
    EXPECT_TRUE(window.progressShown());
    EXPECT_TRUE(window.exitButton->activeSelf());
    // Slowness alone brings Exit but not Retry, because no load has failed yet. An error is what
    // shows both buttons.
    EXPECT_FALSE(window.retryButton->activeSelf());
    EXPECT_TRUE(window.progressUpdater->getProgress);
}

TEST_F(LoadingWindowTest, AnErrorCancelsThePendingBarAndRetryBringsItBack) {
    LoadingWindow& window = Open();
    // One second of the five has passed, so the bar is still pending when the error arrives. Were
    // its delay left running, the bar would appear about four seconds into the six-second wait
    // below.
    Seconds(1.f);
    EXPECT_TRUE(window.spinnerShown());
    window.OnCakeLoadingError(BundleErrorKind::LoadError);
    EXPECT_TRUE(window.buttonsShown());
    EXPECT_EQ(window.messageText(), "The cake could not be loaded.");
    EXPECT_FALSE(window.spinnerShown()) << "no \"Loading\" beside the failure";
    auto* animation = dynamic_cast<LoadingWindowCakeAnimation*>(window.loadingAnimation.get());
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(animation->pause);
    Seconds(6.f);
    EXPECT_FALSE(window.progressShown()) << "the bar never comes while the error stands";
    EXPECT_TRUE(Logged("OnCakeLoadingError"));

    window.OnTryAgainButtonClick();
    // The whole list is compared, so this also proves that opening the window and failing played
    // no sound before the tap.
    EXPECT_EQ(sounds, std::vector<std::string>{"button_tap"});
    EXPECT_FALSE(window.exitButton->activeSelf());
    EXPECT_FALSE(window.retryButton->activeSelf());
    EXPECT_EQ(window.messageText(), "");
    EXPECT_TRUE(window.spinnerShown());
    EXPECT_FALSE(animation->pause);
    // Retry starts the delay afresh: the bar is expected 5.2 s after the tap, although more than
    // seven seconds have gone by since the window opened.
    Seconds(5.2f);
    EXPECT_TRUE(window.progressShown());
    EXPECT_TRUE(window.exitButton->activeSelf());
}

// Low space needs both conditions: the error kind is ProcessError and free space is at most 100.
// The pair 100 and 101 pins the inclusive limit, and the two rows with 10 show that other kinds
// keep the general message even on a fuller disk.
TEST_F(LoadingWindowTest, OnlyAFailedUnpackingOnAFullDiskSaysLowSpace) {
    struct Case {
        BundleErrorKind kind;
        int freeMb;
        const char* message;
    };
    const Case cases[] = {
        {BundleErrorKind::ProcessError, 100, "Not enough free space to load the cake."},
        {BundleErrorKind::ProcessError, 101, "The cake could not be loaded."},
        {BundleErrorKind::LoadError, 10, "The cake could not be loaded."},
        {BundleErrorKind::ContentError, 10, "The cake could not be loaded."},
    };
    // One window serves all four cases, so each error must replace the message left by the one
    // before it.
    LoadingWindow& window = Open();
    for (const auto& c : cases) {
        // Set before the error is reported, since the message is chosen from the space found at
        // that moment.
        freeMb = c.freeMb;
        window.OnDecorsListLoadingError(c.kind);
        EXPECT_EQ(window.messageText(), c.message) << c.freeMb;
    }
}

TEST_F(LoadingWindowTest, ExitReturnsToTheLobbyOrToWhereAPlayTestBegan) {
    LoadingWindow& window = Open(LoadingWindow::kName);
    window.OnExitButtonClick();
    // The same window is asked to exit again, now as a play-test, so the loader's record holds
    // both destinations in order: the lobby first, then the scene named by playtestFrom.
    Profile::isPlaytest = true;
    Profile::playtestFrom = "LevelDesign";
    window.OnExitButtonClick();
    // The flag is static and would outlive the test, so it is cleared before the checks. Unlike
    // Retry, Exit is expected to make no tap sound.
    Profile::isPlaytest = false;
    EXPECT_EQ(loaded, (std::vector<std::string>{"LevelList", "LevelDesign"}));
    EXPECT_TRUE(sounds.empty());
}

// The full-screen window opens on its cake in full color and keeps it so through the first
// second's pause: its wipe, clear in its texture's lower half, shows none of its opaque half yet.
// Once the fill begins the wipe covers the cake and slides down to uncover it.
TEST_F(LoadingWindowTest, TheFullScreenWindowOpensOnItsCakeInFullColor) {
    LoadingWindow& window = Open(LoadingWindow::kName);
    auto* animation = window.node().GetComponentInChildren<LoadingWindowColoringAnimation>();
    ASSERT_NE(animation, nullptr);
    ASSERT_TRUE(animation->mask);
    // The sum is the upper edge of the texture part being shown, and the opaque half begins above
    // 0.5. A rect from 0 to 0.5 therefore counts as clear, while one from 0.25 to 0.75 counts as
    // covering.
    const auto covers = [&] {
        const engine::Rect& r = animation->mask->uvRect;
        return r.y + r.height > 0.5f;
    };
    // Checks at 0, 0.15, 0.3, 0.45 and 0.6 s, then leaves the clock at 0.75 s, still inside the
    // pause. The wait after the loop takes it to about 1.15 s, past the pause's end.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(covers()) << "at " << 0.15f * static_cast<float>(i) << " s";
        Seconds(0.15f);
    }
    Seconds(0.4f);  // the fill begins
    Frames(2);
    EXPECT_TRUE(covers()) << "the fill starts from the cake in the ground's veil";
}

// The card of the window shown over a screen hugs what it shows in each state: loading, slow (the
// bar and Exit) and failed (the message and both buttons). Its parts stand inside it, one under
// another without touching, and it keeps a margin above the cake's cherry and below its last part
// rather than a half of empty card waiting for the controls.
TEST_F(LoadingWindowTest, TheCardHugsWhatItShowsInEachState) {
    LoadingWindow& window = Open();
    engine::Node* card = window.node().Find("container");
    ASSERT_NE(card, nullptr);
    const auto rectOf = [](engine::Node& node) {
        return node.GetComponent<engine::RectTransform>()->worldRect();
    };
    // Measures the card afresh at each call, because its size is expected to differ between
    // states. An ASSERT in here leaves the lambda but not the test, so the later states are still
    // checked.
    const auto check = [&](const char* state) {
        SCOPED_TRACE(state);
        const engine::Rect c = rectOf(*card);
        // Turns the margins below into world units whatever the canvas scale: a card 450 wide in
        // the world gives 0.5, so a margin of 40 becomes 20.
        const float unit = c.width / 900.f;  // the card's units
        std::vector<std::pair<std::string, engine::Rect>> shown;
        for (const auto& child : card->children())
            if (child->activeSelf() && child->GetComponent<engine::RectTransform>())
                shown.emplace_back(child->name(), rectOf(*child));
        // The cherry sits inside the cake and is not a direct child of the card, so the list of
        // shown parts lacks it. It is looked up separately to measure the room at the top.
        engine::Node* cherry = card->Find("Cake")->Find("Cherry");
        ASSERT_NE(cherry, nullptr);
        const engine::Rect top = rectOf(*cherry);
        // World y grows upward, so the search for the lowest edge starts at the card's top and
        // moves down. With no part shown it would stay there, and the upper bound on the bottom
        // margin would catch a tall empty card.
        float lowest = c.yMax();
        for (const auto& [name, r] : shown) {
            // A part of no height takes up no room, so it is neither checked against the card nor,
            // in the inner loop, against its neighbours.
            if (r.height <= 0.f) continue;
            EXPECT_GE(r.y, c.y) << name;
            EXPECT_LE(r.yMax(), c.yMax()) << name;
            lowest = std::min(lowest, r.y);
            for (const auto& [other, o] : shown) {
                if (other != name && o.height > 0.f) {
                    // Two parts are apart when one ends at or below the start of the other, so
                    // edges that merely meet pass. Parts are told apart by name, which means two
                    // children of the same name are not compared.
                    EXPECT_TRUE(r.yMax() <= o.y || o.yMax() <= r.y) << name << " and " << other;
                }
            }
        }
        EXPECT_GE(c.yMax() - top.yMax(), 40.f * unit) << "room above the cherry";
        EXPECT_GE(lowest - c.y, 30.f * unit) << "room under the last part";
        EXPECT_LE(lowest - c.y, 120.f * unit) << "no empty half under it";
    };
    Seconds(0.5f);
    check("loading");
    // With the half second before it this makes about 5.5 s, enough for the bar and Exit to have
    // come.
    Seconds(5.f);
    ASSERT_TRUE(window.progressShown());
    check("slow");
    window.OnCakeLoadingError(BundleErrorKind::LoadError);
    Frames(2);
    ASSERT_TRUE(window.buttonsShown());
    check("failed");
}

// The scene's cake controller with its cake, as a level has them while it loads.
class TestEditor : public engine::Cloneable<TestEditor, CakeEditorBase> {};

// The error is reported on the model and not on the window, so the test covers the whole path
// between them. The editor and its model are given a frame before the first window opens.
TEST_F(LoadingWindowTest, TheCakesErrorsReachTheWindowUnlessItIgnoresThem) {
    engine::Node& scene = engine::CreateNode("Level");
    auto& model = scene.AddComponent<CakeModel>();
    scene.AddComponent<TestEditor>().cakeModel.Reset(&model);
    Frame();
    for (const bool ignore : {false, true}) {
        auto* window = dynamic_cast<LoadingWindow*>(WindowsManager::ShowWindow(
            LoadingWindow::kName, WindowsManager::WindowLayer::Window, false));
        ASSERT_NE(window, nullptr);
        // Set before the window's first frames run, so it goes through them with its choice
        // already made.
        window->SetIgnoreCakeEvents(ignore);
        Frames(2);
        model.ReportLoadingError(BundleErrorKind::ContentError);
        // Six seconds is beyond the bar's delay. The bar must be absent in both rounds: for the
        // window that took the error and for the one that ignored it.
        Seconds(6.f);
        EXPECT_EQ(window->buttonsShown(), !ignore);
        EXPECT_EQ(window->messageText(), ignore ? "" : "The cake could not be loaded.");
        EXPECT_FALSE(window->progressShown());
        window->Close();
        // Gives the closed window time to go before the next round shows another under the same
        // name.
        Seconds(0.5f);
    }
}

// A play-test loads the test level, whatever the stored current level is: a completed current
// level must not hide the palette's errors from the window.
TEST_F(LoadingWindowTest, InAPlayTestThePalettesErrorsReachTheWindowWhateverTheCurrentLevel) {
    const auto& data = Profile::gameData();
    ASSERT_TRUE(data && data->currentLevel());
    data->currentLevel()->SetIsCompleted(true);
    engine::Node& ui = engine::CreateNode("UI");
    ui.AddComponent<HCUIManager>().decorsList = ui.AddChild("Strip").AddComponent<HCDecorsList>();
    Frame();
    // The stored level stays completed in both rounds, so the play-test flag is the one thing that
    // changes: without it the palette's error is kept from the window, with it the buttons appear.
    for (const bool playtest : {false, true}) {
        Profile::isPlaytest = playtest;
        LoadingWindow& window = Open();
        LoadingWindow::OnPaletteLoadingError.Invoke(BundleErrorKind::LoadError);
        EXPECT_EQ(window.buttonsShown(), playtest) << playtest;
        window.Close();
        Seconds(0.5f);
    }
    Profile::isPlaytest = false;
}

// With three tiers the cycle has four states, the fourth being all dark. The first frame lights
// one tier, and four intervals then give 2, 3, 0 and 1, which shows that the cycle wraps round.
TEST_F(LoadingWindowTest, TheTiersLightOneByOneThenAllGoDark) {
    engine::Node& root = engine::CreateNode("Cake");
    auto& animation = root.AddComponent<LoadingWindowCakeAnimation>();
    for (int i = 0; i < 3; ++i) animation.indicators.emplace_back(&root.AddChild("Tier"));
    auto lit = [&] {
        int n = 0;
        for (auto& indicator : animation.indicators) n += indicator->activeSelf() ? 1 : 0;
        return n;
    };
    Frame();
    std::vector<int> seen{lit()};
    for (int step = 0; step < 4; ++step) {
        Seconds(animation.timeInterval);
        seen.push_back(lit());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1}));
    // Pausing darkens the tiers at once, whatever step was reached, and the second's wait shows
    // that the cycle does not go on by itself.
    animation.Pause();
    EXPECT_EQ(lit(), 0);
    Seconds(1.f);
    EXPECT_EQ(lit(), 0);
}

TEST_F(LoadingWindowTest, TheBarFollowsTheProgressClampedToItsRange) {
    LoadingWindow& window = Open();
    Seconds(5.2f);
    float reported = 1.7f;
    // The source is replaced once the bar is up, and it reads the local variable by reference, so
    // changing that variable is enough to feed the bar a new value: 1.7 must end as 1 and -2 as 0.
    window.progressUpdater->getProgress = [&] { return reported; };
    // The bar is not read straight after a change; the wait gives it time to arrive at the new
    // value.
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(window.progressUpdater->slider->value(), 1.f);
    reported = -2.f;
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(window.progressUpdater->slider->value(), 0.f);
}

}  // namespace
