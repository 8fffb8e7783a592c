/*
 * Keeps the scheduled notifications as JSON in the preferences, and cancels an entry on the
 * platform when it is removed from the list. A NotificationBuilder takes an id from the store when
 * constructed, collects texts and options, and on Send registers the entry and schedules it under
 * that same id, which is how the store can cancel it later. The store's static methods work on the
 * single instance that Instance loads on demand. Channel registration and a cached Android API
 * level complete the code.
 */
#include "services/notifications/notification_store.h"

#include <memory>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/storage/json_node.h"
#include "engine/storage/preferences.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "services/service_host.h"

namespace Notifications {

namespace {
std::unique_ptr<NotificationStore>& Loaded() {
    static std::unique_ptr<NotificationStore> store;
    return store;
}
platform::NotificationService& Device() {
    return platform::Platform::Get().notifications();
}
// Without a platform the call is skipped, so the list can still be edited.
void Cancel(int id) {
    if (platform::Platform::Exists()) Device().Cancel(id);
}
engine::DateTime Now() {
    return engine::DateTime::Now(engine::Time());
}
}  // namespace

// ---- store ------------------------------------------------------------------

NotificationStore& NotificationStore::Instance() {
    auto& store = Loaded();
    if (store) return *store;
    // Read from this engine's preferences: a later engine in the process reads its own.
    engine::Engine::Get().ForgetAtShutDown(&store, &Unload);
    auto& prefs = engine::Engine::Get().prefs();
    if (prefs.HasKey(instanceKey)) {
        store = std::make_unique<NotificationStore>(FromJson(prefs.GetString(instanceKey)));
        store->ClearExpiredNotifications();
    } else {
        store = std::make_unique<NotificationStore>();
    }
    return *store;
}

void NotificationStore::Unload() {
    Loaded().reset();
}

std::vector<NotificationInfo> NotificationStore::GetNotificationsList() {
    return Instance().notifications;
}

NotificationInfo NotificationStore::TakePlaceForNotification(const std::string& name,
                                                             engine::DateTime fireTime) {
    // The id is used up at once, even if the builder is never sent; that leaves a gap in the
    // numbers, not a duplicate. The raised counter reaches storage with the next save.
    return NotificationInfo(Instance().TakeId(), name, fireTime);
}

void NotificationStore::RegisterNotification(const NotificationInfo& info) {
    auto& store = Instance();
    // Keeps one entry per name. If "new_chapter_a" is stored with id 4 and comes again with id 9,
    // id 4 is cancelled and only id 9 stays in the list.
    store.RemoveNotificationByName(info.name);
    store.Add(info);
    SaveInstance();
}

void NotificationStore::RemoveNotificationsByPrefix(const std::string& prefix) {
    auto& list = Instance().notifications;
    std::erase_if(list, [&](const NotificationInfo& n) {
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test. An empty prefix matches every entry.
        if (n.name.rfind(prefix, 0) != 0) return false;
        Cancel(n.id);
        return true;
    });
}

void NotificationStore::ClearAllNotifications() {
    auto& store = Instance();
    for (const auto& n : store.notifications) Cancel(n.id);
    // The counter is left alone, so later notifications get new ids instead of reusing cancelled
    // ones.
    store.notifications.clear();
    SaveInstance();
}

void NotificationStore::SaveInstance() {
    engine::Engine::Get().prefs().SetString(instanceKey, Instance().ToJson());
}

bool NotificationStore::RemoveNotificationByName(const std::string& name) {
    for (auto it = notifications.begin(); it != notifications.end(); ++it) {
        if (it->name != name) continue;
        Cancel(it->id);
        notifications.erase(it);
        // Returning right after the erase matters, since the erase has made the iterator invalid.
        return true;
    }
    return false;
}

void NotificationStore::ClearExpiredNotifications() {
    const auto now = Now();
    std::erase_if(notifications, [&](const NotificationInfo& n) {
        // An entry due exactly now is kept; only strictly earlier ones go.
        if (n.FireTime() >= now) return false;
        Cancel(n.id);
        return true;
    });
}

std::string NotificationStore::ToJson() const {
    auto list = engine::JsonNode::MakeArray();
    for (const auto& n : notifications) {
        auto o = engine::JsonNode::MakeObject();
        o.Set("id", engine::JsonNode::MakeNumber(std::to_string(n.id)));
        o.Set("name", engine::JsonNode::MakeString(n.name));
        // Written as digits from the integer, without passing through a double. Ticks for
        // present-day dates are near 638,000,000,000,000,000, far above 2^53 (about
        // 9,007,000,000,000,000), where doubles stop holding every integer.
        o.Set("fireTime", engine::JsonNode::MakeNumber(std::to_string(n.fireTime)));
        list.Push(std::move(o));
    }
    auto root = engine::JsonNode::MakeObject();
    root.Set("notifications", std::move(list));
    root.Set("autoIncrement", engine::JsonNode::MakeNumber(std::to_string(autoIncrement)));
    return root.ToJson();
}

NotificationStore NotificationStore::FromJson(const std::string& text) {
    NotificationStore store;
    const auto json = engine::JsonNode::Parse(text);
    // Text that does not parse gives an empty store whose ids start from 0.
    if (!json) return store;
    for (const auto& item : (*json)["notifications"].items()) {
        NotificationInfo n;
        n.id = item["id"].AsInt();
        n.name = item["name"].AsString();
        n.fireTime = item["fireTime"].AsLong();  // ticks exceed a double's exact range
        store.notifications.push_back(std::move(n));
    }
    store.autoIncrement = (*json)["autoIncrement"].AsInt();
    return store;
}

// ---- channels ---------------------------------------------------------------

const std::string& NotificationChannels::Id(Channel) {
    // The initialiser runs on the first call only, so the channel is registered once per process
    // and later calls just return the id.
    static const std::string id = [] {
        platform::NotificationChannel c;
        c.id = "default";
        c.name = "Default Channel";
        c.description = "Default channel for notifications";
        c.importance = platform::NotificationImportance::High;
        c.canBypassDnd = false;
        c.canShowBadge = false;
        c.enableLights = false;
        c.enableVibration = false;
        c.lockScreenVisibility = platform::LockScreenVisibility::Private;
        if (platform::Platform::Exists()) Device().RegisterChannel(c);
        return c.id;
    }();
    return id;
}

// ---- builder ----------------------------------------------------------------

NotificationBuilder::NotificationBuilder(const std::string& name, engine::DateTime fireTime)
    : info(NotificationStore::TakePlaceForNotification(name, fireTime)) {
    channelId = NotificationChannels::Id(Channel::Default);
    // The store keeps local ticks while the platform gets wall time, so the value is converted
    // with the local offset in force now, not the one at the fire time.
    notification.fireTime = fireTime.ToWallTime(engine::Time().LocalOffsetMinutes());
    notification.color = engine::Color{0, 0, 0, 1};
    notification.title = defaultTitle;
}

void NotificationBuilder::Send() {
    // Leaves before registering, so a refused notification is neither stored nor scheduled, and an
    // earlier entry of that name stays as it was.
    if (!ServiceHost::Get().isNotificationsAllowed()) return;
    // Registering first cancels the earlier notification of this name before the new one is
    // scheduled.
    NotificationStore::RegisterNotification(info);
    Device().Schedule(info.id, notification, channelId);
}

// ---- utilities --------------------------------------------------------------

bool NotificationsUtil::IsOpenedFromNotification(std::optional<std::string>& notificationData) {
    notificationData = platform::Platform::Get().notifications().TakeOpeningIntentData();
    return notificationData.has_value();
}

void NotificationsUtil::ClearNotificationBadge() {}

void NotificationsUtil::ClearShownNotifications() {
    platform::Platform::Get().notifications().ClearDisplayed();
}

}  // namespace Notifications

int AndroidUtils::GetAPIVersion() {
    // The platform reads the static SDK_INT of android.os.Build$VERSION; 0 off Android.
    try {
        return platform::Platform::Get().device().sdkLevel();
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "GetAPIVersion");
        return 0;
    }
}

int AndroidUtils::sdkVersionCached() {
    // A 0 from a failed read is cached as well and stays until the process ends.
    static const int cached = GetAPIVersion();
    return cached;
}

bool AndroidUtils::IsAndroid13OrAbove() {
    // 33 - 1 = 32, so level 32 gives false and 33 gives true. Level 0, used off Android or after a
    // failed read, also gives false.
    return sdkVersionCached() > ANDROID_13_API_VERSION - 1;
}
