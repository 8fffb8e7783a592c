/*
 * Holds the state and label texts of the developer windows and carries out their buttons through
 * static managers and ServiceHost. Windows with a Start load their fields there, and the ad, time
 * and rating windows refresh some of them again in Update, so a view can read plain strings and
 * flags. The longest path is the test rewarded ad: mute the music, show a waiting window,
 * subscribe to the ad events, show the ad, then unwind on hide or failure. The text parsers return
 * nothing on bad input, and their callers then return without changing anything.
 */
#include "services/debug/developer_windows.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/assets/bundle_cache.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/text/number_text.h"
#include "platform/consent.h"
#include "platform/links.h"
#include "platform/platform.h"
#include "services/ads/ad_controller.h"
#include "services/ads/ads_manager.h"
#include "app/windows/windows_manager.h"
#include "app/windows/window.h"
#include "levels/info.h"
#include "services/ads/tracking_state_checker.h"
#include "services/news/announcement_manager.h"
#include "services/notifications/special_notifications.h"
#include "services/rating/rate_app_dialog.h"

namespace {

// Keeps empty parts, so "5//2" gives "5", "" and "2". The result has at least one element even for
// empty input; ParseOffset reads parts[0] on the strength of that.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const auto p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) break;
        start = p + 1;
    }
    return out;
}

// Accepts digits alone: a sign, a space or an empty string gives none. ParseOffset therefore has
// to take the minus off before calling this.
std::optional<int> Integer(const std::string& s) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return engine::ParseInt(s);
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

engine::DateTime LocalNow() {
    return engine::DateTime::Now(engine::Time());
}

// Formats the magnitude and puts the sign back at the end, so the divisions and remainders never
// see a negative number. 93784 seconds gives "1.02:03:04" and -90 gives "-00:01:30"; the day part
// appears only when it is not zero.
std::string SpanText(std::chrono::seconds span) {
    const bool negative = span.count() < 0;
    long long s = negative ? -span.count() : span.count();
    const long long days = s / 86400;
    s %= 86400;
    std::string text = fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
    if (days) text = std::to_string(days) + "." + text;
    return negative ? "-" + text : text;
}

// Month first, the same order ParseFirstRun reads. Case matters: MM is the month, mm the minutes,
// and HH the 24-hour clock.
constexpr const char* kDateFormat = "MM/dd/yyyy HH:mm:ss";

}  // namespace

// ---- texts ------------------------------------------------------------------

std::string DeveloperText::TimeToInterstitial(float seconds) {
    // A time already past counts as zero, so no minus signs reach the label. 90061 seconds reads
    // "01:01:01:01".
    auto s = static_cast<long long>(std::max(0.f, seconds));
    return fmt::format("{:02}:{:02}:{:02}:{:02}", s / 86400, s / 3600 % 24, s / 60 % 60, s % 60);
}

std::string DeveloperText::HeldFor(std::chrono::duration<double> held) {
    // A positive time under one second passes this check and reads "00:00:00", so dashes mean
    // nothing is held. Hours don't wrap into days: 90000 seconds reads "25:00:00".
    if (held.count() <= 0) return "--:--:--";
    const auto s = static_cast<long long>(held.count());
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, s / 60 % 60, s % 60);
}

// ---- ad settings ------------------------------------------------------------

void AdSettingsWindow::Start() {
    // Loads the current settings into the fields. Since OnSdkDropdown runs here too, opening the
    // window writes the current network back through SetSdk.
    overrideSdk = AdsManager::OverrideAdSDK();
    sdkOption = ToString(AdsManager::Sdk());
    OnSdkDropdown(sdkOption);  // setting the dropdown raises its change event
    RefreshAgeLabel();
    mediationLabel = AdsManager::EnableMediations() ? "ENABLED" : "DISABLED";
    // The dropdown index is the numeric value of DebugMediationsState, and
    // OnMediationDebugDropdown casts it back. The options must stay in the order of the enum.
    mediationDebugIndex = static_cast<int>(AdsManager::DebugMediations());
    RefreshLabels();
}

// Refreshes the ad labels about once a second rather than each frame. Unscaled time keeps them
// running when the game's time scale is zero.
void AdSettingsWindow::Update() {
    waitTime_ += engine::Time().unscaledDeltaTime();
    if (waitTime_ < 1.f) return;
    waitTime_ = 0;
    RefreshLabels();
}

void AdSettingsWindow::RefreshLabels() {
    timeToInterstitialLabel =
        DeveloperText::TimeToInterstitial(AdsManager::GetTimeToInterstitial());
    interstitialHeldLabel = DeveloperText::HeldFor(AdsManager::GetInterstitialCacheTime());
    rewardedHeldLabel = DeveloperText::HeldFor(AdsManager::GetRewardedCacheTime());
    interstitialLoadedLabel = AdsManager::IsInterstitialLoaded() ? "YES" : "NO";
}

// While the age still has to be asked there is no number to show, hence the dashes. Runs again
// after a reset and when the age dialog starts hiding.
void AdSettingsWindow::RefreshAgeLabel() {
    ageLabel =
        AdsManager::isNeedAskAge() ? "---" : std::to_string(AdsManager::userAge()) + " years";
}

void AdSettingsWindow::OnDebugAdsToggle(bool value) {
    AdsManager::SetDebugAds(value);
}
void AdSettingsWindow::OnResetInterstitialButton() {
    AdsManager::SetRemainingTimeForInterstitial(0);
}
void AdSettingsWindow::OnOverrideSdkToggle(bool value) {
    AdsManager::SetOverrideAdSDK(value);
}

// Lowercased before parsing, so the option's capitals don't matter. An option ParseAdSdk doesn't
// know leaves the network as it was.
void AdSettingsWindow::OnSdkDropdown(const std::string& option) {
    if (const auto sdk = ParseAdSdk(Lower(option))) AdsManager::SetSdk(*sdk);
}

void AdSettingsWindow::OnSetAgeButton() {
    Window* dialog = WindowsManager::ShowWindow("AgeQuestionDialog",
                                                WindowsManager::WindowLayer::Window, false);
    if (!dialog) return;
    // The dialog answers later, so the label can't be refreshed right after ShowWindow; it waits
    // for the dialog to start hiding.
    dialog->OnHideStart.Add([this](Window&) { RefreshAgeLabel(); }, this);
}

void AdSettingsWindow::OnResetAgeButton() {
    AdsManager::ResetAgeData();
    RefreshAgeLabel();
}

void AdSettingsWindow::OnMediationDebugDropdown(int index) {
    AdsManager::SetDebugMediations(static_cast<DebugMediationsState>(index));
    ServiceHost::Get().showMessage("Please restart App to apply changes");
    mediationLabel = AdsManager::EnableMediations() ? "ENABLED" : "DISABLED";
}

// Starts the test ad and returns at once; the rest runs from the waiting window's show event. The
// music muted here comes back in OnRewardedHide, in OnRewardedFailed, or below when no waiting
// window could be made.
void AdSettingsWindow::OnShowRewardedButton() {
    auto& host = ServiceHost::Get();
    host.setMusicMuted(true);
    waitingWindow = host.showWaiting(host.localize("WaitingWindow_GenericMessage"));
    if (!waitingWindow) {
        host.setMusicMuted(false);
        return;
    }
    waitingWindow->OnShowComplete.Add([this] {
        // Must come before ShowRewarded, or an event raised during that call would be missed.
        Subscribe();
        // With no ad network or no consent to ask, no rewarded event would
        // ever come: the window takes its failed path itself.
        const bool canAsk = AdController::Instance() && platform::Platform::Exists() &&
                            platform::Platform::Get().consent().canRequestAds();
        if (!canAsk) {
            OnRewardedFailed();
            return;
        }
        AdsManager::ShowRewarded();
    });
}

// The flag makes repeated calls harmless: handlers added twice would run twice for one event. Keep
// this list matched with the one in Unsubscribe.
void AdSettingsWindow::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    AdsManager::OnRewardedShow.Add(this, &AdSettingsWindow::OnRewardedShow);
    AdsManager::OnRewardedFinished.Add(this, &AdSettingsWindow::OnRewardedFinished);
    AdsManager::OnRewardedHide.Add(this, &AdSettingsWindow::OnRewardedHide);
    AdsManager::OnRewardedFailed.Add(this, &AdSettingsWindow::OnRewardedFailed);
}

void AdSettingsWindow::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    AdsManager::OnRewardedShow.Remove(this, &AdSettingsWindow::OnRewardedShow);
    AdsManager::OnRewardedFinished.Remove(this, &AdSettingsWindow::OnRewardedFinished);
    AdsManager::OnRewardedHide.Remove(this, &AdSettingsWindow::OnRewardedHide);
    AdsManager::OnRewardedFailed.Remove(this, &AdSettingsWindow::OnRewardedFailed);
}

// The ad events are static and outlive this window, so handlers left behind would be called on a
// destroyed object.
void AdSettingsWindow::OnDestroy() {
    Unsubscribe();
}

void AdSettingsWindow::OnRewardedShow() {}  // the waiting text is cleared by its view
// Only records the reward. The message waits for OnRewardedHide, which reads the flag, so this
// event has to arrive before the hide.
void AdSettingsWindow::OnRewardedFinished() {
    adsFinished = true;
}

void AdSettingsWindow::OnRewardedHide() {
    if (waitingWindow && waitingWindow->close) waitingWindow->close();
    Unsubscribe();
    ServiceHost::Get().setMusicMuted(false);
    const std::string text =
        adsFinished ? "Reward gained"
                    : ServiceHost::Get().localize("MessageDialog_RewardedClosedMessage");
    // Cleared after the text is chosen, so the next ad doesn't report this one's reward.
    adsFinished = false;
    StartRoutine(MessageAfter(0.1f, text));
}

// Reached from the ad event and also directly from OnShowRewardedButton when no ad can be
// requested. The error text is left to ErrorAfterHidden, since the waiting window may still be
// closing.
void AdSettingsWindow::OnRewardedFailed() {
    Unsubscribe();
    ServiceHost::Get().setMusicMuted(false);
    if (waitingWindow && waitingWindow->close) waitingWindow->close();
    StartRoutine(ErrorAfterHidden());
}

// Takes the text by value because the routine resumes after OnRewardedHide has returned and its
// local string is gone.
engine::Routine AdSettingsWindow::MessageAfter(float seconds, std::string text) {
    co_await engine::RealSeconds(seconds);
    ServiceHost::Get().showMessage(text);
}

// Checks once per frame until the waiting window reports hidden, then lets go of it and shows the
// error at the end of that frame. Without a waiting window the loop ends at once.
engine::Routine AdSettingsWindow::ErrorAfterHidden() {
    while (waitingWindow && !waitingWindow->hidden) co_await engine::NextFrame();
    waitingWindow.reset();
    co_await engine::EndOfFrame();
    ServiceHost::Get().showMessage(
        ServiceHost::Get().localize("MessageDialog_RewardedErrorMessage"));
}

// ---- time control -----------------------------------------------------------

std::optional<engine::DateTime> TimeControlWindow::ParseFirstRun(const std::string& text,
                                                                 engine::DateTime base) {
    const auto parts = Split(text, '/');
    // Starts from the base date, and each part given replaces one field. With base 03/15/2023, "5"
    // gives 05/15/2023 and "//2024" gives 03/15/2024.
    int month = base.month(), day = base.day(), year = base.year();
    int* fields[] = {&month, &day, &year};
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) {
        if (parts[i].empty()) continue;
        const auto v = Integer(parts[i]);
        if (!v) return std::nullopt;
        *fields[i] = *v;
    }
    return engine::DateTime::FromParts(year, month, day);
}

// The minus applies to the whole sum, not to the days alone: "-1/2/30" is -(86400 + 7200 + 1800) =
// -95400 seconds.
std::optional<TimeControlWindow::Span> TimeControlWindow::ParseOffset(const std::string& text) {
    if (text.empty()) return Span{0};
    const bool negative = text[0] == '-';
    std::string plain = text;
    std::erase(plain, '-');
    const auto parts = Split(plain, '/');
    const auto days = Integer(parts[0]);
    if (!days) return std::nullopt;
    // The LL factor makes the product 64-bit; as a 32-bit int it would overflow above 24855 days.
    long long seconds = *days * 86400LL;
    if (parts.size() >= 2) {
        const auto hours = Integer(parts[1]);
        if (!hours) return std::nullopt;
        seconds += *hours * 3600LL;
    }
    if (parts.size() == 3) {
        const auto minutes = Integer(parts[2]);
        if (!minutes) return std::nullopt;
        seconds += *minutes * 60LL;
    }
    return Span{negative ? -seconds : seconds};
}

// Each opening starts with no offset and the stored first run, so applyEnabled() is false until
// something is edited.
void TimeControlWindow::Start() {
    localOffset = Span{0};
    localFirstRun = AnnouncementManager::FirstRun();
    WriteLabels();
}

// Shows the running clock and the same moment shifted by localOffset. One reading of the time
// serves both lines, so they differ by exactly the offset.
void TimeControlWindow::Update() {
    const auto now = LocalNow();
    realTimeLabel = "Real Time: " + now.ToString(kDateFormat);
    resultLabel =
        "Result: " + now.AddSeconds(static_cast<double>(localOffset.count())).ToString(kDateFormat);
}

// True when the edited values differ from the stored first run or from a zero offset; setting both
// back turns it off again.
bool TimeControlWindow::applyEnabled() const {
    return localFirstRun != AnnouncementManager::FirstRun() || localOffset.count() != 0;
}

// Call after changing localFirstRun or localOffset. It ends with Update() so the result line shows
// the new offset at once.
void TimeControlWindow::WriteLabels() {
    firstRunLabel = "First Run: " + localFirstRun.ToString(kDateFormat);
    offsetLabel = "Offset: " + SpanText(localOffset);
    offsetButtonLabel = offsetInput.empty() ? "Reset Offset" : "Set Offset";
    Update();
}

void TimeControlWindow::OnSetFirstRunButton() {
    // An empty field would otherwise parse as the base date and replace the edited one.
    if (firstRunInput.empty()) return;
    // Parts left out come from the stored first run, not from an earlier edit in this window.
    const auto date = ParseFirstRun(firstRunInput, AnnouncementManager::FirstRun());
    if (!date) return;
    localFirstRun = *date;
    WriteLabels();
}

// Empty input parses as zero, which is how this same button works as "Reset Offset".
void TimeControlWindow::OnSetOffsetButton() {
    const auto span = ParseOffset(offsetInput);
    if (!span) return;
    localOffset = *span;
    WriteLabels();
}

// Changes only the button's caption; localOffset stays as it is until the button is pressed.
void TimeControlWindow::SetOffsetInput(const std::string& text) {
    offsetInput = text;
    offsetButtonLabel = offsetInput.empty() ? "Reset Offset" : "Set Offset";
}

// Adds to the offset already set, so repeated taps build up; a negative span takes time off.
void TimeControlWindow::AddSpan(Span span) {
    localOffset += span;
    WriteLabels();
}

// ---- notifications ----------------------------------------------------------

std::optional<std::chrono::seconds> NotificationSettingsWindow::ParseDelay(
    const std::string& text) {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto minutes = Integer(text.substr(0, colon));
    const auto seconds = Integer(text.substr(colon + 1));
    if (!minutes || !seconds) return std::nullopt;
    // Neither part is limited to 59: "01:30" is 90 seconds and "90:75" is 5475. A second colon
    // fails earlier, as it lands in the seconds part.
    return std::chrono::seconds(*minutes * 60 + *seconds);
}

void NotificationSettingsWindow::Start() {
    timeInput = "01:00";
    allowed = ServiceHost::Get().isNotificationsAllowed();
    prompt = Notifications::NotificationPrompt::notificationProposed();
}

void NotificationSettingsWindow::OnAllowedToggle(bool value) {
    ServiceHost::Get().setNotificationsAllowed(value);
}

// Ignores which way the switch moved: either way the record that the prompt was proposed is set to
// false.
void NotificationSettingsWindow::OnPromptToggle(bool) {
    Notifications::NotificationPrompt::SetNotificationProposed(false);
}

// Builds one notification from the window's switches and sends it. A style or alert option that
// matches no known name falls back to None or to alerting for all.
void NotificationSettingsWindow::BuildAndSendNotification(const std::string& name,
                                                          engine::DateTime fireTime,
                                                          const std::string& text) {
    using namespace Notifications;
    NotificationBuilder b(name, fireTime);
    b.Title("Frostory (Test)")
        .Text(text)
        .ShowTimestamp(showTimestamp)
        .GroupSummary(groupSummary)
        .UsesStopwatch(usesStopwatch)
        .ShouldAutoCancel(autoCancel)
        .NotificationStyle(styleOption == "BigTextStyle" ? CommonNotificationStyle::BigTextStyle
                                                         : CommonNotificationStyle::None)
        .GroupAlertBehaviour(
            groupAlertOption == "Summary"    ? CommonAlertBehaviours::GroupAlertSummary
            : groupAlertOption == "Children" ? CommonAlertBehaviours::GroupAlertChildren
                                             : CommonAlertBehaviours::GroupAlertAll);
    if (smallIcon) b.SmallIcon("small_candles2");
    if (largeIcon) b.LargeIcon("large_heart2");
    b.Send();
}

void NotificationSettingsWindow::OnTestButton(int which) {
    // Read once, so in case 3 the time named in the text is exactly the time the notification is
    // set for.
    const auto now = LocalNow();
    switch (which) {
        case 1:
            BuildAndSendNotification("test_notification1", now.AddSeconds(2),
                                     "This is a Test Notification (in 2 sec)");
            break;
        case 2:
            BuildAndSendNotification("test_notification2", now,
                                     "This is a Test Notification (right now)");
            break;
        case 3: {
            const auto delay = ParseDelay(timeInput);
            if (!delay) return;
            const auto at = now.AddSeconds(static_cast<double>(delay->count()));
            BuildAndSendNotification(
                "test_notification3", at,
                "This test notification should be shown at " + at.ToString(kDateFormat));
            break;
        }
        case 4:
            BuildAndSendNotification("test_notification4", now.AddSeconds(5), customText);
            break;
        default:
            break;
    }
}

void NotificationSettingsWindow::OnNextEpisodesButton() {
    Info::SetNotifications(true);
}

void NotificationSettingsWindow::OnAllEpisodesButton() {
    Info::SetAllNotificationsImmediately();
}

// ---- analytics --------------------------------------------------------------

std::string AnalyticsWindow::FireLabel(AdSdk sdk, std::size_t button) {
    // The remainder keeps the index inside the seven suffixes: button 8 reads entry 1,
    // "_rewarded_revenue".
    return std::string("Fire <b>") + ToString(sdk) + kEventSuffixes[button % kFireButtons] + "</b>";
}

// An unknown option keeps the old network and its labels. Otherwise all the labels are rebuilt
// together, since each contains the network's name.
void AnalyticsWindow::OnSdkDropdown(const std::string& option) {
    const auto parsed = ParseAdSdk(Lower(option));
    if (!parsed) return;
    sdk = *parsed;
    for (std::size_t i = 0; i < kFireButtons; ++i) fireLabels[i] = FireLabel(sdk, i);
}

// ---- news -------------------------------------------------------------------

void NewsSettingsWindow::Start() {
    OnServerToggle();
}

// Reads the server in use and derives the switches from it, so at most one is on. The dev row is
// enabled only with the dev server.
void NewsSettingsWindow::OnServerToggle() {
    const auto kind = AnnouncementManager::UseServer();
    liveToggle = kind == AnnouncementManager::ServerKind::Live;
    stagingToggle = kind == AnnouncementManager::ServerKind::Staging;
    devToggle = kind == AnnouncementManager::ServerKind::Dev;
    devRowEnabled = devToggle;
}

void NewsSettingsWindow::OnRequestButton() {
    engine::Log::Info("DoQuery()");
    AnnouncementManager::DoManualRequest();
}

void NewsSettingsWindow::OnClearCookiesButton() {
    engine::Log::Info("ClearCookies()");
    AnnouncementManager::ClearCookies();
}

// ---- rating -----------------------------------------------------------------

void RateAppSettingsWindow::Start() {
    rated = ServiceHost::Get().isAppRated();
    WriteNumbers();
}

void RateAppSettingsWindow::Update() {
    rated = ServiceHost::Get().isAppRated();
}

// Start and the score reset call this; Update doesn't, so the numbers stay as last written while
// the window is open.
void RateAppSettingsWindow::WriteNumbers() {
    const float prev = RateAppDialog::PrevLevel();
    const float score = ServiceHost::Get().score();
    prevLevelLabel = engine::FloatToString(prev);
    scoreLabel = engine::FloatToString(score);
    // The score still missing until it reaches the previous level plus kScoreBetweenPrompts. With
    // a level of 10 and a score of 12 that is the constant less 2; once passed, it stays at zero.
    neededLabel =
        engine::FloatToString(std::max(0.f, prev - score + RateAppDialog::kScoreBetweenPrompts));
}

void RateAppSettingsWindow::OnRatedToggle(bool value) {
    ServiceHost::Get().setAppRated(value);
    // Read back rather than copied from value, so the switch shows what the host actually
    // recorded.
    rated = ServiceHost::Get().isAppRated();
}

void RateAppSettingsWindow::OnResetLastScoreButton() {
    RateAppDialog::Cheat_ResetLastScore();
    WriteNumbers();
}

void RateAppSettingsWindow::OnOpenDialogButton() {
    if (RateAppDialog::openWindow) RateAppDialog::openWindow("RateAppDialog");
}

// ---- console ----------------------------------------------------------------

void ConsoleActions::Start() {
    // Destroys the component, not its node, unlike ConsoleControl below.
    engine::Destroy(*this);
}

// One "name(date)" line per stored notification, or an empty string when there are none.
std::string ConsoleActions::ListOfNotifications() {
    std::string text;
    for (const auto& n : Notifications::NotificationStore::GetNotificationsList())
        text += n.name + "(" + n.FireTime().ToString(kDateFormat) + ")\n";
    return text;
}

void ConsoleActions::PrintListOfNotifications() {
    // The list goes in as an argument, so braces in a notification's name aren't read as format
    // fields.
    engine::Log::Info("{}", ListOfNotifications());
}

// A failed clear also logs whether the cache was ready, which helps tell an unready cache from
// another cause.
void ConsoleActions::ClearBundleCache(engine::BundleCache& cache) {
    if (cache.ClearAll())
        engine::Log::Info("Asset bundles cache was cleared");
    else
        engine::Log::Warning("Asset bundles cache wasn't cleared. Caching.ready={}",
                             cache.isReady() ? "True" : "False");
}

void ConsoleActions::ShowTrackingReminder() {
    // The opener may be unset and may also return no window; in both cases nothing is shown.
    if (!TrackingReminderWindow::open) return;
    auto window = TrackingReminderWindow::open();
    if (!window) return;
    window->OnOpenSettings.Add([] {
        // There is no tracking-settings page on this platform.
        const std::string settingsUrl;
        engine::Log::Info("SettingsUrl={}", settingsUrl);
        if (!settingsUrl.empty() && platform::Platform::Exists())
            platform::Platform::Get().links().OpenUrl(settingsUrl);
    });
}

void ConsoleControl::Start() {
    engine::Destroy(node());
}
