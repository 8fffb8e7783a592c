#pragma once
// AppServices: the calls start-up makes into the services — their set-up,
// the first remote configuration, the notification housekeeping — each a
// function the services install. Until they do, the remote configuration
// is read straight from the platform (one fetch and activation a launch)
// and the notification steps do nothing. Process-wide; main thread only.

#include <functional>
#include <optional>
#include <string>

struct AppServices {
    // FirebaseManager.Init and FacebookManager.Init.
    std::function<void()> initAnalytics;
    std::function<void()> initSocial;
    // Whether the remote configuration has been fetched and activated.
    std::function<bool()> remoteConfigReady;
    // A remote value, or nullopt when the configuration has none.
    std::function<std::optional<std::string>(const std::string& key)> remoteValue;
    // The analytics bus's first-configuration event.
    std::function<void()> firstConfigReceived;
    std::function<void()> clearNotificationBadge;
    std::function<void()> clearShownNotifications;
    std::function<void()> clearAllNotifications;
    std::function<void()> scheduleSpecialNotifications;
    std::function<void()> checkNotificationsStatus;
    // The ad banner off and on again around a screen that covers it (the settings window).
    std::function<void()> hideBanner;
    std::function<void()> showBanner;

    static AppServices& Get();
    // The platform's remote configuration, fetched and activated once: the stand-in until the
    // services install their own.
    static void UsePlatformRemoteConfig();
};
