#include <gtest/gtest.h>

#include "services/analytics/analytics_reporters.h"
#include "services/analytics/analytics_trackers.h"
#include "services/analytics/game_event.h"
#include "services_fixture.h"

using namespace GameEventManagerExtensions;
using services_test::ServicesTest;

namespace {

struct Recorder {
    void On(const GameEvent& e) { seen.push_back(e.type); }
    void Throw(const GameEvent&) { throw std::runtime_error("boom"); }
    std::vector<GameEventType> seen;
};

// The bus lasts for the process: what a test added comes off when the test ends.
struct BusHandlers {
    std::vector<std::pair<GameEventType, engine::Subscription>> functions;
    std::vector<std::pair<GameEventType, Recorder*>> recorders;
    ~BusHandlers() {
        auto& bus = GameEventManager::instance();
        for (const auto& [type, sub] : functions) bus.RemoveEventHandler(type, sub);
        for (const auto& [type, r] : recorders) {
            bus.RemoveEventHandler(type, r, &Recorder::On);
            bus.RemoveEventHandler(type, r, &Recorder::Throw);
        }
    }
};

std::string Param(const platform::AnalyticsParameters& ps, const std::string& name) {
    for (const auto& p : ps) {
        if (p.name != name) continue;
        if (const auto* s = std::get_if<std::string>(&p.value)) return "s:" + *s;
        if (const auto* i = std::get_if<std::int64_t>(&p.value)) return "i:" + std::to_string(*i);
        return "d:" + std::to_string(std::get<double>(p.value));
    }
    return "<none>";
}

}  // namespace

TEST(GameEventBus, HandlersRunInOrderDuplicatesTwiceAndRemovalTakesTheLastOne) {
    auto& bus = GameEventManager::instance();
    Recorder a;
    std::vector<std::string> order;
    BusHandlers added;
    added.recorders = {{GameEventType::ClearCache, &a}, {GameEventType::ClearCache, &a}};
    bus.AddEventHandler(GameEventType::ClearCache, &a, &Recorder::On);
    added.functions.emplace_back(GameEventType::ClearCache, bus.AddEventHandler(GameEventType::ClearCache, [&](const GameEvent&) {
                                     order.push_back("fn");
                                 }));
    bus.AddEventHandler(GameEventType::ClearCache, &a, &Recorder::On);
    TriggerClearCacheEvent(bus);
    EXPECT_EQ(a.seen.size(), 2u);
    EXPECT_EQ(order.size(), 1u);

    bus.RemoveEventHandler(GameEventType::ClearCache, &a, &Recorder::On);
    TriggerClearCacheEvent(bus);
    EXPECT_EQ(a.seen.size(), 3u);
    // A type that never had a handler, and an unknown removal, do nothing.
    bus.RemoveEventHandler(GameEventType::RateApp, &a, &Recorder::On);
    TriggerRateAppEvent(bus, 4);
    bus.RegisterEvent(nullptr);
    EXPECT_EQ(a.seen.size(), 3u);
}

TEST_F(ServicesTest, AFailingHandlerSkipsTheRestOfThatEventOnly) {
    auto& bus = GameEventManager::instance();
    Recorder failing, second;
    BusHandlers added;
    added.recorders = {{GameEventType::TutorialComplete, &failing}, {GameEventType::TutorialComplete, &second}};
    bus.AddEventHandler(GameEventType::TutorialComplete, &failing, &Recorder::Throw);
    bus.AddEventHandler(GameEventType::TutorialComplete, &second, &Recorder::On);
    TriggerTutorialCompleteEvent(bus);
    EXPECT_TRUE(second.seen.empty());
    EXPECT_TRUE(Logged("Fail to process event:boom", engine::LogLevel::Error));

    bus.RemoveEventHandler(GameEventType::TutorialComplete, &failing, &Recorder::Throw);
    TriggerTutorialCompleteEvent(bus);
    EXPECT_EQ(second.seen.size(), 1u);
}

TEST(GameEventBus, TriggersBuildTheirTypesAndContexts) {
    auto& bus = GameEventManager::instance();
    std::vector<GameEvent> got;
    BusHandlers added;
    for (int t = 0; t <= 44; ++t) {
        const auto type = static_cast<GameEventType>(t);
        added.functions.emplace_back(type, bus.AddEventHandler(type, [&](const GameEvent& e) { got.push_back(e); }));
    }

    TriggerClickBannerAdEvent(bus, AdSdk::yodo1);
    TriggerClickBannerAdEvent(bus, AdSdk::admob);
    TriggerLevelQuitEvent(bus, {"ep_01", "7"}, 12.5f);
    TriggerPaidInterstitialAdEvent(bus, AdSdk::admob, "USD", 12345);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(static_cast<int>(got[0].type), 21);
    EXPECT_EQ(static_cast<int>(got[1].type), 11);
    EXPECT_EQ(got[2].context.size(), 1u);
    EXPECT_EQ(got[2].Get<std::string>("Level"), "ep_01_7");
    EXPECT_EQ(got[3].Get<std::int64_t>("EarnedValue"), 12345);
    EXPECT_EQ(got[3].ToString(),
              "Event - AdMobPaidInterstitialAd:\n\tCurrencyCode  :  USD\n\tEarnedValue  :  12345\n");
}

TEST_F(ServicesTest, ReportersSendTheirNamesValuesAndParameters) {
    auto& bus = GameEventManager::instance();
    auto& firebase = FirebaseAnalyticsController::Instance();
    firebase.SendCustomEvent("early", nullptr);  // before Init nothing goes out
    EXPECT_TRUE(analytics->events.empty());
    firebase.Init();
    EXPECT_TRUE(analytics->collection);
    social->initialized = true;
    FacebookAnalyticsController::Instance().Init();

    TriggerPaidInterstitialAdEvent(bus, AdSdk::admob, "USD", 12345);
    TriggerClickRewardedAdEvent(bus, AdSdk::yodo1);
    TriggerRateAppEvent(bus, 4);
    TriggerTutorialCompleteEvent(bus);
    TriggerPlaytimeEightHoursEvent(bus);
    TriggerLevelUpEvent(bus, 3);
    TriggerAppTrackingStatusEvent(bus, "later_allow");

    const auto& fb = analytics->events;
    ASSERT_EQ(fb.size(), 6u);
    EXPECT_EQ(fb[0].name, "admob_interstitial_revenue");
    EXPECT_EQ(Param(fb[0].parameters, platform::kParameterValue), "i:12345");
    EXPECT_EQ(Param(fb[0].parameters, platform::kParameterCurrency), "s:USD");
    EXPECT_EQ(fb[1].name, "yodo1rewarded_click");
    EXPECT_TRUE(fb[1].parameters.empty());
    EXPECT_EQ(fb[2].name, "rate_app");
    EXPECT_EQ(Param(fb[2].parameters, "Rating"), "i:4");
    EXPECT_EQ(fb[3].name, "time_hours_8");
    EXPECT_EQ(fb[4].name, platform::kEventLevelUp);
    EXPECT_EQ(Param(fb[4].parameters, platform::kParameterLevel), "i:3");
    EXPECT_EQ(fb[5].name, "tracking_ask");
    EXPECT_EQ(Param(fb[5].parameters, "event"), "s:later_allow");

    const auto& so = social->events;
    ASSERT_EQ(so.size(), 5u);
    EXPECT_EQ(so[0].name, "AdImpression");
    EXPECT_FLOAT_EQ(*so[0].value, 0.012345f);
    EXPECT_EQ(Param(so[0].parameters, "fb_ad_type"), "s:Interstitial");
    EXPECT_EQ(Param(so[0].parameters, "fb_currency"), "s:USD");
    EXPECT_EQ(so[1].name, "AdClick");
    EXPECT_EQ(Param(so[1].parameters, "fb_ad_type"), "s:Rewarded");
    EXPECT_EQ(so[2].name, "rate_app");
    EXPECT_EQ(so[3].name, "fb_mobile_tutorial_completion");
    EXPECT_EQ(Param(so[3].parameters, "fb_success"), "s:1");
    EXPECT_EQ(so[4].name, "fb_mobile_level_achieved");
    EXPECT_EQ(Param(so[4].parameters, "fb_level"), "i:3");
}

TEST_F(ServicesTest, AFailingServiceCallIsLoggedWithTheReportersMessage) {
    FirebaseAnalyticsController::Instance().Init();
    analytics->failing = true;
    TriggerClearCacheEvent(GameEventManager::instance());
    EXPECT_TRUE(Logged("FirebaseAnalyticsController: Fail to log event clear_cache", engine::LogLevel::Error));
}

class TrackerTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        for (int t = 25; t <= 40; ++t)
            listening.push_back(std::make_unique<services_test::BusListening>(
                static_cast<GameEventType>(t), [this](const GameEvent& e) {
                    posted.push_back(e.type);
                    if (e.type == GameEventType::PlaytimeTenMinutes) tenMinutes.push_back(e.Get<float>("Revenue"));
                }));
    }
    void MakeTrackers() {
        auto& node = Persistent();
        revenue = &node.AddComponent<AnalyticsRevenueTracker>();
        time = &node.AddComponent<AnalyticsTimeTracker>();
        time->OnHourPlayed.Add([this] { posted.push_back(GameEventType::Unknown); });
        Frame();
    }
    int Count(GameEventType t) const { return static_cast<int>(std::count(posted.begin(), posted.end(), t)); }
    AnalyticsRevenueTracker* revenue = nullptr;
    AnalyticsTimeTracker* time = nullptr;
    std::vector<GameEventType> posted;
    std::vector<float> tenMinutes;
    // Last, so that the handlers come off before what they fill goes.
    std::vector<std::unique_ptr<services_test::BusListening>> listening;
};

TEST_F(TrackerTest, PaidAdsBecomeCentsWithTheirMilestones) {
    MakeTrackers();
    auto& bus = GameEventManager::instance();
    TriggerPaidBannerAdEvent(bus, AdSdk::admob, "USD", 25000);
    EXPECT_EQ(Count(GameEventType::AdRevenueOneCent), 2);
    EXPECT_EQ(revenue->RevenueMicro(), 5000);

    posted.clear();
    TriggerPaidRewardedAdEvent(bus, AdSdk::yodo1, "EUR", 1'000'000);  // 1,180,000 USD micros
    EXPECT_EQ(Count(GameEventType::AdRevenueOneCent), 118);
    EXPECT_EQ(revenue->ReportsCount(), 120);
    EXPECT_EQ(Count(GameEventType::AdRevenueHundredCents), 1);

    posted.clear();
    TriggerPaidRewardedAdEvent(bus, AdSdk::admob, "XYZ", 1'000'000);
    EXPECT_TRUE(posted.empty());

    // 120 -> 128: the eighth cent posts every milestone, in order.
    TriggerPaidBannerAdEvent(bus, AdSdk::admob, "USD", 75000);
    const std::vector<GameEventType> tail(posted.end() - 7, posted.end());
    EXPECT_EQ(tail, (std::vector<GameEventType>{GameEventType::AdRevenueOneCent, GameEventType::RevenueCents4,
                                                GameEventType::RevenueCents8, GameEventType::RevenueCents16,
                                                GameEventType::RevenueCents32, GameEventType::RevenueCents64,
                                                GameEventType::RevenueCents128}));
}

TEST_F(TrackerTest, OnePaidAdReportsAtMostAThousandAndOneCentsAndTheRestWaits) {
    MakeTrackers();
    TriggerPaidBannerAdEvent(GameEventManager::instance(), AdSdk::admob, "USD", 20'000'000);  // 2000 cents
    EXPECT_EQ(Count(GameEventType::AdRevenueOneCent), 1001);
    EXPECT_EQ(revenue->RevenueMicro(), 999 * 10'000);
}

TEST_F(TrackerTest, CountersSurviveARelaunchIncludingTheHighHalf) {
    MakeTrackers();
    revenue->SetRevenueMicro((std::int64_t{3} << 32) + 9999);
    revenue->SetReportsCount(41);
    prefs().Save();
    Relaunch();
    posted.clear();
    MakeTrackers();
    EXPECT_EQ(revenue->RevenueMicro(), (std::int64_t{3} << 32) + 9999);
    EXPECT_EQ(revenue->ReportsCount(), 41);
}

TEST_F(TrackerTest, PlaytimeMarksComeInOrderAndCarryWholeCents) {
    MakeTrackers();
    time->SetPlaytime(8 * 3600.0 - 0.001);
    time->SetTenMinutesRevenue(static_cast<float>(revenue->AccumulatedRevenueCents()));
    revenue->SetRevenueMicro(29'000);  // 2.9 cents since the last mark
    posted.clear();
    Frame();
    EXPECT_EQ(posted, (std::vector<GameEventType>{GameEventType::PlaytimeOneHour, GameEventType::PlaytimeTwoHours,
                                                  GameEventType::PlaytimeFourHours,
                                                  GameEventType::PlaytimeEightHours,
                                                  GameEventType::PlaytimeTenMinutes, GameEventType::Unknown}));
    ASSERT_EQ(tenMinutes.size(), 1u);
    EXPECT_EQ(tenMinutes[0], 2.f);

    posted.clear();
    time->SetPlaytime(3 * 3600.0 - 0.001);
    Frame();
    EXPECT_EQ(Count(GameEventType::PlaytimeOneHour), 1);
    EXPECT_EQ(Count(GameEventType::PlaytimeTwoHours), 0);
    EXPECT_EQ(tenMinutes.back(), 0.f);  // nothing earned still fires, with 0
}

TEST_F(TrackerTest, RegainingFocusSkipsAFrameAndPlaytimeKeepsCountingLate) {
    MakeTrackers();
    time->SetPlaytime(200 * 3600.0);  // far past where a float stops moving by a 60 fps frame
    const double before = time->Playtime();
    engine().DeliverFocus(false);
    engine().DeliverFocus(true);
    Frame();
    EXPECT_EQ(time->Playtime(), before);
    Frames(60);
    EXPECT_NEAR(time->Playtime() - before, 1.0, 1e-6);
    EXPECT_FLOAT_EQ(prefs().GetFloat("Analytics.Playtime"), static_cast<float>(before));  // saved at focus loss
}
