#pragma once
// AdsManager: the gate in front of the game and ads — the terms the player
// accepts once ("AdsManager.GDPR"), then the consent update — and the
// interstitial between levels. This holds what start-up and the scene flow
// use of it: the terms check and window, the consent-acquired event, and the
// interstitial queries, which answer "no" while no ad controller is
// installed. Static; main thread only.

#include <memory>
#include <optional>
#include <string>

#include "app/version.h"
#include "engine/core/event.h"

// What the ad manager needs of the interstitial side of an ad network.
class InterstitialController {
  public:
    virtual ~InterstitialController() = default;
    // The pacing timer allows one now.
    virtual bool IsTimeToShow() const = 0;
    virtual bool IsLoaded() const = 0;
    // The last launch ended while an interstitial was on screen, recently enough to wait for one.
    virtual bool LastLaunchEndedOnInterstitial() const = 0;
    virtual void Show() = 0;
};

class AdsManager {
  public:
    static constexpr const char* kGdprKey = "AdsManager.GDPR";
    static constexpr const char* kTermsWindow = "TermsWindow";

    static bool IsNeedToShowTerms();
    // Shows the terms window (stopping game time) unless they were accepted before.
    static void ShowTerms();
    // The terms were accepted in the window: stored, game time restored, the flow goes on.
    static void AcceptTerms();
    // Reads the stored acceptance and starts the consent update.
    static void InitTerms();
    static inline engine::Event<> OnUserConsentAcquired;

    // The build part's decimal text has at least two digits and begins with "99".
    static bool IsDevelopVersion(const Version& version);

    static bool NeedWaitForInterstitialPreload();
    static bool IsInterstitialLoaded();
    static bool TryShowInterstitial();
    static inline engine::Event<> OnInterstitialHide;
    static inline engine::Event<> OnInterstitialFailed;

    static void SetController(std::shared_ptr<InterstitialController> controller);
    static void Reset();

  private:
    static bool IsInterstitialScene();
};
