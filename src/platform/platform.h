#pragma once
// Platform: the registry of the outside services, one interface each. It
// starts with the desktop providers, which work offline; a test (or a port)
// replaces any of them with Set...(). It owns the main-thread queue through
// which every provider answers, and its Update(), called once a frame on the
// main thread, runs those answers and lets providers advance their timers.
//
// The game reaches the running registry through Platform::Get(), which the
// app installs at start-up; tests make their own.

#include <memory>
#include <string>

#include "platform/desktop/desktop_remote_config.h"
#include "platform/main_thread_queue.h"

namespace engine {
class Clock;
}

namespace platform {

class AdNetwork;
class ConsentService;
class AnalyticsService;
class SocialPlatform;
class RemoteConfig;
class NotificationService;
class ReviewService;
class ShareService;
class VibrationService;
class DeviceInfo;
class LinkOpener;

struct PlatformOptions {
    const engine::Clock* clock = nullptr;  // required
    std::string dataDir;                   // required: the game's data folder
    std::string cacheDir;                  // required: the game's cache folder
    // Remote configuration's server; empty: the defaults stand.
    std::string remoteConfigUrl;
    // The engine's HTTP client, for an http(s) remote-configuration address.
    HttpGet httpGet;
    int sdkLevel = 0;
};

class Platform {
  public:
    // Builds the desktop providers; throws std::invalid_argument without a clock or folders.
    explicit Platform(PlatformOptions options);
    ~Platform();
    Platform(const Platform&) = delete;

    // The registry the app installed; throws std::logic_error before that.
    static Platform& Get();
    static bool Exists();
    // Makes `platform` the one Get() returns (null: none).
    static void Install(std::unique_ptr<Platform> platform);

    AdNetwork& ads() { return *ads_; }
    ConsentService& consent() { return *consent_; }
    AnalyticsService& analytics() { return *analytics_; }
    SocialPlatform& social() { return *social_; }
    RemoteConfig& remoteConfig() { return *remoteConfig_; }
    NotificationService& notifications() { return *notifications_; }
    ReviewService& review() { return *review_; }
    ShareService& sharing() { return *sharing_; }
    VibrationService& vibration() { return *vibration_; }
    DeviceInfo& device() { return *device_; }
    LinkOpener& links() { return *links_; }

    void SetAds(std::unique_ptr<AdNetwork> s);
    void SetConsent(std::unique_ptr<ConsentService> s);
    void SetAnalytics(std::unique_ptr<AnalyticsService> s);
    void SetSocial(std::unique_ptr<SocialPlatform> s);
    void SetRemoteConfig(std::unique_ptr<RemoteConfig> s);
    void SetNotifications(std::unique_ptr<NotificationService> s);
    void SetReview(std::unique_ptr<ReviewService> s);
    void SetSharing(std::unique_ptr<ShareService> s);
    void SetVibration(std::unique_ptr<VibrationService> s);
    void SetDevice(std::unique_ptr<DeviceInfo> s);
    void SetLinks(std::unique_ptr<LinkOpener> s);

    MainThreadQueue& mainThread() { return queue_; }
    const PlatformOptions& options() const { return options_; }

    // Once a frame, main thread: answers posted since the last update, then the providers' timers.
    void Update();

  private:
    PlatformOptions options_;
    MainThreadQueue queue_;  // first member to be made, last to go: providers post into it
    std::unique_ptr<DeviceInfo> device_;
    std::unique_ptr<AdNetwork> ads_;
    std::unique_ptr<ConsentService> consent_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<SocialPlatform> social_;
    std::unique_ptr<RemoteConfig> remoteConfig_;
    std::unique_ptr<NotificationService> notifications_;
    std::unique_ptr<ReviewService> review_;
    std::unique_ptr<ShareService> sharing_;
    std::unique_ptr<VibrationService> vibration_;
    std::unique_ptr<LinkOpener> links_;
};

}  // namespace platform
