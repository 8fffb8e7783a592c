/*
 * Drives the desktop ad network through loading, showing, closing and failing, with time advanced
 * by hand through the platform fixture. Answers and events are expected on a later frame and not
 * inside the call that caused them, so the tests check before and after stepping the network.
 * LoadAd turns the delayed load into a plain return value, and Watch collects a full-screen ad's
 * events in order in a shared list. Handlers therefore have to be attached before the frame that
 * delivers the events.
 */
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/desktop_ads.h"
#include "platform_fixture.h"

using namespace platform;

class AdsTest : public PlatformTest {
  protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The 1080 pixel width given here is what the banner test's expected height is worked out
        // from.
        ads =
            std::make_unique<DesktopAdNetwork>(queue, clock, [] { return glm::ivec2(1080, 2400); });
        // True asks for mediation, whose adapters the first test inspects. The answer comes on a
        // later frame, hence the frames run after it.
        ads->Initialize(
            true, [&](const std::vector<AdAdapterStatus>& adapters) { this->adapters = adapters; });
        Frames(2, *ads);
    }

    // Loads an ad of the kind asked for and waits for the answer.
    std::shared_ptr<FullScreenAd> LoadAd(bool rewarded, std::string* error = nullptr) {
        std::shared_ptr<FullScreenAd> loaded;
        bool answered = false;
        auto done = [&](std::shared_ptr<FullScreenAd> ad, const std::string& e) {
            answered = true;
            loaded = std::move(ad);
            if (error) *error = e;
        };
        if (rewarded)
            ads->LoadRewarded("unit", done);
        else
            ads->LoadInterstitial("unit", done);
        EXPECT_FALSE(answered) << "answered inside the load call";
        Seconds(ads->settings().loadSeconds + 0.1f, *ads);
        EXPECT_TRUE(answered);
        return loaded;
    }

    // Records the ad's events in order.
    void Watch(FullScreenAd& ad) {
        ad.OnOpened.Add([this] { events.push_back("opened"); });
        ad.OnPaid.Add([this](const AdRevenue& r) {
            events.push_back("paid " + r.currency + " " + std::to_string(r.micros));
        });
        ad.OnRewardEarned.Add([this] { events.push_back("reward"); });
        ad.OnClosed.Add([this] { events.push_back("closed"); });
        ad.OnFailedToShow.Add([this](const std::string& e) { events.push_back("failed: " + e); });
    }

    std::unique_ptr<DesktopAdNetwork> ads;
    std::vector<AdAdapterStatus> adapters;
    std::vector<std::string> events;
};

TEST_F(AdsTest, InitialisingReportsTheHouseAdapterOnALaterFrame) {
    EXPECT_TRUE(ads->isInitialized());
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_TRUE(adapters[0].ready);

    // Has no function for the screen size, which this test never needs because it creates no
    // banner.
    DesktopAdNetwork fresh(queue, clock, {});
    bool done = false;
    fresh.Initialize(false, [&](const std::vector<AdAdapterStatus>& a) {
        done = true;
        EXPECT_TRUE(a.empty()) << "no mediation was asked for";
    });
    EXPECT_FALSE(done);
    EXPECT_FALSE(fresh.isInitialized());
    Frame(fresh);
    EXPECT_TRUE(done);
}

TEST_F(AdsTest, InterstitialShowsPaysAndClosesOnlyOnceClosable) {
    auto ad = LoadAd(false);
    ASSERT_TRUE(ad);
    EXPECT_FALSE(ad->isRewarded());
    ASSERT_TRUE(ad->CanShow());
    Watch(*ad);
    ad->Show();
    EXPECT_TRUE(events.empty()) << "an event came from inside Show()";
    // The ad is used up as soon as Show() is called, before its opened event has arrived.
    EXPECT_FALSE(ad->CanShow());
    Frame(*ads);
    // The amount is in millionths of the currency unit, so 4000 stands for 0.004 USD.
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "paid USD 4000"}));

    ASSERT_TRUE(ads->presentation());
    EXPECT_FALSE(ads->presentation()->canClose);
    // Too early, a close is refused with false. Once closable it returns true and the presentation
    // goes at once, while the closed event waits for the next frame.
    EXPECT_FALSE(ads->Close());
    Seconds(ads->settings().closableAfterSeconds, *ads);
    EXPECT_TRUE(ads->presentation()->canClose);
    EXPECT_TRUE(ads->Close());
    EXPECT_FALSE(ads->presentation());
    Frame(*ads);
    EXPECT_EQ(events.back(), "closed");
}

TEST_F(AdsTest, RewardedAdRewardsOnlyWhenWatchedThroughAndBeforeClosing) {
    struct Case {
        float watchSeconds;
        std::vector<std::string> tail;
    };
    // The same steps with two watching times: after 1 s the ad closes without a reward, after 5.1
    // s the reward has been earned and comes before the close.
    const std::vector<Case> cases = {
        {1.f, {"closed"}},
        {5.1f, {"reward", "closed"}},
    };
    for (const auto& c : cases) {
        events.clear();
        auto ad = LoadAd(true);
        ASSERT_TRUE(ad);
        Watch(*ad);
        ad->Show();
        Seconds(c.watchSeconds, *ads);
        EXPECT_TRUE(ads->presentation()->canClose) << "a rewarded ad closes at any time";
        EXPECT_TRUE(ads->Close());
        Frame(*ads);
        // Skips the opened and paid events, which come first in both cases, so that just the
        // ending is compared.
        const std::vector<std::string> tail(events.begin() + 2, events.end());
        EXPECT_EQ(tail, c.tail) << "watched " << c.watchSeconds << " s";
    }
}

TEST_F(AdsTest, FailuresArriveAsEventsAndErrors) {
    std::string error;
    ads->settings().fill = false;
    EXPECT_FALSE(LoadAd(false, &error));
    EXPECT_EQ(error, "No fill");
    ads->settings().fill = true;

    auto ad = LoadAd(false);
    Watch(*ad);
    // Applies to a single show: the ad is never presented, its sole event is the failure, and the
    // next ad can be shown normally.
    ads->FailNextShow("display failed");
    ad->Show();
    Frame(*ads);
    EXPECT_EQ(events, (std::vector<std::string>{"failed: display failed"}));
    EXPECT_FALSE(ads->presentation());

    // One ad on screen at a time; a shown ad does not show again.
    auto first = LoadAd(false);
    auto second = LoadAd(false);
    // The first ad is not watched, so what lands in the list comes from the second one alone.
    events.clear();
    first->Show();
    Watch(*second);
    second->Show();
    Frame(*ads);
    EXPECT_EQ(events, (std::vector<std::string>{"failed: Another ad is on screen"}));

    // Never initialised, so the load has to answer with no ad and a non-empty error instead of
    // leaving the caller waiting.
    DesktopAdNetwork cold(queue, clock, {});
    bool answered = false;
    cold.LoadInterstitial("unit", [&](std::shared_ptr<FullScreenAd> a, const std::string& e) {
        answered = true;
        EXPECT_FALSE(a);
        EXPECT_FALSE(e.empty());
    });
    Seconds(1.f, cold);
    EXPECT_TRUE(answered) << "a load before initialising still answers";
}

TEST_F(AdsTest, AHandlerMayDropItsAdDuringTheAdsOwnEvent) {
    auto ad = LoadAd(false);
    // Captures the pointer by reference and so drops the test's own hold on the ad while its
    // OnClosed is still running. A copy in the handler would make the ad own itself and never be
    // freed.
    ad->OnClosed.Add([&] { ad.reset(); });
    ad->Show();
    Seconds(ads->settings().closableAfterSeconds + 0.1f, *ads);
    ASSERT_TRUE(ads->Close());
    Frame(*ads);
    EXPECT_FALSE(ad);
}

TEST_F(AdsTest, BannerShowsOnLoadAtTheWidthsHeightAndHides) {
    auto banner = ads->CreateBanner("unit");
    std::vector<std::string> seen;
    banner->OnLoaded.Add([&] { seen.push_back("loaded"); });
    banner->OnPaid.Add([&](const AdRevenue&) { seen.push_back("paid"); });
    EXPECT_EQ(banner->heightPixels(), 0.f);
    banner->Load();
    Seconds(1.f, *ads);
    // The banner becomes visible on loading, without a call to Show().
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "paid"}));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->heightPixels(), 150.f);  // 50 of 360 points at 1080 pixels wide
    EXPECT_EQ(ads->visibleBannerHeight(), 150.f);
    banner->Hide();
    EXPECT_EQ(ads->visibleBannerHeight(), 0.f);
    // Shown again first, so that the zero height afterwards comes from the banner's destruction
    // and not from the earlier Hide().
    banner->Show();
    banner.reset();
    Frame(*ads);
    EXPECT_EQ(ads->visibleBannerHeight(), 0.f) << "a destroyed banner leaves the screen";

    ads->settings().fill = false;
    auto failing = ads->CreateBanner("unit");
    std::string error;
    failing->OnLoadFailed.Add([&](const std::string& e) { error = e; });
    failing->Load();
    Seconds(1.f, *ads);
    EXPECT_EQ(error, "No fill");
    EXPECT_FALSE(failing->isLoaded());
}
