/*
 * Loads, shows and drops one banner, one interstitial and one rewarded ad at a time through the
 * platform's ad network, and passes their events on to the game's listeners. A full-screen ad goes
 * from request to answer to attached ad; closing it, or failing to load or show, drops it and
 * clears the request so that the next can start. Two guards keep late calls out: load answers
 * check a weak copy of life_, and the events that change state compare the ad they came from with
 * the one held now. Helpers at the end derive a hashed device ID.
 */
#include "services/ads/ad_controller.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/banner_space.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "services/ads/ads_manager.h"
#include "services/service_host.h"

namespace {
// Looked up at each call, so a network replaced through SetAds() is the one used. Throws when no
// platform is installed.
platform::AdNetwork& Network() {
    return platform::Platform::Get().ads();
}

void Error(const std::string& msg) {
    engine::Log::Error("AdMobController: {}", msg);
}
void Info(const std::string& msg) {
    engine::Log::Info("AdMobController: {}", msg);
}

// Picks which deployment setting to read, the test unit's or the release unit's, at the time of
// each load.
std::string Unit(const char* release, const char* test) {
    const auto& settings = ServiceHost::Get().deployment();
    return settings.Get(AdsManager::DebugAdsOrDefault() ? test : release);
}
}  // namespace

// ---- AdController -----------------------------------------------------------

bool AdController::IsUsingAdMob() {
    // A dynamic_cast of a null pointer gives null, so this is false when no controller exists.
    return dynamic_cast<AdMobController*>(instance_.get()) != nullptr;
}

void AdController::InitAdMob() {
    // The old controller drops its ads while instance_ still points to it, so its last events
    // reach listeners before the switch.
    if (instance_) instance_->TurnOff();
    instance_ = std::make_unique<AdMobController>();
    engine::Log::Info("AdMob is chosen");
    instance_->Initialize();
}

void AdController::Shutdown() {
    if (instance_) instance_->TurnOff();
    instance_.reset();
}

void AdController::Log(const std::string& msg) {
    engine::Log::Info("AdController: {}", msg);
}

// ---- AdMobController --------------------------------------------------------

std::string AdMobController::AdUnitId::Interstitial() {
    return Unit("adUnitInterstitial", "adUnitTestInterstitial");
}
std::string AdMobController::AdUnitId::Rewarded() {
    return Unit("adUnitRewarded", "adUnitTestRewarded");
}
std::string AdMobController::AdUnitId::Banner() {
    return Unit("adUnitBanner", "adUnitTestBanner");
}

// Rounds up so that the space kept is never smaller than the banner: 150 pixels at 4 pixels per
// unit are 37.5 units, returned as 38. A screen without a size gives 0 and avoids a meaningless
// scale.
int AdMobController::BannerHeightUnits(float bannerPixels, int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    const float scale =
        BannerSpace::PixelsPerUnit(static_cast<float>(width), static_cast<float>(height));
    return static_cast<int>(std::ceil(bannerPixels / scale));
}

// The handlers capture this, and full-screen ads are shared with the network, so they must be
// detached before the members go.
AdMobController::~AdMobController() {
    TurnOff();
}

engine::DateTime AdMobController::Now() {
    return engine::DateTime::Now(engine::Time());
}

// The network is initialised once for its life, whichever adapter asked; it belongs to the
// platform, so a later game in the same process starts with one of its own to initialise.
bool AdMobController::IsInitialized() const {
    // Exists() comes first because Network() throws without a platform.
    return platform::Platform::Exists() && Network().isInitialized();
}

void AdMobController::Initialize() {
    // With the network already initialised this returns without firing FireOnInitialized().
    if (IsInitialized()) return;
    const bool mediation = AdsManager::EnableMediations();
    std::weak_ptr<char> alive = life_;
    Network().Initialize(
        mediation, [alive](const std::vector<platform::AdAdapterStatus>& adapters) {
            Info("Adapters count: " + std::to_string(adapters.size()));
            // One ready adapter among the matching names is enough; the result is only logged.
            bool fan = false;
            for (const auto& a : adapters) {
                Info("Adapter: " + a.name + (a.ready ? " is initialized." : " not ready."));
                if (a.name.find("FacebookAdapter") != std::string::npos ||
                    a.name.find("AudienceNetwork") != std::string::npos)
                    fan = fan || a.ready;
            }
            Info(std::string("FAN Initialized=") + (fan ? "True" : "False"));
            FireOnInitialized();
        });
}

// Replacing life_ drops the sole strong reference, so the weak copies held by pending interstitial
// and rewarded loads expire. The flags are cleared as well, so this controller can load again
// under the new token.
void AdMobController::TurnOff() {
    DestroyBanner();
    DestroyInterstitial();
    DropRewarded();
    life_ = std::make_shared<char>(0);  // answers to this adapter's requests go nowhere
}

// Banner.

void AdMobController::LoadBanner() {
    // A view still loading counts too, so repeated calls do not create a second one.
    if (bannerView_) return;
    bannerView_ = Network().CreateBanner(AdUnitId::Banner());
    if (!bannerView_) return;
    // Kept for comparison: an event from a view that is no longer the current one is ignored.
    auto* banner = bannerView_.get();
    banner->OnLoaded.Add([this, banner] {
        if (banner != bannerView_.get()) return;
        bannerLoaded_ = true;
        // A loaded banner counts as shown without a ShowBanner() call.
        bannerShown_ = true;
        bannerHeightCached_ = banner->heightPixels();
        FireOnBannerLoaded();
    });
    banner->OnLoadFailed.Add([this, banner](const std::string& error) {
        if (banner != bannerView_.get()) return;
        Error("OnBannerAdLoadFailed. Error=" + error);
        FireOnBannerFailToLoad();
        // Also fires FireOnBannerDestroyed(), so listeners hear of the failure first and the
        // removal second. Without it the failed view would block every later LoadBanner().
        DestroyBanner();
    });
    banner->OnPaid.Add(
        [](const platform::AdRevenue& r) { FireOnBannerPaid(r.currency, r.micros); });
    banner->OnClicked.Add([] { FireOnBannerClick(); });
    // Comes after the handlers are added, so no event of this load can be missed.
    banner->Load();
}

bool AdMobController::ShowBanner() {
    if (!bannerView_) return false;
    bannerView_->Show();
    bannerShown_ = true;
    return true;
}

void AdMobController::HideBanner() {
    if (!bannerView_) return;
    bannerView_->Hide();
    bannerShown_ = false;
}

// Converts the pixel height noted in OnLoaded with the screen size of the moment, so the result
// follows a change of screen size.
int AdMobController::GetBannerHeight() const {
    if (!bannerView_) return 0;
    const auto screen = platform::Platform::Get().device().screenSize();
    return BannerHeightUnits(bannerHeightCached_, screen.x, screen.y);
}

void AdMobController::DestroyBanner() {
    if (bannerView_) {
        // Moved out first, so bannerView_ is already null when listeners run: one that asks for
        // the banner height gets 0. A second call finds no view and fires nothing.
        auto banner = std::move(bannerView_);
        banner->OnLoaded.Clear();
        banner->OnLoadFailed.Clear();
        banner->OnPaid.Clear();
        banner->OnClicked.Clear();
        banner->Hide();
        bannerView_.reset();
        FireOnBannerDestroyed();
    }
    bannerLoaded_ = false;
    bannerShown_ = false;
}

// Interstitial.

void AdMobController::LoadInterstitial(bool lowFloor) {
    // interstitialRequested_ stays set from the request until DestroyInterstitial(), so a call
    // made while an ad is loading or waiting to be shown does nothing.
    if (IsInterstitialRequested()) return;
    std::weak_ptr<char> alive = life_;
    Network().LoadInterstitial(
        AdUnitId::Interstitial(),
        [this, alive](std::shared_ptr<platform::FullScreenAd> ad, const std::string& error) {
            // Must precede any use of this, which may be gone once the token has expired.
            if (alive.expired()) return;
            // An error text or a missing ad both count as failure. The request is cleared so that
            // a retry can start, but no listener is told; FireOnInterstitialFail() is kept for
            // failures to show.
            if (!error.empty() || !ad) {
                Error(error.empty() ? "Interstitial ad failed to load"
                                    : "Interstitial ad failed to load. Error=" + error);
                DestroyInterstitial();
                return;
            }
            interstitialAdLoadTime_ = Now();
            AttachInterstitial(std::move(ad));
        });
    // Set after the call, which relies on the answer coming later through the platform's queue. An
    // answer given inside the call would have its cleared flags overwritten here.
    interstitialLowFloor_ = lowFloor;
    interstitialRequested_ = true;
}

void AdMobController::AttachInterstitial(std::shared_ptr<platform::FullScreenAd> ad) {
    interstitialAd_ = std::move(ad);
    auto* raw = interstitialAd_.get();
    raw->OnClosed.Add([this, raw] {
        if (raw != interstitialAd_.get()) return;
        // Dropped before listeners are told, so one of them can request the next interstitial at
        // once.
        DestroyInterstitial();
        FireOnInterstitialClose();
    });
    raw->OnFailedToShow.Add([this, raw](const std::string& error) {
        if (raw != interstitialAd_.get()) return;
        Error("OnInterstitialFullScreenContentFailed. Error=" + error);
        DestroyInterstitial();
        FireOnInterstitialFail();
    });
    raw->OnPaid.Add(
        [](const platform::AdRevenue& r) { FireOnInterstitialPaid(r.currency, r.micros); });
    raw->OnClicked.Add([] { FireOnInterstitialClick(); });
}

// False means there was nothing ready and no event fired. True means that Show() was called; a
// failure to show is reported separately through OnFailedToShow.
bool AdMobController::ShowInterstitial() {
    if (!interstitialAd_ || !interstitialAd_->CanShow()) return false;
    interstitialAd_->Show();
    FireOnInterstitialShow();
    return true;
}

bool AdMobController::IsInterstitialLoaded() const {
    return interstitialAd_ && interstitialAd_->CanShow();
}

// The limit itself counts as expired: with a period of 3600 seconds, an ad loaded 3600 seconds ago
// is expired and one of 3599 is not. Without a showable ad the answer is false.
bool AdMobController::IsInterstitialExpired(Duration period) const {
    return IsInterstitialLoaded() &&
           Duration(Now().SecondsSince(interstitialAdLoadTime_)) >= period;
}

AdController::Duration AdMobController::GetInterstitialCacheDuration() const {
    // Zero also stands for no ad, so check IsInterstitialLoaded() to tell that from one just
    // loaded.
    if (!IsInterstitialLoaded()) return Duration::zero();
    return Duration(Now().SecondsSince(interstitialAdLoadTime_));
}

void AdMobController::DestroyInterstitial() {
    if (interstitialAd_) {
        auto ad = std::move(interstitialAd_);
        // The network may still share the ad, so its handlers are removed and not left to die with
        // it.
        ad->OnClosed.Clear();
        ad->OnFailedToShow.Clear();
        ad->OnPaid.Clear();
        ad->OnClicked.Clear();
        interstitialAd_.reset();
    }
    interstitialLowFloor_ = false;
    interstitialRequested_ = false;
}

// Rewarded.

void AdMobController::LoadRewarded(bool showOnLoad) {
    // When a request already stands, showOnLoad is ignored too; ShowRewardedOnLoad() and
    // CancelRewarded() change the choice.
    if (IsRewardedRequested()) return;
    std::weak_ptr<char> alive = life_;
    Network().LoadRewarded(
        AdUnitId::Rewarded(),
        [this, alive](std::shared_ptr<platform::FullScreenAd> ad, const std::string& error) {
            if (alive.expired()) return;
            if (!error.empty() || !ad) {
                Error(error.empty() ? "Rewarded ad fail to load"
                                    : "Rewarded ad fail to load. Error=" + error);
                DropRewarded();
                // Unlike the interstitial, a failed load is reported to listeners, with the same
                // event as a failure to show.
                FireOnRewardedFail();
                return;
            }
            rewardedAdLoadTime_ = Now();
            AttachRewarded(std::move(ad));
            // Reads the member and not the argument, so a change of mind made while the ad was
            // loading counts.
            if (rewardedShowOnLoad_) ShowRewardedNow();
        });
    rewardedRequested_ = true;
    rewardedShowOnLoad_ = showOnLoad;
}

void AdMobController::AttachRewarded(std::shared_ptr<platform::FullScreenAd> ad) {
    rewardedAd_ = std::move(ad);
    auto* raw = rewardedAd_.get();
    raw->OnClosed.Add([this, raw] {
        if (raw != rewardedAd_.get()) return;
        // Removes the OnRewardEarned handler as well, so a reward has to be reported before the
        // close to be heard.
        DropRewarded();
        FireOnRewardedClose();
    });
    raw->OnFailedToShow.Add([this, raw](const std::string& error) {
        if (raw != rewardedAd_.get()) return;
        Error("OnRewardedFullScreenFailed. Error=" + error);
        DropRewarded();
        FireOnRewardedFail();
    });
    raw->OnRewardEarned.Add([] { FireOnRewardedEarn(); });
    raw->OnPaid.Add([](const platform::AdRevenue& r) { FireOnRewardedPaid(r.currency, r.micros); });
    raw->OnClicked.Add([] { FireOnRewardedClick(); });
}

// Shared by the direct call and the load answer, so both fire FireOnRewardedShow() only when an ad
// could be shown.
bool AdMobController::ShowRewardedNow() {
    if (!rewardedAd_ || !rewardedAd_->CanShow()) return false;
    rewardedAd_->Show();
    FireOnRewardedShow();
    return true;
}

bool AdMobController::ShowRewarded() {
    return ShowRewardedNow();
}

// The flag is read once, when the load answers. For an ad already loaded, ShowRewarded() is the
// call that shows it.
void AdMobController::ShowRewardedOnLoad() {
    if (IsRewardedRequested()) rewardedShowOnLoad_ = true;
}

// Withdraws only the automatic show; the load goes on and its ad stays available to
// ShowRewarded().
void AdMobController::CancelRewarded() {
    if (IsRewardedRequested()) rewardedShowOnLoad_ = false;
}

bool AdMobController::IsRewardedLoaded() const {
    return rewardedAd_ && rewardedAd_->CanShow();
}

bool AdMobController::IsRewardedExpired(Duration period) const {
    return IsRewardedLoaded() && Duration(Now().SecondsSince(rewardedAdLoadTime_)) >= period;
}

AdController::Duration AdMobController::GetRewardedCacheDuration() const {
    if (!IsRewardedLoaded()) return Duration::zero();
    return Duration(Now().SecondsSince(rewardedAdLoadTime_));
}

// Safe to repeat: without an ad it only clears the flags, which also lets a new LoadRewarded()
// through.
void AdMobController::DropRewarded() {
    if (rewardedAd_) {
        auto ad = std::move(rewardedAd_);
        ad->OnClosed.Clear();
        ad->OnFailedToShow.Clear();
        ad->OnRewardEarned.Clear();
        ad->OnPaid.Clear();
        ad->OnClicked.Clear();
        rewardedAd_.reset();
    }
    rewardedShowOnLoad_ = false;
    rewardedRequested_ = false;
}

// ---- AdMobUtils -------------------------------------------------------------

namespace AdMobUtils {

std::string GetAdMobDeviceID() {
    return GetAndroidAdMobID();
}

// The device ID's MD5 as 32 upper-case hex digits; Md5Sum() itself gives lower case.
std::string GetAndroidAdMobID() {
    std::string id = Md5Sum(platform::Platform::Get().device().deviceId());
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return id;
}

std::string Md5Sum(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Each byte gives two digits, high half first: 0x3F becomes "3f". MD5's 16 bytes make 32
    // digits, so the padding below adds nothing to a full digest.
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    if (out.size() < 32) out.insert(0, 32 - out.size(), '0');
    return out;
}

}  // namespace AdMobUtils
