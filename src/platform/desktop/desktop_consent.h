#pragma once
// DesktopConsent: the consent component of a desktop build. Whether the
// player falls under the privacy regulation (the GDPR flag) follows the
// country of the system locale; the answer to the form is kept in
// "consent.json" in the data folder, so the form is asked once. The form
// itself is drawn by the game: it reads formShowing() and calls
// AnswerForm() with the player's choice. Tests make updates fail with
// FailUpdates(). Owned by `Platform`.

#include <string>

#include "platform/consent.h"

namespace platform {

class MainThreadQueue;

class DesktopConsent : public ConsentService {
  public:
    DesktopConsent(MainThreadQueue& queue, std::string dataDir, bool underGdpr);

    void RequestUpdate(bool underAgeOfConsent, ConsentDone done) override;
    void LoadAndShowFormIfRequired(ConsentDone done) override;
    void LoadForm(ConsentDone loaded) override;
    void ShowForm(ConsentDone dismissed) override;
    ConsentStatus consentStatus() const override { return status_; }
    PrivacyOptionsRequirement privacyOptionsRequirement() const override { return requirement_; }
    bool isFormAvailable() const override { return updated_ && underGdpr_; }
    bool canRequestAds() const override;
    bool personalizedAdsAllowed() const override {
        return !underGdpr_ || (answered_ && personalized_);
    }

    bool underGdpr() const { return underGdpr_; }
    bool formShowing() const { return static_cast<bool>(formDone_); }
    // The player's answer on the form: personalised ads or not. Either is consent given.
    void AnswerForm(bool personalizedAds);
    bool personalizedAds() const { return personalized_; }

    // Every update fails with `error` from now on; empty: they succeed again.
    void FailUpdates(std::string error) { failUpdates_ = std::move(error); }

  private:
    void Load();
    void Save() const;
    void Open(ConsentDone done);

    MainThreadQueue& queue_;
    std::string path_;
    bool underGdpr_;
    bool updated_ = false;
    bool answered_ = false;
    bool personalized_ = false;
    bool formLoaded_ = false;
    ConsentStatus status_ = ConsentStatus::Unknown;
    PrivacyOptionsRequirement requirement_ = PrivacyOptionsRequirement::Unknown;
    ConsentDone formDone_;
    std::string failUpdates_;
};

// Whether a country (ISO 3166 alpha-2, any case) is one where ads need consent:
// the European Economic Area, the United Kingdom and Switzerland.
bool IsConsentRegion(const std::string& country);

}  // namespace platform
