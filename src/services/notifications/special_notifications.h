#pragma once
// Special-event notifications and the notification permission.
// NotificationsList schedules the events of the shipped list
// "special_notifications" that fall within the next 14 days, in the
// player's language. NotificationPrompt asks for the system's permission
// to post notifications and keeps the player's switch in step with it.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/text/date_time.h"
#include "engine/ui/selectable.h"

struct NotificationDef {
    std::string id;
    std::map<std::string, std::string> title;    // language code -> text
    std::map<std::string, std::string> message;  // language code -> text
    std::optional<engine::DateTime> date;        // local; none: never scheduled

    // The text in `language`, else English, else empty.
    static std::string In(const std::map<std::string, std::string>& texts,
                          const std::string& language);
};

namespace NotificationsList {
inline constexpr const char* notificationPrefix = "special_event_";
inline constexpr int notifcationPrepDays = 14;

// The shipped list, loaded on first use.
const std::vector<NotificationDef>& SpecialNotifications();
std::vector<NotificationDef> Parse(const std::string& json);
void ScheduleSpecialNotifications();
void ScheduleSpecialNotifications(const std::vector<NotificationDef>& events);
}  // namespace NotificationsList

namespace engine {
class Node;
}

namespace Notifications {

class NotificationPrompt : public engine::Cloneable<NotificationPrompt> {
  public:
    static constexpr const char* PROMPT_KEY = "Notification.Prompt";

    static bool notificationProposed();
    static void SetNotificationProposed(bool value);

    // The button's face, shown only while there is something to ask: once notifications are
    // on, a tap would do nothing, so the button takes none either.
    engine::Ref<engine::Node> content;
    engine::Ref<engine::Selectable> button;

    void OnButtonClick();
    void Update() override;
    void RemapRefs(const engine::RefRemap& remap) override {
        content.Remap(remap);
        button.Remap(remap);
    }
    static bool IsNotificationsEneabled();
    static void OnNotificationsGranted();
    // Follows the permission: asks for it, or tells the player where to allow it.
    static void ProcessNotificationEnable(engine::Component& refObj,
                                          std::function<void()> requestCallback);
    static engine::Routine RequestAuthorization(bool messageOnDeny, std::function<void()> callback);
    static void CheckNotificationsStatus();
};

}  // namespace Notifications
