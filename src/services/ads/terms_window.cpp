#include "services/ads/terms_window.h"

#include "app/look_hooks.h"
#include "services/ads/ads_manager.h"

void TermsWindow::OnAcceptClick() {
    LookHooks::PlaySoundFX("button_tap");
    Close();
    if (continuesStartUp) AdsManager::AcceptTerms();
}
