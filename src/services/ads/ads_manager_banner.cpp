// AdsManager: the bottom banner and the rewarded ad.

#include "engine/core/log.h"
#include "services/ads/ad_controller.h"
#include "services/ads/ads_manager.h"
#include "base/banner_space.h"
#include "services/service_host.h"

using namespace GameEventManagerExtensions;

namespace {
GameEventManager& Bus() {
    return GameEventManager::instance();
}
}  // namespace

bool AdsManager::IsPossibleToShowBanner() {
    return ServiceHost::Get().isTutorialCompleted() && ServiceHost::Get().InColoringScene();
}

// In the UI canvas's reference units; the controller converts the banner's pixels.
int AdsManager::bannerHeight() {
    auto* adapter = AdController::Instance();
    return adapter ? adapter->GetBannerHeight() : 0;
}

// Takes the controller's answer as the truth, and a missing controller counts as not shown. While
// the banner is up, each call sends its current height to the layout again; the hidden call goes
// out only if the layout still believes a banner is there.
void AdsManager::RefreshBannerShown() {
    auto* adapter = AdController::Instance();
    state().isBannerShown = adapter && adapter->IsBannerShown();
    // The layout's view of the banner follows, so that panels stand above it.
    if (state().isBannerShown)
        BannerSpace::SetBannerShown(static_cast<float>(bannerHeight()));
    else if (BannerSpace::isBannerShown())
        BannerSpace::SetBannerHidden();
}

// Does one step per call. With nothing loaded it only requests a load and returns, without showing
// or raising OnBannerShow. The tutorial and scene test comes after that step, so a load may begin
// where a banner could not yet be shown.
void AdsManager::ShowBanner() {
    auto* adapter = AdController::Instance();
    if (!state().inited || !adapter || !CanRequestAds() || state().isBannerShown) return;
    if (!adapter->IsBannerLoaded()) {
        adapter->LoadBanner();
        return;
    }
    if (!IsPossibleToShowBanner()) return;
    adapter->ShowBanner();
    // State and layout are refreshed before the event, so OnBannerShow listeners read current
    // values.
    RefreshBannerShown();
    OnBannerShow.Invoke();
}

// OnBannerHide depends on what the controller reports after the hide, not on whether a banner was
// up before, so hiding an already hidden banner raises it again.
void AdsManager::HideBanner() {
    auto* adapter = AdController::Instance();
    if (!adapter) return;
    adapter->HideBanner();
    RefreshBannerShown();
    if (!state().isBannerShown) OnBannerHide.Invoke();
}

// The player may have left the coloring scene while the ad was loading; listeners then hear of a
// hide through HideBanner instead of a show.
void AdsManager::OnAdBannerLoaded() {
    RefreshBannerShown();
    if (!IsPossibleToShowBanner())
        HideBanner();
    else
        OnBannerShow.Invoke();
}

void AdsManager::OnAdBannerDestroyed() {
    RefreshBannerShown();
    OnBannerHide.Invoke();
}

void AdsManager::OnFadeInStart() {
    const auto& host = ServiceHost::Get();
    // Acts only on the way out of that scene: a fade from it into itself leaves the banner alone.
    if (host.currentScene != "HCSilhouetteLevel" && host.previousScene == "HCSilhouetteLevel")
        HideBanner();
}

void AdsManager::ReloadBanner() {
    auto* adapter = AdController::Instance();
    // Hiding comes before the unload, so state, layout and listeners have been told by the time
    // the banner is dropped.
    HideBanner();
    if (!adapter) return;
    adapter->UnloadBanner();
    if (IsPossibleToShowBanner() && adapter->IsInitialized() && CanRequestAds() &&
        !adapter->IsBannerLoaded())
        adapter->LoadBanner();
}

void AdsManager::OnAdBannerPaid(const std::string& currency, std::int64_t value) {
    TriggerPaidBannerAdEvent(Bus(), Sdk(), currency, value);
}

void AdsManager::OnAdBannerClick() {
    TriggerClickBannerAdEvent(Bus(), Sdk());
}

// ---- rewarded ---------------------------------------------------------------

void AdsManager::PreloadRewarded() {
    auto* adapter = AdController::Instance();
    if (!state().inited || !adapter || !CanRequestAds() || adapter->IsRewardedLoaded()) return;
    adapter->LoadRewarded(false);
}

// Three cases: a loaded ad is shown now; with no request pending, a load starts with true, where
// PreloadRewarded passes false; a request already pending, such as one from PreloadRewarded, is
// not repeated but told to show its ad on load.
void AdsManager::ShowRewarded() {
    auto* adapter = AdController::Instance();
    if (!adapter || !CanRequestAds()) return;
    if (adapter->IsRewardedLoaded()) {
        adapter->ShowRewarded();
    } else if (!adapter->IsRewardedRequested()) {
        adapter->LoadRewarded(true);
    } else {
        adapter->ShowRewardedOnLoad();
    }
}

void AdsManager::CancelRewarded() {
    if (auto* adapter = AdController::Instance()) adapter->CancelRewarded();
}

bool AdsManager::IsRewardedPreloaded() {
    auto* adapter = AdController::Instance();
    return adapter && adapter->IsRewardedLoaded();
}

AdsManager::Duration AdsManager::GetRewardedCacheTime() {
    auto* adapter = AdController::Instance();
    return adapter ? adapter->GetRewardedCacheDuration() : Duration::zero();
}

void AdsManager::OnAdRewardedShow() {
    // Stops the interstitial timer while the rewarded ad is up; the close and fail handlers start
    // it again.
    state().timerActive = false;
    OnRewardedShow.Invoke();
    TriggerViewRewardedAdEvent(Bus(), Sdk());
}

void AdsManager::OnAdRewardedClose() {
    state().timerActive = true;
    OnRewardedHide.Invoke();
}

void AdsManager::OnAdRewardedEarn() {
    // A watched rewarded ad postpones the next interstitial by a full interval.
    state().interstitialTimer = 0;
    OnRewardedFinished.Invoke();
}

void AdsManager::OnAdRewardedFail() {
    // A failure after the ad was shown must not leave the interstitial timer stopped.
    state().timerActive = true;
    OnRewardedFailed.Invoke();
}

void AdsManager::OnAdRewardedPaid(const std::string& currency, std::int64_t value) {
    // Completion is reported together with the payment, ahead of the paid event; OnAdRewardedEarn
    // sends neither.
    TriggerCompleteRewardedAdEvent(Bus(), Sdk());
    TriggerPaidRewardedAdEvent(Bus(), Sdk(), currency, value);
}

void AdsManager::OnAdRewardedClick() {
    TriggerClickRewardedAdEvent(Bus(), Sdk());
}
