/*
 * Plays the tap sound for each button, then closes the window through `close`, if set, before
 * announcing yes or no; an outside tap closes it only when opened from settings.
 */
#include "services/ads/gate_windows.h"

#include "services/service_host.h"

namespace {
void Tap() {
    ServiceHost::Get().playSound("button_tap");
}
}  // namespace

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
