/*
 * Loads dated events from a JSON resource, schedules notifications for those near enough, and
 * leads the player through allowing notifications. Scheduling clears everything under the shared
 * prefix and then builds the coming events anew, so it can be repeated. The prompt weighs two
 * states: the game's own allowed flag in ServiceHost and the platform's permission. A click goes
 * through a confirmation to ProcessNotificationEnable, which may start the RequestAuthorization
 * routine, while CheckNotificationsStatus brings the flag into line with a permission already
 * decided.
 */
#include "services/notifications/special_notifications.h"

#include "engine/assets/resources.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "platform/notifications.h"
#include "platform/platform.h"
#include "services/notifications/notification_store.h"
#include "services/service_host.h"

// Picks the text in three steps: the asked language, then English, then an empty string. With only
// "en" and "de" present, "fr" gives the English text.
std::string NotificationDef::In(const std::map<std::string, std::string>& texts,
                                const std::string& language) {
    if (auto it = texts.find(language); it != texts.end()) return it->second;
    if (auto it = texts.find("en"); it != texts.end()) return it->second;
    return {};
}

namespace NotificationsList {

namespace {
std::map<std::string, std::string> Texts(const engine::JsonNode& node) {
    std::map<std::string, std::string> out;
    // The "key" member sits beside the translations but is not a language, so it is left out.
    for (const auto& [lang, text] : node.members())
        if (lang != "key") out[lang] = text.AsString();
    return out;
}
}  // namespace

std::vector<NotificationDef> Parse(const std::string& json) {
    std::vector<NotificationDef> out;
    const auto root = engine::JsonNode::Parse(json);
    if (!root) return out;
    for (const auto& item : (*root)["notifications"].items()) {
        NotificationDef d;
        d.id = item["id"].AsString();
        d.title = Texts(item["title"]);
        d.message = Texts(item["message"]);
        // An event without a date keeps its date unset, and the scheduler passes over it.
        if (const std::string date = item["date"].AsString(); !date.empty())
            d.date = engine::DateTime::Parse(date);
        out.push_back(std::move(d));
    }
    return out;
}

const std::vector<NotificationDef>& SpecialNotifications() {
    // Read once per process. A missing resource gives an empty list, which is kept just the same.
    static const std::vector<NotificationDef> events = [] {
        const auto text = engine::Engine::Get().resources().LoadText("special_notifications");
        return text ? Parse(*text) : std::vector<NotificationDef>{};
    }();
    return events;
}

void ScheduleSpecialNotifications() {
    ScheduleSpecialNotifications(SpecialNotifications());
}

void ScheduleSpecialNotifications(const std::vector<NotificationDef>& events) {
    // Clearing first also cancels events that have left the list or no longer meet the date limits
    // below.
    Notifications::NotificationStore::RemoveNotificationsByPrefix(notificationPrefix);
    const auto now = engine::DateTime::Now(engine::Time());
    // Seconds since midnight, later added to the event's date so that the notification fires at
    // the hour of this call. Run at 15:30, this is 55800, and an event dated midnight on 24
    // December fires that day at 15:30.
    const double timeOfDay = now.SecondsSince(now.date());
    const auto& language = ServiceHost::Get().language;
    for (const auto& e : events) {
        // The comparison includes the time, so an event dated today at midnight counts as past
        // once the day has begun.
        if (!e.date || *e.date < now) continue;
        // The cast cuts off the fraction: 2.9 days ahead counts as 2. With a limit of N days,
        // events up to just under N + 1 days ahead are therefore scheduled.
        const auto wholeDays = static_cast<long long>(e.date->SecondsSince(now) / 86400.0);
        if (wholeDays > notifcationPrepDays) continue;
        Notifications::NotificationBuilder(notificationPrefix + e.id, e.date->AddSeconds(timeOfDay))
            .Title(NotificationDef::In(e.title, language))
            .Text(NotificationDef::In(e.message, language))
            .LargeIcon("large_heart2")
            .SmallIcon("small_candles2")
            .NotificationStyle(Notifications::CommonNotificationStyle::BigTextStyle)
            .Send();
    }
}

}  // namespace NotificationsList

namespace Notifications {

namespace {
platform::NotificationService& Device() {
    return platform::Platform::Get().notifications();
}
void ShowSettingsMessage() {
    auto& host = ServiceHost::Get();
    host.showMessage(host.localize("MessageWindow_NotificationSettingsMessage"));
}
}  // namespace

bool NotificationPrompt::notificationProposed() {
    auto& prefs = engine::Engine::Get().prefs();
    // A missing key, or any value other than 1, counts as not yet proposed.
    return prefs.HasKey(PROMPT_KEY) && prefs.GetInt(PROMPT_KEY) == 1;
}

void NotificationPrompt::SetNotificationProposed(bool value) {
    engine::Engine::Get().prefs().SetInt(PROMPT_KEY, value ? 1 : 0);
}

// Either state is enough, so the prompt shows only while the game's flag is off and the platform
// has not granted permission.
bool NotificationPrompt::IsNotificationsEneabled() {
    return ServiceHost::Get().isNotificationsAllowed() ||
           Device().permission() == platform::NotificationPermission::Allowed;
}

void NotificationPrompt::Update() {
    const bool ask = !IsNotificationsEneabled();
    if (auto* face = content.get()) face->SetActive(ask);
    // The button is written to only when its state differs, not on every frame.
    if (auto* tap = button.get(); tap && tap->interactable() != ask) tap->SetInteractable(ask);
}

void NotificationPrompt::OnButtonClick() {
    if (IsNotificationsEneabled()) return;
    auto& host = ServiceHost::Get();
    host.showConfirm(host.localize("ConfirmDialog_NotificationPromptMessage"),
                     host.localize("Button_Yes"),
                     // The button may be gone by the time the player answers.
                     [self = engine::Ref<NotificationPrompt>(this)] {
                         if (self) ProcessNotificationEnable(*self, nullptr);
                     });
}

// The callback is passed on only when a request is really started; the other branches return
// without calling it. refObj runs the routine.
void NotificationPrompt::ProcessNotificationEnable(engine::Component& refObj,
                                                   std::function<void()> requestCallback) {
    const auto status = Device().permission();
    engine::Log::Info("PermissionStatus = {}", platform::ToString(status));
    switch (status) {
        case platform::NotificationPermission::Denied:
        case platform::NotificationPermission::DeniedDontAskAgain:
            // Once refused, the system is not asked again from here; the player is pointed to the
            // settings instead.
            ShowSettingsMessage();
            break;
        case platform::NotificationPermission::NotRequested:
            refObj.StartRoutine(RequestAuthorization(true, std::move(requestCallback)));
            break;
        case platform::NotificationPermission::Allowed:
            OnNotificationsGranted();
            break;
        case platform::NotificationPermission::RequestPending:
            break;  // the system's question is still open
    }
}

engine::Routine NotificationPrompt::RequestAuthorization(bool messageOnDeny,
                                                         std::function<void()> callback) {
    engine::Log::Info("Requesting Permission (Android)");
    Device().RequestPermission();
    // Gives the request until the end of the frame to show up as pending. Polling at once could
    // still see the old status and take it for the answer.
    co_await engine::EndOfFrame();
    while (Device().permission() == platform::NotificationPermission::RequestPending)
        co_await engine::NextFrame();
    const auto status = Device().permission();
    engine::Log::Info("PermissionRequest:\n status: {}", platform::ToString(status));
    if (status == platform::NotificationPermission::Allowed)
        OnNotificationsGranted();
    else if (messageOnDeny)
        ShowSettingsMessage();
    // Runs whatever the answer was, after the result has been acted on; an empty callback is
    // allowed.
    if (callback) callback();
}

void NotificationPrompt::OnNotificationsGranted() {
    auto& host = ServiceHost::Get();
    // With the flag already on, only the chapter notifications need scheduling; otherwise the flag
    // is switched on through the host.
    if (host.isNotificationsAllowed())
        host.scheduleChapterNotifications();
    else
        host.setNotificationsAllowed(true);
}

// Writes the flag only when it disagrees with the permission, so repeated checks cause no needless
// changes. A permission not yet requested or still pending leaves the flag as it is.
void NotificationPrompt::CheckNotificationsStatus() {
    auto& host = ServiceHost::Get();
    switch (Device().permission()) {
        case platform::NotificationPermission::Allowed:
            if (!host.isNotificationsAllowed()) host.setNotificationsAllowed(true);
            break;
        case platform::NotificationPermission::Denied:
        case platform::NotificationPermission::DeniedDontAskAgain:
            if (host.isNotificationsAllowed()) host.setNotificationsAllowed(false);
            break;
        default:
            break;
    }
}

}  // namespace Notifications
