/*
 * Drives the ad code through the desktop platform's ad network, consent and remote config, and
 * checks the events, saved preferences and timers that result. A typical test writes its
 * preferences and platform replacements first, calls Launch to create the services and PassGate to
 * get through the terms and age question, then enters a scene and lets time pass with Seconds or
 * Frames. AdsManager keeps its state statically, so the fixture resets it after each test, and a
 * test that launches twice resets it in between. Events are counted by listeners that live as long
 * as the scope that declares them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/look/strings.h"
#include "engine/storage/json_node.h"
#include "engine/text/number_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "platform/consent.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_consent.h"
#include "platform/desktop/desktop_remote_config.h"
#include "services/ads/ad_controller.h"
#include "services/ads/ads_manager.h"
#include "services/ads/house_ads.h"
#include "services/analytics/analytics_trackers.h"
#include "services/analytics/remote_config_controller.h"
#include "services/analytics/service_startup.h"
#include "services/service_host.h"
#include "services_fixture.h"
#include "engine/support/listening.h"

using services_test::ServicesTest;

namespace {

// Gate windows that the test answers, as the player would by tapping.
struct FakeGate {
    // Empty until the matching window has been asked for, so PassGate can test them to see which
    // windows were shown.
    std::function<void()> accept;
    std::function<void(int)> submit;
    std::shared_ptr<GateWindowHandle> terms, age;
    int termsShown = 0, ageShown = 0;

    // Puts the fake windows in place of the real ones. Showing a window only counts it and keeps
    // its callback; nothing is answered until the test calls Accept or Submit. The callbacks
    // capture this object, so it must outlive its place in gateWindows.
    void Install() {
        AdsManager::gateWindows.showTerms = [this](std::function<void()> onAccept) {
            ++termsShown;
            accept = std::move(onAccept);
            terms = Handle();
            return terms;
        };
        AdsManager::gateWindows.showAgeQuestion = [this](std::function<void(int)> onSubmit) {
            ++ageShown;
            submit = std::move(onSubmit);
            age = Handle();
            return age;
        };
    }
    // Makes a handle whose close reports the start of hiding, which is all that this fake window
    // does when closed.
    static std::shared_ptr<GateWindowHandle> Handle() {
        auto h = std::make_shared<GateWindowHandle>();
        // The close function is stored in the handle itself, so a shared pointer captured there
        // would keep the handle alive for ever. The weak one lets it go, and closing after that
        // does nothing.
        std::weak_ptr<GateWindowHandle> weak = h;
        h->close = [weak] {
            if (auto w = weak.lock()) w->OnHideStart.Invoke();
        };
        return h;
    }
    void Accept() { accept(); }
    // Hands over the age before closing the window, so the answer is already known when the window
    // starts to hide. Accept, in contrast, closes nothing itself.
    void Submit(int years) {
        submit(years);
        if (age) age->close();
    }
};

// Fixture with the gate answered by the test and the tutorial taken as completed, unless a test
// replaces that answer.
class AdsTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        gate.Install();
        ServiceHost::Get().isTutorialCompleted = [] { return true; };
    }
    // Ads are reset while the services still stand, and the window callbacks are dropped before
    // the gate they point to is destroyed with the fixture.
    void TearDown() override {
        AdsManager::ResetForTests();
        AdsManager::gateWindows = {};
        ServicesTest::TearDown();
    }
    // Looked up anew at each call, so it follows the platform that Relaunch puts in place. A
    // network of another type makes the cast throw, which fails the test.
    platform::DesktopAdNetwork& network() {
        return dynamic_cast<platform::DesktopAdNetwork&>(platformPtr->ads());
    }

    // The app's start-up: the services, the persistent components, the gate.
    void Launch(bool firstRun) {
        // Set before the components exist, so whatever they read at start-up already sees it.
        ServiceHost::Get().firstRunSession = firstRun;
        auto& node = Persistent();
        node.AddComponent<AnalyticsRevenueTracker>();
        // The node owns the tracker; this pointer is only for the test's use and is null before
        // Launch.
        tracker = &node.AddComponent<AnalyticsTimeTracker>();
        node.AddComponent<AdsManager>();
        FirebaseManager::Init();
        Frame();
    }
    // Answers whatever the gate asks. With the terms outstanding it accepts them, and then gives
    // an age if that question came up; with them already accepted it goes straight to InitTerms.
    // The callbacks are used without a frame in between, so the windows must be requested
    // synchronously.
    void PassGate(int years = 21) {
        if (AdsManager::IsNeedToShowTerms()) {
            AdsManager::ShowTerms();
            if (gate.accept) gate.Accept();
            if (gate.submit) gate.Submit(years);
        } else {
            AdsManager::InitTerms();
        }
        // Gives the start-up that follows the gate time to finish; callers expect ads to be
        // initialised on return.
        Seconds(1);
    }
    // The scene name is set before the event, so listeners that ask for the current scene get the
    // new one.
    void EnterScene(const std::string& scene) {
        ServiceHost::Get().SetScene(scene);
        ServiceHost::Get().OnSceneLoadComplete.Invoke();
    }

    FakeGate gate;
    AnalyticsTimeTracker* tracker = nullptr;
};

}  // namespace

// The interval slides in a straight line from the novice value to the regular one as playtime
// approaches the novice period, then stays at the regular value.
TEST_F(AdsTest, IntervalsMoveFromNoviceToRegularWithPlaytime) {
    // Built-in values, no tracker: a new player.
    EXPECT_EQ(AdsManager::CalculateRegularIntervalForUser(), 270);
    EXPECT_EQ(AdsManager::CalculateFirstIntervalForUser(), 450);

    auto& node = Persistent();
    // Only the tracker is needed here, as the intervals are computed without starting the ads.
    tracker = &node.AddComponent<AnalyticsTimeTracker>();
    Frame();
    struct Case {
        double hours;
        int regular, first, novice, noviceFirst;
        float period;
        int expectRegular, expectFirst;
    };
    // In the first row 4 of 8 hours are played, so the regular interval is halfway from 360 to
    // 240, which is 300, while both first intervals are 60 and stay 60. The second row sits
    // exactly on the end of the period and the third lies well past it; both give the plain
    // regular values.
    const Case cases[] = {
        {4, 240, 60, 360, 60, 8, 300, 60},
        {8, 120, 300, 270, 450, 8, 120, 300},
        {20, 120, 300, 270, 450, 8, 120, 300},
        {0, 240, 60, 360, 60, 0, 240, 60},   // a period of 0 counts everyone as past it
        {0, 240, 60, 360, 60, -1, 240, 60},  // ... as does a negative one
    };
    for (const auto& c : cases) {
        // Playtime is kept in seconds, while the novice period is given in hours.
        tracker->SetPlaytime(c.hours * 3600);
        AdsManager::SetInterstitialIntervals(c.regular, c.first, c.novice, c.noviceFirst, c.period);
        EXPECT_EQ(AdsManager::CalculateRegularIntervalForUser(), c.expectRegular) << c.hours << "h";
        EXPECT_EQ(AdsManager::CalculateFirstIntervalForUser(), c.expectFirst) << c.hours << "h";
        // With no interstitial shown yet, the interval in force is the regular one, not the first
        // one.
        EXPECT_EQ(AdsManager::interstitialInterval(), c.expectRegular);
    }
}

TEST_F(AdsTest, FreshStartPassesTheGateAndShowsAnInterstitialAfterColoringOnly) {
    Launch(true);
    EXPECT_TRUE(AdsManager::IsNeedToShowTerms());
    AdsManager::ShowTerms();
    // Game time stops as soon as the terms are shown and runs again only after the age is
    // submitted, not after the terms are accepted.
    EXPECT_EQ(engine::Time().timeScale(), 0.f);
    gate.Accept();
    EXPECT_EQ(gate.ageShown, 1);
    EXPECT_EQ(engine::Time().timeScale(), 0.f);  // the age question keeps game time stopped
    gate.Submit(21);
    EXPECT_EQ(engine::Time().timeScale(), 1.f);
    EXPECT_EQ(prefs().GetInt("AdsManager.GDPR"), 1);
    const auto age = engine::JsonNode::Parse(prefs().GetString("UserAgeData"));
    ASSERT_TRUE(age);
    EXPECT_EQ((*age)["age"].AsInt(), 21);
    EXPECT_TRUE((*age)["agqst"].isString());
    Seconds(1);

    EXPECT_TRUE(AdsManager::inited());
    EXPECT_EQ(prefs().GetString("AdsManager.InterstitialIntervals"),
              "{\"interstitialFirstInterval\":60,\"interstitialRegularInterval\":240,"
              "\"noviceInterstitialFirstInterval\":60,\"noviceInterstitialRegularInterval\":360,"
              "\"novicePeriod\":8}");
    // The first run waits a regular novice interval (less the second already played).
    EXPECT_NEAR(AdsManager::interstitialInterval(), 360, 1);

    // Lobby time never counts.
    EnterScene("LevelList");
    // Longer than the whole 360 s interval, so a timer that ran in the lobby would show up
    // clearly.
    Seconds(400);
    EXPECT_EQ(AdsManager::interstitialTimer(), 0.f);

    int shown = 0, hidden = 0;
    const engine::testing::Listening listening1(AdsManager::OnInterstitialShow, [&] { ++shown; });
    const engine::testing::Listening listening2(AdsManager::OnInterstitialHide, [&] { ++hidden; });
    EnterScene("HCSilhouetteLevel");
    Seconds(339);
    EXPECT_FALSE(AdsManager::IsInterstitialLoaded());  // preloading starts 20 s before it is due
    // The timer now stands at about 341 s: inside the last 20 s of the 360 s interval, so the ad
    // is loaded, but still short of being due. The 20 s that follow take it past the interval.
    Seconds(2);
    EXPECT_TRUE(AdsManager::IsInterstitialLoaded());
    EXPECT_FALSE(AdsManager::TryShowInterstitial());  // not due yet
    Seconds(20);
    EnterScene("HCRegularLevel");
    EXPECT_TRUE(AdsManager::TryShowInterstitial());
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(AdsManager::IsInterstitialStarted());
    // The start is saved while the ad is on screen, so the next launch can tell that it was cut
    // off.
    EXPECT_EQ(prefs().GetInt("AdsManager.InterstitialStarted"), 1);
    Seconds(3);
    EXPECT_TRUE(network().Close());
    Frames(2);
    EXPECT_EQ(hidden, 1);
    // The count towards the next interstitial starts from zero once this one is closed.
    EXPECT_LT(AdsManager::interstitialTimer(), 0.1f);
    EXPECT_EQ(prefs().GetString("AdsManager.InterstitialStartedTime"), "0");
}

// Ten minutes is the limit, so the two passes stand a minute on either side of it. Each pass is a
// complete launch with its own saved state.
TEST_F(AdsTest, AnInterruptedInterstitialForcesOneOnTheNextLaunchWithinTenMinutes) {
    for (const int minutes : {9, 11}) {
        prefs().SetString("AdsManager.GDPR", "1");
        prefs().SetInt("AdsManager.GDPR", 1);
        prefs().SetString("UserAgeData", "{\"age\":30,\"agqst\":\"46000\"}");
        prefs().SetInt("AdsManager.InterstitialStarted", 1);
        // The moment is saved as text holding an OLE date, which counts days with a fraction, so
        // it is built from the engine's clock and converted the same way.
        const auto started = engine::DateTime::Now(engine::Time()).AddSeconds(-60.0 * minutes);
        prefs().SetString("AdsManager.InterstitialStartedTime",
                          engine::DoubleToString(started.ToOleDate()));
        Launch(false);
        PassGate();
        ASSERT_TRUE(AdsManager::inited());
        // The second launch has a network of its own, which must be initialised again.
        EXPECT_TRUE(network().isInitialized()) << minutes;
        ASSERT_TRUE(AdController::Instance());
        EXPECT_TRUE(AdController::Instance()->IsInitialized()) << minutes;
        if (minutes == 9) {
            // An interval of 0 means an ad is due at once, which also puts it inside the
            // preloading window: one second in a coloring scene is enough to load it.
            EXPECT_EQ(AdsManager::interstitialInterval(), 0);
            ServiceHost::Get().SetScene("HCSilhouetteLevel");
            Seconds(1);
            EXPECT_TRUE(AdsManager::IsInterstitialLoaded());
            std::vector<GameEventType> views;
            // Listens for the forced kind of view only, so the single event proves that the ad was
            // counted as forced and not as an ordinary one.
            const services_test::BusListening listening(
                GameEventType::AdMobViewInterstitialAdForced,
                [&](const GameEvent& e) { views.push_back(e.type); });
            EXPECT_TRUE(AdsManager::TryShowInterstitial());
            EXPECT_EQ(views.size(), 1u);
        } else {
            // Too old to force an ad, so the usual first interval applies. It is 60 for novices
            // and regular players alike in the default values, so playtime does not matter here.
            EXPECT_NEAR(AdsManager::interstitialInterval(), 60, 1);
        }
        // Clears the static ad state before the platform is replaced, then installs the gate again
        // for the next pass.
        AdsManager::ResetForTests();
        Relaunch();
        gate.Install();
    }
}

// Follows one rewarded ad closed early, one watched to the end and one that fails to show. The
// timer stands still while an ad is up, carries on after an unrewarded one and starts again from
// zero after a rewarded one.
TEST_F(AdsTest, RewardedAdsMoveTheInterstitialTimerAndOnlyAWatchedOneRewards) {
    prefs().SetInt("AdsManager.GDPR", 1);
    prefs().SetString("UserAgeData", "{\"age\":30,\"agqst\":\"46000\"}");
    Launch(false);
    PassGate();
    EnterScene("HCSilhouetteLevel");
    Seconds(30);
    const float before = AdsManager::interstitialTimer();
    ASSERT_GT(before, 29.f);

    int shown = 0, hidden = 0, finished = 0, failed = 0;
    const engine::testing::Listening listening3(AdsManager::OnRewardedShow, [&] { ++shown; });
    const engine::testing::Listening listening4(AdsManager::OnRewardedHide, [&] { ++hidden; });
    const engine::testing::Listening listening5(AdsManager::OnRewardedFinished, [&] { ++finished; });
    const engine::testing::Listening listening6(AdsManager::OnRewardedFailed, [&] { ++failed; });

    // Asked twice while loading: one load, shown once it arrives.
    AdsManager::ShowRewarded();
    AdsManager::ShowRewarded();
    Seconds(1);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(AdsManager::timerActive());
    Seconds(1);
    EXPECT_TRUE(network().Close());  // closed early
    Frames(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(AdsManager::timerActive());
    // Closing early gives no reward and costs no waiting time: the seconds counted before the ad
    // are kept.
    EXPECT_GE(AdsManager::interstitialTimer(), before);

    AdsManager::ShowRewarded();
    // Covers both loading a new ad and watching it long enough to earn the reward.
    Seconds(7);
    EXPECT_TRUE(network().Close());
    Frames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_LT(AdsManager::interstitialTimer(), 1.f);

    // A failure after the shown event restarts the timer as closing does.
    AdsManager::PreloadRewarded();
    Seconds(1);
    ASSERT_TRUE(AdsManager::IsRewardedPreloaded());
    network().FailNextShow("gone");
    AdsManager::ShowRewarded();
    Frames(3);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(AdsManager::timerActive());
}

namespace {

// The player's consent, which the test withdraws as the privacy form would.
class WithdrawableConsent : public platform::DesktopConsent {
  public:
    using DesktopConsent::DesktopConsent;
    // Withdrawal can only take permission away: with the flag set, the desktop consent still has
    // the last word.
    bool canRequestAds() const override { return allowed && DesktopConsent::canRequestAds(); }
    bool allowed = true;
};

}  // namespace

// Ads held for an hour are dropped at the next expiry check; new ones are asked for only while
// consent still allows requests.
TEST_F(AdsTest, AdsHeldTooLongAreReplacedOnlyWhileConsentAllowsIt) {
    auto owned = std::make_unique<WithdrawableConsent>(platformPtr->mainThread(), (root / "data").string(), false);
    // Taken before ownership moves to the platform, and usable for as long as the platform keeps
    // this consent object.
    WithdrawableConsent& consent = *owned;
    platformPtr->SetConsent(std::move(owned));
    prefs().SetInt("AdsManager.GDPR", 1);
    prefs().SetString("UserAgeData", "{\"age\":30,\"agqst\":\"46000\"}");
    Launch(false);
    PassGate();
    AdsManager::PreloadRewarded();
    Seconds(1);
    ASSERT_TRUE(AdsManager::IsRewardedPreloaded());

    // An hour later the held ad is replaced by a new one.
    engine::Time().ShiftWallClock(std::chrono::hours(1));
    // Expiry is checked periodically, so the shifted clock alone changes nothing; these two
    // minutes let a check come round. The ad held before would now be over an hour old, so an age
    // below three minutes can only belong to a new one.
    Seconds(121);
    EXPECT_TRUE(AdsManager::IsRewardedPreloaded());
    EXPECT_LT(AdsManager::GetRewardedCacheTime(), std::chrono::minutes(3)) << "a new one";

    // With consent withdrawn meanwhile it is dropped and nothing new is asked for.
    consent.allowed = false;
    // The replacement has to grow old as well before the next check will drop it.
    engine::Time().ShiftWallClock(std::chrono::hours(1));
    Seconds(121);
    EXPECT_FALSE(AdsManager::IsRewardedPreloaded());
}

// The server may name an ad network the game does not know: the one in use stays, and ads start.
TEST_F(AdsTest, AnUnknownAdNetworkFromTheServerKeepsTheOneInUse) {
    const auto values = root / "remote.json";
    std::ofstream(values) << R"({"ad_sdk":"unity"})";
    // Installed before Launch so that start-up already reads the server's values from this file.
    platformPtr->SetRemoteConfig(std::make_unique<platform::DesktopRemoteConfig>(
        platformPtr->mainThread(), engine::Time(), (root / "data").string(), "file://" + values.string(), nullptr));
    prefs().SetInt("AdsManager.GDPR", 1);
    prefs().SetString("UserAgeData", "{\"age\":30,\"agqst\":\"46000\"}");
    prefs().SetInt("AdsManager.Sdk", 1);
    Launch(false);
    PassGate();
    EXPECT_TRUE(AdsManager::inited());
    EXPECT_EQ(AdsManager::Sdk(), AdSdk::yodo1);
    EXPECT_TRUE(Logged("unknown ad_sdk \"unity\"", engine::LogLevel::Warning));
}

TEST_F(AdsTest, TheBannerShowsOnlyInColoringScenesAfterTheTutorial) {
    bool tutorial = false;
    // Replaces the fixture's answer with one that reads the local flag, so the test can finish the
    // tutorial halfway through.
    ServiceHost::Get().isTutorialCompleted = [&] { return tutorial; };
    AdsManager::ShowBanner();  // before initialisation: nothing
    prefs().SetInt("AdsManager.GDPR", 1);
    prefs().SetString("UserAgeData", "{\"age\":30,\"agqst\":\"46000\"}");
    Launch(false);
    PassGate();
    int shows = 0, hides = 0;
    const engine::testing::Listening listening7(AdsManager::OnBannerShow, [&] { ++shows; });
    const engine::testing::Listening listening8(AdsManager::OnBannerHide, [&] { ++hides; });

    EnterScene("HCSilhouetteLevel");
    AdsManager::ShowBanner();
    Seconds(1);
    EXPECT_EQ(shows, 0);  // loaded, but hidden at once before the tutorial is done
    EXPECT_GE(hides, 1);
    EXPECT_FALSE(AdsManager::isBannerShown());

    tutorial = true;
    // No time passes before the check: the banner loaded earlier is shown within the call.
    AdsManager::ShowBanner();
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(AdsManager::isBannerShown());
    AdsManager::ShowBanner();  // already shown: no event
    EXPECT_EQ(shows, 1);
    EXPECT_GT(AdsManager::bannerHeight(), 0);

    // Leaving the silhouette level hides it as the fade starts.
    const int hidesBefore = hides;
    // The fade event comes after the scene name has changed, and the banner must hide on that
    // event without waiting for the new scene to load.
    ServiceHost::Get().SetScene("LevelList");
    ServiceHost::Get().OnSceneFadeInStart.Invoke();
    EXPECT_EQ(hides, hidesBefore + 1);
    EXPECT_FALSE(AdsManager::isBannerShown());
}

TEST(AdMobBanner, HeightIsMeasuredInUiUnits) {
    // The same height of 150 takes fewer units on the larger screen: 157 at 1080 by 2400, but 118
    // at 1600 by 2560. A screen without a size gives 0.
    EXPECT_EQ(AdMobController::BannerHeightUnits(150, 1080, 2400), 157);
    EXPECT_EQ(AdMobController::BannerHeightUnits(150, 1600, 2560), 118);
    EXPECT_EQ(AdMobController::BannerHeightUnits(150, 0, 0), 0);
}

TEST_F(AdsTest, AFailingConsentUpdateStillLetsAdsStartAndRetriesEveryFiveSeconds) {
    // Set before Launch so that the very first update already fails.
    dynamic_cast<platform::DesktopConsent&>(platformPtr->consent()).FailUpdates("offline");
    prefs().SetInt("AdsManager.GDPR", 1);
    prefs().SetString("UserAgeData", "{\"age\":30,\"agqst\":\"46000\"}");
    Launch(false);
    PassGate();
    EXPECT_TRUE(AdsManager::gdprConsentUpdated());
    EXPECT_TRUE(AdsManager::inited());
    auto count = [&] {
        return std::count_if(log.begin(), log.end(), [](const engine::LogEntry& e) {
            return e.message == "ConsentUpdate error: offline";
        });
    };
    // Start-up has logged the error already, so only the growth counts. At one retry every 5 s,
    // 10.2 s holds exactly two, with a little left over for frame timing.
    const auto first = count();
    Seconds(10.2);
    EXPECT_EQ(count(), first + 2);
}

TEST_F(AdsTest, TheAgeRecordGrowsWithTheYearAndAnUnreadableOneAsksAgain) {
    AdsManager::SetUserAge(30);
    EXPECT_EQ(AdsManager::userAge(), 30);
    // 366 days pass a full year even when it is a leap year.
    engine::Time().ShiftWallClock(std::chrono::hours(24 * 366));
    EXPECT_EQ(AdsManager::userAge(), 31);
    EXPECT_FALSE(AdsManager::isNeedAskAge());

    AdsManager::ResetForTests();
    // Three ways to be unreadable: JSON that breaks off, valid JSON that is not an object, and an
    // object without an age.
    for (const char* text : {"{\"age\":", "[1,2]", "{\"agqst\":\"46000\"}"}) {
        AdsManager::ResetForTests();
        prefs().SetString("UserAgeData", text);
        EXPECT_TRUE(AdsManager::isNeedAskAge()) << text;
    }
}

TEST_F(AdsTest, DeveloperSwitchesGuardTheirState) {
    // Asking for the switch before the ads are initialised is a programming error and throws;
    // after Launch and PassGate the same call answers from the preferences.
    EXPECT_THROW(AdsManager::DebugAds(), std::logic_error);
    // The third number decides: 990 marks a development version, while 9 and 899 do not. The
    // fourth number is 4 in both of the first two, so it has no part in it.
    EXPECT_TRUE(AdsManager::IsDevelopVersion(std::string("1.2.990.4")));
    EXPECT_FALSE(AdsManager::IsDevelopVersion(std::string("1.2.9.4")));
    EXPECT_FALSE(AdsManager::IsDevelopVersion(std::string("1.2.899")));
    prefs().SetInt("AdsManager.DebugAds", 0);
    prefs().SetInt("AdsManager.EnableInterstitial", 0);
    prefs().SetInt("AdsManager.GDPR", 1);
    prefs().SetString("UserAgeData", "{\"age\":30,\"agqst\":\"46000\"}");
    Launch(false);
    PassGate();
    EXPECT_FALSE(AdsManager::DebugAds());
    // With the key removed, any write would bring it back, so its absence shows that setting the
    // current value again is skipped.
    prefs().DeleteKey("AdsManager.DebugAds");
    AdsManager::SetDebugAds(false);  // the same value writes nothing
    EXPECT_FALSE(prefs().HasKey("AdsManager.DebugAds"));

    // Preloading is off: however long the player colors, nothing loads.
    EnterScene("HCSilhouetteLevel");
    // Makes an interstitial due at once, so only the switch can be what keeps it from loading.
    AdsManager::SetRemainingTimeForInterstitial(0);
    Seconds(30);
    EXPECT_FALSE(AdsManager::IsInterstitialLoaded());
    EXPECT_FALSE(AdsManager::TryShowInterstitial());
}

TEST_F(AdsTest, HouseAdsAreDrawnOverEverythingAndTheirTapsReachTheNetwork) {
    engine().ui().SetScreenSize({1080.f, 2400.f});
    // The overlay exists before the network starts, and both its parts stay hidden until there is
    // an ad to show.
    auto& overlay = Persistent("HouseAds").AddComponent<HouseAdsOverlay>();
    prefs().SetInt("AdsManager.GDPR", 1);
    prefs().SetString("UserAgeData", "{\"age\":30,\"agqst\":\"46000\"}");
    Launch(false);
    PassGate();
    EXPECT_FALSE(overlay.banner->node().activeSelf());
    EXPECT_FALSE(overlay.fullScreen->node().activeSelf());

    EnterScene("HCSilhouetteLevel");
    AdsManager::ShowBanner();
    Seconds(1);
    ASSERT_TRUE(AdsManager::isBannerShown());
    EXPECT_TRUE(overlay.banner->node().activeSelf());
    // The banner's size is in canvas units and the network reports its height in screen pixels, so
    // the canvas scale converts one to the other.
    EXPECT_NEAR(overlay.banner->sizeDelta().y * overlay.canvas->scaleFactor(),
                network().visibleBannerHeight(), 0.5f);
    // The cake, as drawn in its mark, and the label stand together in the banner's middle, for a
    // short word and a long one.
    for (const char* language : {"en", "ru"}) {
        Localizing::SetCurrentLanguage(language);
        // Lets the row be laid out again for the new label's width before it is measured.
        Frames(2);
        const auto mark = overlay.banner->node().Find("Row/Mark")->GetComponent<engine::RectTransform>()->worldRect();
        const auto label = overlay.banner->node().Find("Row/Label")->GetComponent<engine::RectTransform>()->worldRect();
        EXPECT_LT(mark.xMax(), label.x) << language;
        // The picture has an empty margin at its side, so the visible cake starts further right
        // than its rectangle. The span from there to the label's right edge is what must be
        // centred.
        const float cake = mark.x + mark.width * HouseAdsOverlay::kCakePictureClearSide;
        EXPECT_NEAR((cake + label.xMax()) / 2, overlay.banner->worldRect().center().x, 2.f)
            << language;
    }

    AdsManager::SetRemainingTimeForInterstitial(0);
    Seconds(1);
    ASSERT_TRUE(AdsManager::TryShowInterstitial());
    Frames(2);
    EXPECT_TRUE(overlay.fullScreen->node().activeSelf());
    EXPECT_FALSE(overlay.closeButton->node().activeSelf());  // not closable yet
    // The close button appears only after the ad has run for a while, and by then the progress
    // picture is full.
    Seconds(2.5);
    EXPECT_TRUE(overlay.closeButton->node().activeSelf());
    EXPECT_GT(overlay.progress->fillAmount(), 0.99f);
    int hidden = 0;
    const engine::testing::Listening listening9(AdsManager::OnInterstitialHide, [&] { ++hidden; });
    // Pressed through the overlay rather than closed on the network directly, so the hide event
    // proves that the tap travels the whole way.
    overlay.closeButton->Press();
    Frames(2);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(overlay.fullScreen->node().activeSelf());
}
