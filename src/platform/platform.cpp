/*
 * Builds a desktop provider for each outside service, keeps them in owned slots, and holds the one
 * registry that the app installs. The ad network asks for the screen size and the consent state
 * through the registry's accessors, so a device or consent provider swapped in later is picked up
 * without rewiring. The setters share one helper that keeps the slots non-null. Once a frame, the
 * queued answers run first and then each provider gets its turn.
 */
#include "platform/platform.h"

#include <stdexcept>

#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_analytics.h"
#include "platform/desktop/desktop_consent.h"
#include "platform/desktop/desktop_device.h"
#include "platform/desktop/desktop_links.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/desktop/desktop_review.h"
#include "platform/desktop/desktop_sharing.h"
#include "platform/desktop/desktop_social.h"
#include "platform/desktop/desktop_vibration.h"

namespace platform {

namespace {
// Made on first use, so it does not depend on the order in which static objects are initialised.
std::unique_ptr<Platform>& Installed() {
    static std::unique_ptr<Platform> platform;
    return platform;
}

// The accessors dereference their slots unchecked, so a null is refused before the old provider is
// let go. The assignment destroys the old one: a reference taken from an accessor earlier must not
// be used afterwards.
template <class T>
void Replace(std::unique_ptr<T>& slot, std::unique_ptr<T> service) {
    if (!service) throw std::invalid_argument("a platform service cannot be replaced by nothing");
    slot = std::move(service);
}
}  // namespace

Platform::Platform(PlatformOptions options) : options_(std::move(options)) {
    // Reads options_, since the parameter has been moved from by now. The clock stays the caller's
    // and must outlive the platform.
    if (!options_.clock || options_.dataDir.empty() || options_.cacheDir.empty())
        throw std::invalid_argument("Platform needs a clock, a data folder and a cache folder");
    const engine::Clock& clock = *options_.clock;
    DesktopDeviceOptions deviceOptions;
    deviceOptions.dataDir = options_.dataDir;
    deviceOptions.cacheDir = options_.cacheDir;
    deviceOptions.sdkLevel = options_.sdkLevel;
    device_ = std::make_unique<DesktopDevice>(std::move(deviceOptions));
    // Through the registry, so a replaced device is the one asked.
    auto ads =
        std::make_unique<DesktopAdNetwork>(queue_, clock, [this] { return device().screenSize(); });
    // Through the registry too, so a replaced consent component is the one asked.
    ads->ReadConsentFrom([this] { return consent().personalizedAdsAllowed(); });
    ads_ = std::move(ads);
    // Needs device_ to be made already. The region is worked out once, here, so a later
    // SetDevice() does not change it.
    consent_ = std::make_unique<DesktopConsent>(queue_, options_.dataDir,
                                                IsConsentRegion(device_->localeCountry()));
    analytics_ = std::make_unique<DesktopAnalytics>(queue_, clock, options_.dataDir);
    social_ = std::make_unique<DesktopSocial>(queue_, clock, options_.dataDir);
    remoteConfig_ = std::make_unique<DesktopRemoteConfig>(
        queue_, clock, options_.dataDir, options_.remoteConfigUrl, options_.httpGet);
    notifications_ =
        std::make_unique<DesktopNotifications>(clock, options_.dataDir, options_.sdkLevel);
    review_ = std::make_unique<DesktopReview>(queue_);
    sharing_ = std::make_unique<DesktopSharing>(queue_, options_.dataDir);
    vibration_ = std::make_unique<DesktopVibration>();
    links_ = std::make_unique<DesktopLinks>();
}

// Defaulted here and not in the header, where the services are only forward-declared: unique_ptr
// needs the complete types to delete them.
Platform::~Platform() = default;

Platform& Platform::Get() {
    if (!Installed()) throw std::logic_error("no platform is installed");
    return *Installed();
}

bool Platform::Exists() {
    return Installed() != nullptr;
}

void Platform::Install(std::unique_ptr<Platform> platform) {
    Installed() = std::move(platform);
}

void Platform::SetAds(std::unique_ptr<AdNetwork> s) {
    Replace(ads_, std::move(s));
}
void Platform::SetConsent(std::unique_ptr<ConsentService> s) {
    Replace(consent_, std::move(s));
}
void Platform::SetAnalytics(std::unique_ptr<AnalyticsService> s) {
    Replace(analytics_, std::move(s));
}
void Platform::SetSocial(std::unique_ptr<SocialPlatform> s) {
    Replace(social_, std::move(s));
}
void Platform::SetRemoteConfig(std::unique_ptr<RemoteConfig> s) {
    Replace(remoteConfig_, std::move(s));
}
void Platform::SetNotifications(std::unique_ptr<NotificationService> s) {
    Replace(notifications_, std::move(s));
}
void Platform::SetReview(std::unique_ptr<ReviewService> s) {
    Replace(review_, std::move(s));
}
void Platform::SetSharing(std::unique_ptr<ShareService> s) {
    Replace(sharing_, std::move(s));
}
void Platform::SetVibration(std::unique_ptr<VibrationService> s) {
    Replace(vibration_, std::move(s));
}
void Platform::SetDevice(std::unique_ptr<DeviceInfo> s) {
    Replace(device_, std::move(s));
}
void Platform::SetLinks(std::unique_ptr<LinkOpener> s) {
    Replace(links_, std::move(s));
}

// Answers run before the list is built, so a provider that an answer replaced is already the new
// one in it. An answer posted from a provider's Update() waits for the next drain.
void Platform::Update() {
    queue_.Drain();
    for (Service* s : std::initializer_list<Service*>{
             device_.get(), ads_.get(), consent_.get(), analytics_.get(), social_.get(),
             remoteConfig_.get(), notifications_.get(), review_.get(), sharing_.get(),
             vibration_.get(), links_.get()})
        s->Update();
}

}  // namespace platform
