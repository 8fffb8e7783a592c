// AdsManager: the start-up gate - terms, age and the ad network's consent update.

#include <fmt/format.h>

#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "engine/text/number_text.h"
#include "platform/consent.h"
#include "platform/platform.h"
#include "services/ads/ad_mob_messaging_util.h"
#include "services/ads/ads_manager.h"
#include "services/ads/age_question_dialog.h"
#include "services/service_host.h"

namespace {
engine::Preferences& Prefs() {
    return engine::Engine::Get().prefs();
}
engine::DateTime UtcNow() {
    return engine::DateTime::FromWallTime(engine::Time().Now(), 0);
}
}  // namespace

// Accepted terms alone are not enough: a player whose acceptance is stored but whose age is
// unknown still has to pass the gate, and ShowTerms then skips straight to the age question.
bool AdsManager::IsNeedToShowTerms() {
    if (!Prefs().HasKey(kGdprKey)) return true;
    return isNeedAskAge();
}

void AdsManager::ShowTerms() {
    if (Prefs().HasKey(kGdprKey)) {
        InitTerms();
        return;
    }
    auto& clock = engine::Time();
    // Read before anything pauses the clock, then handed from step to step. A later step that read
    // the clock itself would find 0 and restore the pause instead of the game's speed.
    const float timeScale = clock.timeScale();
    const bool agePending = isNeedAskAge();
    if (!gateWindows.showTerms) {
        // The app's own terms window, whose accept button calls AcceptTerms.
        Window* window =
            WindowsManager::ShowWindow(kTermsWindow, WindowsManager::WindowLayer::Window, false);
        if (!window) {
            engine::Log::Error("AdsManager: the terms window is missing");
            return;
        }
        window->keepOnSceneChange = true;
        // AcceptTerms is called from the button without arguments, so the speed to restore waits
        // in the shared state.
        state().timeScaleBeforeTerms = timeScale;
        clock.SetTimeScale(0);
        return;
    }
    // The accept callback has to close a window whose handle exists only once showTerms has
    // returned. Both lambdas therefore share this box, which is filled by the assignment and
    // emptied when the window starts to hide.
    auto window = std::make_shared<std::shared_ptr<GateWindowHandle>>();
    *window = gateWindows.showTerms([timeScale, window] {
        state().accessGdpr = true;
        Prefs().SetInt(kGdprKey, 1);
        OnTermsDone(timeScale);
        if (*window && (*window)->close) (*window)->close();
    });
    // Without a window nothing would ever restart the clock, so this return has to come before the
    // pause.
    if (!*window) return;
    (*window)->keepOnSceneChange = true;
    clock.SetTimeScale(0);
    (*window)->OnHideStart.Add([timeScale, agePending, window] {
        // With the age still pending, OnTermsDone has already moved on to the age question, which
        // holds the clock at 0 and restores it when it hides. Restoring it here would let the game
        // run behind that question.
        if (!agePending) engine::Time().SetTimeScale(timeScale);
        window->reset();  // the handle no longer needs itself
    });
}

void AdsManager::AcceptTerms() {
    auto& s = state();
    s.accessGdpr = true;
    Prefs().SetInt(kGdprKey, 1);
    // The fallback covers an acceptance for which ShowTerms saved no speed. The saved value is
    // then dropped, so a later acceptance cannot restore an outdated one.
    const float timeScale = s.timeScaleBeforeTerms.value_or(engine::Time().timeScale());
    s.timeScaleBeforeTerms.reset();
    if (!isNeedAskAge()) engine::Time().SetTimeScale(timeScale);
    OnTermsDone(timeScale);
}

void AdsManager::InitTerms() {
    if (Prefs().HasKey(kGdprKey)) state().accessGdpr = Prefs().GetInt(kGdprKey, 1) == 1;
    OnTermsDone(engine::Time().timeScale());
}

// Both ways of accepting and an already stored acceptance meet here. A known age leads directly to
// OnAgeCheckDone; otherwise the question comes first and its answer leads there.
void AdsManager::OnTermsDone(float timeScale) {
    if (!isNeedAskAge()) {
        engine::Time().SetTimeScale(timeScale);
        OnAgeCheckDone();
        return;
    }
    if (!gateWindows.showAgeQuestion) {
        if (auto* dialog = WindowsManager::ShowWindow<AgeQuestionDialog>(
                WindowsManager::WindowLayer::Window, false)) {
            dialog->keepOnSceneChange = true;
            engine::Time().SetTimeScale(0);
            dialog->OnSubmit.Add([] { OnAgeCheckDone(); });
            dialog->OnHideStart.Add(
                [timeScale](Window&) { engine::Time().SetTimeScale(timeScale); });
            return;
        }
        // Without an age question the game still starts; with no age stored, ads never do.
        engine::Log::Warning("AdsManager: no age question to show");
        engine::Time().SetTimeScale(timeScale);
        OnAgeCheckDone();
        return;
    }
    // The hook only reports a number, so the age is stored here, before OnAgeCheckDone starts the
    // consent update.
    auto dialog = gateWindows.showAgeQuestion([](int age) {
        SetUserAge(age);
        engine::Log::Info("Selected User age: {}", userAge());
        OnAgeCheckDone();
    });
    if (!dialog) return;
    engine::Time().SetTimeScale(0);
    dialog->OnHideStart.Add([timeScale] { engine::Time().SetTimeScale(timeScale); });
}

void AdsManager::OnAgeCheckDone() {
    UpdateConsent();
    // Start-up goes on at once; the consent answer gates advertising alone.
    OnUserConsentAcquired.Invoke();
}

void AdsManager::UpdateConsent() {
    AdMobMessagingUtil::UpdateConsentInfo(&OnConsentDone, &OnConsentError);
}

void AdsManager::OnConsentDone() {
    auto& s = state();
    s.gdprConsentUpdated = true;
    s.userUnderGDPR = platform::Platform::Get().consent().privacyOptionsRequirement() ==
                      platform::PrivacyOptionsRequirement::Required;
    Init();
}

// A failed update still counts as updated and still runs Init, then schedules another try. Each
// new failure comes back here, so tries repeat every kConsentRetrySeconds until one succeeds, and
// Init must bear being called again.
void AdsManager::OnConsentError() {
    state().gdprConsentUpdated = true;
    Init();
    if (instance_) instance_->StartRoutine(instance_->RetryUpdateConsent());
}

engine::Routine AdsManager::RetryUpdateConsent() {
    co_await engine::RealSeconds(kConsentRetrySeconds);
    UpdateConsent();
}

// Loads the stored record first, so the answer is right even before anything else has touched the
// age. An age without its date counts as unknown, because userAge needs both.
bool AdsManager::isNeedAskAge() {
    CheckAgeData();
    const auto& s = state();
    return s.userAge == -1 || s.ageQuestionDate == engine::DateTime::Min();
}

// Ages the stored answer by calendar years, ignoring month and day: 12 given in one year reads 14
// two years later. It does not load the record itself; until isNeedAskAge or SetUserAge has run it
// can return -1.
int AdsManager::userAge() {
    const auto& s = state();
    if (s.userAge < 0) return s.userAge;
    return s.userAge + (UtcNow().year() - s.ageQuestionDate.year());
}

void AdsManager::SetUserAge(int age) {
    auto& s = state();
    s.userAge = age;
    s.ageQuestionDate = UtcNow();
    // Doubled braces are fmt's escape for literal ones, so age 12 is written as
    // {"age":12,"agqst":"..."}, with the date as a quoted number that CheckAgeData reads back.
    Prefs().SetString(kUserAgeKey,
                      fmt::format("{{\"age\":{},\"agqst\":\"{}\"}}", age,
                                  engine::DoubleToString(s.ageQuestionDate.ToOleDate())));
}

void AdsManager::CheckAgeData() {
    auto& s = state();
    // Once both values are in memory the store is not read again, which keeps repeated
    // isNeedAskAge calls cheap.
    if (!(s.userAge == -1 || s.ageQuestionDate == engine::DateTime::Min())) return;
    if (!Prefs().HasKey(kUserAgeKey)) return;
    // A record that does not read leaves the age unknown, so it is asked again.
    try {
        const std::string text = Prefs().GetString(kUserAgeKey);
        std::string error;
        const auto json = engine::JsonNode::Parse(text, &error);
        if (!json) throw std::runtime_error(error);
        for (const auto& [name, value] : json->members()) {
            if (name == "age") s.userAge = value.AsInt(s.userAge);
            if (name == "agqst") {
                if (const auto date = engine::DateTime::FromOleDate(value.AsDouble(0)))
                    s.ageQuestionDate = *date;
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Warning("AdsManager: unreadable {}: {}", kUserAgeKey, e.what());
        // The loop may have filled one field before the exception, so both go back to unknown
        // together.
        s.userAge = -1;
        s.ageQuestionDate = engine::DateTime::Min();
    }
}

// Memory and store must be cleared together: CheckAgeData would reload a record left behind, and
// values left in memory would keep the question from being asked.
void AdsManager::ResetAgeData() {
    state().userAge = -1;
    state().ageQuestionDate = engine::DateTime::Min();
    Prefs().DeleteKey(kUserAgeKey);
}

void AdsManager::ResetTermsAgreement() {
    Prefs().DeleteKey(kGdprKey);
}

bool AdsManager::IsGDPRFormAvailable() {
    return platform::Platform::Get().consent().isFormAvailable();
}

void AdsManager::ShowGDPRConsentMessage() {
    AdMobMessagingUtil::ShowConsentForm();
}
