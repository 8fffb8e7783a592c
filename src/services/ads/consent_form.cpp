/*
 * Passes on the player's consent answer at most once per form, then closes the window. The
 * consent, decline and confirm buttons all end in Answer. The presenter checks the desktop consent
 * component each frame, opens the window when a form is waiting, and connects the form's answer to
 * that component.
 */
#include "services/ads/consent_form.h"

#include "engine/core/log.h"
#include "platform/desktop/desktop_consent.h"
#include "platform/platform.h"
#include "services/service_host.h"

namespace {

void Tap() {
    ServiceHost::Get().playSound("button_tap");
}

// Null without a platform or with another kind of consent component; the presenter then does
// nothing.
platform::DesktopConsent* DesktopConsent() {
    if (!platform::Platform::Exists()) return nullptr;
    return dynamic_cast<platform::DesktopConsent*>(&platform::Platform::Get().consent());
}

}  // namespace

void ConsentForm::Answer(bool personalized) {
    // The close animation leaves the buttons live for a few frames; one answer is enough.
    if (answered_) return;
    answered_ = true;
    Tap();
    engine::Log::Info("Consent form answered: personalised ads {}",
                      personalized ? "allowed" : "declined");
    if (answer) answer(personalized);
    if (close) close();
}

void ConsentForm::OnConsentButton() {
    Answer(true);
}

void ConsentForm::OnDeclineButton() {
    Answer(false);
}

void ConsentForm::OnManageButton() {
    Tap();
    managing = true;
}

void ConsentForm::OnConfirmButton() {
    Answer(personalizedAds);
}

void ConsentForm::OnLearnMoreButton() {
    Tap();
    ServiceHost::Get().OpenSettingLink("gdprUrl");
}

void ConsentFormPresenter::Update() {
    auto* consent = DesktopConsent();
    if (!consent || !consent->formShowing() || shown_ || !open) return;
    ConsentForm* form = open();
    if (!form) return;
    shown_.Reset(form);
    form->personalizedAds = consent->personalizedAds();
    // Looks the component up again when the player answers instead of keeping the pointer from
    // this frame.
    form->answer = [](bool personalized) {
        if (auto* c = DesktopConsent()) c->AnswerForm(personalized);
    };
}
