/*
 * Runs interstitial pacing from stored and remote settings, and forwards adapter events to the
 * game. Start reads the preferences and launches a routine that waits for remote values, picks the
 * current interval and calls Init, which hooks the adapter's events and creates the adapter. From
 * then on Update advances the timer, preloads an ad shortly before it is due and replaces ads held
 * too long, while TryShowInterstitial spends the timer once a show succeeds and the ad closes. The
 * static functions share one state record, so the timer, the interval and the started flag must be
 * changed together with that flow in mind.
 */
#include "services/ads/ads_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/version.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "engine/text/number_text.h"
#include "platform/consent.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "services/ads/ad_controller.h"
#include "services/analytics/analytics_trackers.h"
#include "services/analytics/remote_config_controller.h"
#include "services/service_host.h"

using namespace GameEventManagerExtensions;

namespace {
// A build number beginning "99" marks a developer build, which uses the test ad units.
bool IsDevelopBuild(const AppVersion& version) {
    // The test is on the decimal text, not the value: 99 and 9912 match, while 9 and 1990 do not.
    const std::string build = std::to_string(version.build());
    return build.size() > 1 && build[0] == '9' && build[1] == '9';
}
engine::Preferences& Prefs() {
    return engine::Engine::Get().prefs();
}
GameEventManager& Bus() {
    return GameEventManager::instance();
}
engine::DateTime LocalNow() {
    return engine::DateTime::Now(engine::Time());
}
}  // namespace

// Built on first use and never replaced, only assigned to, so references to it stay valid across a
// reset and across the waits in ReadRemoteConfig.
AdsManager::State& AdsManager::state() {
    static State s;
    return s;
}

void AdsManager::ResetForTests() {
    // Handlers come off before the state is replaced, because the undo functions live in that
    // state; clearing it first would leave the handlers attached.
    Unsubscribe();
    state() = State{};
    AdController::Shutdown();
}

// ---- life cycle -------------------------------------------------------------

void AdsManager::Awake() {
    instance_ = this;
}

void AdsManager::Start() {
    auto& s = state();
    // The flag is in the shared state, so a second component in the same process does not read the
    // settings or start the routine again.
    if (s.started) return;
    s.started = true;
    ReadPrefs();
    StartRoutine(ReadRemoteConfig());
}

void AdsManager::OnDestroy() {
    // Cleared only by the component that is current; if a newer one has already taken over in
    // Awake, its pointer stays.
    if (instance_ == this) instance_ = nullptr;
    Unsubscribe();
}

// A key that is absent leaves the default in State untouched. DebugAds throws until this function,
// or SetDebugAds, has set debugAdsInitialized.
void AdsManager::ReadPrefs() {
    auto& s = state();
    auto& p = Prefs();
    if (p.HasKey(kEnableInterstitialKey))
        s.enableInterstitial = p.GetInt(kEnableInterstitialKey) == 1;
    if (p.HasKey(kEnableMediationsKey)) s.enableMediations = p.GetInt(kEnableMediationsKey) == 1;
    if (p.HasKey(kDebugMediationsKey))
        s.debugMediations = static_cast<DebugMediationsState>(p.GetInt(kDebugMediationsKey));
    if (p.HasKey(kStartedKey)) s.isInterstitialStarted = p.GetInt(kStartedKey) == 1;
    if (p.HasKey(kStartedTimeKey)) {
        // Text that is not a number leaves the start time as it was; a number that is no valid
        // date becomes DateTime::Min, which NeedImmediateInterstitial sees as long past.
        if (const auto ole = engine::ParseDouble(p.GetString(kStartedTimeKey)))
            s.interstitialStartedTime =
                engine::DateTime::FromOleDate(*ole).value_or(engine::DateTime::Min());
    }
    s.debugAds = p.HasKey(kDebugAdsKey) ? p.GetInt(kDebugAdsKey) == 1
                                        : IsDevelopBuild(ServiceHost::Get().version);
    s.debugAdsInitialized = true;
}

// The key names must match those ReadRemoteConfig looks up, since this text is what it parses at
// the next launch.
std::string AdsManager::IntervalsJson() {
    const auto& s = state();
    return fmt::format(
        "{{\"interstitialFirstInterval\":{},\"interstitialRegularInterval\":{},"
        "\"noviceInterstitialFirstInterval\":{},"
        "\"noviceInterstitialRegularInterval\":{},\"novicePeriod\":{}}}",
        s.interstitialFirstInterval, s.interstitialRegularInterval,
        s.noviceInterstitialFirstInterval, s.noviceInterstitialRegularInterval,
        engine::FloatToString(s.novicePeriod));
}

engine::Routine AdsManager::ReadRemoteConfig() {
    auto& s = state();
    // The values saved by the last launch are applied first, so that pacing has them while the
    // remote values are still awaited. Each lookup passes the current value as its fallback.
    if (Prefs().HasKey(kIntervalsKey)) {
        if (const auto json = engine::JsonNode::Parse(Prefs().GetString(kIntervalsKey))) {
            s.interstitialFirstInterval =
                (*json)["interstitialFirstInterval"].AsInt(s.interstitialFirstInterval);
            s.interstitialRegularInterval =
                (*json)["interstitialRegularInterval"].AsInt(s.interstitialRegularInterval);
            s.noviceInterstitialFirstInterval =
                (*json)["noviceInterstitialFirstInterval"].AsInt(s.noviceInterstitialFirstInterval);
            s.noviceInterstitialRegularInterval =
                (*json)["noviceInterstitialRegularInterval"].AsInt(
                    s.noviceInterstitialRegularInterval);
            s.novicePeriod = (*json)["novicePeriod"].AsFloat(s.novicePeriod);
        }
    }
    co_await engine::Until([] { return FirebaseRemoteConfigControllerExtensions::IsReady(); });
    co_await engine::EndOfFrame();

    namespace rc = FirebaseRemoteConfigControllerExtensions;
    rc::GetInterstitialIntervals(s.interstitialFirstInterval, s.interstitialRegularInterval,
                                 s.noviceInterstitialFirstInterval,
                                 s.noviceInterstitialRegularInterval, s.novicePeriod);
    // The remote choice is ignored only when debug mode and the override are both on; an override
    // left stored has no effect outside debug mode.
    if (!(ServiceHost::Get().isDebugMode() && OverrideAdSDK())) {
        const std::string name = rc::GetAdSdk(ToString(Sdk()));
        // A family this build does not know keeps the current one.
        if (const auto sdk = ParseAdSdk(name))
            SetSdk(*sdk);
        else
            engine::Log::Warning("AdsManager: unknown ad_sdk \"{}\"; keeping {}", name,
                                 ToString(Sdk()));
    }
    bool mediation = s.enableMediations;
    rc::GetEnableAdMediation(mediation);
    if (mediation != s.enableMediations) {
        s.enableMediations = mediation;
        Prefs().SetInt(kEnableMediationsKey, mediation ? 1 : 0);
    }
    s.lowFloorInterstitial = rc::GetLowFloorInterstitial(s.lowFloorInterstitial);
    engine::Log::Info("AdsManager: remote config LowFloorInterstitial={}",
                      s.lowFloorInterstitial ? "True" : "False");
    // Saved after the remote values are in, so the next launch starts from them.
    Prefs().SetString(kIntervalsKey, IntervalsJson());
    s.interstitialInterval = ServiceHost::Get().firstRunSession ? CalculateRegularIntervalForUser()
                                                                : CalculateFirstIntervalForUser();
    // Must precede the call, because Init returns at once while configLoaded is false.
    s.configLoaded = true;
    Init();
}

// Does its work once. The remote values, the age and the consent update can be settled in any
// order, and a call made before all of them are ready returns without marking anything, so a later
// call can still succeed.
void AdsManager::Init() {
    auto& s = state();
    if (s.inited || !s.configLoaded || isNeedAskAge() || !s.gdprConsentUpdated) return;
    s.inited = true;

    const std::string adId = GetAdvertasingId();
    if (!IsTrackingOn(adId) && ServiceHost::Get().isDevUser()) {
        engine::Log::Warning("Dev user with disabled tracking detected");
        if (gateWindows.showBlockingAlert) {
            s.trackingAlert = gateWindows.showBlockingAlert(
                "Tracking", "Please enable tracking of advertiser ID in order to continue", "OK",
                [] { return IsTrackingOn(GetAdvertasingId()); });
            // Without this flag a scene change could take the alert away before tracking has been
            // turned on.
            if (s.trackingAlert) s.trackingAlert->keepOnSceneChange = true;
        }
    }
    engine::Log::Info("AdsManager: ProcessAdControllerInitialization()");
    // Handlers are attached before the adapter is created, so an event raised during its
    // initialisation is not missed.
    Subscribe();
    AdController::InitAdMob();
}

bool AdsManager::IsTrackingOn(const std::string& advertisingId) {
    return std::any_of(advertisingId.begin(), advertisingId.end(),
                       [](char c) { return c != '0' && c != '-'; });
}

// A std::exception from the device lookup is logged and answered with a fixed id, so it does not
// stop Init halfway, after inited was set.
std::string AdsManager::GetAdvertasingId() {
    try {
        return platform::Platform::Get().device().advertisingId();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "GetAdvertasingId");
        return kZeroAdvertisingId;
    }
}

bool AdsManager::CheckTrackingPermission(const std::function<void()>&) {
    return false;
}

template <class E, class F>
static void Hook(std::vector<std::function<void()>>& out, E& event, F fn) {
    // Pairs each subscription with a function that undoes it. The undo keeps a reference to the
    // event, so the event has to outlive the list.
    const auto sub = event.Add(fn);
    out.push_back([&event, sub] { event.Remove(sub); });
}

void AdsManager::Subscribe() {
    auto& s = state();
    if (s.subscribed) return;
    s.subscribed = true;
    auto& u = s.unsubscribe;
    auto& host = ServiceHost::Get();
    Hook(u, host.OnSceneLoadComplete, &OnSceneLoadComplete);
    Hook(u, host.OnSceneFadeInStart, &OnFadeInStart);
    Hook(u, host.OnDebugModeChanged, &OnDebugModeChanged);
    Hook(u, AdController::OnBannerLoaded, &OnAdBannerLoaded);
    Hook(u, AdController::OnBannerDestroyed, &OnAdBannerDestroyed);
    Hook(u, AdController::OnBannerPaid, &OnAdBannerPaid);
    Hook(u, AdController::OnBannerClick, &OnAdBannerClick);
    Hook(u, AdController::OnInterstitialShow, &OnAdInterstitialShow);
    Hook(u, AdController::OnInterstitialClose, &OnAdInterstitialClose);
    Hook(u, AdController::OnInterstitialFail, &OnAdInterstitialFail);
    Hook(u, AdController::OnInterstitialPaid, &OnAdInterstitialPaid);
    Hook(u, AdController::OnInterstitialClick, &OnAdInterstitialClick);
    Hook(u, AdController::OnRewardedShow, &OnAdRewardedShow);
    Hook(u, AdController::OnRewardedClose, &OnAdRewardedClose);
    Hook(u, AdController::OnRewardedEarn, &OnAdRewardedEarn);
    Hook(u, AdController::OnRewardedFail, &OnAdRewardedFail);
    Hook(u, AdController::OnRewardedPaid, &OnAdRewardedPaid);
    Hook(u, AdController::OnRewardedClick, &OnAdRewardedClick);
    // Has to stay the last hook: OnAdapterInitialized removes whatever undo is at the end of the
    // list.
    Hook(u, AdController::OnInitialized, &OnAdapterInitialized);
}

void AdsManager::Unsubscribe() {
    auto& s = state();
    for (auto& undo : s.unsubscribe) undo();
    s.unsubscribe.clear();
    s.subscribed = false;
}

void AdsManager::OnAdapterInitialized() {
    // The initialised event is only awaited once.
    auto& u = state().unsubscribe;
    // Runs and drops the final undo, which belongs to OnInitialized because Subscribe adds it
    // last. Later events then find the other handlers still in place.
    if (!u.empty()) {
        u.back()();
        u.pop_back();
    }
}

// ---- intervals --------------------------------------------------------------

namespace {
// Share of the way from novice to regular values, by playtime.
float NoviceProgress(float novicePeriodHours) {
    const auto* tracker = AnalyticsTimeTracker::instance();
    const float p = tracker ? static_cast<float>(tracker->Playtime()) : 0.f;
    // A period of 0 or less: every player counts as past it.
    if (novicePeriodHours <= 0.f) return 1.f;
    // Playtime is in seconds and the period in hours: 14400 s against a period of 8 gives 14400 /
    // 3600 / 8 = 0.5. Without a tracker the playtime counts as 0, so a positive period gives full
    // novice values.
    return std::clamp(p / 3600.f / novicePeriodHours, 0.f, 1.f);
}
}  // namespace

int AdsManager::CalculateRegularIntervalForUser() {
    const auto& s = state();
    const float k = NoviceProgress(s.novicePeriod);
    // Linear blend, cut to whole seconds. With the defaults of 270 and 120 and a share of 0.5, the
    // result is 135 + 60 = 195.
    return static_cast<int>((1 - k) * s.noviceInterstitialRegularInterval +
                            k * s.interstitialRegularInterval);
}

int AdsManager::CalculateFirstIntervalForUser() {
    // An interval of 0 makes the ad due at once, since a timer of 0 already satisfies
    // IsTimerTimeEnoughForInterstitial.
    if (NeedImmediateInterstitial()) return 0;
    const auto& s = state();
    const float k = NoviceProgress(s.novicePeriod);
    return static_cast<int>((1 - k) * s.noviceInterstitialFirstInterval +
                            k * s.interstitialFirstInterval);
}

// True when an interstitial was opened and no close was recorded, as after the process was killed
// during the ad, and that was less than 10 minutes ago: 599 s counts, 600 s does not.
// OnAdInterstitialClose clears the flag.
bool AdsManager::NeedImmediateInterstitial() {
    const auto& s = state();
    return s.isInterstitialStarted && Duration(LocalNow().SecondsSince(s.interstitialStartedTime)) <
                                          INTERSTITIAL_SKIP_LOOKBACK_TIME;
}

void AdsManager::GetInterstitialIntervals(int& regular, int& first, int& novice, int& noviceFirst,
                                          float& novicePeriod) {
    const auto& s = state();
    regular = s.interstitialRegularInterval;
    first = s.interstitialFirstInterval;
    novice = s.noviceInterstitialRegularInterval;
    noviceFirst = s.noviceInterstitialFirstInterval;
    novicePeriod = s.novicePeriod;
}

// The parameter order is regular before first, in both pairs; swapped arguments would compile
// unnoticed. The current interval is recomputed at once, but the elapsed timer is kept and nothing
// is written to the preferences.
void AdsManager::SetInterstitialIntervals(int regular, int first, int novice, int noviceFirst,
                                          float novicePeriod) {
    auto& s = state();
    s.interstitialRegularInterval = regular;
    s.interstitialFirstInterval = first;
    s.noviceInterstitialRegularInterval = novice;
    s.noviceInterstitialFirstInterval = noviceFirst;
    s.novicePeriod = novicePeriod;
    s.interstitialInterval = CalculateRegularIntervalForUser();
}

// `eta` looks ahead: with an interval of 120 and a timer of 100, an eta of 20 passes and an eta of
// 0 does not.
bool AdsManager::IsTimerTimeEnoughForInterstitial(float eta) {
    const auto& s = state();
    return s.interstitialTimer + eta >= static_cast<float>(s.interstitialInterval);
}

float AdsManager::GetTimeToInterstitial() {
    const auto& s = state();
    return std::max(0.f, static_cast<float>(s.interstitialInterval) - s.interstitialTimer);
}

void AdsManager::SetRemainingTimeForInterstitial(float seconds) {
    auto& s = state();
    // Moves the timer, not the interval: 30 s remaining of 120 sets it to 90. Asking for more than
    // the interval gives 0, so the wait cannot exceed one full interval.
    s.interstitialTimer = std::max(0.f, static_cast<float>(s.interstitialInterval) - seconds);
}

bool AdsManager::IsDevelopVersion(const Version& version) {
    return IsDevelopBuild(
        AppVersion{{version.major, version.minor, version.build, version.revision}});
}

void AdsManager::SetController(std::shared_ptr<InterstitialController> controller) {
    state().controller = std::move(controller);
}

bool AdsManager::IsDevelopVersion(std::string_view version) {
    const auto v = AppVersion::Parse(std::string(version));
    return v && IsDevelopBuild(*v);
}

// ---- per frame --------------------------------------------------------------

void AdsManager::Update() {
    auto& s = state();
    const float dt = engine::Time().unscaledDeltaTime();
    // The timer needs both the active flag, which focus and pause change, and a coloring scene. It
    // stops just above the interval, so waiting longer when an ad is already due stores up no
    // credit towards a longer interval set later.
    if (s.timerActive && s.gameMode)
        s.interstitialTimer =
            std::min(static_cast<float>(s.interstitialInterval) + kTimerSaturation,
                     s.interstitialTimer + dt);

    auto* adapter = AdController::Instance();
    if (s.inited && s.enableInterstitial && adapter &&
        IsTimerTimeEnoughForInterstitial(kPreloadLead)) {
        // Preloading begins 20 s before the ad is due, so from 100 on with an interval of 120. The
        // countdown spaces out attempts and runs only inside this window.
        if (s.interstitialPreloadTimeout <= 0) {
            LoadInterstitial();
            // The delay starts only if the adapter holds or has requested an ad. When
            // LoadInterstitial declined, for example for lack of consent, the next frame tries
            // again.
            if (adapter->IsInterstitialRequested()) s.interstitialPreloadTimeout = kPreloadRetry;
        } else {
            s.interstitialPreloadTimeout -= dt;
        }
    }

    s.expireCheckTime += dt;
    if (s.expireCheckTime >= expireCheckPeriod) {
        s.expireCheckTime = 0;
        if (s.inited && adapter) {
            // Held ads are replaced only while consent still allows new requests.
            if (adapter->IsInterstitialExpired(interstitialCacheExpirison)) {
                // The old ad must go first: AdsManager::LoadInterstitial treats a held ad as
                // already requested, and an expired one would otherwise stay showable. Without
                // consent it is dropped and not replaced.
                adapter->UnloadInterstitial();
                if (CanRequestAds()) adapter->LoadInterstitial(s.lowFloorInterstitial);
            }
            if (adapter->IsRewardedExpired(rewardedCacheExpirison)) {
                adapter->UnloadRewarded();
                if (CanRequestAds()) adapter->LoadRewarded(false);
            }
        }
    }
}

void AdsManager::OnFocus(bool focused) {
    state().timerActive = focused;
    // Fills the check timer so that the next Update looks for expired ads at once, instead of up
    // to 120 s after the player returns.
    if (focused) state().expireCheckTime = expireCheckPeriod;
}

void AdsManager::OnPause(bool paused) {
    state().timerActive = !paused;
}

bool AdsManager::CanRequestAds() {
    // Exists is tested first so that Get is not reached without a platform; in that case no ads
    // may be requested.
    return platform::Platform::Exists() && platform::Platform::Get().consent().canRequestAds();
}

void AdsManager::LoadInterstitial() {
    auto* adapter = AdController::Instance();
    // Does nothing while an ad is held or on its way, so Update can call it repeatedly without
    // stacking requests.
    if (!adapter || !adapter->IsInitialized() || !CanRequestAds() ||
        adapter->IsInterstitialRequested())
        return;
    const bool lowFloor = state().lowFloorInterstitial;
    engine::Log::Info("AdsManager: load ad LowFloorInterstitial={}", lowFloor ? "True" : "False");
    adapter->LoadInterstitial(lowFloor);
}

void AdsManager::OnSceneLoadComplete() {
    state().gameMode = ServiceHost::Get().InColoringScene();
    if (!IsPossibleToShowBanner()) HideBanner();
}

// ---- showing during a scene load -------------------------------------------

bool AdsManager::NeedWaitForInterstitialPreload() {
    if (const auto& c = state().controller)
        return c->IsTimeToShow() && ServiceHost::Get().InColoringScene() &&
               c->LastLaunchEndedOnInterstitial() && !c->IsLoaded();
    auto* adapter = AdController::Instance();
    return adapter && IsTimerTimeEnoughForInterstitial(0) && ServiceHost::Get().InColoringScene() &&
           NeedImmediateInterstitial() && !adapter->IsInterstitialLoaded();
}

bool AdsManager::IsInterstitialLoaded() {
    if (const auto& c = state().controller) return c->IsLoaded();
    auto* adapter = AdController::Instance();
    return adapter && adapter->IsInterstitialLoaded();
}

bool AdsManager::TryShowInterstitial() {
    if (const auto& c = state().controller) {
        if (!c->IsTimeToShow() || !ServiceHost::Get().InColoringScene() || !c->IsLoaded())
            return false;
        // Show returns nothing, so with a controller the result is true once it has been called;
        // the adapter path reports whether its own show succeeded.
        c->Show();
        return true;
    }
    auto* adapter = AdController::Instance();
    if (!adapter || !IsTimerTimeEnoughForInterstitial(0) || !ServiceHost::Get().InColoringScene() ||
        !adapter->IsInterstitialLoaded())
        return false;
    // The timer is not reset here but in OnAdInterstitialClose, so a failed show leaves the ad
    // due.
    return adapter->ShowInterstitial();
}

AdsManager::Duration AdsManager::GetInterstitialCacheTime() {
    auto* adapter = AdController::Instance();
    return adapter ? adapter->GetInterstitialCacheDuration() : Duration::zero();
}

// ---- interstitial events ----------------------------------------------------

void AdsManager::OnAdInterstitialShow() {
    OnInterstitialShow.Invoke();
    auto& s = state();
    // Lets the next preload window start with an immediate attempt.
    s.interstitialPreloadTimeout = 0;
    // Read before the flag is set again. If it was already true, the previous ad never reached its
    // close, and the forced-view event is sent in addition to the normal one.
    const bool wasStarted = s.isInterstitialStarted;
    SetInterstitialStarted(true);
    TriggerViewInterstitialAdEvent(Bus(), Sdk());
    if (wasStarted) TriggerViewInterstitialAdForcedEvent(Bus(), Sdk());
}

void AdsManager::OnAdInterstitialClose() {
    auto& s = state();
    // From the first close on, the regular interval applies, whatever start-up had chosen: a
    // player past the novice period waits 120 s with the defaults. Both pacing values are renewed
    // before OnInterstitialHide, so its subscribers see the new wait.
    s.interstitialInterval = CalculateRegularIntervalForUser();
    s.interstitialTimer = 0;
    SetInterstitialStarted(false);
    OnInterstitialHide.Invoke();
}

void AdsManager::OnAdInterstitialFail() {
    OnInterstitialFailed.Invoke();
}

void AdsManager::OnAdInterstitialPaid(const std::string& currency, std::int64_t value) {
    TriggerPaidInterstitialAdEvent(Bus(), Sdk(), currency, value);
}

void AdsManager::OnAdInterstitialClick() {
    TriggerClickInterstitialAdEvent(Bus(), Sdk());
}

// Keeps the flag and its time in step, in memory and in the preferences, because
// NeedImmediateInterstitial relies on the pair and ReadPrefs restores it at the next launch.
void AdsManager::SetInterstitialStarted(bool started) {
    auto& s = state();
    s.isInterstitialStarted = started;
    s.interstitialStartedTime = started ? LocalNow() : engine::DateTime::Min();
    Prefs().SetInt(kStartedKey, started ? 1 : 0);
    // No start time is written as OLE date 0.
    const double ole = started ? s.interstitialStartedTime.ToOleDate() : 0.0;
    Prefs().SetString(kStartedTimeKey, engine::DoubleToString(ole));
    // A kill while the ad is on screen must still find the flag next launch.
    Prefs().Save();
}

// ---- developer overrides ----------------------------------------------------

bool AdsManager::DebugAds() {
    if (!state().debugAdsInitialized)
        throw std::logic_error("Ads flag has not been initialized yet.");
    return state().debugAds;
}

// For callers that may run before ReadPrefs, where DebugAds would throw.
bool AdsManager::DebugAdsOrDefault() {
    return state().debugAdsInitialized ? state().debugAds
                                       : IsDevelopBuild(ServiceHost::Get().version);
}

void AdsManager::SetDebugAds(bool value) {
    auto& s = state();
    // An equal value is skipped only once the setting has been initialised; before that, even the
    // default is stored and the ads reloaded.
    if (s.debugAdsInitialized && value == s.debugAds) return;
    s.debugAds = value;
    s.debugAdsInitialized = true;
    Prefs().SetInt(kDebugAdsKey, value ? 1 : 0);
    // Comes after the new value is in place, because the adapter chooses its ad units by DebugAds.
    ReloadAds();
}

void AdsManager::ReloadAds() {
    ReloadBanner();
    UnloadFullScreenAds();
}

void AdsManager::UnloadFullScreenAds() {
    auto* adapter = AdController::Instance();
    if (!adapter) return;
    if (adapter->IsInterstitialRequested()) adapter->UnloadInterstitial();
    if (adapter->IsRewardedLoaded()) adapter->UnloadRewarded();
}

void AdsManager::OnDebugModeChanged(bool on) {
    ReloadAds();
    // Turning debug mode on also switches to debug ads and stores that; turning it off reloads the
    // ads but leaves the stored choice alone.
    if (on) SetDebugAds(true);
}

void AdsManager::SetDebugMediations(DebugMediationsState value) {
    if (value == state().debugMediations) return;
    state().debugMediations = value;
    Prefs().SetInt(kDebugMediationsKey, static_cast<int>(value));
}

AdSdk AdsManager::Sdk() {
    // Read from the preferences on each call, with no copy in the state. A missing key or a value
    // other than 1 means admob.
    return Prefs().GetInt(kSdkKey, 0) == 1 ? AdSdk::yodo1 : AdSdk::admob;
}

void AdsManager::SetSdk(AdSdk sdk) {
    Prefs().SetInt(kSdkKey, static_cast<int>(sdk));
}

bool AdsManager::OverrideAdSDK() {
    return Prefs().GetInt(kOverrideSdkKey, 0) == 1;
}

void AdsManager::SetOverrideAdSDK(bool value) {
    Prefs().SetInt(kOverrideSdkKey, value ? 1 : 0);
}
