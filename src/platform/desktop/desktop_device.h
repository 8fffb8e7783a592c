#pragma once
// DesktopDevice: the facts of the machine a desktop build runs on. The
// screen is the game's window (a phone has no notch on a desktop, so the
// safe area is the whole window); the locale comes from the environment
// (LC_ALL, LC_MESSAGES, LANG); the model from the firmware's product name;
// the advertising and device ids are random, made once and kept in
// "device.json" in the data folder, so no id of the machine leaves it.
// Owned by `Platform`.

#include <functional>
#include <string>

#include "platform/device.h"

namespace platform {

struct DesktopDeviceOptions {
    std::string dataDir;
    std::string cacheDir;
    // The window's drawable size; unset, the current GL window's, else `fallbackSize`.
    std::function<glm::ivec2()> screenSize;
    glm::ivec2 fallbackSize{540, 960};
    int sdkLevel = 0;  // not Android
    bool networkReachable = true;
};

class DesktopDevice : public DeviceInfo {
  public:
    explicit DesktopDevice(DesktopDeviceOptions options);

    glm::ivec2 screenSize() const override;
    engine::Rect safeArea() const override;
    std::string deviceModel() const override { return model_; }
    std::string deviceName() const override { return name_; }
    std::string operatingSystem() const override { return os_; }
    std::string localeLanguage() const override { return language_; }
    std::string localeCountry() const override { return country_; }
    int sdkLevel() const override { return options_.sdkLevel; }
    int refreshRate() const override;
    std::string advertisingId() const override { return advertisingId_; }
    std::string deviceId() const override { return deviceId_; }
    bool isNetworkReachable() const override { return options_.networkReachable; }
    std::string temporaryFolder() const override;

    DesktopDeviceOptions& options() { return options_; }

  private:
    void LoadIds();

    DesktopDeviceOptions options_;
    std::string model_, name_, os_, language_, country_;
    std::string advertisingId_, deviceId_;
};

struct Locale {
    std::string language;  // "en" when unknown
    std::string country;   // empty when unknown
};
// Parses a POSIX locale name: "ru_RU.UTF-8" gives ru and RU; "C" and "POSIX" give en.
Locale ParseLocale(const std::string& name);
// The first set one of LC_ALL, LC_MESSAGES and LANG.
Locale SystemLocale();

}  // namespace platform
