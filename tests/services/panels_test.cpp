/*
 * Checks the age wheel's arithmetic and its dialog, the debug panels for interstitial intervals,
 * the ad prompt and the tracking status checker. The component tests add a component to a
 * persistent node, run frames so that it can start, then call its handlers directly and read its
 * public fields, the ads settings or the preferences. Wheel positions run from 1 at age 1 down to
 * 0 at age 99, the scale that the wheel and the dialog tests share.
 */
#include <gtest/gtest.h>

#include "services/ads/ad_prompt.h"
#include "services/ads/ads_manager.h"
#include "services/ads/age_selector.h"
#include "services/ads/age_wheel.h"
#include "services/ads/tracking_state_checker.h"
#include "services/analytics/game_event.h"
#include "services/debug/interstitial_panels.h"
#include "services_fixture.h"

using services_test::ServicesTest;

TEST(AgeWheel, RowsSitAtTheirPositionsAndSettleOnTheNearest) {
    const AgeWheel wheel;
    EXPECT_EQ(wheel.rows(), 99);
    EXPECT_FLOAT_EQ(wheel.PositionOfAge(1), 1.f);
    EXPECT_FLOAT_EQ(wheel.PositionOfAge(99), 0.f);
    // With 99 rows there are 98 gaps, so an age sits at 1 - (age - 1) / 98. Age 21 is 20 gaps
    // down, at about 0.796.
    EXPECT_NEAR(wheel.PositionOfAge(21), 1.f - 20.f / 98.f, 1e-6);
    EXPECT_EQ(wheel.AgeAt(wheel.PositionOfAge(21)), 21);
    EXPECT_EQ(wheel.AgeAt(1.3f), 1);    // beyond the top
    EXPECT_EQ(wheel.AgeAt(-0.2f), 99);  // beyond the bottom

    const float s = wheel.step();
    struct Case {
        float position;
        std::optional<float> target;
    };
    // Positions are written in rows times the step. At either end or beyond it there is no target,
    // elsewhere the nearest row is: 10.3 gives 10 and 10.7 gives 11.
    const Case cases[] = {
        {1.f, std::nullopt},  {0.f, std::nullopt}, {-0.1f, std::nullopt},
        {1.2f, std::nullopt}, {10.3f * s, 10 * s}, {10.7f * s, 11 * s},
        {10.5f * s, 10 * s},  {11.5f * s, 12 * s},  // halves to even
    };
    for (const auto& c : cases) {
        const auto t = wheel.SnapTarget(c.position);
        // An ASSERT, so a mismatch ends the test before c.target could be dereferenced while
        // empty.
        ASSERT_EQ(t.has_value(), c.target.has_value()) << c.position;
        if (t) {
            EXPECT_NEAR(*t, *c.target, 1e-6) << c.position / s;
        }
    }
}

TEST_F(ServicesTest, TheIntervalPanelShowsAndOverridesTheSettings) {
    auto& node = Persistent();
    auto& panel = node.AddComponent<InterstitialIntervalsPanel>();
    auto& info = node.AddComponent<InterstitialStartInfoPanel>();
    Frame();
    // The panel has filled its inputs from the current settings during the frame above. Overriding
    // before that would send fields not yet loaded.
    EXPECT_EQ(panel.regularIntervalInput, "120");
    EXPECT_EQ(panel.noviceFirstIntervalInput, "450");
    EXPECT_EQ(panel.novicePeriodInput, "8");
    EXPECT_EQ(info.interstitialStartFlagLabel, "NO");
    EXPECT_EQ(info.interstitialStartTimeLabel, "01/01/0001 00:00");

    panel.novicePeriodInput = "0.5";
    panel.regularIntervalInput = "200";
    EXPECT_TRUE(panel.OnOverrideButtonClick());
    int regular, first, novice, noviceFirst;
    float period;
    AdsManager::GetInterstitialIntervals(regular, first, novice, noviceFirst, period);
    EXPECT_EQ(regular, 200);
    EXPECT_EQ(period, 0.5f);
    // The interval in force is recalculated by the override itself, with no frame in between.
    EXPECT_EQ(AdsManager::interstitialInterval(), AdsManager::CalculateRegularIntervalForUser());

    // One unreadable field rejects the whole override: the call returns false and the first
    // interval keeps its 300.
    panel.firstIntervalInput = "";
    EXPECT_FALSE(panel.OnOverrideButtonClick());
    AdsManager::GetInterstitialIntervals(regular, first, novice, noviceFirst, period);
    EXPECT_EQ(first, 300);
}

TEST_F(ServicesTest, TheWatchButtonRaisesOnceBeforeTheWindowCloses) {
    auto& prompt = Persistent().AddComponent<AdPrompt>();
    std::vector<std::string> order;
    prompt.OnWatchAd.Add([&] { order.push_back("watch"); });
    prompt.close = [&] { order.push_back("close"); };
    prompt.OnWatchButtonClick();
    EXPECT_EQ(order, (std::vector<std::string>{"watch", "close"}));
}

TEST_F(ServicesTest, TrackingStatusChangesAreReportedAndTheRecordKept) {
    prefs().SetInt("TrackingStateChecker.TrackStatus", 1);
    std::vector<std::string> reported;
    // The listener needs a name: an unnamed temporary would be destroyed at the end of this
    // statement, before any event arrives.
    const services_test::BusListening listening(
        GameEventType::AppTrackingStatus,
        [&](const GameEvent& e) { reported.push_back(e.Get<std::string>("TrackingEvent")); });
    auto& checker = Persistent().AddComponent<TrackingStateChecker>();
    Frame();
    EXPECT_EQ(checker.currentStatus, TrackingStateChecker::TrackingStatus::Allowed);
    // Finding the status already stored is not a change, so starting up reports nothing.
    EXPECT_TRUE(reported.empty());
    checker.ApplyStatus(TrackingStateChecker::TrackingStatus::Disallowed);
    EXPECT_EQ(reported, std::vector<std::string>{"later_disallow"});
    EXPECT_EQ(prefs().GetInt("TrackingStateChecker.TrackStatus"), 2);

    // Reminder checks after 1, 2, then every 4 hours.
    for (int h = 0; h < 7; ++h) checker.OnHourPlayed();
    EXPECT_EQ(checker.checkStats.checks, 3);
    EXPECT_EQ(checker.checkStats.hours, 0);
    engine::Destroy(checker);
    Frame();
    EXPECT_EQ(prefs().GetString("TrackingStateChecker.Stats"), "{\"checks\":3,\"hours\":0}");

    EXPECT_FALSE(AdsManager::IsTrackingOn("00000-0000000000000-0000-00000000"));
    EXPECT_TRUE(AdsManager::IsTrackingOn("00000-0000000000000-0000-00000001"));
}

TEST_F(ServicesTest, TheAgeWheelGlidesToTwentyOneAndSettlesAfterADrag) {
    auto& node = Persistent("AgeQuestionDialog");
    auto& selector = node.AddComponent<AgeSelector>();
    engine::Time().SetTimeScale(0);  // the gate stops game time behind the dialog
    Frame();
    ASSERT_EQ(selector.items.size(), 99u);
    EXPECT_EQ(selector.items[20]->label, "21");
    EXPECT_EQ(node.child(20).name(), "AgeItem(20)");
    // The glide finishes although the time scale is 0, so it must not depend on scaled game time.
    Seconds(0.6);
    EXPECT_EQ(selector.selectedAge(), 21);
    EXPECT_NEAR(selector.position, 1.f - 20.f / 98.f, 1e-5);

    // A drag that stops between rows settles on the nearer one once the finger is gone.
    const float step = 1.f / 98.f;
    // Clearing snapped lets the selector settle again. Starting 40.3 rows from the top, it goes to
    // row 40, which is age 41 because the rows count from 0.
    selector.snapped = false;
    selector.position = 1.f - 40.3f * step;
    Seconds(0.6);
    EXPECT_EQ(selector.selectedAge(), 41);
    EXPECT_NEAR(selector.position, 1.f - 40.f * step, 1e-5);

    // Flung to the very end: no settle animation.
    selector.snapped = false;
    // Position 0 is exactly the last row, for which the wheel gives no snap target, so one frame
    // is enough and no tween starts.
    selector.position = 0.f;
    Frame();
    EXPECT_FALSE(selector.scrollTween.IsActive());
    EXPECT_EQ(selector.selectedAge(), 99);
}
