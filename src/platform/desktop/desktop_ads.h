#pragma once
// DesktopAdNetwork: the ad network of a desktop build, serving the studio's
// own house ads with no network at all. It keeps what a real network keeps
// (requests in flight, loaded ads, the one ad on screen, its timing) and
// raises the same events; drawing the ads is the game's, which reads
// presentation() each frame and forwards the player's close and click taps.
//
// Loads answer after `loadSeconds` of real time; a full-screen ad runs on
// real time too, since the game stops its own clock behind it. An
// interstitial can be closed after `closableAfterSeconds`; a rewarded ad at
// any time, but only one watched for `rewardedSeconds` earns its reward.
// Tests switch `fill` off, or make the next show fail, to see the failure
// paths. Owned by `Platform`.

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads.h"

namespace engine {
class Clock;
}

namespace platform {

class MainThreadQueue;

struct HouseAdSettings {
    float loadSeconds = 0.5f;
    float closableAfterSeconds = 2.f;
    float rewardedSeconds = 5.f;
    // An adaptive banner is 50 points tall on a 360 point wide phone.
    float bannerHeightPerWidth = 50.f / 360.f;
    std::string currency = "USD";
    std::int64_t bannerMicros = 150;
    std::int64_t interstitialMicros = 4000;
    std::int64_t rewardedMicros = 9000;
    bool fill = true;
};

// What the house-ad view draws for the full-screen ad on screen.
struct HouseAdPresentation {
    bool rewarded = false;
    float elapsedSeconds = 0.f;
    float lengthSeconds = 0.f;  // until it may close (interstitial) or rewards (rewarded)
    bool canClose = false;
    bool rewardReady = false;
    bool personalized = false;  // chosen from the player's data
};

class DesktopAdNetwork : public AdNetwork {
  public:
    using ScreenSize = std::function<glm::ivec2()>;

    DesktopAdNetwork(MainThreadQueue& queue, const engine::Clock& clock, ScreenSize screenSize,
                     HouseAdSettings settings = {});
    ~DesktopAdNetwork() override;

    void Initialize(bool startMediation,
                    std::function<void(const std::vector<AdAdapterStatus>&)> done) override;
    bool isInitialized() const override { return initialized_; }
    std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId) override;
    void LoadInterstitial(const std::string& unitId, FullScreenAdLoaded done) override;
    void LoadRewarded(const std::string& unitId, FullScreenAdLoaded done) override;
    void Update() override;

    // The full-screen ad on screen, if any.
    std::optional<HouseAdPresentation> presentation() const;
    // The visible banner's height in pixels, 0 when none shows.
    float visibleBannerHeight() const;
    // Whether the visible banner was chosen from the player's data; nullopt when none shows.
    std::optional<bool> visibleBannerPersonalized() const;
    // As a real network reads the consent component's stored answer, each ad asks this when it
    // loads whether it may be personalised. Unset: always.
    void ReadConsentFrom(std::function<bool()> personalizedAllowed) {
        personalizedAllowed_ = std::move(personalizedAllowed);
    }
    // The player's taps on the house-ad view. Close() on an interstitial that
    // may not close yet does nothing and returns false.
    bool Close();
    void ClickFullScreen();
    void ClickBanner();

    HouseAdSettings& settings() { return settings_; }
    // The next Show() fails with `error` (tests).
    void FailNextShow(std::string error) { failNextShow_ = std::move(error); }

  private:
    class Banner;
    class FullScreen;
    friend class Banner;
    friend class FullScreen;
    struct PendingLoad;

    void Load(bool rewarded, const std::string& unitId, FullScreenAdLoaded done);
    void RequestShow(const std::shared_ptr<FullScreen>& ad);
    void RequestBannerLoad(const std::shared_ptr<Banner>& banner);
    double now() const;
    bool personalizedAllowed() const;

    MainThreadQueue& queue_;
    const engine::Clock& clock_;
    ScreenSize screenSize_;
    HouseAdSettings settings_;
    bool initialized_ = false;
    std::vector<PendingLoad> pending_;
    std::vector<std::weak_ptr<Banner>> banners_;
    std::shared_ptr<FullScreen> onScreen_;
    double shownAt_ = 0.0;
    std::string failNextShow_;
    std::function<bool()> personalizedAllowed_;
};

}  // namespace platform
