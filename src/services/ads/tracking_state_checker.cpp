/*
 * Watches the tracking permission and reports its changes to analytics. Start restores the last
 * known status and the hour counters from the preferences; a finished scene load or a return of
 * focus then starts a routine that reads the current status and passes it to ApplyStatus, which
 * sends and stores only a change. Played hours are counted separately while tracking is not
 * allowed. The country lookup and the reminder window's buttons stand apart from this flow.
 */
#include "services/ads/tracking_state_checker.h"

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "services/analytics/analytics_trackers.h"
#include "services/analytics/game_event.h"
#include "services/service_host.h"

namespace {
engine::Preferences& Prefs() {
    return engine::Engine::Get().prefs();
}
}  // namespace

void TrackingStateChecker::Start() {
    LoadStats();
    LoadTrackingStatus();
    hasTrackingSettings = HasTrackingSettigs();
}

void TrackingStateChecker::OnFocus(bool focused) {
    // The permission can be changed in the system settings while the app is in the background, so
    // it is read again on return.
    if (focused && hasTrackingSettings) StartRoutine(CheckTrackingStatusRoutine());
}

void TrackingStateChecker::OnDestroy() {
    ServiceHost::Get().OnSceneLoadComplete.Remove(this, &TrackingStateChecker::OnSceneLoaded);
    SaveStats();
    if (timeTracker) timeTracker->OnHourPlayed.Remove(this, &TrackingStateChecker::OnHourPlayed);
}

void TrackingStateChecker::OnSceneLoaded() {
    // Unsubscribes first, so only the first scene load after subscribing triggers a check.
    ServiceHost::Get().OnSceneLoadComplete.Remove(this, &TrackingStateChecker::OnSceneLoaded);
    StartRoutine(CheckTrackingStatusRoutine());
}

void TrackingStateChecker::LoadStats() {
    checkStats = {};
    if (Prefs().HasKey(STATS_PREFS_KEY)) {
        if (const auto json = engine::JsonNode::Parse(Prefs().GetString(STATS_PREFS_KEY))) {
            checkStats.checks = (*json)["checks"].AsInt();
            checkStats.hours = (*json)["hours"].AsInt();
        }
    }
    statsLoaded = true;
}

void TrackingStateChecker::SaveStats() const {
    // OnDestroy saves even if Start never ran; without this guard it would overwrite the stored
    // counters with zeros.
    if (!statsLoaded) return;
    Prefs().SetString(STATS_PREFS_KEY, fmt::format("{{\"checks\":{},\"hours\":{}}}",
                                                   checkStats.checks, checkStats.hours));
}

void TrackingStateChecker::LoadTrackingStatus() {
    if (Prefs().HasKey(TRACKING_STATUS_KEY))
        currentStatus = static_cast<TrackingStatus>(Prefs().GetInt(TRACKING_STATUS_KEY));
}

void TrackingStateChecker::SaveTrackingStatus() const {
    Prefs().SetInt(TRACKING_STATUS_KEY, static_cast<int>(currentStatus));
}

engine::Routine TrackingStateChecker::CheckTrackingStatusRoutine() {
    for (int i = 0; i < 3; ++i) co_await engine::EndOfFrame();
    ApplyStatus(GetTrackingStatus());
}

// Undefined as the old status marks the first answer: going from Undefined to Allowed sends
// "at_install_allow", and losing the permission afterwards sends "later_disallow". Any status but
// Allowed counts as a disallow. Storing the new status keeps the same answer from being sent again
// after a restart.
void TrackingStateChecker::ApplyStatus(TrackingStatus status) {
    if (status == currentStatus) return;
    const bool atInstall = currentStatus == TrackingStatus::Undefined;
    const bool allowed = status == TrackingStatus::Allowed;
    const char* name = atInstall ? (allowed ? "at_install_allow" : "at_install_disallow")
                                 : (allowed ? "later_allow" : "later_disallow");
    GameEventManagerExtensions::TriggerAppTrackingStatusEvent(GameEventManager::instance(), name);
    currentStatus = status;
    SaveTrackingStatus();
}

void TrackingStateChecker::OnHourPlayed() {
    engine::Log::Info("TrackingStateChecker.OnHourPlayed");
    if (currentStatus == TrackingStatus::Allowed) return;
    ++checkStats.hours;
    // The wait depends on how many checks have been counted: FIRST_CHECK_TIME hours at 0,
    // SECOND_CHECK_TIME at 1, REGULAR_CHECK_TIME from 2 on. Reaching it adds a check and restarts
    // the hours from 0.
    const int threshold = checkStats.checks == 0   ? FIRST_CHECK_TIME
                          : checkStats.checks == 1 ? SECOND_CHECK_TIME
                                                   : REGULAR_CHECK_TIME;
    if (checkStats.hours >= threshold) {
        ++checkStats.checks;
        checkStats.hours = 0;
    }
    SaveStats();
}

// A platform error is logged and yields an empty string, so callers must accept an empty code as
// unknown.
std::string CountryDetection::CountryCodeString() {
    try {
        return platform::Platform::Get().device().localeCountry();
    } catch (const std::exception& e) {
        engine::Log::Error("{}", e.what());
        return {};
    }
}

void TrackingReminderWindow::OnSettingsButton() {
    ServiceHost::Get().playSound("button_tap");
    OnOpenSettings.Invoke();
    if (close) close();
}

void TrackingReminderWindow::OnNotNowButton() {
    ServiceHost::Get().playSound("button_tap");
    if (close) close();
}
