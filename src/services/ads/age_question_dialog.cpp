/*
 * Handles the age question's two buttons; submitting passes the wheel's age to AdsManager before
 * OnSubmit is raised and the window closes.
 */
#include "services/ads/age_question_dialog.h"

#include "app/look_hooks.h"
#include "app/windows/windows_manager.h"
#include "engine/core/log.h"
#include "services/ads/ads_manager.h"
#include "services/ads/age_selector.h"

void AgeQuestionDialog::OnSubmitButton() {
    LookHooks::PlaySoundFX("button_tap");
    // Without a wheel no age is set, yet the submission still goes through.
    if (auto* selector = ageSelector.get()) AdsManager::SetUserAge(selector->selectedAge());
    engine::Log::Info("Selected User age: {}", AdsManager::userAge());
    OnSubmit.Invoke();
    Close();
}

void AgeQuestionDialog::OnWhyButton() {
    WindowsManager::Alert("Why we are asking your age?",
                          LookHooks::Text("AgeQuestionDialog_WhyMessage"), "OK");
}
