/*
 * Keeps two persistent counters and posts events when they cross a mark. Paid-ad events are
 * converted to US dollar micro-units and added to a remainder, from which whole cents are taken
 * and reported one at a time. Frame time is added to the playtime, and each crossed hour or
 * ten-minute boundary posts its events. The two meet at the ten-minute mark, where the time
 * tracker asks the revenue tracker for its total, so on a first launch it waits for the end of the
 * frame before taking a baseline.
 */
#include "services/analytics/analytics_trackers.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/storage/preferences.h"
#include "services/analytics/game_event.h"

namespace {

engine::Preferences& Prefs() { return engine::Engine::Get().prefs(); }

constexpr GameEventType kPaidTypes[] = {GameEventType::AdMobPaidBannerAd,  GameEventType::AdMobPaidRewardedAd,
                                        GameEventType::AdMobPaidInterstitialAd, GameEventType::Yodo1PaidBannerAd,
                                        GameEventType::Yodo1PaidRewardedAd, GameEventType::Yodo1PaidInterstitialAd};

}  // namespace

using namespace GameEventManagerExtensions;

LongInt LongInt::From(std::int64_t v) {
    // Splitting is done on unsigned values so that the shift and mask work on plain bits, for
    // negative totals too. For example, 5,000,000,000 gives a low half of 705,032,704 and a high
    // half of 1.
    const auto u = static_cast<std::uint64_t>(v);
    return {static_cast<std::int32_t>(static_cast<std::uint32_t>(u & 0xFFFFFFFFu)),
            static_cast<std::int32_t>(static_cast<std::uint32_t>(u >> 32))};
}

std::int64_t LongInt::value() const {
    // Each half goes through uint32 first. A low half of 3,000,000,000 is stored as a negative
    // int32, and widening that directly would fill the upper 32 bits with ones.
    const std::uint64_t u = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(intVal2)) << 32) |
                            static_cast<std::uint32_t>(intVal1);
    return static_cast<std::int64_t>(u);
}

// ---- revenue ----------------------------------------------------------------

const std::map<std::string, double>& AnalyticsRevenueTracker::exchangeRate() {
    static const std::map<std::string, double> rates = {{"USD", 1.0},   {"CAD", 0.82}, {"GBP", 1.41},
                                                        {"UAH", 0.037}, {"EUR", 1.18}, {"RUB", 0.014}};
    return rates;
}

std::int64_t AnalyticsRevenueTracker::ToUsdMicros(const std::string& currency, std::int64_t micros) {
    const auto it = exchangeRate().find(currency);
    // An unlisted currency adds nothing to the total. For a listed one, 10,000 EUR micro-units
    // become 11,800.
    if (it == exchangeRate().end()) return 0;
    return static_cast<std::int64_t>(std::nearbyint(it->second * static_cast<double>(micros)));
}

void AnalyticsRevenueTracker::SetRevenueMicro(std::int64_t value) {
    // An unchanged value returns before the preferences are written.
    if (value == revenueMicro_) return;
    revenueMicro_ = value;
    Save();
}

void AnalyticsRevenueTracker::SetReportsCount(std::int32_t value) {
    if (value == reportsCount_) return;
    reportsCount_ = value;
    Save();
}

void AnalyticsRevenueTracker::Save() const {
    const auto halves = LongInt::From(revenueMicro_);
    Prefs().SetInt(kRevenueLowKey, halves.intVal1);
    Prefs().SetInt(kRevenueHighKey, halves.intVal2);
    Prefs().SetInt(kReportsCountKey, reportsCount_);
}

void AnalyticsRevenueTracker::Start() {
    auto& prefs = Prefs();
    // Each half falls back to the current value if its key is absent, so a first launch keeps the
    // initial zero.
    LongInt halves = LongInt::From(revenueMicro_);
    if (prefs.HasKey(kRevenueLowKey)) halves.intVal1 = prefs.GetInt(kRevenueLowKey);
    if (prefs.HasKey(kRevenueHighKey)) halves.intVal2 = prefs.GetInt(kRevenueHighKey);
    revenueMicro_ = halves.value();
    if (prefs.HasKey(kReportsCountKey)) reportsCount_ = prefs.GetInt(kReportsCountKey);
    for (auto type : kPaidTypes)
        GameEventManager::instance().AddEventHandler(type, this, &AnalyticsRevenueTracker::OnPaidAd);
    subscribed_ = true;
    instance_ = this;
}

void AnalyticsRevenueTracker::OnDestroy() {
    // A component destroyed before Start has not loaded its counters; saving then would overwrite
    // the stored ones with zeros.
    if (subscribed_) {
        Save();
        for (auto type : kPaidTypes)
            GameEventManager::instance().RemoveEventHandler(type, this, &AnalyticsRevenueTracker::OnPaidAd);
    }
    // Cleared only by the current holder, so destroying an older component does not unset a newer
    // one.
    if (instance_ == this) instance_ = nullptr;
}

void AnalyticsRevenueTracker::OnPaidAd(const GameEvent& e) {
    // Both fields are read before the total changes, so an event lacking either leaves it
    // untouched.
    const auto micros = e.Get<std::int64_t>(GameEventFields::EarnedValue);
    const auto& currency = e.Get<std::string>(GameEventFields::CurrencyCode);
    SetRevenueMicro(revenueMicro_ + ToUsdMicros(currency, micros));
    ReportCents();
}

void AnalyticsRevenueTracker::ReportCents() {
    auto& bus = GameEventManager::instance();
    // The remainder below one cent stays for later ads. With 25,000 micro-units and a count of 7,
    // two passes run: count 8 posts the 4-cent and 8-cent milestones, count 9 posts none, and
    // 5,000 remain. The cap bounds the events sent from one ad; what exceeds it also stays.
    for (int pass = 0; pass < kMaxCentsPerPaidAd && revenueMicro_ >= CENT_MICROUNITS; ++pass) {
        SetRevenueMicro(revenueMicro_ - CENT_MICROUNITS);
        TriggerAdRevenueOneCentEvent(bus);
        SetReportsCount(reportsCount_ + 1);
        const int n = reportsCount_;
        if (n % 100 == 0) TriggerAdRevenueHundredCentsEvent(bus);
        if (n % 4 == 0) TriggerRevenueCents4Event(bus);
        if (n % 8 == 0) TriggerRevenueCents8Event(bus);
        if (n % 16 == 0) TriggerRevenueCents16Event(bus);
        if (n % 32 == 0) TriggerRevenueCents32Event(bus);
        if (n % 64 == 0) TriggerRevenueCents64Event(bus);
        if (n % 128 == 0) TriggerRevenueCents128Event(bus);
    }
}

// ---- playtime ---------------------------------------------------------------

void AnalyticsTimeTracker::SetPlaytime(double seconds) {
    if (seconds == playtime_) return;
    playtime_ = seconds;
    Prefs().SetFloat(kPlaytimeKey, static_cast<float>(playtime_));
}

void AnalyticsTimeTracker::SetTenMinutesRevenue(float cents) {
    if (cents == tenMinutesRevenue_) return;
    tenMinutesRevenue_ = cents;
    Prefs().SetFloat(kTenMinRevenueKey, tenMinutesRevenue_);
}

void AnalyticsTimeTracker::Save() const {
    Prefs().SetFloat(kPlaytimeKey, static_cast<float>(playtime_));
    Prefs().SetFloat(kTenMinRevenueKey, tenMinutesRevenue_);
}

void AnalyticsTimeTracker::Start() {
    auto& prefs = Prefs();
    if (prefs.HasKey(kPlaytimeKey)) playtime_ = prefs.GetFloat(kPlaytimeKey);
    const bool hasBaseline = prefs.HasKey(kTenMinRevenueKey);
    if (hasBaseline) tenMinutesRevenue_ = prefs.GetFloat(kTenMinRevenueKey);
    instance_ = this;
    // The first ten-minute mark should count only what is earned from now on.
    if (!hasBaseline) StartRoutine(BaselineAtEndOfFrame());
}

engine::Routine AnalyticsTimeTracker::BaselineAtEndOfFrame() {
    // By the end of the frame a revenue tracker started in the same frame has loaded its stored
    // total, whichever of the two started first.
    co_await engine::EndOfFrame();
    if (auto* revenue = AnalyticsRevenueTracker::instance())
        SetTenMinutesRevenue(static_cast<float>(revenue->AccumulatedRevenueCents()));
}

void AnalyticsTimeTracker::Update() {
    // The first frame after a return to the app can span the whole time away, so it is not
    // counted.
    if (skipFrame_) {
        skipFrame_ = false;
        return;
    }
    if (pause_) return;
    const float dt = engine::Time().unscaledDeltaTime();
    const double before = playtime_;
    playtime_ += dt;

    auto& bus = GameEventManager::instance();
    bool hourPassed = false;
    // Marks are found by comparing whole hours before and after the frame: going from 3599.99 to
    // 3600.01 seconds changes 0 to 1. Hour 4 posts the one-, two- and four-hour events, hour 6
    // only the first two.
    const auto hoursBefore = static_cast<std::int64_t>(before / secondsPerHour);
    const auto hours = static_cast<std::int64_t>(playtime_ / secondsPerHour);
    if (hours > hoursBefore) {
        TriggerPlaytimeOneHourEvent(bus);
        if (hours % 2 == 0) TriggerPlaytimeTwoHoursEvent(bus);
        if (hours % 4 == 0) TriggerPlaytimeFourHoursEvent(bus);
        if (hours % 8 == 0) TriggerPlaytimeEightHoursEvent(bus);
        hourPassed = true;
    }
    const auto spansBefore = static_cast<std::int64_t>(before / secondsPerTenMinutes);
    const auto spans = static_cast<std::int64_t>(playtime_ / secondsPerTenMinutes);
    if (spans > spansBefore) {
        const auto* revenue = AnalyticsRevenueTracker::instance();
        // Without a revenue tracker the old baseline stands in, so the event reports 0 cents.
        const float c = revenue ? static_cast<float>(revenue->AccumulatedRevenueCents()) : tenMinutesRevenue_;
        const float p = tenMinutesRevenue_;
        // The baseline moves before the event is posted, so handlers already see the new one. From
        // 3.4 to 7.1 cents the event carries 3.
        SetTenMinutesRevenue(c);
        TriggerPlaytimeTenMinutesEvent(bus, std::trunc(c - p));
    }
    saveTimer_ += dt;
    // Writing every 300 counted seconds, not every frame, limits the playtime lost if the process
    // ends without a save.
    if (saveTimer_ >= savePeriod) {
        saveTimer_ = 0;
        Prefs().SetFloat(kPlaytimeKey, static_cast<float>(playtime_));
    }
    // Invoked last, so listeners run after this frame's ten-minute mark and periodic save are
    // done.
    if (hourPassed) OnHourPlayed.Invoke();
}

// Losing focus saves at once, since the app may not come back; regaining it discards the next
// frame's time.
void AnalyticsTimeTracker::OnFocus(bool focused) {
    if (!focused)
        Save();
    else
        skipFrame_ = true;
}

void AnalyticsTimeTracker::OnPause(bool paused) {
    pause_ = paused;
    if (!paused) skipFrame_ = true;
}

void AnalyticsTimeTracker::OnDestroy() {
    Save();
    if (instance_ == this) instance_ = nullptr;
}
