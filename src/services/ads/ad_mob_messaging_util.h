#pragma once
// AdMobMessagingUtil: the ad network's consent component as the start-up
// gate uses it - the consent update (with the form when one is required),
// the form on the player's request, and the component's status. It keeps no
// state; each update keeps its two callbacks for its own answer.

#include <functional>

namespace AdMobMessagingUtil {
void UpdateConsentInfo(std::function<void()> onConsentUpdated,
                       std::function<void()> onConsentError);
void ShowConsentForm();
bool IsUserConsentObtained();
bool IsPrivacyConsentRequired();
bool IsConsentFormAvailable();
bool IsCanUseAds();
void ResetConsent();
}  // namespace AdMobMessagingUtil
