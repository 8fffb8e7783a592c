#include "levels/catalogue_link.h"

#include <memory>
#include <string>

#include "levels/info.h"
#include "services/news/announcement_manager.h"
#include "services/notifications/notification_store.h"
#include "services/service_host.h"

namespace {

// Each new-chapter notification is one notification of the store, named by its id, so that
// scheduling it again replaces it and a prefix cancels them all.
class StoreChapterNotifier : public ChapterNotifier {
  public:
    void RemoveNotificationsByPrefix(std::string_view prefix) override {
        Notifications::NotificationStore::RemoveNotificationsByPrefix(std::string(prefix));
    }
    void Send(const ChapterNotification& n) override {
        Notifications::NotificationBuilder builder(n.id, n.fireTime);
        builder.Title(n.title).Text(n.text).LargeIcon(n.largeIcon).SmallIcon(n.smallIcon).SetData(n.data);
        if (n.bigTextStyle) builder.NotificationStyle(Notifications::CommonNotificationStyle::BigTextStyle);
        builder.Send();
    }
};

}  // namespace

void ConnectCatalogueToServices() {
    Info::SetFirstRun([] { return AnnouncementManager::FirstRun(); });
    Info::SetNotifier(std::make_shared<StoreChapterNotifier>());
    // A granted notification permission schedules the chapters again.
    ServiceHost::Get().scheduleChapterNotifications = [] { Info::ScheduleNotifications(); };
}
