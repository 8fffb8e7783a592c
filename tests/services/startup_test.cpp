/*
 * Starts the remote values, analytics, social and attribution services against the fakes and
 * checks what each one does when its platform service works, fails or gives no answer. A test
 * prepares the fakes first, since they answer as soon as they are asked, then calls Init and reads
 * the results. After FirebaseManager::Init the tests run ten frames before checking, while the
 * effects of FacebookManager::Init are checked at once. The managers and the event bus are reached
 * as process-wide objects, so the last test also covers what must end with an engine.
 */
#include <gtest/gtest.h>

#include "services/analytics/analytics_reporters.h"
#include "services/analytics/remote_config_controller.h"
#include "services/analytics/service_startup.h"
#include "services/service_host.h"
#include "services_fixture.h"

using namespace FirebaseRemoteConfigControllerExtensions;
using services_test::ServicesTest;

TEST_F(ServicesTest, RemoteValuesAreTheCallersUntilSyncedAndTheDefaultsAfter) {
    EXPECT_FALSE(IsReady());
    // Having the controller is not enough: until the values are synced, each getter hands back the
    // argument it was given.
    FirebaseRemoteConfigController::Instance();
    EXPECT_EQ(GetEpisodeSort(5), 5);
    EXPECT_EQ(GetLevelListVariant("Default"), "Default");

    FirebaseManager::Init();
    Frames(10);
    ASSERT_TRUE(IsReady());
    EXPECT_TRUE(analytics->collection);
    // The same call with the same argument now gives the default, 2, in place of the caller's 5.
    EXPECT_EQ(GetEpisodeSort(5), 2);
    EXPECT_EQ(GetLevelListVariant("Default"), "WithoutInsta");
    EXPECT_EQ(GetAdSdk("admob"), "admob");
    EXPECT_FALSE(GetVibrationInitState(true));
    // The arguments are both input and output. Starting them all at 1, which is none of the
    // expected results, shows that each one was really written.
    int first = 1, regular = 1, noviceFirst = 1, noviceRegular = 1;
    float period = 1;
    GetInterstitialIntervals(first, regular, noviceFirst, noviceRegular, period);
    EXPECT_EQ(std::vector<int>({first, regular, noviceFirst, noviceRegular}),
              std::vector<int>({60, 240, 60, 360}));
    EXPECT_EQ(period, 8.f);
    int frt = 7, nfrt = 9;  // keys without a default keep the caller's values
    GetKochavaThresholds(frt, nfrt);
    EXPECT_EQ(frt, 7);
    EXPECT_EQ(nfrt, 9);
}

TEST_F(ServicesTest, AnUnavailableServiceSuiteLeavesAnalyticsAndRemoteValuesOff) {
    analytics->availability = platform::ServiceAvailability::UnavailableMissing;
    FirebaseManager::Init();
    Frames(10);
    EXPECT_FALSE(IsReady());
    EXPECT_FALSE(analytics->collection);
    EXPECT_TRUE(Logged("FirebaseManager: Firebase not available. Current status = ",
                       engine::LogLevel::Error));
    // An event sent after the failed start must reach no analytics, which shows that the failure
    // stops the reporting and not just the remote values.
    GameEventManagerExtensions::TriggerClearCacheEvent(GameEventManager::instance());
    EXPECT_TRUE(analytics->events.empty());
}

TEST_F(ServicesTest, ACheckThatGivesNoStatusSaysSoAndStartsNothing) {
    // No status at all is a different case from an unavailable service: it has its own message,
    // and the other one must not appear.
    analytics->availability = std::nullopt;
    FirebaseManager::Init();
    Frames(10);
    EXPECT_FALSE(IsReady());
    EXPECT_FALSE(analytics->collection);
    EXPECT_TRUE(Logged("FirebaseManager: Firebase init task not completed", engine::LogLevel::Error));
    EXPECT_FALSE(Logged("Firebase not available", engine::LogLevel::Error));
}

TEST_F(ServicesTest, TheSocialClientIsInitialisedOnceAndItsReporterSubscribed) {
    // The client is already running, so Init skips Initialize but must still activate the app and
    // subscribe the reporter.
    social->initialized = true;
    FacebookManager::Init();
    EXPECT_EQ(social->initializeCalls, 0);
    EXPECT_EQ(social->activations, 1);
    EXPECT_EQ(social->appLinkRequests, 0);  // long past the date deferred links were asked for
    GameEventManagerExtensions::TriggerTutorialCompleteEvent(GameEventManager::instance());
    ASSERT_EQ(social->events.size(), 1u);
    EXPECT_EQ(social->events[0].name, "fb_mobile_tutorial_completion");
}

TEST_F(ServicesTest, AFailedSocialStartLeavesItsReporterUnsubscribed) {
    // The fake still calls back, so the start has to look at isInitialized() and not take the
    // callback as success.
    social->initializeSucceeds = false;
    FacebookManager::Init();
    EXPECT_EQ(social->initializeCalls, 1);
    EXPECT_TRUE(
        Logged("FacebookManager: Failed to Initialize the Facebook SDK", engine::LogLevel::Error));
    EXPECT_EQ(GameEventManager::instance().handlerCount(GameEventType::TutorialComplete), 0u);
}

TEST_F(ServicesTest, DeferredAppLinksAreAskedForOnlyBeforeTheirCutOff) {
    // Freezes the clock at 23:59 local time on 1 August 2021. The local offset is subtracted to
    // get UTC, so with an offset of +120 minutes this is 21:59 UTC, and the test gives the same
    // result in any time zone.
    engine::Time().FreezeWallClock(std::chrono::sys_days(std::chrono::year(2021) / 8 / 1) +
                                   std::chrono::hours(23) + std::chrono::minutes(59) -
                                   std::chrono::minutes(engine::Time().LocalOffsetMinutes()));
    social->appLink.error = "no link";
    FacebookManager::Init();
    EXPECT_EQ(social->appLinkRequests, 1);

    platform::AppLinkResult r;
    r.url = "https://a";
    r.extras = {{"k", "v"}};
    EXPECT_EQ(FacebookManager::DeepLinkReport(r), "Url: https://a\nExtras:\n\tk: v\n");
    // A result with neither address nor extras gives an empty report, without the headings.
    EXPECT_EQ(FacebookManager::DeepLinkReport({}), "");
}

TEST_F(ServicesTest, TheAttributionControllerKeepsItsThresholdsAndASecondOneGoes) {
    auto& first = Persistent("A").AddComponent<KochavaController>();
    Frame();
    // With nothing stored, both thresholds are 1000.
    EXPECT_EQ(first.firstRunThreshold, 1000);
    EXPECT_EQ(first.notFirstRunThreshold, 1000);
    EXPECT_EQ(KochavaController::instance(), &first);
    // The later component must not take over: after a frame, instance() is still the first one.
    Persistent("B").AddComponent<KochavaController>();
    Frame();
    EXPECT_EQ(KochavaController::instance(), &first);

    // Stored before the relaunch and read by the new controller from the same data folder: frt
    // becomes firstRunThreshold and nfrt becomes notFirstRunThreshold.
    prefs().SetString("KochavaControlley.Info", "{\"frt\":300,\"nfrt\":50}");
    Relaunch();
    auto& again = Persistent("A").AddComponent<KochavaController>();
    Frame();
    EXPECT_EQ(again.firstRunThreshold, 300);
    EXPECT_EQ(again.notFirstRunThreshold, 50);
}

// A second game in one process: what the first one's services kept ends with its engine, and
// the services started again report each event once, not once for every game before.
TEST_F(ServicesTest, AGameStartedAfterAnotherInTheProcessReportsEachEventOnce) {
    // The bus outlives the engine, so this reference stays good across the relaunch, and so would
    // any handler that the first game failed to take off.
    auto& bus = GameEventManager::instance();
    social->initialized = true;
    ServiceHost::Get().firstRunSession = true;
    FirebaseManager::Init();
    FacebookManager::Init();
    Frames(10);
    ASSERT_TRUE(IsReady());

    Relaunch();
    EXPECT_FALSE(IsReady());
    EXPECT_FALSE(FirebaseAnalyticsController::Instance().inited());
    EXPECT_FALSE(ServiceHost::Get().firstRunSession);
    // Sent before the services are started again: a handler left from the first game would show up
    // here as an event in one of the new fakes.
    GameEventManagerExtensions::TriggerClearCacheEvent(bus);
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(social->events.empty());

    // Relaunch made a new social fake, so the flag has to be set again.
    social->initialized = true;
    FirebaseManager::Init();
    FacebookManager::Init();
    FacebookManager::Init();  // started twice in one game: still one handler
    Frames(10);
    ASSERT_TRUE(IsReady());
    GameEventManagerExtensions::TriggerClearCacheEvent(bus);
    // Exactly one event in each fake: two would mean that a handler was added by each game or by
    // each Init.
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "clear_cache");
    ASSERT_EQ(social->events.size(), 1u);
    EXPECT_EQ(social->events[0].name, "clear_cache");
}
