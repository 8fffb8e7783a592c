#pragma once
// The two analytics reporters: each listens on the event bus and turns every
// event of the types it knows into at most one event of its service - the
// analytics service (FirebaseAnalyticsController) or the social platform's
// app events (FacebookAnalyticsController). `Analytics` holds the shared
// name table of the plain event types. The reporters count nothing and
// store nothing: the milestone events come from the trackers.
//
// One reporter of each kind per process, reached through Instance(); they
// talk to the services installed in platform::Platform::Get().

#include <cstdint>
#include <map>
#include <string>

#include "services/analytics/game_event.h"

namespace platform {
class AnalyticsService;
class SocialPlatform;
}  // namespace platform

namespace Analytics {
// Service event names of the plain event types, in table order.
const std::map<GameEventType, std::string>& eventNames();
bool IsPaidAdType(GameEventType type);
bool IsClickAdType(GameEventType type);
}  // namespace Analytics

class FirebaseAnalyticsController {
  public:
    static FirebaseAnalyticsController& Instance();

    // Subscribes the handlers, then switches collection on.
    void Init();
    bool inited() const { return inited_; }

    void SendCustomEvent(const std::string& eventName, const GameEventContext* context);
    void SendLevelUpEvent(std::int32_t level);
    void SendAdPaidEvent(const std::string& eventName, std::int64_t value, const std::string& currency);

  private:
    FirebaseAnalyticsController() = default;
    void OnTableEvent(const GameEvent& e);
    void OnPaid(const GameEvent& e);
    void OnLevelUp(const GameEvent& e);
    void OnPlaytime(const GameEvent& e);
    void OnRevenueMilestone(const GameEvent& e);
    void OnFirstConfig(const GameEvent& e);
    void OnTracking(const GameEvent& e);
    void OnCompleteAllLevels(const GameEvent& e);

    bool inited_ = false;
};

class FacebookAnalyticsController {
  public:
    static FacebookAnalyticsController& Instance();

    void Init();

    void SendCustomEvent(const std::string& eventName, const GameEventContext* context);

  private:
    FacebookAnalyticsController() = default;
    bool Ready() const;
    void OnTableEvent(const GameEvent& e);
    void OnAdImpression(const GameEvent& e);
    void OnAdClick(const GameEvent& e);
    void OnOneCent(const GameEvent& e);
    void OnHundredCents(const GameEvent& e);
    void OnLevelAchieved(const GameEvent& e);
    void OnTenMinutes(const GameEvent& e);
    void OnRevenueMilestone(const GameEvent& e);
    void OnTutorial(const GameEvent& e);
};
