#pragma once
// The ad network's user-consent component: whether this player must be asked
// (privacy regulations of their region), the consent form, and whether ad
// requests are allowed. It knows nothing of the game's own terms and age
// gate, which sit in front of it. Answers arrive on the main thread during a
// platform update; an empty error text means success.

#include <functional>
#include <string>

#include "platform/service.h"

namespace platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirement { Unknown, NotRequired, Required };

using ConsentDone = std::function<void(const std::string& error)>;

class ConsentService : public Service {
  public:
    // Asks for this player's consent requirements; until it answers the status is
    // whatever the last launch left.
    virtual void RequestUpdate(bool underAgeOfConsent, ConsentDone done) = 0;
    // Shows the form when the update said one is required; `done` once it is answered.
    virtual void LoadAndShowFormIfRequired(ConsentDone done) = 0;
    // The form on the player's request (the privacy button in settings).
    virtual void LoadForm(ConsentDone loaded) = 0;
    virtual void ShowForm(ConsentDone dismissed) = 0;

    virtual ConsentStatus consentStatus() const = 0;
    virtual PrivacyOptionsRequirement privacyOptionsRequirement() const = 0;
    virtual bool isFormAvailable() const = 0;
    virtual bool canRequestAds() const = 0;
    // Whether ads may be chosen from the player's data: where no consent is needed, or where
    // the player gave it. The ad network reads it for every ad it loads.
    virtual bool personalizedAdsAllowed() const {
        return consentStatus() == ConsentStatus::NotRequired;
    }
};

const char* ToString(PrivacyOptionsRequirement requirement);

}  // namespace platform
