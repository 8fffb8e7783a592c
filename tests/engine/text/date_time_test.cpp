/*
 * Checks the date type's conversions to and from text, OLE day numbers and wall-clock times, and
 * its clamped arithmetic. Expected values are mostly built by At, which goes through FromParts, so
 * a fault there shows in nearly every test. Text, OLE numbers and wall times are checked in both
 * directions, so changing only the writer or only the reader fails.
 */
#include "engine/text/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace engine {
namespace {

// A failed FromParts is reported and replaced by a default DateTime, so the test runs on instead
// of reading an empty optional. Omitted parts are zero: At(2026, 3, 7) is midnight.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    auto t = DateTime::FromParts(y, mo, d, h, mi, s, ms);
    EXPECT_TRUE(t.has_value());
    return t.value_or(DateTime());
}

TEST(DateTime, WritesTheInvariantPatterns) {
    const DateTime t = At(2026, 3, 7, 14, 5, 9);
    EXPECT_EQ(t.ToString("M/d/yyyy hh:mm:ss tt"), "3/7/2026 02:05:09 PM");
    EXPECT_EQ(t.ToString("HH:mm MM/dd/yyyy"), "14:05 03/07/2026");
    // Hour 0 must print as 12 AM, not 00, and hour 12 below as 12 PM.
    EXPECT_EQ(At(2026, 12, 31, 0, 0, 0).ToString("M/d/yyyy hh:mm:ss tt"), "12/31/2026 12:00:00 AM");
    EXPECT_EQ(At(2026, 1, 1, 12, 30).ToString("h:mm tt"), "12:30 PM");
    // The quoted T is copied as it stands, and fff pads 45 milliseconds to 045.
    EXPECT_EQ(At(2026, 1, 1, 1, 2, 3, 45).ToString("yyyy-MM-dd'T'HH:mm:ss.fff"), "2026-01-01T01:02:03.045");
}

TEST(DateTime, ParsesWhatItWritesAndTheInvariantForms) {
    const DateTime t = At(2026, 3, 7, 14, 5, 9);
    EXPECT_EQ(DateTime::Parse(t.ToString("M/d/yyyy hh:mm:ss tt")), t);
    EXPECT_EQ(DateTime::ParseExact("14:05 03/07/2026", "HH:mm MM/dd/yyyy"), At(2026, 3, 7, 14, 5));
    const std::pair<const char*, DateTime> cases[] = {
        {"3/7/2026", At(2026, 3, 7)},
        {" 03/07/2026 ", At(2026, 3, 7)},
        {"3/7/2026 2:05 pm", At(2026, 3, 7, 14, 5)},
        {"3/7/2026 12:00:00 AM", At(2026, 3, 7, 0, 0)},
        {"3/7/2026 14:05", At(2026, 3, 7, 14, 5)},
        {"2026-03-07", At(2026, 3, 7)},
        {"2026-03-07T14:05:09.5", At(2026, 3, 7, 14, 5, 9, 500)},
        {"2026-03-07 14:05", At(2026, 3, 7, 14, 5)},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(DateTime::Parse(text), expected) << text;
    // Each text breaks one rule, such as a day February lacks, hour 13 combined with PM, or a
    // trailing zone letter.
    for (const char* bad : {"", "2/30/2026", "13/1/2026", "3/7/2026 25:00", "3/7/2026 13:00 PM", "tomorrow",
                            "3/7/2026 2:05 XM", "2026-03-07Z"}) {
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
    }
}

TEST(DateTime, OleDatesRoundTripIncludingNegativeDays) {
    // Day 0 is 30 December 1899. For -2.75 the whole part goes back two days to the 28th and 0.75
    // then counts forward to 18:00; plain addition would give 06:00 on the 27th.
    const std::pair<DateTime, double> cases[] = {
        {At(1899, 12, 30), 0.0},
        {At(1900, 1, 1), 2.0},
        {At(1899, 12, 29, 6, 0), -1.25},   // whole days back, time of day forward
        {At(1899, 12, 28, 18, 0), -2.75},
        {At(2026, 3, 7, 12, 0), 46088.5},
        {At(9999, 12, 31, 23, 59, 59, 999), 2958465.999999988},
    };
    for (const auto& [date, ole] : cases) {
        EXPECT_NEAR(date.ToOleDate(), ole, 1e-8) << ole;
        // The last case lies about 1.04 ms before midnight, so the reader must round to the
        // nearest millisecond; cutting off would give .998 instead of .999.
        EXPECT_EQ(DateTime::FromOleDate(ole), date) << ole;
    }
    // NaN and day numbers beyond year 9999 or before year 1 give an empty result; unlike
    // AddSeconds and AddDays, nothing is clamped.
    EXPECT_FALSE(DateTime::FromOleDate(std::nan("")));
    EXPECT_FALSE(DateTime::FromOleDate(3e6));
    EXPECT_FALSE(DateTime::FromOleDate(-700000.0));
}

TEST(DateTime, FollowsTheWallClockWithItsOffset) {
    using namespace std::chrono;
    const Clock::WallTime noonUtc = sys_days{year{2026} / 3 / 7} + hours{12} + milliseconds{250};
    EXPECT_EQ(DateTime::FromWallTime(noonUtc, 0), At(2026, 3, 7, 12, 0, 0, 250));
    EXPECT_EQ(DateTime::FromWallTime(noonUtc, 180), At(2026, 3, 7, 15, 0, 0, 250));
    // Noon less 13 hours is 23:00 on the day before, so the offset must carry into the date.
    EXPECT_EQ(DateTime::FromWallTime(noonUtc, -13 * 60), At(2026, 3, 6, 23, 0, 0, 250));
    EXPECT_EQ(DateTime::FromWallTime(noonUtc, 180).ToWallTime(180), noonUtc);
}

TEST(DateTime, NowFollowsTheGameClock) {
    using namespace std::chrono;
    Clock clock;
    const Clock::WallTime at = sys_days{year{2026} / 3 / 7} + hours{9};
    clock.FreezeWallClock(at);
    const DateTime now = DateTime::Now(clock);
    // The offset is asked of the clock rather than written as a constant, so the test holds in
    // whatever time zone it runs.
    EXPECT_EQ(now, DateTime::FromWallTime(at, clock.LocalOffsetMinutes()));
    EXPECT_NEAR(now.ToOleDate(), At(2026, 3, 7, 9).AddSeconds(clock.LocalOffsetMinutes() * 60.0).ToOleDate(), 1e-9);
}

TEST(DateTime, ArithmeticClampsToTheRepresentableRange) {
    EXPECT_EQ(DateTime::Min().AddSeconds(-1), DateTime::Min());
    EXPECT_EQ(DateTime::Max().AddDays(1), DateTime::Max());
    // 2026 is not a leap year, so an hour after 23:00 on 28 February is 1 March; 2024 below has a
    // 29th.
    EXPECT_EQ(At(2026, 2, 28, 23).AddSeconds(3600), At(2026, 3, 1));
    EXPECT_EQ(At(2024, 2, 28).AddDays(1), At(2024, 2, 29));
    EXPECT_DOUBLE_EQ(At(2026, 1, 2).SecondsSince(At(2026, 1, 1)), 86400.0);
    EXPECT_LT(DateTime::Min(), At(1, 1, 1, 0, 0, 0, 1));
    EXPECT_EQ(At(2026, 3, 7, 14, 5).date(), At(2026, 3, 7));
}

}  // namespace
}  // namespace engine
