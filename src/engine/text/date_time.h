#pragma once
// DateTime: a calendar date and time of day without a time zone, as the game
// keeps them (release dates of episodes, last-use stamps, warning times are
// all local wall-clock times). It counts 100 ns ticks from 0001-01-01 00:00,
// the same unit as Clock::Ticks(), and runs to the end of year 9999.
//
// Text is invariant: ToString takes a custom pattern ("M/d/yyyy hh:mm:ss tt",
// "HH:mm MM/dd/yyyy"), Parse reads the month/day/year and year-month-day
// forms. OLE Automation dates (days since 1899-12-30 as a double, the time
// of day as the fraction) are how the preferences store dates.
//
// A plain value type; it reads the clock only through Now() and FromWallTime.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/clock.h"

namespace engine {

class DateTime {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 864'000'000'000;

    // The minimum value, 0001-01-01 00:00:00.
    DateTime() = default;
    static DateTime FromTicks(std::int64_t ticks);
    static DateTime Min() { return DateTime(); }
    static DateTime Max();
    // nullopt when a part is out of range (month 13, February 30, hour 24, ...).
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);
    // The local wall-clock time of `wall`, `offsetMinutes` east of UTC (Clock::LocalOffsetMinutes()).
    static DateTime FromWallTime(Clock::WallTime wall, int offsetMinutes);
    Clock::WallTime ToWallTime(int offsetMinutes) const;
    // The clock's local wall-clock time (a frozen or shifted clock included).
    static DateTime Now(const Clock& clock) { return FromWallTime(clock.Now(), clock.LocalOffsetMinutes()); }

    std::int64_t ticks() const { return ticks_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(ticks_ / (kTicksPerSecond * 3600) % 24); }
    int minute() const { return static_cast<int>(ticks_ / (kTicksPerSecond * 60) % 60); }
    int second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
    // Midnight of the same day.
    DateTime date() const { return FromTicks(ticks_ - ticks_ % kTicksPerDay); }

    // Clamped to Min()..Max().
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }
    double SecondsSince(DateTime earlier) const {
        return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(kTicksPerSecond);
    }

    auto operator<=>(const DateTime&) const = default;

    // OLE Automation date, to the millisecond.
    double ToOleDate() const;
    // nullopt for NaN and for values outside years 100 to 9999.
    static std::optional<DateTime> FromOleDate(double oleDate);

    // Pattern letters: yyyy yy M MM d dd H HH h hh m mm s ss f ff fff tt;
    // text in single quotes and every other character is copied.
    std::string ToString(std::string_view pattern) const;
    // Reads `text` exactly in `pattern` (blanks match any run of blanks;
    // single-letter fields take one or two digits). nullopt when it does not fit.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);
    // The invariant forms: "M/d/yyyy[ h:mm[:ss][ AM|PM]]" and
    // "yyyy-MM-dd[ |T]HH:mm[:ss[.fff]]"; a date alone is midnight.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace engine
