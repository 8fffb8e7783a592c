#include "services/ads/gate_windows.h"

#include "engine/core/log.h"
#include "platform/links.h"
#include "platform/platform.h"
#include "services/ads/ad_prompt.h"
#include "services/ads/ads_manager.h"
#include "services/service_host.h"

namespace {
void Tap() {
    if (AdPrompt::playSound) AdPrompt::playSound("button_tap");
}
void Open(const char* setting) {
    const std::string url = ServiceHost::Get().deployment().Get(setting);
    if (url.empty() || !platform::Platform::Exists()) return;
    platform::Platform::Get().links().OpenUrl(url);
}
}  // namespace

void TermsWindow::OnAcceptButton() {
    Tap();
    OnAccept.Invoke();
    if (autoClose && close) close();
}

void TermsWindow::OnTermsButton() {
    Tap();
    Open("termsUrl");
}

void TermsWindow::OnPrivacyButton() {
    Tap();
    Open("privacyUrl");
}

void AgeQuestionDialog::OnSubmitButton() {
    Tap();
    AdsManager::SetUserAge(selectedAge());
    engine::Log::Info("Selected User age: {}", AdsManager::userAge());
    OnSubmit.Invoke();
    if (close) close();
}

void AgeQuestionDialog::OnWhyButton() {
    auto& host = ServiceHost::Get();
    if (AdsManager::gateWindows.showBlockingAlert) {
        // An ordinary alert: its OK closes it.
        AdsManager::gateWindows.showBlockingAlert("Why we are asking your age?",
                                                  host.localize("AgeQuestionDialog_WhyMessage"), "OK",
                                                  [] { return true; });
    }
}

void GDPRWindow::OnOutsideClick() {
    if (openFromSettings && close) close();
}

void GDPRWindow::OnLearnMoreButton() {
    Tap();
    Open("gdprUrl");
}

void GDPRWindow::OnYesButton() {
    Tap();
    if (close) close();
    OnYes.Invoke();
}

void GDPRWindow::OnNoButton() {
    Tap();
    if (close) close();
    OnNo.Invoke();
}

void GDPRWindow::OnCloseButton() {
    Tap();
    if (close) close();
}
