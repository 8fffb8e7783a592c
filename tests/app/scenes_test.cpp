/*
 * Checks the scene flow from a request to the uncovered scene: the order of events, the cover's
 * look and its hold on touches, overlapping loads, windows that survive a change and an
 * interstitial that delays a level. The fixture starts in the transit scene and writes the flow's
 * events and the building of its test scenes into one list, so a test can compare a whole sequence
 * or wait for one step. Running frames moves a load forward, and isFadeShown turning false marks
 * its end. The last test uses the plain shell fixture, because it must start with neither manager
 * in place.
 */
#include "app/scenes/scenes_fade.h"
#include "app/scenes/scenes_manager.h"
#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "camera/base_camera.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/support/listening.h"
#include "support/shell_fixture.h"

namespace shell_test {
namespace {

// Records, in order, the scene flow's events and the building of test scenes.
class ScenesTest : public ShellTest {
  protected:
    // The transit scene is loaded straight through the engine and before the listeners are added.
    // The list therefore starts empty, and the manager's currentScene is still an empty name when
    // a test begins.
    ScenesTest() {
        // The builders hold this test's address, so these scenes must not be built after the test
        // has ended.
        for (const char* name : {"A", "B", "HCSilhouetteLevel"})
            engine::SceneManager::Register(name, [this, name](engine::Scene&) {
                events.push_back(std::string("built ") + name);
            });
        engine::Scenes().LoadScene(ScenesManager::kTransitScene);
        Listen(ScenesManager::OnFadeInStart, "fadeInStart");
        Listen(ScenesManager::OnFadeOutComplete, "fadeOutComplete");
        Listen(ScenesManager::OnSceneUnloaded, "sceneUnloaded");
        Listen(ScenesManager::OnLoadComplete, "loadComplete");
        Listen(ScenesManager::OnFadeInComplete, "fadeInComplete");
        Listen(fade().OnHideStart, "hideStart");
    }
    // The manager's events last for the process: the listeners go with the test.
    ~ScenesTest() override {
        // Each subscription is stored with its event because it has to be removed from the event
        // that issued it. The event pointers must still be valid here, the one into the fade
        // included.
        for (auto& [event, sub] : listening) event->Remove(sub);
    }
    // Keeps the event's address, so the event has to outlive the fixture's list.
    void Listen(engine::Event<>& e, const char* name) {
        listening.emplace_back(&e, e.Add([this, name] { events.push_back(name); }));
    }
    static ScenesFade& fade() { return *ScenesManager::instance()->fade; }
    bool Uncovered() {
        return RunUntil([] { return !ScenesManager::isFadeShown; }, 20.f);
    }
    std::string active() { return engine::Scenes().activeScene()->name(); }
    std::vector<std::string> events;
    std::vector<std::pair<engine::Event<>*, engine::Subscription>> listening;
};

TEST_F(ScenesTest, OneLoadRaisesItsEventsInOrder) {
    ScenesManager::LoadScene("A");
    // The flag is up as soon as the request returns, before any frame has run. This is what lets a
    // test wait for it to go down again.
    EXPECT_TRUE(ScenesManager::isFadeShown);
    ASSERT_TRUE(Uncovered());
    // The old scene is unloaded only after fadeOutComplete, and the new one is built after that.
    // loadComplete comes while the cover is still up; fadeInComplete is last, once it has gone.
    EXPECT_EQ(events,
              (std::vector<std::string>{"fadeInStart", "fadeOutComplete", "sceneUnloaded",
                                        "built A", "loadComplete", "hideStart", "fadeInComplete"}));
    EXPECT_EQ(active(), "A");
    EXPECT_EQ(ScenesManager::previousScene, "");
    EXPECT_EQ(ScenesManager::currentScene, "A");
}

TEST_F(ScenesTest, AnAdditiveLoadBuildsBesideTheSceneWithoutFadeOrSceneEvents) {
    int done = 0;
    const engine::testing::Listening heard(ScenesManager::OnAdditiveLoadComplete, [&] { ++done; });
    ScenesManager::LoadSceneAdditive("B");
    EXPECT_FALSE(ScenesManager::isFadeShown);
    // No cover is shown for this load, so the completion event is the thing to wait for.
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 5.f));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(events, std::vector<std::string>{"built B"});
    EXPECT_EQ(active(), ScenesManager::kTransitScene) << "the scene shown stays";
    std::vector<std::string> loaded;
    for (engine::Scene* s : engine::Scenes().scenes()) loaded.push_back(s->name());
    EXPECT_EQ(loaded, (std::vector<std::string>{ScenesManager::kTransitScene, "B"}));
    EXPECT_EQ(ScenesManager::currentScene, "");
    // Ten more frames would bring out a completion that is raised a second time.
    Frames(10);
    EXPECT_EQ(done, 1);
}

TEST_F(ScenesTest, TheFirstCoverIsOpaqueAndInColorLaterOnesFadeInBlack) {
    ScenesManager::LoadScene("A");
    Frame();
    EXPECT_FLOAT_EQ(fade().alphaFactor, 1.f);  // no fade-in: it continues the launch screen
    EXPECT_FLOAT_EQ(fade().colorFactor, 1.f);
    // The empty check must come first, as back() on an empty vector is undefined.
    ASSERT_TRUE(RunUntil([&] { return !events.empty() && events.back() == "hideStart"; }));
    // The first cover leaves in two steps: its colour factor falls to 0 while it is still opaque,
    // and only then does its alpha fall. A tenth of a second in, the first step has begun and the
    // second has not.
    Seconds(0.1f);
    EXPECT_LT(fade().colorFactor, 1.f);  // darkening first
    EXPECT_FLOAT_EQ(fade().alphaFactor, 1.f);
    ASSERT_TRUE(Uncovered());
    EXPECT_FLOAT_EQ(fade().colorFactor, 0.f);

    ScenesManager::LoadScene("B");
    // An alpha strictly between 0 and 1 shows a gradual fade-in, unlike the first cover, which was
    // opaque after one frame.
    Seconds(0.1f);
    EXPECT_GT(fade().alphaFactor, 0.f);
    EXPECT_LT(fade().alphaFactor, 1.f);
    EXPECT_FLOAT_EQ(fade().colorFactor, 0.f);
    ASSERT_TRUE(Uncovered());
    EXPECT_EQ(ScenesManager::previousScene, "A");
}

// The cover holds the pointer while it comes in and while it hides the screen (the first one's
// darkening too), and lets it through as it fades away.
TEST_F(ScenesTest, TheCoverTakesTouchesUntilItStartsToFadeAway) {
    // The middle of the screen stands for the whole cover. Scenes A and B build no UI of their
    // own, so a hit there comes from the cover.
    const auto covers = [&] { return eng().ui().IsPointerOverUI(eng().ui().screenSize() / 2.f); };
    // The counters prove that each phase was really seen. Without them, a cover that skipped a
    // phase would pass because its expectation never ran.
    int comingIn = 0, darkening = 0, fadingAway = 0;
    for (const char* scene : {"A", "B"}) {
        SCOPED_TRACE(scene);
        ScenesManager::LoadScene(scene);
        Frame();
        // The checks sit inside the wait so that they run as the load advances. Asking shown()
        // first matters, because alpha alone cannot tell the directions apart: 0.5 is coming in
        // while shown() holds and fading away after it.
        ASSERT_TRUE(RunUntil([&] {
            if (!ScenesManager::isFadeShown) return true;
            const float alpha = fade().alphaFactor;
            if (fade().shown()) {
                ++comingIn;
                EXPECT_TRUE(covers()) << "coming in, alpha " << alpha;
            } else if (alpha < 1.f) {
                ++fadingAway;
                EXPECT_FALSE(covers()) << "fading away, alpha " << alpha;
            } else if (fade().colorFactor > 0.f) {
                // Only A's cover gets here. B's comes in with a colour factor of 0, so it has
                // nothing left to darken.
                ++darkening;
                EXPECT_TRUE(covers()) << "darkening";
            }
            return false;
        }));
        EXPECT_FALSE(covers());
    }
    EXPECT_GT(comingIn, 0);
    EXPECT_GT(darkening, 0);
    EXPECT_GT(fadingAway, 0);
}

TEST_F(ScenesTest, ASceneAskedForDuringALoadIsTheOneShown) {
    // Asked for at every step of a running load; the newest name always wins.
    for (const char* at : {"fadeInStart", "sceneUnloaded", "built A"}) {
        // Clearing the list keeps the search below from finding a step of the round before, and
        // limits the counts to one round.
        events.clear();
        ScenesManager::LoadScene("A");
        ASSERT_TRUE(RunUntil([&] {
            return std::find(events.begin(), events.end(), at) != events.end();
        })) << at;
        // The second request joins the running load: two requests give one fadeInStart and one
        // loadComplete. Even at "built A", where A already exists, B has to replace it under the
        // same cover.
        ScenesManager::LoadScene("B");
        ASSERT_TRUE(Uncovered()) << at;
        EXPECT_EQ(active(), "B") << at;
        EXPECT_EQ(std::count(events.begin(), events.end(), "fadeInStart"), 1) << at;
        EXPECT_EQ(std::count(events.begin(), events.end(), "loadComplete"), 1) << at;
    }
}

TEST_F(ScenesTest, TheLobbyStaysCoveredUntilItsPreviewsAreIn) {
    engine::SceneManager::Register("LevelList", [](engine::Scene&) {});
    bool previews = false;
    // The hook is static and refers to a local variable, so it must be reset before this test
    // returns.
    ScenesFade::lobbyReady = [&] { return previews; };
    ScenesManager::LoadScene("LevelList");
    Seconds(5.f);
    EXPECT_TRUE(ScenesManager::isFadeShown);
    EXPECT_FLOAT_EQ(fade().alphaFactor, 1.f);
    previews = true;
    EXPECT_TRUE(Uncovered());
    ScenesFade::lobbyReady = nullptr;

    // Without a level list to ask, its time-out uncovers it.
    ScenesManager::LoadScene("LevelList");
    // The list is not empty here, and its last entry from the first load is fadeInComplete, so
    // hideStart can only come from the second load.
    ASSERT_TRUE(RunUntil([&] { return events.back() == "hideStart"; }));
    // The wait for the previews comes after hideStart, so the time is measured from there, on the
    // clock that ignores the time scale.
    const float at = eng().clock().unscaledTime();
    ASSERT_TRUE(Uncovered());
    EXPECT_GE(eng().clock().unscaledTime() - at, ScenesFade::kLobbyPreviewTimeout);
}

TEST_F(ScenesTest, OnlyWindowsMarkedToStaySurviveAChange) {
    engine::Ref<Window> kept =
        WindowsManager::ShowWindow("MessageDialog", WindowsManager::WindowLayer::Window, true);
    kept->keepOnSceneChange = true;
    engine::Ref<Window> gone =
        WindowsManager::ShowWindow("AlertDialog", WindowsManager::WindowLayer::Dialog, true);
    // Shows that the listener ran; otherwise the comparison inside it could be skipped unnoticed.
    bool checked = false;
    const engine::testing::Listening listening1(ScenesManager::OnFadeOutComplete, [&] {
        checked = true;
        // fadeOutComplete comes before the old scene is unloaded, so the unmarked window must
        // already be closed by then and not merely disappear with the scene.
        EXPECT_EQ(WindowsManager::GetOpenedWindows(), (std::vector<Window*>{kept.get()}));
    });
    ScenesManager::LoadScene("A");
    ASSERT_TRUE(Uncovered());
    EXPECT_TRUE(checked);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(gone);
}

// An ad source under the test's control. Show() only counts and never reports an end, so an
// interstitial lasts until the test raises one of the AdsManager events itself.
class FakeInterstitials : public InterstitialController {
  public:
    bool IsTimeToShow() const override { return true; }
    bool IsLoaded() const override { return loaded; }
    bool LastLaunchEndedOnInterstitial() const override { return lastEndedOnAd; }
    void Show() override { ++shows; }
    bool loaded = false;
    bool lastEndedOnAd = true;
    int shows = 0;
};

TEST_F(ScenesTest, AnInterstitialHoldsTheCoverAndGameTimeUntilItCloses) {
    auto ads = std::make_shared<FakeInterstitials>();
    AdsManager::SetController(ads);
    // A scale other than 1 shows that the earlier value is restored, not simply set to 1.
    eng().clock().SetTimeScale(0.5f);
    std::vector<bool> muted;
    LookHooks::Get().muteMusic = [&](bool m) { muted.push_back(m); };

    // None loads: the wait gives up after 10 s and the level opens without one.
    ScenesManager::LoadScene("HCSilhouetteLevel");
    // The limit of 40 leaves room for the ten-second wait on top of the fade and the load.
    ASSERT_TRUE(RunUntil([] { return !ScenesManager::isFadeShown; }, 40.f));
    EXPECT_EQ(ads->shows, 0);
    bool waited = false;
    for (const auto& l : log) waited |= l.starts_with("ScenesManager: awaited for 10");
    EXPECT_TRUE(waited);

    // One is loaded: shown, game time stopped and sound muted until it closes.
    ads->loaded = true;
    ScenesManager::LoadScene("HCSilhouetteLevel");
    ASSERT_TRUE(RunUntil([&] { return ads->shows == 1; }));
    Seconds(3.f);
    EXPECT_TRUE(ScenesManager::isFadeShown);
    EXPECT_FLOAT_EQ(eng().clock().timeScale(), 0.f);
    // A failure ends the interstitial just as a close would. The time scale is back at 0.5 when
    // the call returns, without another frame.
    AdsManager::OnInterstitialFailed.Invoke();
    EXPECT_FLOAT_EQ(eng().clock().timeScale(), 0.5f);
    // One mute and one unmute in all, so the first load, which showed no interstitial, left the
    // music alone.
    EXPECT_EQ(muted, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Uncovered());
    EXPECT_TRUE(std::find(log.begin(), log.end(), "ScenesManager: Processing interstitial error") !=
                log.end());
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(ShellTest, ASceneOpenedOnItsOwnGetsItsWindowsAndFadeFromItsBaseCamera) {
    // Neither manager may exist beforehand, or the checks at the end would not show that opening
    // the scene brought them in.
    ASSERT_EQ(WindowsManager::existing(), nullptr);
    ASSERT_EQ(ScenesManager::existing(), nullptr);
    engine::SceneManager::Register("Alone", [](engine::Scene& scene) {
        scene.root().AddChild("Camera").AddComponent<BaseCamera>();
    });
    engine::Scenes().LoadScene("Alone");
    RunUntil([] { return WindowsManager::existing() != nullptr; }, 1.f);
    EXPECT_NE(WindowsManager::existing(), nullptr);
    EXPECT_NE(ScenesManager::existing(), nullptr);
}

}  // namespace
}  // namespace shell_test
