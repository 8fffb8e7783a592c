#pragma once
// DesktopNotifications: local notifications of a desktop build, kept in
// "notifications.json" in the data folder so that they survive restarts.
// A scheduled notification whose time has come moves to the tray (the
// "displayed" list, and a line in the log). There is no system tray to tap,
// so Open() plays the player's tap: the notification leaves the tray and its
// intent data becomes the opening intent, read once.
//
// Devices that ask for the permission (API level 33 and up) start with it
// not requested; the answer to a request comes on the next update and is
// `permissionAnswer` (Allowed unless a test says otherwise). Owned by `Platform`.

#include <string>
#include <vector>

#include "platform/notifications.h"

namespace engine {
class Clock;
}

namespace platform {

class DesktopNotifications : public NotificationService {
  public:
    static constexpr int kPermissionApiLevel = 33;

    struct Entry {
        int id = 0;
        std::string channelId;
        Notification notification;
    };

    DesktopNotifications(const engine::Clock& clock, std::string dataDir, int apiLevel);

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(int id, const Notification& notification, const std::string& channelId) override;
    void Cancel(int id) override;
    void ClearDisplayed() override;
    NotificationPermission permission() const override { return permission_; }
    void RequestPermission() override;
    std::optional<std::string> TakeOpeningIntentData() override;
    void Update() override;

    const std::vector<Entry>& scheduled() const { return scheduled_; }
    const std::vector<Entry>& displayed() const { return displayed_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    // The player taps a displayed notification. False when none has that id.
    bool Open(int id);

    NotificationPermission permissionAnswer = NotificationPermission::Allowed;

  private:
    void Load();
    void Save() const;

    const engine::Clock& clock_;
    std::string path_;
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> scheduled_;
    std::vector<Entry> displayed_;
    NotificationPermission permission_;
    bool permissionPending_ = false;
    std::optional<std::string> openingIntent_;
};

}  // namespace platform
