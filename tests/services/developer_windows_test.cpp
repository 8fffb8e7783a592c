#include "services/debug/developer_windows.h"

#include <gtest/gtest.h>

#include "engine/assets/bundle_cache.h"
#include "services/ads/ads_manager.h"
#include "services/ads/tracking_state_checker.h"
#include "services/rating/rate_app_dialog.h"
#include "services/service_host.h"
#include "services_fixture.h"
#include "engine/support/listening.h"

using services_test::ServicesTest;
using Span = TimeControlWindow::Span;

TEST(DeveloperInputs, OffsetsDatesAndDelaysParseAsTheWindowsRead) {
    const std::pair<const char*, std::optional<long long>> offsets[] = {
        {"-1/2/30", -(86400 + 7200 + 1800)},
        {"2/5", 2 * 86400 + 5 * 3600},
        {"1/2/3/4", 86400 + 7200},
        {"", 0},
        {"x", std::nullopt},
        {"1/a", std::nullopt}};
    for (const auto& [text, seconds] : offsets) {
        const auto span = TimeControlWindow::ParseOffset(text);
        ASSERT_EQ(span.has_value(), seconds.has_value()) << text;
        if (span) {
            EXPECT_EQ(span->count(), *seconds) << text;
        }
    }
    const auto base = *engine::DateTime::FromParts(2026, 3, 14, 9, 30);
    EXPECT_EQ(TimeControlWindow::ParseFirstRun("7//2021", base),
              engine::DateTime::FromParts(2021, 7, 14));
    EXPECT_EQ(TimeControlWindow::ParseFirstRun("2/30/2021", base), std::nullopt);
    EXPECT_EQ(TimeControlWindow::ParseFirstRun("a/1/2021", base), std::nullopt);
    EXPECT_EQ(NotificationSettingsWindow::ParseDelay("01:30"), std::chrono::seconds(90));
    EXPECT_EQ(NotificationSettingsWindow::ParseDelay("90"), std::nullopt);

    EXPECT_EQ(DeveloperText::TimeToInterstitial(90061), "01:01:01:01");
    EXPECT_EQ(DeveloperText::HeldFor(std::chrono::seconds(0)), "--:--:--");
    EXPECT_EQ(DeveloperText::HeldFor(std::chrono::seconds(3725)), "01:02:05");
}

TEST_F(ServicesTest, TheRatingWindowShowsTheScoreStillNeeded) {
    float score = 5;
    ServiceHost::Get().score = [&] { return score; };
    RateAppDialog::SetPrevLevel(3.5f);
    auto& window = Persistent().AddComponent<RateAppSettingsWindow>();
    Frame();
    EXPECT_EQ(window.neededLabel, "2.5");
    score = 9;
    window.WriteNumbers();
    EXPECT_EQ(window.neededLabel, "0");
    window.OnResetLastScoreButton();
    EXPECT_EQ(window.prevLevelLabel, "0");
}

TEST_F(ServicesTest, TheTestRewardedAdWithoutAnAdNetworkEndsOnItsFailedPath) {
    auto& host = ServiceHost::Get();
    std::vector<bool> music;
    std::vector<std::string> messages;
    host.setMusicMuted = [&](bool muted) { music.push_back(muted); };
    host.showMessage = [&](const std::string& text) { messages.push_back(text); };
    std::shared_ptr<ServiceWindow> waiting;
    host.showWaiting = [&](const std::string&) {
        waiting = std::make_shared<ServiceWindow>();
        waiting->close = [w = waiting.get()] { w->hidden = true; };
        return waiting;
    };
    int failedEvents = 0;
    const engine::testing::Listening listening1(AdsManager::OnRewardedFailed, [&] { ++failedEvents; });

    auto& window = Persistent().AddComponent<AdSettingsWindow>();
    Frame();
    window.OnShowRewardedButton();
    waiting->OnShowComplete.Invoke();
    Frames(3);
    EXPECT_TRUE(waiting->hidden);
    EXPECT_EQ(music, (std::vector<bool>{true, false}));
    EXPECT_EQ(messages, std::vector<std::string>{"MessageDialog_RewardedErrorMessage"});
    EXPECT_EQ(failedEvents, 0);  // the hint button would take the manager's event as a reward
}

TEST_F(ServicesTest, TheConsoleListsTheStoredNotifications) {
    const auto at = *engine::DateTime::FromParts(2026, 3, 5, 8, 0);
    Notifications::NotificationBuilder("special_event_x", at).Send();
    EXPECT_EQ(ConsoleActions::ListOfNotifications(), "special_event_x(03/05/2026 08:00:00)\n");
}

TEST_F(ServicesTest, ConsoleActionsClearTheCacheAndOpenTheTrackingReminder) {
    const auto folder = root / "bundles";
    std::filesystem::create_directories(folder);
    engine::BundleCache cache(folder);
    ConsoleActions::ClearBundleCache(cache);
    EXPECT_TRUE(Logged("Asset bundles cache was cleared"));

    auto& node = Persistent("TrackingReminderWindow");
    auto& reminder = node.AddComponent<TrackingReminderWindow>();
    TrackingReminderWindow::open = [&] { return &reminder; };
    bool closed = false;
    reminder.close = [&] { closed = true; };
    ConsoleActions::ShowTrackingReminder();
    reminder.OnSettingsButton();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(Logged("SettingsUrl="));
    TrackingReminderWindow::open = nullptr;
}
