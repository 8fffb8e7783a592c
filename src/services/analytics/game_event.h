#pragma once
// GameEvent: one analytics-relevant happening (a level started, an ad paid,
// a playtime mark), with a small typed context. Events are posted on the
// process-wide GameEventManager bus and are transient: whoever has not
// registered for a type when it is posted never sees it. The bus knows
// nothing of analytics services; the reporters and trackers listen on it.
//
// Main thread only; the bus lives from its first use to the end of the process.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/event.h"

enum class GameEventType : std::int32_t {
    Unknown = -1,
    LevelStart = 0,
    LevelRestart = 1,
    LevelQuit = 2,
    LevelComplete = 3,
    CompleteAllLevels = 4,
    AdMobViewRewardedAd = 5,
    AdMobViewInterstitialAd = 6,
    AdMobViewInterstitialAdForced = 7,
    AdMobPaidRewardedAd = 8,
    AdMobPaidInterstitialAd = 9,
    AdMobPaidBannerAd = 10,
    AdMobClickBannerAd = 11,
    AdMobClickRewardedAd = 12,
    AdMobClickInterstitialAd = 13,
    AdMobCompleteRewarded = 14,
    Yodo1ViewRewardedAd = 15,
    Yodo1ViewInterstitialAd = 16,
    Yodo1ViewInterstitialAdForced = 17,
    Yodo1PaidRewardedAd = 18,
    Yodo1PaidInterstitialAd = 19,
    Yodo1PaidBannerAd = 20,
    Yodo1ClickBannerAd = 21,
    Yodo1ClickRewardedAd = 22,
    Yodo1ClickInterstitialAd = 23,
    Yodo1CompleteRewarded = 24,
    AdRevenueOneCent = 25,
    AdRevenueHundredCents = 26,
    RevenueCents4 = 27,
    RevenueCents8 = 28,
    RevenueCents16 = 29,
    RevenueCents32 = 30,
    RevenueCents64 = 31,
    RevenueCents128 = 32,
    RateApp = 33,
    LevelUp = 34,
    ClearCache = 35,
    PlaytimeTenMinutes = 36,
    PlaytimeOneHour = 37,
    PlaytimeTwoHours = 38,
    PlaytimeFourHours = 39,
    PlaytimeEightHours = 40,
    ClickCakeLink = 41,
    TutorialComplete = 42,
    FirstConfigReceived = 43,
    AppTrackingStatus = 44,
};

// The member's own name ("LevelStart"); "Unknown" for a number that is none.
const char* ToString(GameEventType type);

// The ad-network family whose event names the ad events are reported under.
enum class AdSdk : std::int32_t { admob = 0, yodo1 = 1 };
const char* ToString(AdSdk sdk);
std::optional<AdSdk> ParseAdSdk(const std::string& name);

namespace GameEventFields {
inline constexpr const char* Level = "Level";
inline constexpr const char* CurrencyCode = "CurrencyCode";
inline constexpr const char* EarnedValue = "EarnedValue";
inline constexpr const char* RevenueValue = "Revenue";
inline constexpr const char* Rating = "Rating";
inline constexpr const char* UserLevel = "UserLevel";
inline constexpr const char* TrackingEvent = "TrackingEvent";
}  // namespace GameEventFields

// A context value keeps its type, since the reporters send integers, floats
// and texts as different parameter kinds.
using GameEventValue = std::variant<std::string, std::int32_t, std::int64_t, float>;
std::string ToString(const GameEventValue& value);

// Keys in insertion order; a key set again keeps its place.
class GameEventContext {
  public:
    void Set(const std::string& key, GameEventValue value);
    const GameEventValue* Find(const std::string& key) const;
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const std::vector<std::pair<std::string, GameEventValue>>& entries() const { return entries_; }

  private:
    std::vector<std::pair<std::string, GameEventValue>> entries_;
};

class GameEvent {
  public:
    explicit GameEvent(GameEventType type) : type(type) {}
    GameEvent(GameEventType type, GameEventContext context) : type(type), context(std::move(context)) {}

    // "Event - LevelStart:\n" and one "\tkey  :  value\n" line per entry.
    std::string ToString() const;

    // A typed read; throws std::runtime_error when the key is missing or of another type.
    template <class T>
    const T& Get(const std::string& key) const {
        const auto* v = context.Find(key);
        if (!v) throw std::runtime_error("GameEvent: no value for " + key);
        const auto* t = std::get_if<T>(v);
        if (!t) throw std::runtime_error("GameEvent: value of " + key + " has another type");
        return *t;
    }

    GameEventType type;
    GameEventContext context;
};

// The bus. A handler is a function, or an object's method, taking the event.
// The same handler added twice runs twice; removing takes off the last one
// added. A handler that throws ends that event's dispatch: the rest of the
// chain is skipped and the failure is logged.
class GameEventManager {
  public:
    using Handler = engine::Event<const GameEvent&>;

    static GameEventManager& instance();

    template <class T>
    void AddEventHandler(GameEventType type, T* owner, void (T::*method)(const GameEvent&)) {
        callbacks_[type].Add(owner, method);
    }
    template <class T>
    void RemoveEventHandler(GameEventType type, T* owner, void (T::*method)(const GameEvent&)) {
        if (auto it = callbacks_.find(type); it != callbacks_.end()) it->second.Remove(owner, method);
    }
    engine::Subscription AddEventHandler(GameEventType type, std::function<void(const GameEvent&)> fn);
    void RemoveEventHandler(GameEventType type, engine::Subscription subscription);

    void RegisterEvent(const GameEvent* gameEvent);
    void RegisterEvent(const GameEvent& gameEvent) { RegisterEvent(&gameEvent); }

    std::size_t handlerCount(GameEventType type) const;

  private:
    GameEventManager() = default;
    std::map<GameEventType, Handler> callbacks_;
};

// What a level trigger needs of a level: its episode's and its own catalogue ids.
struct AnalyticsLevel {
    std::string episodeId;
    std::string levelId;
    // episode id, "_", level id, as they stand.
    std::string Text() const { return episodeId + "_" + levelId; }
};

// One trigger per kind of event: each builds the context and posts it.
namespace GameEventManagerExtensions {
void TriggerLevelStartEvent(GameEventManager& bus, const AnalyticsLevel& level);
void TriggerLevelRestartEvent(GameEventManager& bus, const AnalyticsLevel& level);
// `timeSpent` is not reported; callers pass 0.
void TriggerLevelQuitEvent(GameEventManager& bus, const AnalyticsLevel& level, float timeSpent);
void TriggerLevelCompleteEvent(GameEventManager& bus, const AnalyticsLevel& level, float timeSpent);
void TriggerCompleteAllLevelsEvent(GameEventManager& bus);
void TriggerViewRewardedAdEvent(GameEventManager& bus, AdSdk sdk);
void TriggerViewInterstitialAdEvent(GameEventManager& bus, AdSdk sdk);
void TriggerViewInterstitialAdForcedEvent(GameEventManager& bus, AdSdk sdk);
void TriggerPaidRewardedAdEvent(GameEventManager& bus, AdSdk sdk, const std::string& currencyCode, std::int64_t value);
void TriggerPaidInterstitialAdEvent(GameEventManager& bus, AdSdk sdk, const std::string& currencyCode,
                                    std::int64_t value);
void TriggerPaidBannerAdEvent(GameEventManager& bus, AdSdk sdk, const std::string& currencyCode, std::int64_t value);
void TriggerClickBannerAdEvent(GameEventManager& bus, AdSdk sdk);
void TriggerClickRewardedAdEvent(GameEventManager& bus, AdSdk sdk);
void TriggerClickInterstitialAdEvent(GameEventManager& bus, AdSdk sdk);
void TriggerCompleteRewardedAdEvent(GameEventManager& bus, AdSdk sdk);
void TriggerAdRevenueOneCentEvent(GameEventManager& bus);
void TriggerAdRevenueHundredCentsEvent(GameEventManager& bus);
void TriggerRevenueCents4Event(GameEventManager& bus);
void TriggerRevenueCents8Event(GameEventManager& bus);
void TriggerRevenueCents16Event(GameEventManager& bus);
void TriggerRevenueCents32Event(GameEventManager& bus);
void TriggerRevenueCents64Event(GameEventManager& bus);
void TriggerRevenueCents128Event(GameEventManager& bus);
void TriggerRateAppEvent(GameEventManager& bus, std::int32_t rating);
void TriggerLevelUpEvent(GameEventManager& bus, std::int32_t userLevel);
void TriggerClearCacheEvent(GameEventManager& bus);
void TriggerPlaytimeTenMinutesEvent(GameEventManager& bus, float value);
void TriggerPlaytimeOneHourEvent(GameEventManager& bus);
void TriggerPlaytimeTwoHoursEvent(GameEventManager& bus);
void TriggerPlaytimeFourHoursEvent(GameEventManager& bus);
void TriggerPlaytimeEightHoursEvent(GameEventManager& bus);
void TriggerClickCakeLinkEvent(GameEventManager& bus, const AnalyticsLevel& level);
void TriggerTutorialCompleteEvent(GameEventManager& bus);
void TriggerFirstConfigReceivedEvent(GameEventManager& bus);
void TriggerAppTrackingStatusEvent(GameEventManager& bus, const std::string& eventName);
}  // namespace GameEventManagerExtensions
