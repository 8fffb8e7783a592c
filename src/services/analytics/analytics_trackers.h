#pragma once
// The two counters that analytics services cannot keep for themselves.
// AnalyticsRevenueTracker adds up the ad revenue of every paid ad in US
// dollar micro-units and posts one event per whole cent, with milestones at
// every 100th, 4th, 8th ... 128th cent. AnalyticsTimeTracker adds up the
// time the app is in front and posts hour marks and ten-minute marks, the
// latter with the whole cents earned since the last one. Both keep their
// counters in the preferences across launches.
//
// Components for the start-up scene's persistent object; both live for the
// whole process and each is reachable through its `instance()` while it does.

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

class GameEvent;

// A 64-bit integer kept as two 32-bit halves, since the preferences store
// only 32-bit integers.
struct LongInt {
    std::int32_t intVal1 = 0;  // low half
    std::int32_t intVal2 = 0;  // high half
    static LongInt From(std::int64_t v);
    std::int64_t value() const;
};

class AnalyticsRevenueTracker : public engine::Cloneable<AnalyticsRevenueTracker> {
  public:
    static constexpr std::int64_t MILLION = 1'000'000;
    static constexpr std::int64_t CENT_MICROUNITS = 10'000;
    // Whole cents reported from one paid ad; the rest waits for the next.
    static constexpr int kMaxCentsPerPaidAd = 1001;
    static constexpr const char* kRevenueLowKey = "Aanalytics.Revenue1";
    static constexpr const char* kRevenueHighKey = "Aanalytics.Revenue2";
    static constexpr const char* kReportsCountKey = "Analytics.ReportsCount";

    static AnalyticsRevenueTracker* instance() { return instance_; }
    // US dollars per unit of a currency; a code not listed converts to nothing.
    static const std::map<std::string, double>& exchangeRate();
    // Micro-units of `currency` in US dollar micro-units, rounded half to even.
    static std::int64_t ToUsdMicros(const std::string& currency, std::int64_t micros);

    std::int64_t RevenueMicro() const { return revenueMicro_; }
    void SetRevenueMicro(std::int64_t value);
    double Revenue() const { return static_cast<double>(revenueMicro_) / MILLION; }
    void SetRevenue(double dollars) { SetRevenueMicro(static_cast<std::int64_t>(dollars * MILLION)); }
    std::int32_t ReportsCount() const { return reportsCount_; }
    void SetReportsCount(std::int32_t value);
    // Cents so far, the unreported fraction included.
    double AccumulatedRevenueCents() const {
        return static_cast<double>(revenueMicro_) / CENT_MICROUNITS + reportsCount_;
    }

    void Start() override;
    void OnDestroy() override;

  private:
    void OnPaidAd(const GameEvent& e);
    void ReportCents();
    void Save() const;

    static inline AnalyticsRevenueTracker* instance_ = nullptr;
    std::int64_t revenueMicro_ = 0;
    std::int32_t reportsCount_ = 0;
    bool subscribed_ = false;
};

class AnalyticsTimeTracker : public engine::Cloneable<AnalyticsTimeTracker> {
  public:
    static constexpr double secondsPerHour = 3600;
    static constexpr double secondsPerTenMinutes = 600;
    static constexpr float savePeriod = 300;
    static constexpr const char* kPlaytimeKey = "Analytics.Playtime";
    static constexpr const char* kTenMinRevenueKey = "Analytics.TenMinRevenue";

    static AnalyticsTimeTracker* instance() { return instance_; }

    // Seconds in front over all launches. Summed in double: a float stops
    // counting a 60 fps frame after some 146 hours.
    double Playtime() const { return playtime_; }
    void SetPlaytime(double seconds);
    float TenMinutesRevenue() const { return tenMinutesRevenue_; }
    void SetTenMinutesRevenue(float cents);

    engine::Event<> OnHourPlayed;

    void Start() override;
    void Update() override;
    void OnFocus(bool focused) override;
    void OnPause(bool paused) override;
    void OnQuit() override { Save(); }
    void OnDestroy() override;

  private:
    engine::Routine BaselineAtEndOfFrame();
    void Save() const;

    static inline AnalyticsTimeTracker* instance_ = nullptr;
    double playtime_ = 0;
    float tenMinutesRevenue_ = 0;
    bool skipFrame_ = false;
    bool pause_ = false;
    float saveTimer_ = 0;
};
