#pragma once
// AdsManager: decides when ads may be requested and shown, and passes ad
// events on to the rest of the game. Its duties, one file each:
//   ads_manager.cpp       start-up, stored settings, interstitial pacing
//   ads_manager_banner.cpp  the banner and rewarded rules
//   consent_gate.cpp      the terms, age and consent gate at start-up
// Interstitials are paced by a timer that runs only while the player colors;
// the intervals move from novice to regular values with playtime. Advertising
// starts only once remote values, an age and a finished consent update are
// all there, and every new request asks the consent component first.
//
// State is class-wide (one set per process). The component, which drives
// the per-frame work, sits on the start-up scene's persistent object.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "engine/text/date_time.h"
#include "services/analytics/game_event.h"
#include "services/service_host.h"

struct Version;

// An interstitial source other than the ad network's adapter; the scene
// loader's tests give one. With none set, the adapter answers.
class InterstitialController {
  public:
    virtual ~InterstitialController() = default;
    virtual bool IsTimeToShow() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool LastLaunchEndedOnInterstitial() const = 0;
    virtual void Show() = 0;
};

enum class DebugMediationsState { Default = 0, Disabled = 1, Enabled = 2 };

using GateWindowHandle = ServiceWindow;

struct GateWindows {
    // The terms window; `onAccept` runs on the accept button.
    std::function<std::shared_ptr<GateWindowHandle>(std::function<void()> onAccept)> showTerms;
    // The age question; `onSubmit` gets the wheel's age.
    std::function<std::shared_ptr<GateWindowHandle>(std::function<void(int age)> onSubmit)>
        showAgeQuestion;
    // An alert the player cannot close; `onOk` returns whether it may close now.
    std::function<std::shared_ptr<GateWindowHandle>(
        const std::string& title, const std::string& message, const std::string& ok,
        std::function<bool()> onOk)>
        showBlockingAlert;
};

class AdsManager : public engine::Cloneable<AdsManager> {
  public:
    using Duration = std::chrono::duration<double>;

    // Keys.
    static constexpr const char* kIntervalsKey = "AdsManager.InterstitialIntervals";
    static constexpr const char* kStartedKey = "AdsManager.InterstitialStarted";
    static constexpr const char* kStartedTimeKey = "AdsManager.InterstitialStartedTime";
    static constexpr const char* kDebugAdsKey = "AdsManager.DebugAds";
    static constexpr const char* kSdkKey = "AdsManager.Sdk";
    static constexpr const char* kOverrideSdkKey = "AdsManager.OverrideAdSDK";
    static constexpr const char* kEnableMediationsKey = "AdsManager.EnMed";
    static constexpr const char* kDebugMediationsKey = "AdsManager.DebugMed";
    static constexpr const char* kEnableInterstitialKey = "AdsManager.EnableInterstitial";
    static constexpr const char* kGdprKey = "AdsManager.GDPR";
    static constexpr const char* kUserAgeKey = "UserAgeData";

    // Constants.
    static constexpr float kTimerSaturation = 0.0001f;
    static constexpr float kPreloadLead = 20.f;         // seconds before due
    static constexpr float kPreloadRetry = 20.f;        // seconds between load attempts
    static constexpr float expireCheckPeriod = 120.f;   // seconds
    static constexpr float kConsentRetrySeconds = 5.f;  // real seconds
    static inline const Duration INTERSTITIAL_SKIP_LOOKBACK_TIME = std::chrono::minutes(10);
    static inline const Duration interstitialCacheExpirison = std::chrono::hours(1);
    static inline const Duration rewardedCacheExpirison = std::chrono::hours(1);
    static constexpr const char* kZeroAdvertisingId = "00000-0000000000000-0000-00000000";

    static AdsManager* instance() { return instance_; }
    static inline GateWindows gateWindows;

    // ---- pacing (interstitials) ----
    static bool TryShowInterstitial();
    static bool NeedWaitForInterstitialPreload();
    static bool IsInterstitialLoaded();
    static bool IsTimerTimeEnoughForInterstitial(float eta);
    static float GetTimeToInterstitial();
    static void SetRemainingTimeForInterstitial(float seconds);
    static void SetTimerActiveForInterstitial(bool active) { state().timerActive = active; }
    static void GetInterstitialIntervals(int& regular, int& first, int& novice, int& noviceFirst,
                                         float& novicePeriod);
    static void SetInterstitialIntervals(int regular, int first, int novice, int noviceFirst,
                                         float novicePeriod);
    static int CalculateRegularIntervalForUser();
    static int CalculateFirstIntervalForUser();
    static bool NeedImmediateInterstitial();
    static Duration GetInterstitialCacheTime();
    static bool IsDevelopVersion(std::string_view version);
    static bool IsDevelopVersion(const Version& version);
    static constexpr const char* kTermsWindow = "TermsWindow";
    static void SetController(std::shared_ptr<InterstitialController> controller);
    static void Reset() { ResetForTests(); }
    // The intervals record as stored.
    static std::string IntervalsJson();

    static bool IsInterstitialStarted() { return state().isInterstitialStarted; }
    static void SetInterstitialStarted(bool started);
    static engine::DateTime InterstitialStartedTime() { return state().interstitialStartedTime; }
    // Throws std::logic_error before the stored settings were read.
    static bool DebugAds();
    static void SetDebugAds(bool value);
    // DebugAds once read, else whether this build is a developer build.
    static bool DebugAdsOrDefault();
    static DebugMediationsState DebugMediations() { return state().debugMediations; }
    static void SetDebugMediations(DebugMediationsState value);
    static bool EnableMediations() { return state().enableMediations; }
    static AdSdk Sdk();
    static void SetSdk(AdSdk sdk);
    static bool OverrideAdSDK();
    static void SetOverrideAdSDK(bool value);

    static inline engine::Event<> OnInterstitialShow;
    static inline engine::Event<> OnInterstitialHide;
    static inline engine::Event<> OnInterstitialFailed;

    // ---- banner and rewarded ----
    static void ShowBanner();
    static void HideBanner();
    static bool IsPossibleToShowBanner();
    static bool isBannerShown() { return state().isBannerShown; }
    static int bannerHeight();
    static void PreloadRewarded();
    static void ShowRewarded();
    static void CancelRewarded();
    static bool IsRewardedPreloaded();
    static Duration GetRewardedCacheTime();

    static inline engine::Event<> OnBannerShow;
    static inline engine::Event<> OnBannerHide;
    static inline engine::Event<> OnRewardedShow;
    static inline engine::Event<> OnRewardedHide;
    static inline engine::Event<> OnRewardedFinished;
    static inline engine::Event<> OnRewardedFailed;

    // ---- start-up gate ----
    static bool IsNeedToShowTerms();
    static void ShowTerms();
    // The terms window's accept button.
    static void AcceptTerms();
    static void InitTerms();
    static void OnTermsDone(float timeScale);
    static void OnAgeCheckDone();
    static void OnConsentDone();
    static void OnConsentError();
    static bool isNeedAskAge();
    static int userAge();
    static void SetUserAge(int age);
    static void CheckAgeData();
    static void ResetAgeData();
    static void ResetTermsAgreement();
    static bool IsUserUnderGDPR() { return state().userUnderGDPR; }
    static bool IsGDPRFormAvailable();
    static void ShowGDPRConsentMessage();
    static bool accessGdpr() { return state().accessGdpr; }
    static bool gdprConsentUpdated() { return state().gdprConsentUpdated; }
    static bool ForceEEARegion() { return false; }
    static inline engine::Event<> OnUserConsentAcquired;

    static bool started() { return state().started; }
    static bool configLoaded() { return state().configLoaded; }
    static bool inited() { return state().inited; }
    static int interstitialInterval() { return state().interstitialInterval; }
    static float interstitialTimer() { return state().interstitialTimer; }
    static bool gameMode() { return state().gameMode; }
    static bool lowFloorInterstitial() { return state().lowFloorInterstitial; }
    static bool timerActive() { return state().timerActive; }
    // Back to a fresh process (tests).
    static void ResetForTests();

    // Tracking counts as on when the id holds anything but zeros and dashes.
    static bool IsTrackingOn(const std::string& advertisingId);
    static std::string GetAdvertasingId();
    static bool IsTrackingEnabled() { return IsTrackingOn(GetAdvertasingId()); }
    // No tracking permission to ask for on this platform: false, and `onComplete` never runs.
    static bool CheckTrackingPermission(const std::function<void()>& onComplete);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;
    void OnDestroy() override;

  private:
    struct State {
        int interstitialFirstInterval = 300;
        int interstitialRegularInterval = 120;
        int noviceInterstitialFirstInterval = 450;
        int noviceInterstitialRegularInterval = 270;
        float novicePeriod = 8;
        int interstitialInterval = 300;
        float interstitialTimer = 0;
        bool timerActive = true;
        bool gameMode = false;
        float interstitialPreloadTimeout = 0;
        bool lowFloorInterstitial = false;
        bool enableInterstitial = true;
        bool isInterstitialStarted = false;
        engine::DateTime interstitialStartedTime;
        float expireCheckTime = 0;
        bool started = false;
        bool configLoaded = false;
        bool inited = false;
        bool debugAds = true;
        bool debugAdsInitialized = false;
        DebugMediationsState debugMediations = DebugMediationsState::Default;
        bool enableMediations = true;
        bool isBannerShown = false;
        // Gate.
        bool accessGdpr = false;
        bool gdprConsentUpdated = false;
        bool userUnderGDPR = false;
        int userAge = -1;
        engine::DateTime ageQuestionDate;
        bool subscribed = false;
        std::shared_ptr<GateWindowHandle> trackingAlert;
        std::vector<std::function<void()>> unsubscribe;
        std::shared_ptr<InterstitialController> controller;
        std::optional<float> timeScaleBeforeTerms;
    };
    static State& state();

    static void ReadPrefs();
    engine::Routine ReadRemoteConfig();
    static void Init();
    static void Subscribe();
    static void Unsubscribe();
    static void LoadInterstitial();
    static void ReloadAds();
    static void ReloadBanner();
    static void UnloadFullScreenAds();
    static bool CanRequestAds();
    static void RefreshBannerShown();
    static void UpdateConsent();
    engine::Routine RetryUpdateConsent();

    // Adapter and scene handlers.
    static void OnSceneLoadComplete();
    static void OnFadeInStart();
    static void OnDebugModeChanged(bool on);
    static void OnAdapterInitialized();
    static void OnAdInterstitialShow();
    static void OnAdInterstitialClose();
    static void OnAdInterstitialFail();
    static void OnAdInterstitialPaid(const std::string& currency, std::int64_t value);
    static void OnAdInterstitialClick();
    static void OnAdBannerLoaded();
    static void OnAdBannerDestroyed();
    static void OnAdBannerPaid(const std::string& currency, std::int64_t value);
    static void OnAdBannerClick();
    static void OnAdRewardedShow();
    static void OnAdRewardedClose();
    static void OnAdRewardedEarn();
    static void OnAdRewardedFail();
    static void OnAdRewardedPaid(const std::string& currency, std::int64_t value);
    static void OnAdRewardedClick();

    static inline AdsManager* instance_ = nullptr;
};
