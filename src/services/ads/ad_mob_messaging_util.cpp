/*
 * Adapts the platform's consent service to plain functions and callbacks. An update runs as a
 * chain: request the consent information, load and show the form if one is required, then report
 * back. Each step starts inside the previous step's answer, and an error at either step ends the
 * chain.
 */
#include "services/ads/ad_mob_messaging_util.h"

#include "engine/core/log.h"
#include "platform/consent.h"
#include "platform/platform.h"

namespace AdMobMessagingUtil {

namespace {
platform::ConsentService& Consent() {
    return platform::Platform::Get().consent();
}
}  // namespace

// Each answer leads to one of the two callbacks. Both are called without a check, so neither may
// be empty: calling an empty std::function throws.
void UpdateConsentInfo(std::function<void()> onConsentUpdated,
                       std::function<void()> onConsentError) {
    // The callbacks are captured by copy, so they outlive this call if the answer comes later.
    Consent().RequestUpdate(false, [onConsentUpdated, onConsentError](const std::string& error) {
        if (!error.empty()) {
            engine::Log::Warning("ConsentUpdate error: {}", error);
            onConsentError();
            return;
        }
        Consent().LoadAndShowFormIfRequired(
            [onConsentUpdated, onConsentError](const std::string& formError) {
                if (!formError.empty()) {
                    engine::Log::Warning("ConsentForm error: {}", formError);
                    onConsentError();
                    return;
                }
                engine::Log::Info("User Consent Updated");
                engine::Log::Info("PrivacyOptionsRequirement = {}",
                                  platform::ToString(Consent().privacyOptionsRequirement()));
                engine::Log::Info("ConsentInformation.IsConsentFormAvailable() = {}",
                                  Consent().isFormAvailable() ? "True" : "False");
                // Reached also when no form was required, as long as the service reports no error.
                onConsentUpdated();
            });
    });
}

// Failures are only logged; the caller gets no result.
void ShowConsentForm() {
    Consent().LoadForm([](const std::string& loadError) {
        if (!loadError.empty()) {
            engine::Log::Warning("Form loadError: {}", loadError);
            return;
        }
        Consent().ShowForm([](const std::string& showError) {
            if (!showError.empty()) engine::Log::Warning("Form showError: {}", showError);
        });
    });
}

bool IsUserConsentObtained() {
    return Consent().consentStatus() == platform::ConsentStatus::Obtained;
}
bool IsPrivacyConsentRequired() {
    return Consent().privacyOptionsRequirement() == platform::PrivacyOptionsRequirement::Required;
}
bool IsConsentFormAvailable() {
    return Consent().isFormAvailable();
}
bool IsCanUseAds() {
    return Consent().canRequestAds();
}
void ResetConsent() {}

}  // namespace AdMobMessagingUtil
