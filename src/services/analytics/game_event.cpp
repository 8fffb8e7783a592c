/*
 * Turns game happenings into typed events and delivers them to the handlers registered for their
 * type. The trigger functions pick a type, fill a context with the fields it carries, and go
 * through Post to RegisterEvent, so the handlers have run by the time a trigger returns. Ad
 * triggers name the AdMob member and let ForSdk move it to the other family. The enum's numbers,
 * the name table and the stride depend on one another and must change together.
 */
#include "services/analytics/game_event.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/text/number_text.h"

namespace {

// Indexed by the enum's numeric value, so the order must follow GameEventType from 0 without gaps:
// entry 5 is "AdMobViewRewardedAd". A name inserted here but not in the enum would mislabel the
// types after it.
constexpr const char* kTypeNames[] = {
    "LevelStart", "LevelRestart", "LevelQuit", "LevelComplete", "CompleteAllLevels",
    "AdMobViewRewardedAd", "AdMobViewInterstitialAd", "AdMobViewInterstitialAdForced", "AdMobPaidRewardedAd",
    "AdMobPaidInterstitialAd", "AdMobPaidBannerAd", "AdMobClickBannerAd", "AdMobClickRewardedAd",
    "AdMobClickInterstitialAd", "AdMobCompleteRewarded", "Yodo1ViewRewardedAd", "Yodo1ViewInterstitialAd",
    "Yodo1ViewInterstitialAdForced", "Yodo1PaidRewardedAd", "Yodo1PaidInterstitialAd", "Yodo1PaidBannerAd",
    "Yodo1ClickBannerAd", "Yodo1ClickRewardedAd", "Yodo1ClickInterstitialAd", "Yodo1CompleteRewarded",
    "AdRevenueOneCent", "AdRevenueHundredCents", "RevenueCents4", "RevenueCents8", "RevenueCents16",
    "RevenueCents32", "RevenueCents64", "RevenueCents128", "RateApp", "LevelUp", "ClearCache",
    "PlaytimeTenMinutes", "PlaytimeOneHour", "PlaytimeTwoHours", "PlaytimeFourHours", "PlaytimeEightHours",
    "ClickCakeLink", "TutorialComplete", "FirstConfigReceived", "AppTrackingStatus",
};

// The ad events come in two blocks of ten, AdMob from 5 and Yodo1 from 15.
constexpr int kAdFamilyStride = 10;

// Takes an AdMob member, 5 to 14. For yodo1 it adds the stride, so AdMobPaidBannerAd (10) becomes
// Yodo1PaidBannerAd (20). This holds only while both blocks list their events in the same order.
// The range is not checked, so callers must not pass other types.
GameEventType ForSdk(AdSdk sdk, GameEventType admobType) {
    if (sdk == AdSdk::admob) return admobType;
    return static_cast<GameEventType>(static_cast<int>(admobType) + kAdFamilyStride);
}

// The event lives on this stack frame, so a handler's reference is good only during the dispatch;
// a handler that needs the data later must copy it. Types without fields use the empty default
// context.
void Post(GameEventManager& bus, GameEventType type, GameEventContext context = {}) {
    const GameEvent e(type, std::move(context));
    bus.RegisterEvent(e);
}

// Episode "3" and level "12" are stored as the single text "3_12" under the Level key.
GameEventContext LevelContext(const AnalyticsLevel& level) {
    GameEventContext c;
    c.Set(GameEventFields::Level, level.Text());
    return c;
}

// The amount is passed on unscaled and stays a 64-bit integer, so a handler must read it with
// Get<std::int64_t>; Get<std::int32_t> would throw.
void PostPaid(GameEventManager& bus, GameEventType type, const std::string& currencyCode, std::int64_t value) {
    GameEventContext c;
    c.Set(GameEventFields::CurrencyCode, currencyCode);
    c.Set(GameEventFields::EarnedValue, value);
    Post(bus, type, std::move(c));
}

}  // namespace

const char* ToString(GameEventType type) {
    const int i = static_cast<int>(type);
    // Unknown is -1 and would index before the table, and 45 or more would run past its end, so
    // both are caught before the look-up.
    if (i < 0 || i >= static_cast<int>(std::size(kTypeNames))) return "Unknown";
    return kTypeNames[i];
}

const char* ToString(AdSdk sdk) { return sdk == AdSdk::admob ? "admob" : "yodo1"; }

// The match is exact and case-sensitive: "AdMob" or an empty text gives nullopt, which leaves the
// choice of a fallback to the caller.
std::optional<AdSdk> ParseAdSdk(const std::string& name) {
    if (name == "admob") return AdSdk::admob;
    if (name == "yodo1") return AdSdk::yodo1;
    return std::nullopt;
}

std::string ToString(const GameEventValue& value) {
    // One overload for each alternative of GameEventValue, so a call matches exactly and no number
    // is converted on the way. A type added to the variant needs its own overload here.
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(float f) const { return engine::FloatToString(f); }
    };
    return std::visit(Visitor{}, value);
}

// A linear search keeps keys unique while preserving order. Setting Level, Rating and then Level
// again leaves two entries with Level first. The new value may also be of another type than the
// old one.
void GameEventContext::Set(const std::string& key, GameEventValue value) {
    for (auto& [k, v] : entries_) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    entries_.emplace_back(key, std::move(value));
}

// The pointer refers into the entry vector, so a later Set that adds a key can reallocate the
// vector and leave it dangling. Use it before changing the context.
const GameEventValue* GameEventContext::Find(const std::string& key) const {
    for (const auto& [k, v] : entries_)
        if (k == key) return &v;
    return nullptr;
}

std::string GameEvent::ToString() const {
    // The leading :: is needed because the member ToString hides the free overloads inside this
    // class.
    std::string s = fmt::format("Event - {}:\n", ::ToString(type));
    for (const auto& [key, value] : context.entries()) s += fmt::format("\t{}  :  {}\n", key, ::ToString(value));
    return s;
}

// Allocated once and never deleted, so objects destroyed during process exit can still reach the
// bus to remove their handlers.
GameEventManager& GameEventManager::instance() {
    static GameEventManager* bus = new GameEventManager();  // lives to the end of the process
    return *bus;
}

// Indexing creates the type's chain on first use. Keep the returned subscription: a std::function
// cannot be compared, so the subscription is what identifies this handler for removal.
engine::Subscription GameEventManager::AddEventHandler(GameEventType type, std::function<void(const GameEvent&)> fn) {
    return callbacks_[type].Add(std::move(fn));
}

// The type must be the one given on adding, because only that type's chain is searched. Using find
// avoids creating an empty chain for a type nobody registered.
void GameEventManager::RemoveEventHandler(GameEventType type, engine::Subscription subscription) {
    if (auto it = callbacks_.find(type); it != callbacks_.end()) it->second.Remove(subscription);
}

void GameEventManager::RegisterEvent(const GameEvent* gameEvent) {
    if (!gameEvent) return;
    const auto it = callbacks_.find(gameEvent->type);
    // An event without listeners is dropped here, not queued.
    if (it == callbacks_.end() || it->second.empty()) return;
    // Failures stop here so that the game code firing a trigger is not unwound by a listener, for
    // example one whose Get throws on a missing key.
    try {
        it->second.Invoke(*gameEvent);
    } catch (const std::exception& e) {
        engine::Log::Error("Fail to process event:{}", e.what());
    } catch (...) {
        // Catches thrown objects not derived from std::exception, which carry no text to log.
        engine::Log::Error("Fail to process event:unknown failure");
    }
}

// Gives 0 both for a type never registered and for one whose handlers have all been removed.
std::size_t GameEventManager::handlerCount(GameEventType type) const {
    const auto it = callbacks_.find(type);
    return it == callbacks_.end() ? 0 : it->second.size();
}

namespace GameEventManagerExtensions {

void TriggerLevelStartEvent(GameEventManager& bus, const AnalyticsLevel& level) {
    Post(bus, GameEventType::LevelStart, LevelContext(level));
}
void TriggerLevelRestartEvent(GameEventManager& bus, const AnalyticsLevel& level) {
    Post(bus, GameEventType::LevelRestart, LevelContext(level));
}
void TriggerLevelQuitEvent(GameEventManager& bus, const AnalyticsLevel& level, float) {
    Post(bus, GameEventType::LevelQuit, LevelContext(level));
}
void TriggerLevelCompleteEvent(GameEventManager& bus, const AnalyticsLevel& level, float) {
    Post(bus, GameEventType::LevelComplete, LevelContext(level));
}
void TriggerCompleteAllLevelsEvent(GameEventManager& bus) { Post(bus, GameEventType::CompleteAllLevels); }
// The ad triggers from here on name the AdMob member whatever the sdk; for yodo1 this one posts
// type 15 instead of 5.
void TriggerViewRewardedAdEvent(GameEventManager& bus, AdSdk sdk) {
    Post(bus, ForSdk(sdk, GameEventType::AdMobViewRewardedAd));
}
void TriggerViewInterstitialAdEvent(GameEventManager& bus, AdSdk sdk) {
    Post(bus, ForSdk(sdk, GameEventType::AdMobViewInterstitialAd));
}
void TriggerViewInterstitialAdForcedEvent(GameEventManager& bus, AdSdk sdk) {
    Post(bus, ForSdk(sdk, GameEventType::AdMobViewInterstitialAdForced));
}
void TriggerPaidRewardedAdEvent(GameEventManager& bus, AdSdk sdk, const std::string& currencyCode, std::int64_t value) {
    PostPaid(bus, ForSdk(sdk, GameEventType::AdMobPaidRewardedAd), currencyCode, value);
}
void TriggerPaidInterstitialAdEvent(GameEventManager& bus, AdSdk sdk, const std::string& currencyCode,
                                    std::int64_t value) {
    PostPaid(bus, ForSdk(sdk, GameEventType::AdMobPaidInterstitialAd), currencyCode, value);
}
void TriggerPaidBannerAdEvent(GameEventManager& bus, AdSdk sdk, const std::string& currencyCode, std::int64_t value) {
    PostPaid(bus, ForSdk(sdk, GameEventType::AdMobPaidBannerAd), currencyCode, value);
}
void TriggerClickBannerAdEvent(GameEventManager& bus, AdSdk sdk) {
    Post(bus, ForSdk(sdk, GameEventType::AdMobClickBannerAd));
}
void TriggerClickRewardedAdEvent(GameEventManager& bus, AdSdk sdk) {
    Post(bus, ForSdk(sdk, GameEventType::AdMobClickRewardedAd));
}
void TriggerClickInterstitialAdEvent(GameEventManager& bus, AdSdk sdk) {
    Post(bus, ForSdk(sdk, GameEventType::AdMobClickInterstitialAd));
}
void TriggerCompleteRewardedAdEvent(GameEventManager& bus, AdSdk sdk) {
    Post(bus, ForSdk(sdk, GameEventType::AdMobCompleteRewarded));
}
// The revenue marks carry no context: the type is the whole message, and a handler that calls Get
// on one of them will throw.
void TriggerAdRevenueOneCentEvent(GameEventManager& bus) { Post(bus, GameEventType::AdRevenueOneCent); }
void TriggerAdRevenueHundredCentsEvent(GameEventManager& bus) { Post(bus, GameEventType::AdRevenueHundredCents); }
void TriggerRevenueCents4Event(GameEventManager& bus) { Post(bus, GameEventType::RevenueCents4); }
void TriggerRevenueCents8Event(GameEventManager& bus) { Post(bus, GameEventType::RevenueCents8); }
void TriggerRevenueCents16Event(GameEventManager& bus) { Post(bus, GameEventType::RevenueCents16); }
void TriggerRevenueCents32Event(GameEventManager& bus) { Post(bus, GameEventType::RevenueCents32); }
void TriggerRevenueCents64Event(GameEventManager& bus) { Post(bus, GameEventType::RevenueCents64); }
void TriggerRevenueCents128Event(GameEventManager& bus) { Post(bus, GameEventType::RevenueCents128); }
// The rating is stored as given, without a range check, and is read back with Get<std::int32_t>.
void TriggerRateAppEvent(GameEventManager& bus, std::int32_t rating) {
    GameEventContext c;
    c.Set(GameEventFields::Rating, rating);
    Post(bus, GameEventType::RateApp, std::move(c));
}
void TriggerLevelUpEvent(GameEventManager& bus, std::int32_t userLevel) {
    GameEventContext c;
    c.Set(GameEventFields::UserLevel, userLevel);
    Post(bus, GameEventType::LevelUp, std::move(c));
}
void TriggerClearCacheEvent(GameEventManager& bus) { Post(bus, GameEventType::ClearCache); }
// Unlike the other playtime marks, this one carries a value. It is stored as a float under
// RevenueValue, whose key text is "Revenue", so handlers must look it up by the constant or that
// text.
void TriggerPlaytimeTenMinutesEvent(GameEventManager& bus, float value) {
    GameEventContext c;
    c.Set(GameEventFields::RevenueValue, value);
    Post(bus, GameEventType::PlaytimeTenMinutes, std::move(c));
}
void TriggerPlaytimeOneHourEvent(GameEventManager& bus) { Post(bus, GameEventType::PlaytimeOneHour); }
void TriggerPlaytimeTwoHoursEvent(GameEventManager& bus) { Post(bus, GameEventType::PlaytimeTwoHours); }
void TriggerPlaytimeFourHoursEvent(GameEventManager& bus) { Post(bus, GameEventType::PlaytimeFourHours); }
void TriggerPlaytimeEightHoursEvent(GameEventManager& bus) { Post(bus, GameEventType::PlaytimeEightHours); }
void TriggerClickCakeLinkEvent(GameEventManager& bus, const AnalyticsLevel& level) {
    Post(bus, GameEventType::ClickCakeLink, LevelContext(level));
}
void TriggerTutorialCompleteEvent(GameEventManager& bus) { Post(bus, GameEventType::TutorialComplete); }
void TriggerFirstConfigReceivedEvent(GameEventManager& bus) { Post(bus, GameEventType::FirstConfigReceived); }
// The name travels as a field while the type stays AppTrackingStatus, so handlers register once
// and read TrackingEvent to tell the cases apart.
void TriggerAppTrackingStatusEvent(GameEventManager& bus, const std::string& eventName) {
    GameEventContext c;
    c.Set(GameEventFields::TrackingEvent, eventName);
    Post(bus, GameEventType::AppTrackingStatus, std::move(c));
}

}  // namespace GameEventManagerExtensions
