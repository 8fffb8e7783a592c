/*
 * Runs the consent flow as a small state machine: an update sets the status, a form may then open,
 * and the answer settles the status and is written to disk. An open form is nothing more than a
 * stored callback, formDone_, which Open sets and AnswerForm takes away. LoadForm needs a
 * successful update first, and ShowForm needs a LoadForm that found a form. Results reach the
 * caller through tasks posted to the queue.
 */
#include "platform/desktop/desktop_consent.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "platform/desktop/files.h"
#include "platform/main_thread_queue.h"

namespace platform {

namespace {
constexpr std::array<std::string_view, 32> kConsentRegions = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
    "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO", "GB", "CH"};
}  // namespace

bool IsConsentRegion(const std::string& country) {
    // Works on an upper-case copy, so "gb" matches "GB"; an empty country matches no entry.
    std::string upper = country;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return std::find(kConsentRegions.begin(), kConsentRegions.end(), upper) !=
           kConsentRegions.end();
}

DesktopConsent::DesktopConsent(MainThreadQueue& queue, std::string dataDir, bool underGdpr)
    : queue_(queue), path_(std::move(dataDir) + "/consent.json"), underGdpr_(underGdpr) {
    Load();
}

void DesktopConsent::Load() {
    const auto json = ReadJsonRecord(path_, "DesktopConsent");
    // Without a record the status stays Unknown, which does not allow ad requests.
    if (!json) return;
    answered_ = JsonField(*json, "answered", false);
    personalized_ = JsonField(*json, "personalized", false);
    // What the last launch knew holds until this launch's update answers.
    if (answered_) status_ = ConsentStatus::Obtained;
}

void DesktopConsent::Save() const {
    const nlohmann::json json = {{"answered", answered_}, {"personalized", personalized_}};
    WriteTextFileAtomically(path_, json.dump(), true);
}

void DesktopConsent::RequestUpdate(bool /*underAgeOfConsent*/, ConsentDone done) {
    queue_.Post(life(), [this, done = std::move(done)] {
        // A failing update leaves status, requirement and updated_ alone, so an answer loaded from
        // disk still allows ads.
        if (!failUpdates_.empty()) {
            if (done) done(failUpdates_);
            return;
        }
        updated_ = true;
        requirement_ = underGdpr_ ? PrivacyOptionsRequirement::Required
                                  : PrivacyOptionsRequirement::NotRequired;
        // Outside the regulation a stored answer is ignored: underGdpr_ false with answered_ true
        // gives NotRequired. Under it, answered_ alone chooses between Obtained and Required.
        status_ = !underGdpr_ ? ConsentStatus::NotRequired
                  : answered_ ? ConsentStatus::Obtained
                              : ConsentStatus::Required;
        if (done) done("");
    });
}

void DesktopConsent::LoadAndShowFormIfRequired(ConsentDone done) {
    // Unknown takes this path too, so RequestUpdate has to have completed before a form can open
    // from here.
    if (status_ != ConsentStatus::Required) {
        queue_.Post(life(), [done = std::move(done)] {
            if (done) done("");
        });
        return;
    }
    Open(std::move(done));
}

void DesktopConsent::LoadForm(ConsentDone loaded) {
    queue_.Post(life(), [this, loaded = std::move(loaded)] {
        formLoaded_ = isFormAvailable();
        if (loaded) loaded(formLoaded_ ? "" : "No consent form is available");
    });
}

void DesktopConsent::ShowForm(ConsentDone dismissed) {
    if (!formLoaded_) {
        queue_.Post(life(), [dismissed = std::move(dismissed)] {
            if (dismissed) dismissed("The consent form is not loaded");
        });
        return;
    }
    formLoaded_ = false;  // a loaded form shows once
    Open(std::move(dismissed));
}

void DesktopConsent::Open(ConsentDone done) {
    // One form at a time: the first caller keeps its callback and the second gets an error.
    if (formDone_) {
        queue_.Post(life(), [done = std::move(done)] {
            if (done) done("The consent form is already showing");
        });
        return;
    }
    // Never empty, so formShowing() reads true until the answer.
    formDone_ = done ? std::move(done) : [](const std::string&) {};
}

void DesktopConsent::AnswerForm(bool personalizedAds) {
    // An answer with no form open is ignored and nothing is saved.
    if (!formDone_) return;
    answered_ = true;
    personalized_ = personalizedAds;
    status_ = ConsentStatus::Obtained;
    Save();
    // The exchange empties formDone_ before the task is posted, so formShowing() is already false
    // when the callback runs and the callback may open a form again.
    queue_.Post(life(), [done = std::exchange(formDone_, nullptr)] { done(""); });
}

bool DesktopConsent::canRequestAds() const {
    // Unknown and Required both refuse.
    return status_ == ConsentStatus::NotRequired || status_ == ConsentStatus::Obtained;
}

}  // namespace platform
