#pragma once
// Facts about the device the game runs on: screen and safe area, model and
// system, locale, API level, refresh rate, the ids the ad network and the
// error reports use, network reachability and a private temporary folder.
// Screen values are pixels with the origin at the bottom left.

#include <glm/glm.hpp>
#include <string>

#include "engine/core/math.h"
#include "platform/service.h"

namespace platform {

class DeviceInfo : public Service {
  public:
    virtual glm::ivec2 screenSize() const = 0;
    // The part of the screen no notch or system bar covers.
    virtual engine::Rect safeArea() const = 0;
    virtual std::string deviceModel() const = 0;
    virtual std::string deviceName() const = 0;
    virtual std::string operatingSystem() const = 0;
    // ISO 639 language ("ru") and ISO 3166 country ("RU") of the system locale.
    virtual std::string localeLanguage() const = 0;
    virtual std::string localeCountry() const = 0;
    // The Android API level; 0 on a system that is not Android.
    virtual int sdkLevel() const = 0;
    virtual int refreshRate() const = 0;
    virtual std::string advertisingId() const = 0;
    virtual std::string deviceId() const = 0;
    virtual bool isNetworkReachable() const = 0;
    // A folder only this user can read, created on first use.
    virtual std::string temporaryFolder() const = 0;
};

}  // namespace platform
