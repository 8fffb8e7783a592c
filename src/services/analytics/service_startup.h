#pragma once
// The launch of the outside services. FirebaseManager checks that the
// analytics suite can run on this device and then starts the analytics
// reporter and the remote-configuration cycle; FacebookManager initialises
// the social platform's client and subscribes its reporter. Both are called
// once by the app's root object when it is made, and finish on later frames.
//
// KochavaController only keeps the two attribution thresholds across
// launches (its gate is built and tested but nothing starts it);
// KochavaCallback logs an attribution result handed in from outside.

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

class FirebaseAnalyticsController;
class FirebaseRemoteConfigController;
class FacebookAnalyticsController;
namespace platform {
struct AppLinkResult;
}

class FirebaseManager {
  public:
    static void Init();
    static FirebaseAnalyticsController* Analytics() { return analytics_; }
    static FirebaseRemoteConfigController* RemoteConfig() { return remoteConfig_; }

  private:
    static inline FirebaseAnalyticsController* analytics_ = nullptr;
    static inline FirebaseRemoteConfigController* remoteConfig_ = nullptr;
};

class FacebookManager {
  public:
    static void Init();
    static FacebookAnalyticsController* Analytics() { return analytics_; }
    // The text the deep-link answer is reported as; empty when it holds nothing.
    static std::string DeepLinkReport(const platform::AppLinkResult& result);

  private:
    static void OnInitComplete();
    static inline FacebookAnalyticsController* analytics_ = nullptr;
};

class KochavaController : public engine::Cloneable<KochavaController> {
  public:
    static constexpr const char* kInfoKey = "KochavaControlley.Info";
    static KochavaController* instance() { return instance_; }

    int firstRunThreshold = 1000;
    int notFirstRunThreshold = 1000;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The attribution gate: waits for remote values and the consent update,
    // then decides by the player's slot number. Returns through the log only.
    engine::Routine AttributionGate();

  private:
    static inline KochavaController* instance_ = nullptr;
};

class KochavaCallback : public engine::Cloneable<KochavaCallback> {
  public:
    void OnAttributionCallback(const std::string& result);
};
