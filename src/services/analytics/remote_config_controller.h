#pragma once
// FirebaseRemoteConfigController: the game's tuning values from the remote
// configuration service. It registers the built-in defaults, fetches (a
// fetch within two hours of the last one is answered from the cache) and
// activates once per launch, and then answers typed look-ups. Until that
// cycle has finished it is not ready and every look-up leaves the caller's
// own value, so callers always pass the value they would use without it.
// FirebaseRemoteConfigControllerExtensions names every key once.
//
// One per process (Instance()); main thread only.

#include <cstdint>
#include <string>

#include "platform/remote_config.h"

class FirebaseRemoteConfigController {
  public:
    static FirebaseRemoteConfigController& Instance();
    static bool Exists();
    // The built-in defaults, in table order.
    static const platform::RemoteDefaults& defaults();

    // Starts the initialise, defaults, fetch, activate cycle.
    void Init();
    bool synced() const { return synced_; }

    void GetIntegerValue(const std::string& key, int& value) const;
    void GetFloatValue(const std::string& key, float& value) const;
    void GetBooleanValue(const std::string& key, bool& value) const;
    void GetStringValue(const std::string& key, std::string& value) const;

  private:
    FirebaseRemoteConfigController() = default;
    const platform::RemoteValue* Find(const std::string& key, platform::RemoteValues& values) const;
    bool synced_ = false;
};

namespace FirebaseRemoteConfigControllerExtensions {
bool IsReady();
void GetInterstitialIntervals(int& first, int& regular, int& noviceFirst, int& noviceRegular,
                              float& novicePeriod);
std::string GetAdSdk(const std::string& fallback);
void GetEnableAdMediation(bool& value);
bool GetEnableAdMediation(const bool& defaultValue);
bool GetLowFloorInterstitial(const bool& defaultValue);
void GetEpisodeSort(int& value);
int GetEpisodeSort(const int& defaultValue);
void GetLevelListVariant(std::string& value);
std::string GetLevelListVariant(const std::string& defaultValue);
void GetVibrationInitState(bool& value);
bool GetVibrationInitState(const bool& defaultValue);
void GetKochavaThresholds(int& firstRun, int& notFirstRun);
}  // namespace FirebaseRemoteConfigControllerExtensions
