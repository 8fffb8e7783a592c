#pragma once
// The behaviour of the developer service windows: what each shows and what
// its buttons do, kept as components with their label texts so that a
// window's view only draws them and forwards taps. AdSettingsWindow pokes
// the ad manager (with a test rewarded ad), TimeControlWindow edits an
// install date and an offset that never leave it, NotificationSettingsWindow
// sends test notifications, NewsSettingsWindow triggers news requests,
// RateAppSettingsWindow shows and resets the rating prompt's score.
// ConsoleActions holds the in-game console's static actions.

#include <chrono>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/text/date_time.h"
#include "services/analytics/game_event.h"
#include "services/notifications/notification_store.h"
#include "services/service_host.h"

namespace DeveloperText {
// d:h:m:s, two digits each.
std::string TimeToInterstitial(float seconds);
// h:m:s, two digits each, or "--:--:--" for zero.
std::string HeldFor(std::chrono::duration<double> held);
}  // namespace DeveloperText

class AdSettingsWindow : public engine::Cloneable<AdSettingsWindow> {
  public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RefreshAgeLabel();
    void RefreshLabels();
    void OnDebugAdsToggle(bool value);
    void OnResetInterstitialButton();
    void OnSdkDropdown(const std::string& option);
    void OnOverrideSdkToggle(bool value);
    void OnResetAgeButton();
    void OnMediationDebugDropdown(int index);
    // The test rewarded ad, behind the waiting window.
    void OnShowRewardedButton();
    // Opens the age question; the age label follows when it starts hiding.
    void OnSetAgeButton();

    bool overrideSdk = false;
    std::string sdkOption;
    std::string ageLabel;
    std::string mediationLabel;
    int mediationDebugIndex = 0;
    std::string timeToInterstitialLabel;
    std::string interstitialHeldLabel;
    std::string rewardedHeldLabel;
    std::string interstitialLoadedLabel;
    bool adsFinished = false;
    std::shared_ptr<ServiceWindow> waitingWindow;

  private:
    void Subscribe();
    void Unsubscribe();
    void OnRewardedShow();
    void OnRewardedFinished();
    void OnRewardedHide();
    void OnRewardedFailed();
    engine::Routine MessageAfter(float seconds, std::string text);
    engine::Routine ErrorAfterHidden();

    float waitTime_ = 0;
    bool subscribed_ = false;
};

class TimeControlWindow : public engine::Cloneable<TimeControlWindow> {
  public:
    using Span = std::chrono::seconds;

    // "month/day/year", a missing or empty part taken from `base`; none when a
    // part is no integer or the date does not exist.
    static std::optional<engine::DateTime> ParseFirstRun(const std::string& text,
                                                         engine::DateTime base);
    // "[-]days[/hours[/minutes]]" (minutes only with exactly three parts); empty is zero.
    static std::optional<Span> ParseOffset(const std::string& text);

    void Start() override;
    void Update() override;
    void OnSetFirstRunButton();
    void OnSetOffsetButton();
    // The offset field's text; the offset button reads "Reset Offset" while it is empty.
    void SetOffsetInput(const std::string& text);
    void AddSpan(Span span);
    bool applyEnabled() const;

    std::string firstRunInput;
    std::string offsetInput;
    engine::DateTime localFirstRun;
    Span localOffset{0};
    std::string firstRunLabel, offsetLabel, realTimeLabel, resultLabel, offsetButtonLabel;

  private:
    void WriteLabels();
};

class NotificationSettingsWindow : public engine::Cloneable<NotificationSettingsWindow> {
  public:
    // "minutes:seconds"; none without ":" or with a part that is no integer.
    static std::optional<std::chrono::seconds> ParseDelay(const std::string& text);

    void Start() override;
    void OnAllowedToggle(bool value);
    void OnPromptToggle(bool value);
    void BuildAndSendNotification(const std::string& name, engine::DateTime fireTime,
                                  const std::string& text);
    void OnTestButton(int which);
    // New-chapter notifications of the next unreleased episodes, or of all of them, firing now.
    void OnNextEpisodesButton();
    void OnAllEpisodesButton();

    std::string timeInput;
    std::string customText;
    bool allowed = false;
    bool prompt = false;
    bool showTimestamp = false, groupSummary = false, usesStopwatch = false, autoCancel = true;
    bool smallIcon = true, largeIcon = true;
    std::string styleOption = "None";
    std::string groupAlertOption = "All";
};

// Test events of the analytics reporters under the event names of one ad
// network; the buttons themselves fire nothing on this build.
class AnalyticsWindow : public engine::Cloneable<AnalyticsWindow> {
  public:
    static constexpr std::size_t kFireButtons = 7;
    static constexpr const char* kEventSuffixes[kFireButtons] = {
        "_banner_revenue",    "_rewarded_revenue", "_interstitial_revenue", "_rewarded_complete",
        "_banner_click",      "_rewarded_click",   "_interstitial_click"};
    // "Fire <b>" + network + suffix + "</b>".
    static std::string FireLabel(AdSdk sdk, std::size_t button);

    void OnSdkDropdown(const std::string& option);
    void OnInactiveButton() {}

    AdSdk sdk = AdSdk::admob;
    std::string fireLabels[kFireButtons];
};

class NewsSettingsWindow : public engine::Cloneable<NewsSettingsWindow> {
  public:
    void Start() override;
    void OnServerToggle();
    void OnRequestButton();
    void OnClearCookiesButton();

    bool liveToggle = false, stagingToggle = false, devToggle = false;
    bool devRowEnabled = false;
};

class RateAppSettingsWindow : public engine::Cloneable<RateAppSettingsWindow> {
  public:
    void Start() override;
    // The rated switch follows the record, also when something else changes it.
    void Update() override;
    void WriteNumbers();
    void OnRatedToggle(bool value);
    void OnResetLastScoreButton();
    void OnOpenDialogButton();

    bool rated = false;
    std::string prevLevelLabel, scoreLabel, neededLabel;
};

namespace engine {
class BundleCache;
}

class ConsoleActions : public engine::Cloneable<ConsoleActions> {
  public:
    // The component goes on its first frame; the static actions stay.
    void Start() override;
    static void ClearBundleCache(engine::BundleCache& cache);
    static std::string ListOfNotifications();
    static void PrintListOfNotifications();
    static void ShowTrackingReminder();
};

// Removes its whole object on its first frame.
class ConsoleControl : public engine::Cloneable<ConsoleControl> {
  public:
    void Start() override;
    glm::vec3 touchCenter{0.f};
};

// The templates "Windows/AdSettingsWindow", "TimeControlWindow", "AnalyticsWindow",
// "NotificationSettingsWindow", "NewsSettingsWindow" and "RateAppSettingsWindow".
void RegisterDeveloperWindowTemplates();
