#pragma once
// TrackingStateChecker: remembers the ad-tracking status and reports its
// changes to analytics ("at_install_..." the first time, "later_..." after),
// with a played-hours counter for reminders. On this platform the status
// source answers Undefined and there is no tracking setting, so on a normal
// launch it only loads its record and status and saves the record when it
// goes. CountryDetection reads the locale's country.
//
// A component on the start-up scene's persistent object.

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"

class AnalyticsTimeTracker;

class TrackingStateChecker : public engine::Cloneable<TrackingStateChecker> {
  public:
    enum class TrackingStatus { Undefined = 0, Allowed = 1, Disallowed = 2 };
    struct CheckStats {
        int checks = 0;
        int hours = 0;
    };

    static constexpr const char* STATS_PREFS_KEY = "TrackingStateChecker.Stats";
    static constexpr const char* TRACKING_STATUS_KEY = "TrackingStateChecker.TrackStatus";
    static constexpr int FIRST_CHECK_TIME = 1;
    static constexpr int SECOND_CHECK_TIME = 2;
    static constexpr int REGULAR_CHECK_TIME = 4;

    static bool HasTrackingSettigs() { return false; }
    static TrackingStatus GetTrackingStatus() { return TrackingStatus::Undefined; }

    void Start() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

    void LoadStats();
    void SaveStats() const;
    void LoadTrackingStatus();
    void SaveTrackingStatus() const;
    engine::Routine CheckTrackingStatusRoutine();
    // Reports a status the source gave, as the status check does.
    void ApplyStatus(TrackingStatus status);
    void OnHourPlayed();
    void OnSceneLoaded();

    AnalyticsTimeTracker* timeTracker = nullptr;
    CheckStats checkStats;
    bool statsLoaded = false;
    TrackingStatus currentStatus = TrackingStatus::Undefined;
    bool hasTrackingSettings = false;
};

// The reminder to allow tracking (opened from the console only).
class TrackingReminderWindow : public engine::Cloneable<TrackingReminderWindow> {
  public:
    // Opens the window by its name; set by the window system.
    static inline std::function<TrackingReminderWindow*()> open;
    engine::Event<> OnOpenSettings;
    std::function<void()> close;

    void OnSettingsButton();
    void OnNotNowButton();
};

// The platform's tracking-permission provider; this platform has none to ask.
class ATTProvider {};

namespace CountryDetection {
std::string CountryCodeString();
}
