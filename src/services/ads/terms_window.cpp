/*
 * Handles the taps of the terms window: accepting closes it before AcceptTerms runs, so an age
 * question opened from there comes up after that close.
 */
#include "services/ads/terms_window.h"

#include "app/look_hooks.h"
#include "services/ads/ads_manager.h"
#include "services/service_host.h"

void TermsWindow::OnAcceptClick() {
    LookHooks::PlaySoundFX("button_tap");
    Close();
    if (continuesStartUp) AdsManager::AcceptTerms();
}

void TermsWindow::OnTermsClick() {
    LookHooks::PlaySoundFX("button_tap");
    ServiceHost::Get().OpenSettingLink("termsUrl");
}

void TermsWindow::OnPrivacyClick() {
    LookHooks::PlaySoundFX("button_tap");
    ServiceHost::Get().OpenSettingLink("privacyUrl");
}
