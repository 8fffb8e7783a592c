#pragma once
// AdController: the ad manager's view of an ad network - one banner, one
// interstitial and one rewarded ad, each none, requested, loaded or shown -
// and the class-wide events through which the network's callbacks reach
// the game, on the main thread and in the order they came. AdMobController
// is the one implementation, over the platform's ad-network client; it owns
// the ads it loads, knows since when each is held, and measures the banner
// in UI units. AdMobUtils names the device as the network's test tools do.
//
// Made by InitAdMob() (the ad manager's initialisation) and kept in Instance().

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/text/date_time.h"

namespace platform {
class BannerAd;
class FullScreenAd;
struct AdRevenue;
}  // namespace platform

class AdController {
  public:
    using Duration = std::chrono::duration<double>;

    virtual ~AdController() = default;

    static AdController* Instance() { return instance_.get(); }
    static bool IsUsingAdMob();
    // Turns off the current adapter, makes the AdMob one and initialises it.
    static void InitAdMob();
    // Drops the adapter (tests; a process makes one).
    static void Shutdown();

    static inline engine::Event<> OnInitialized;
    static inline engine::Event<> OnBannerLoaded;
    static inline engine::Event<> OnBannerFailToLoad;
    static inline engine::Event<> OnBannerDestroyed;
    static inline engine::Event<const std::string&, std::int64_t> OnBannerPaid;
    static inline engine::Event<> OnBannerClick;
    static inline engine::Event<> OnInterstitialShow;
    static inline engine::Event<> OnInterstitialClose;
    static inline engine::Event<> OnInterstitialFail;
    static inline engine::Event<const std::string&, std::int64_t> OnInterstitialPaid;
    static inline engine::Event<> OnInterstitialClick;
    static inline engine::Event<> OnRewardedShow;
    static inline engine::Event<> OnRewardedClose;
    static inline engine::Event<> OnRewardedFail;
    static inline engine::Event<> OnRewardedEarn;
    static inline engine::Event<const std::string&, std::int64_t> OnRewardedPaid;
    static inline engine::Event<> OnRewardedClick;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadBanner() = 0;
    virtual void UnloadBanner() = 0;
    virtual bool ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual int GetBannerHeight() const = 0;
    virtual bool IsBannerLoaded() const = 0;
    virtual bool IsBannerShown() const = 0;

    virtual void LoadRewarded(bool showOnLoad) = 0;
    virtual bool ShowRewarded() = 0;
    virtual void ShowRewardedOnLoad() = 0;
    virtual void UnloadRewarded() = 0;
    virtual bool IsRewardedLoaded() const = 0;
    virtual bool IsRewardedRequested() const = 0;
    virtual bool IsRewardedExpired(Duration period) const = 0;
    virtual void CancelRewarded() = 0;
    virtual Duration GetRewardedCacheDuration() const = 0;

    virtual void LoadInterstitial(bool lowFloor) = 0;
    virtual void UnloadInterstitial() = 0;
    virtual bool ShowInterstitial() = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    virtual bool IsInterstitialRequested() const = 0;
    virtual bool IsInterstitialExpired(Duration period) const = 0;
    virtual Duration GetInterstitialCacheDuration() const = 0;

    static void Log(const std::string& msg);

  protected:
    virtual void TurnOff() {}

    // One raiser per event; nothing happens without subscribers.
    static void FireOnInitialized() { OnInitialized.Invoke(); }
    static void FireOnBannerLoaded() { OnBannerLoaded.Invoke(); }
    static void FireOnBannerFailToLoad() { OnBannerFailToLoad.Invoke(); }
    static void FireOnBannerDestroyed() { OnBannerDestroyed.Invoke(); }
    static void FireOnBannerPaid(const std::string& currency, std::int64_t amount) {
        OnBannerPaid.Invoke(currency, amount);
    }
    static void FireOnBannerClick() { OnBannerClick.Invoke(); }
    static void FireOnInterstitialShow() { OnInterstitialShow.Invoke(); }
    static void FireOnInterstitialClose() { OnInterstitialClose.Invoke(); }
    static void FireOnInterstitialFail() { OnInterstitialFail.Invoke(); }
    static void FireOnInterstitialPaid(const std::string& currency, std::int64_t amount) {
        OnInterstitialPaid.Invoke(currency, amount);
    }
    static void FireOnInterstitialClick() { OnInterstitialClick.Invoke(); }
    static void FireOnRewardedShow() { OnRewardedShow.Invoke(); }
    static void FireOnRewardedClose() { OnRewardedClose.Invoke(); }
    static void FireOnRewardedFail() { OnRewardedFail.Invoke(); }
    static void FireOnRewardedEarn() { OnRewardedEarn.Invoke(); }
    static void FireOnRewardedPaid(const std::string& currency, std::int64_t amount) {
        OnRewardedPaid.Invoke(currency, amount);
    }
    static void FireOnRewardedClick() { OnRewardedClick.Invoke(); }

  private:
    static inline std::unique_ptr<AdController> instance_;
};

class AdMobController : public AdController {
  public:
    // Ad units, from the deployment settings; the test units when the ad manager says DebugAds.
    struct AdUnitId {
        static std::string Interstitial();
        static std::string Rewarded();
        static std::string Banner();
    };

    // Banner height in UI units for a screen of `width` x `height` pixels.
    static int BannerHeightUnits(float bannerPixels, int width, int height);

    ~AdMobController() override;

    void Initialize() override;
    // Whether the network this adapter speaks to has finished initialising.
    bool IsInitialized() const override;

    void LoadBanner() override;
    void UnloadBanner() override { DestroyBanner(); }
    bool ShowBanner() override;
    void HideBanner() override;
    int GetBannerHeight() const override;
    bool IsBannerLoaded() const override { return bannerView_ && bannerLoaded_; }
    bool IsBannerShown() const override { return bannerView_ && bannerShown_; }

    void LoadRewarded(bool showOnLoad) override;
    bool ShowRewarded() override;
    void ShowRewardedOnLoad() override;
    void UnloadRewarded() override { DropRewarded(); }
    bool IsRewardedLoaded() const override;
    bool IsRewardedRequested() const override {
        return rewardedRequested_ || rewardedAd_ != nullptr;
    }
    bool IsRewardedExpired(Duration period) const override;
    void CancelRewarded() override;
    Duration GetRewardedCacheDuration() const override;

    void LoadInterstitial(bool lowFloor) override;
    void UnloadInterstitial() override { DestroyInterstitial(); }
    bool ShowInterstitial() override;
    bool IsInterstitialLoaded() const override;
    bool IsInterstitialRequested() const override {
        return interstitialRequested_ || interstitialAd_ != nullptr;
    }
    bool IsInterstitialExpired(Duration period) const override;
    Duration GetInterstitialCacheDuration() const override;

    bool interstitialLowFloor() const { return interstitialLowFloor_; }

  protected:
    void TurnOff() override;

  private:
    void DestroyBanner();
    void DestroyInterstitial();
    void DropRewarded();
    void AttachInterstitial(std::shared_ptr<platform::FullScreenAd> ad);
    void AttachRewarded(std::shared_ptr<platform::FullScreenAd> ad);
    bool ShowRewardedNow();
    static engine::DateTime Now();

    std::shared_ptr<platform::BannerAd> bannerView_;
    std::shared_ptr<platform::FullScreenAd> interstitialAd_;
    std::shared_ptr<platform::FullScreenAd> rewardedAd_;
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
    float bannerHeightCached_ = 0;
    bool interstitialLowFloor_ = false;
    bool interstitialRequested_ = false;
    bool rewardedRequested_ = false;
    bool rewardedShowOnLoad_ = false;
    engine::DateTime rewardedAdLoadTime_;
    engine::DateTime interstitialAdLoadTime_;
    // Lets a load answer that arrives after this adapter was turned off go nowhere.
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

namespace AdMobUtils {
std::string GetAdMobDeviceID();
std::string GetAndroidAdMobID();
std::string Md5Sum(const std::string& text);
}  // namespace AdMobUtils
