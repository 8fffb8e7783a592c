/*
 * Turns game events from the bus into calls on two services, analytics and the social platform's
 * app events. Each Init walks the shared name table to pick a handler for every type in it, then
 * adds types outside the table, whose names come from small switches or literals. The Listening
 * helper holds the subscriptions and drops them at engine shutdown. When an event arrives, its
 * handler reads the context, converts values to service parameters and makes the call, mostly
 * through Guarded, so that a failing service ends in a log line. Until Init has run, nothing from
 * the bus is reported.
 */
#include "services/analytics/analytics_reporters.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/analytics.h"
#include "platform/platform.h"
#include "platform/social.h"

namespace {

constexpr const char* kFirebasePrefix = "FirebaseAnalyticsController: ";
constexpr const char* kFacebookPrefix = "FacebookAnalyticsController: ";

// Both services are looked up anew for each call, so no reference is held across a change of the
// installed platform.
platform::AnalyticsService& Firebase() { return platform::Platform::Get().analytics(); }
platform::SocialPlatform& Facebook() { return platform::Platform::Get().social(); }

// Runs one service call; a failure is logged with the reporter's message.
void Guarded(const char* prefix, const std::string& message, const std::function<void()>& call) {
    // Only exceptions derived from std::exception stop here; another thrown type passes on to the
    // caller. The log carries the caller's message, not the exception's own text.
    try {
        call();
    } catch (const std::exception&) {
        engine::Log::Error("{}{}", prefix, message);
    }
}

// Both reporters share these names. A type added to kRevenueMilestones needs a case here too, or
// it is reported under the default. The one-cent and hundred-cent events are not here because they
// have rows in the name table.
const char* RevenueMilestoneName(GameEventType type) {
    switch (type) {
        case GameEventType::RevenueCents4: return "rev_cents_4";
        case GameEventType::RevenueCents8: return "rev_cents_8";
        case GameEventType::RevenueCents16: return "rev_cents_16";
        case GameEventType::RevenueCents32: return "rev_cents_32";
        case GameEventType::RevenueCents64: return "rev_cents_64";
        case GameEventType::RevenueCents128: return "rev_cents_128";
        default: return "";
    }
}

const char* PlaytimeName(GameEventType type) {
    switch (type) {
        case GameEventType::PlaytimeTenMinutes: return "time_mins_10";
        case GameEventType::PlaytimeOneHour: return "time_hours_1";
        case GameEventType::PlaytimeTwoHours: return "time_hours_2";
        case GameEventType::PlaytimeFourHours: return "time_hours_4";
        case GameEventType::PlaytimeEightHours: return "time_hours_8";
        default: return "";
    }
}

// Each type listed here is subscribed by both Init methods.
constexpr GameEventType kRevenueMilestones[] = {GameEventType::RevenueCents4,  GameEventType::RevenueCents8,
                                                GameEventType::RevenueCents16, GameEventType::RevenueCents32,
                                                GameEventType::RevenueCents64, GameEventType::RevenueCents128};
// The ten-minute mark is left out because both reporters subscribe it separately; the hour marks
// go to Firebase alone.
constexpr GameEventType kPlaytimeHours[] = {GameEventType::PlaytimeOneHour, GameEventType::PlaytimeTwoHours,
                                            GameEventType::PlaytimeFourHours, GameEventType::PlaytimeEightHours};

// Which kind of ad a paid or click type is about, as the social platform names it.
std::string AdKind(GameEventType type) {
    // Yodo1 types are moved down by ten onto their AdMob counterparts, so one switch serves both
    // networks. This relies on the enum keeping the two groups in the same order, ten apart, with
    // Yodo1ViewRewardedAd as the lowest Yodo1 type that is passed in.
    const int admob = static_cast<int>(type) >= static_cast<int>(GameEventType::Yodo1ViewRewardedAd)
                          ? static_cast<int>(type) - 10
                          : static_cast<int>(type);
    switch (static_cast<GameEventType>(admob)) {
        case GameEventType::AdMobPaidRewardedAd:
        case GameEventType::AdMobClickRewardedAd: return "Rewarded";
        case GameEventType::AdMobPaidInterstitialAd:
        case GameEventType::AdMobClickInterstitialAd: return "Interstitial";
        // Callers pass only paid and click types, so what remains here is the banner pair.
        default: return "Banner";
    }
}

// Narrow numbers are widened to the one integer and one floating type used for parameters: an
// int32 becomes an int64 and a float becomes a double. Whatever else the value holds is sent as
// text.
platform::AnalyticsValue ToParameter(const GameEventValue& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) return static_cast<std::int64_t>(*i);
    if (const auto* l = std::get_if<std::int64_t>(&value)) return *l;
    if (const auto* f = std::get_if<float>(&value)) return static_cast<double>(*f);
    return ToString(value);
}

// A reporter's handlers on the bus, which outlasts every engine. A reporter listens for the
// engine it was started in: its handlers come off at that engine's shutdown (and `stop` runs),
// and a start takes off any left, so a later game in the process, or a second start,
// subscribes each handler once.
template <class Reporter>
class Listening {
  public:
    using Method = void (Reporter::*)(const GameEvent&);

    // Must run before On, which copies the reporter pointer set here into every handler.
    void Start(Reporter* reporter, std::function<void()> stop) {
        // Old subscriptions go first; otherwise a second Init would leave two handlers per type
        // and each event would be reported twice.
        Stop();
        reporter_ = reporter;
        // Without an engine there is no shutdown to hook, yet later On calls still subscribe;
        // those handlers stay until the next Start removes them.
        if (!engine::Engine::Exists()) return;
        // The callback captures this object, so it has to outlive the engine. Both Init methods
        // meet that by keeping it in a function-local static.
        engine::Engine::Get().ForgetAtShutDown(this, [this, stop = std::move(stop)] {
            Stop();
            stop();
        });
    }
    void On(GameEventType type, Method method) {
        // The local copy lets the handler capture the reporter itself rather than this object, so
        // it does not depend on later changes to reporter_.
        Reporter* reporter = reporter_;
        // The type is stored beside the subscription because removal needs both.
        handlers_.emplace_back(type, GameEventManager::instance().AddEventHandler(
                                         type, [reporter, method](const GameEvent& e) { (reporter->*method)(e); }));
    }

  private:
    void Stop() {
        for (const auto& [type, subscription] : handlers_)
            GameEventManager::instance().RemoveEventHandler(type, subscription);
        // Clearing makes a repeated Stop harmless: the shutdown callback and the next Start can
        // both call it, and the second finds nothing to remove.
        handlers_.clear();
    }
    Reporter* reporter_ = nullptr;
    std::vector<std::pair<GameEventType, engine::Subscription>> handlers_;
};

// A null context gives an empty list, which is how events without parameters are sent.
platform::AnalyticsParameters ToParameters(const GameEventContext* context) {
    platform::AnalyticsParameters out;
    if (!context) return out;
    for (const auto& [key, value] : context->entries()) out.push_back({key, ToParameter(value)});
    return out;
}

}  // namespace

namespace Analytics {

const std::map<GameEventType, std::string>& eventNames() {
    // Built once, on first use. A row added here is subscribed by both reporters, and goes to
    // OnTableEvent unless one of the Init branches picks its type out. The handlers look names up
    // with at(), so a type they serve must keep its row.
    static const std::map<GameEventType, std::string> names = {
        {GameEventType::AdMobViewInterstitialAd, "admob_interstitial_view"},
        {GameEventType::AdMobViewInterstitialAdForced, "admob_interstitial_view_forced"},
        {GameEventType::AdMobViewRewardedAd, "admob_rewarded_view"},
        {GameEventType::AdMobPaidInterstitialAd, "admob_interstitial_revenue"},
        {GameEventType::AdMobPaidRewardedAd, "admob_rewarded_revenue"},
        {GameEventType::AdMobPaidBannerAd, "admob_banner_revenue"},
        {GameEventType::AdMobClickInterstitialAd, "admob_interstitial_click"},
        {GameEventType::AdMobClickRewardedAd, "admob_rewarded_click"},
        {GameEventType::AdMobClickBannerAd, "admob_banner_click"},
        {GameEventType::AdMobCompleteRewarded, "admob_rewarded_complete"},
        {GameEventType::Yodo1ViewInterstitialAd, "yodo1_interstitial_view"},
        {GameEventType::Yodo1ViewInterstitialAdForced, "yodo1_interstitial_view_forced"},
        {GameEventType::Yodo1ViewRewardedAd, "yodo1_rewarded_view"},
        {GameEventType::Yodo1PaidInterstitialAd, "yodo1_interstitial_revenue"},
        {GameEventType::Yodo1PaidRewardedAd, "yodo1_rewarded_revenue"},
        {GameEventType::Yodo1PaidBannerAd, "yodo1_banner_revenue"},
        {GameEventType::Yodo1ClickInterstitialAd, "yodo1_interstitial_click"},
        {GameEventType::Yodo1ClickRewardedAd, "yodo1rewarded_click"},
        {GameEventType::Yodo1ClickBannerAd, "yodo1_banner_click"},
        {GameEventType::Yodo1CompleteRewarded, "yodo1_rewarded_complete"},
        {GameEventType::AdRevenueOneCent, "ad_rev_cents_1"},
        {GameEventType::AdRevenueHundredCents, "ad_rev_cents_100"},
        {GameEventType::LevelUp, "level_up"},
        {GameEventType::ClearCache, "clear_cache"},
        {GameEventType::RateApp, "rate_app"},
        {GameEventType::ClickCakeLink, "link_click_designed_by"},
        {GameEventType::LevelStart, "level_start"},
        {GameEventType::LevelRestart, "level_restart"},
        {GameEventType::LevelComplete, "level_complete"},
        {GameEventType::LevelQuit, "level_quit"},
    };
    return names;
}

// Paid types need a handler that reads amount and currency, so both Init methods test this before
// they fall back to the plain table handler.
bool IsPaidAdType(GameEventType type) {
    switch (type) {
        case GameEventType::AdMobPaidRewardedAd:
        case GameEventType::AdMobPaidInterstitialAd:
        case GameEventType::AdMobPaidBannerAd:
        case GameEventType::Yodo1PaidRewardedAd:
        case GameEventType::Yodo1PaidInterstitialAd:
        case GameEventType::Yodo1PaidBannerAd: return true;
        default: return false;
    }
}

// Only the Facebook reporter treats clicks apart; Firebase sends them as plain table events under
// their own names.
bool IsClickAdType(GameEventType type) {
    switch (type) {
        case GameEventType::AdMobClickBannerAd:
        case GameEventType::AdMobClickRewardedAd:
        case GameEventType::AdMobClickInterstitialAd:
        case GameEventType::Yodo1ClickBannerAd:
        case GameEventType::Yodo1ClickRewardedAd:
        case GameEventType::Yodo1ClickInterstitialAd: return true;
        default: return false;
    }
}

}  // namespace Analytics

// ---- Firebase ---------------------------------------------------------------

FirebaseAnalyticsController& FirebaseAnalyticsController::Instance() {
    // Created on first use and never deleted, so the pointer captured by bus handlers stays valid
    // until the process ends.
    static FirebaseAnalyticsController* reporter = new FirebaseAnalyticsController();
    return *reporter;
}

void FirebaseAnalyticsController::Init() {
    using Self = FirebaseAnalyticsController;
    // Static, so the subscriptions outlast this call and a second Init finds and replaces them.
    // The shutdown callback clears inited_, after which the senders return early until Init runs
    // again.
    static Listening<Self> bus;
    bus.Start(this, [this] { inited_ = false; });
    // Every row gets exactly one handler. The paid test and the LevelUp test pick out types whose
    // parameters are built by hand; the others forward their whole context.
    for (const auto& [type, name] : Analytics::eventNames()) {
        if (Analytics::IsPaidAdType(type))
            bus.On(type, &Self::OnPaid);
        else if (type == GameEventType::LevelUp)
            bus.On(type, &Self::OnLevelUp);
        else
            bus.On(type, &Self::OnTableEvent);
    }
    // These types have no row in the name table, so each is subscribed by hand and its handler
    // supplies the name.
    bus.On(GameEventType::PlaytimeTenMinutes, &Self::OnPlaytime);
    for (auto type : kPlaytimeHours) bus.On(type, &Self::OnPlaytime);
    for (auto type : kRevenueMilestones) bus.On(type, &Self::OnRevenueMilestone);
    bus.On(GameEventType::FirstConfigReceived, &Self::OnFirstConfig);
    bus.On(GameEventType::AppTrackingStatus, &Self::OnTracking);
    bus.On(GameEventType::CompleteAllLevels, &Self::OnCompleteAllLevels);
    // Set before the service is called, so a failure to enable collection is logged but does not
    // stop later events from being sent.
    inited_ = true;
    Guarded(kFirebasePrefix, "Fail to enable collection", [] { Firebase().SetCollectionEnabled(true); });
}

// Calls made before Init or after shutdown are dropped, not queued.
void FirebaseAnalyticsController::SendCustomEvent(const std::string& eventName, const GameEventContext* context) {
    if (!inited_) return;
    Guarded(kFirebasePrefix, "Fail to log event " + eventName,
            [&] { Firebase().LogEvent(eventName, ToParameters(context)); });
}

// Uses the platform's predefined event and parameter names instead of the table's "level_up" row;
// that row still matters, since it gets LevelUp subscribed in Init.
void FirebaseAnalyticsController::SendLevelUpEvent(std::int32_t level) {
    if (!inited_) return;
    Guarded(kFirebasePrefix, "Fail to log LevelUp event", [&] {
        Firebase().LogEvent(platform::kEventLevelUp, {{platform::kParameterLevel, std::int64_t{level}}});
    });
}

void FirebaseAnalyticsController::SendAdPaidEvent(const std::string& eventName, std::int64_t value,
                                                  const std::string& currency) {
    if (!inited_) return;
    Guarded(kFirebasePrefix, "Fail to log " + eventName + " event", [&] {
        Firebase().LogEvent(eventName, {{platform::kParameterValue, value}, {platform::kParameterCurrency, currency}});
    });
}

void FirebaseAnalyticsController::OnTableEvent(const GameEvent& e) {
    // at() finds its key here because Init subscribes this handler only for types taken from the
    // same table.
    SendCustomEvent(Analytics::eventNames().at(e.type), &e.context);
}

void FirebaseAnalyticsController::OnPaid(const GameEvent& e) {
    // A missing value is the poster's fault: it reaches the bus, which logs it.
    const auto value = e.Get<std::int64_t>(GameEventFields::EarnedValue);
    const auto& currency = e.Get<std::string>(GameEventFields::CurrencyCode);
    SendAdPaidEvent(Analytics::eventNames().at(e.type), value, currency);
}

void FirebaseAnalyticsController::OnLevelUp(const GameEvent& e) {
    // Get runs outside Guarded, so as in OnPaid a missing level is left to the bus to log.
    SendLevelUpEvent(e.Get<std::int32_t>(GameEventFields::UserLevel));
}

// The null context means the revenue carried by the ten-minute event is not forwarded; only the
// name is sent.
void FirebaseAnalyticsController::OnPlaytime(const GameEvent& e) { SendCustomEvent(PlaytimeName(e.type), nullptr); }

void FirebaseAnalyticsController::OnRevenueMilestone(const GameEvent& e) {
    SendCustomEvent(RevenueMilestoneName(e.type), nullptr);
}

void FirebaseAnalyticsController::OnFirstConfig(const GameEvent&) { SendCustomEvent("first_remote_config", nullptr); }

void FirebaseAnalyticsController::OnCompleteAllLevels(const GameEvent&) {
    SendCustomEvent("completed_all_levels", nullptr);
}

void FirebaseAnalyticsController::OnTracking(const GameEvent& e) {
    if (!inited_) return;
    // Find returns null for an absent field instead of throwing, so an event without a tracking
    // value is silently ignored.
    const auto* value = e.context.Find(GameEventFields::TrackingEvent);
    if (!value) return;
    const std::string text = ToString(*value);
    Guarded(kFirebasePrefix, "Fail to log tracking_ask event",
            [&] { Firebase().LogEvent("tracking_ask", {{"event", text}}); });
    engine::Log::Info("Report {}:{}", "tracking_ask", text);
}

// ---- Facebook ---------------------------------------------------------------

FacebookAnalyticsController& FacebookAnalyticsController::Instance() {
    static FacebookAnalyticsController* reporter = new FacebookAnalyticsController();
    return *reporter;
}

// Asked again for each event, because the social platform may become ready after Init has
// subscribed the handlers. Events that arrive earlier are dropped. The Exists test comes first,
// since Facebook() goes through Platform::Get().
bool FacebookAnalyticsController::Ready() const {
    return platform::Platform::Exists() && Facebook().isInitialized();
}

void FacebookAnalyticsController::Init() {
    using Self = FacebookAnalyticsController;
    static Listening<Self> bus;
    // Nothing to reset at shutdown: this reporter has no flag of its own and relies on Ready.
    bus.Start(this, [] {});
    // More types are singled out than for Firebase. Paid ads and clicks are merged into one event
    // name each, with the ad kind as a parameter, and the two cent events carry a fixed value.
    for (const auto& [type, name] : Analytics::eventNames()) {
        if (Analytics::IsPaidAdType(type))
            bus.On(type, &Self::OnAdImpression);
        else if (Analytics::IsClickAdType(type))
            bus.On(type, &Self::OnAdClick);
        else if (type == GameEventType::AdRevenueOneCent)
            bus.On(type, &Self::OnOneCent);
        else if (type == GameEventType::AdRevenueHundredCents)
            bus.On(type, &Self::OnHundredCents);
        else if (type == GameEventType::LevelUp)
            bus.On(type, &Self::OnLevelAchieved);
        else
            bus.On(type, &Self::OnTableEvent);
    }
    bus.On(GameEventType::PlaytimeTenMinutes, &Self::OnTenMinutes);
    for (auto type : kRevenueMilestones) bus.On(type, &Self::OnRevenueMilestone);
    bus.On(GameEventType::TutorialComplete, &Self::OnTutorial);
}

void FacebookAnalyticsController::SendCustomEvent(const std::string& eventName, const GameEventContext* context) {
    if (!Ready()) return;
    Guarded(kFacebookPrefix, "Fail to log event " + eventName,
            [&] { Facebook().LogAppEvent(eventName, std::nullopt, ToParameters(context)); });
}

void FacebookAnalyticsController::OnTableEvent(const GameEvent& e) {
    SendCustomEvent(Analytics::eventNames().at(e.type), &e.context);
}

// Unlike the Firebase handler, this one catches a missing amount or currency itself and logs the
// reason; nothing is sent in that case.
void FacebookAnalyticsController::OnAdImpression(const GameEvent& e) {
    if (!Ready()) return;
    std::int64_t value = 0;
    std::string currency;
    try {
        value = e.Get<std::int64_t>(GameEventFields::EarnedValue);
        currency = e.Get<std::string>(GameEventFields::CurrencyCode);
    } catch (const std::exception& failure) {
        engine::Log::Error("{}{}", kFacebookPrefix, failure.what());
        return;
    }
    // The posted amount is in micro-units and the event takes whole currency units: 12,500 becomes
    // 0.0125. The division is done in double and narrowed to float only at the end.
    const float units = static_cast<float>(static_cast<double>(value) / 1'000'000.0);
    Guarded(kFacebookPrefix, "Fail to log AdImpression event", [&] {
        Facebook().LogAppEvent("AdImpression", units, {{"fb_ad_type", AdKind(e.type)}, {"fb_currency", currency}});
    });
}

// Clicks have no amount, so the value is left empty and only the ad kind is sent.
void FacebookAnalyticsController::OnAdClick(const GameEvent& e) {
    if (!Ready()) return;
    Guarded(kFacebookPrefix, "Fail to log AdClick event",
            [&] { Facebook().LogAppEvent("AdClick", std::nullopt, {{"fb_ad_type", AdKind(e.type)}}); });
}

// The value is the amount the event stands for, one cent written in dollars; the hundred-cent
// handler likewise passes 1.
void FacebookAnalyticsController::OnOneCent(const GameEvent&) {
    if (!Ready()) return;
    Guarded(kFacebookPrefix, "Fail to log ad_rev_cents_1 event",
            [] { Facebook().LogAppEvent("ad_rev_cents_1", 0.01f); });
}

void FacebookAnalyticsController::OnHundredCents(const GameEvent&) {
    if (!Ready()) return;
    Guarded(kFacebookPrefix, "Fail to log ad_rev_cents_100 event",
            [] { Facebook().LogAppEvent("ad_rev_cents_100", 1.f); });
}

void FacebookAnalyticsController::OnLevelAchieved(const GameEvent& e) {
    if (!Ready()) return;
    const auto* level = e.context.Find(GameEventFields::UserLevel);
    // A level that is absent or not an int32 is skipped without a log line. The check also keeps
    // std::get below from throwing.
    if (!level || !std::holds_alternative<std::int32_t>(*level)) return;
    Facebook().LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                           {{"fb_level", std::int64_t{std::get<std::int32_t>(*level)}}});
}

void FacebookAnalyticsController::OnTenMinutes(const GameEvent& e) {
    if (!Ready()) return;
    Guarded(kFacebookPrefix, "Fail to log PlayTimeTenMinutes event", [&] {
        // Read inside the guarded call, so a missing revenue value is logged as a failed report
        // and the event is not sent. The number is whole cents earned since the previous mark, as
        // AnalyticsTimeTracker posts it.
        const float revenue = e.Get<float>(GameEventFields::RevenueValue);
        Facebook().LogAppEvent("fb_mobile_content_view", revenue, {{"fb_content_type", std::string("mins_10")}});
    });
}

void FacebookAnalyticsController::OnRevenueMilestone(const GameEvent& e) {
    if (!Ready()) return;
    // Milestones go out without a value, unlike the one-cent and hundred-cent events.
    Guarded(kFacebookPrefix, "Fail to log Revenue event",
            [&] { Facebook().LogAppEvent(RevenueMilestoneName(e.type), std::nullopt); });
}

void FacebookAnalyticsController::OnTutorial(const GameEvent&) {
    if (!Ready()) return;
    Guarded(kFacebookPrefix, "Fail to log TutorialComplete event", [] {
        Facebook().LogAppEvent("fb_mobile_tutorial_completion", std::nullopt, {{"fb_success", std::string("1")}});
    });
}
