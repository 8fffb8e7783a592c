#include "services/ads/gate_windows.h"

#include "engine/core/log.h"
#include "services/ads/ads_manager.h"
#include "services/service_host.h"

namespace {
void Tap() {
    ServiceHost::Get().playSound("button_tap");
}
}  // namespace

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
                                                  host.localize("AgeQuestionDialog_WhyMessage"),
                                                  "OK", [] { return true; });
    }
}

void GDPRWindow::OnOutsideClick() {
    if (openFromSettings && close) close();
}

void GDPRWindow::OnLearnMoreButton() {
    Tap();
    ServiceHost::Get().OpenSettingLink("gdprUrl");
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
