#pragma once
// Local notifications as the game keeps them. NotificationBuilder describes
// and schedules one notification under a name ("new_chapter_<episode>",
// "special_event_<id>"); NotificationStore remembers every scheduled one by
// name in the preferences, so that scheduling a name again replaces the
// earlier notification and a prefix or a switch-off cancels them. Nothing
// is scheduled while the player has notifications switched off.
//
// The store is one per process, loaded on first use; main thread only.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/text/date_time.h"
#include "platform/notifications.h"

namespace Notifications {

struct NotificationInfo {
    NotificationInfo() = default;
    NotificationInfo(int id, std::string name, engine::DateTime fireTime)
        : id(id), name(std::move(name)), fireTime(fireTime.ticks()) {}

    int Id() const { return id; }
    const std::string& Name() const { return name; }
    engine::DateTime FireTime() const { return engine::DateTime::FromTicks(fireTime); }

    std::int32_t id = 0;
    std::string name;
    std::int64_t fireTime = 0;  // local time, 100 ns ticks since year 1
};

class NotificationStore {
  public:
    static constexpr const char* instanceKey = "NotificationsStore";

    // Loaded on first use (expired entries dropped and cancelled); loading does not save.
    static NotificationStore& Instance();
    // Forgets the loaded store (a relaunch in tests).
    static void Unload();

    static std::vector<NotificationInfo> GetNotificationsList();
    static NotificationInfo TakePlaceForNotification(const std::string& name,
                                                     engine::DateTime fireTime);
    static void RegisterNotification(const NotificationInfo& info);
    // Does not save: the removal reaches storage with the next save.
    static void RemoveNotificationsByPrefix(const std::string& prefix);
    static void ClearAllNotifications();
    static void SaveInstance();

    bool RemoveNotificationByName(const std::string& name);
    void Add(const NotificationInfo& info) { notifications.push_back(info); }
    int TakeId() { return autoIncrement++; }
    void ClearExpiredNotifications();

    std::string ToJson() const;
    static NotificationStore FromJson(const std::string& text);

    std::vector<NotificationInfo> notifications;
    std::int32_t autoIncrement = 0;
};

enum class Channel { Default = 0 };
enum class CommonNotificationStyle { None = 0, BigTextStyle = 2 };
enum class CommonAlertBehaviours {
    GroupAlertAll = 0,
    GroupAlertSummary = 1,
    GroupAlertChildren = 2
};

namespace NotificationChannels {
// The platform channel id of `channel`; the channel is registered on first use.
const std::string& Id(Channel channel);
}  // namespace NotificationChannels

// The names the game schedules under: "new_chapter_" + episode path, "special_event_" + event id.
inline constexpr const char* kNewChapterPrefix = "new_chapter_";

class NotificationBuilder {
  public:
    static constexpr const char* defaultTitle = "Frostory";

    NotificationBuilder(const std::string& name, engine::DateTime fireTime);

    NotificationBuilder& Title(const std::string& v) { return Set(notification.title, v); }
    NotificationBuilder& Text(const std::string& v) { return Set(notification.text, v); }
    NotificationBuilder& GroupSummary(bool v) { return Set(notification.groupSummary, v); }
    NotificationBuilder& ShouldAutoCancel(bool v) { return Set(notification.autoCancel, v); }
    NotificationBuilder& GroupAlertBehaviour(CommonAlertBehaviours v) {
        return Set(notification.groupAlertBehaviour, static_cast<int>(v));
    }
    NotificationBuilder& NotificationStyle(CommonNotificationStyle v) {
        return Set(notification.style, static_cast<int>(v));
    }
    NotificationBuilder& Channel(Channel v) { return Set(channelId, NotificationChannels::Id(v)); }
    NotificationBuilder& Color(engine::Color v) { return Set(notification.color, v); }
    NotificationBuilder& Group(const std::string& v) { return Set(notification.group, v); }
    NotificationBuilder& SmallIcon(const std::string& v) { return Set(notification.smallIcon, v); }
    NotificationBuilder& UsesStopwatch(bool v) { return Set(notification.usesStopwatch, v); }
    NotificationBuilder& LargeIcon(const std::string& v) { return Set(notification.largeIcon, v); }
    NotificationBuilder& ShowTimestamp(bool v) { return Set(notification.showTimestamp, v); }
    NotificationBuilder& SetData(const std::string& v) { return Set(notification.intentData, v); }

    // Registers and schedules it, unless the player switched notifications off.
    void Send();

    NotificationInfo info;
    platform::Notification notification;
    std::string channelId;

  private:
    template <class F, class V>
    NotificationBuilder& Set(F& field, const V& value) {
        field = value;
        return *this;
    }
};

namespace NotificationsUtil {
bool IsOpenedFromNotification(std::optional<std::string>& notificationData);
void ClearNotificationBadge();
void ClearShownNotifications();
}  // namespace NotificationsUtil

}  // namespace Notifications

namespace AndroidUtils {
inline constexpr int ANDROID_13_API_VERSION = 33;
// The API level, read once.
int sdkVersionCached();
int GetAPIVersion();
bool IsAndroid13OrAbove();
}  // namespace AndroidUtils
