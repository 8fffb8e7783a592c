#pragma once
// Local notifications: channels, scheduling under an explicit id (which
// replaces what was scheduled under it), cancelling, clearing the tray, the
// permission to post them, and the data of the notification whose tap
// opened the app. The game keeps its own record of what it scheduled; this
// is the device's side.

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "platform/service.h"

namespace platform {

enum class NotificationPermission {
    NotRequested,
    RequestPending,
    Allowed,
    Denied,
    DeniedDontAskAgain
};
const char* ToString(NotificationPermission permission);

enum class NotificationImportance { None, Low, Default, High };
enum class LockScreenVisibility { Secret, Private, Public };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = false;
    bool enableVibration = true;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::chrono::system_clock::time_point fireTime;
    int style = 0;  // the device's style value: 0 none, 2 big text
    std::string group;
    bool groupSummary = false;
    int groupAlertBehaviour = 0;  // 0 all, 1 summary, 2 children
    bool autoCancel = true;
    bool usesStopwatch = false;
    bool showTimestamp = false;
    engine::Color color{0, 0, 0, 1};
    std::string intentData;  // handed back when this notification opens the app
};

class NotificationService : public Service {
  public:
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Schedule(int id, const Notification& notification,
                          const std::string& channelId) = 0;
    virtual void Cancel(int id) = 0;
    // Removes every displayed notification from the tray.
    virtual void ClearDisplayed() = 0;

    virtual NotificationPermission permission() const = 0;
    // Shows the system's question; permission() reads RequestPending until the player answers.
    virtual void RequestPermission() = 0;

    // The intent data of the notification that opened the app, if one did, handed over once: the
    // app acts on it when it reads it, and a later read gives none until another notification
    // opens the app.
    virtual std::optional<std::string> TakeOpeningIntentData() = 0;
};

}  // namespace platform
