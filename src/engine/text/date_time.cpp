/*
 * Converts one count of 100-nanosecond ticks since 0001-01-01 to and from calendar fields, wall
 * time, OLE dates and patterned text. The count carries no time zone, so the wall-time conversions
 * take the offset from the caller. Results are clamped or checked to stay within years 1 to 9999.
 * Formatting and parsing walk a pattern by the same letters and run lengths; parsing gathers the
 * fields first and lets FromParts judge them together, and Parse just tries a list of patterns in
 * turn.
 */
#include "engine/text/date_time.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

namespace engine {

namespace {

using namespace std::chrono;

// Days from 0001-01-01 to 1970-01-01 and to 1899-12-30 (the OLE epoch).
constexpr std::int64_t kDaysTo1970 = 719162;
// The two counts differ by 25569, which is the OLE date of 1970-01-01.
constexpr std::int64_t kDaysTo1899 = 693593;
constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
constexpr double kMsPerDay = 86'400'000.0;
// OLE dates outside years 100 to 9999 do not exist.
constexpr double kOleMin = -657435.0;
// Both bounds are exclusive. Day -657434 is 0100-01-01 and its fraction runs forwards, so
// -657434.75 is 18:00 on that day and still valid; likewise 2958465.5 is noon on 9999-12-31.
constexpr double kOleMax = 2958466.0;

year_month_day CivilOf(std::int64_t ticks) {
    // Ticks are not negative here, so the division rounds down to the start of the day. The result
    // may be negative: tick 0 gives -719162, which is 0001-01-01.
    const auto days = ticks / DateTime::kTicksPerDay - kDaysTo1970;
    return year_month_day{sys_days{std::chrono::days{days}}};
}

std::int64_t Clamp(std::int64_t ticks) { return ticks < 0 ? 0 : (ticks > kMaxTicks ? kMaxTicks : ticks); }

}  // namespace

DateTime DateTime::FromTicks(std::int64_t ticks) { return DateTime(Clamp(ticks)); }

DateTime DateTime::Max() { return DateTime(kMaxTicks); }

std::optional<DateTime> DateTime::FromParts(int y, int mo, int d, int h, int mi, int s, int ms) {
    if (y < 1 || y > 9999 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(mo)},
                                         std::chrono::day{static_cast<unsigned>(d)}};
    // ok() knows the month lengths and leap years: 2024-02-29 passes, 2023-02-29 gives nullopt.
    if (mo < 1 || mo > 12 || d < 1 || !ymd.ok()) return std::nullopt;
    const std::int64_t days = std::chrono::sys_days{ymd}.time_since_epoch().count() + kDaysTo1970;
    const std::int64_t seconds = days * 86400 + h * 3600 + mi * 60 + s;
    return DateTime(seconds * kTicksPerSecond + ms * kTicksPerMillisecond);
}

DateTime DateTime::FromWallTime(Clock::WallTime wall, int offsetMinutes) {
    const auto sinceEpoch = duration_cast<microseconds>(wall.time_since_epoch()).count();
    // A microsecond is ten ticks. The offset is local time minus UTC: with 120, 10:00 UTC becomes
    // 12:00.
    const std::int64_t ticks = sinceEpoch * 10 + kDaysTo1970 * kTicksPerDay + std::int64_t{offsetMinutes} * 60 * kTicksPerSecond;
    return FromTicks(ticks);
}

Clock::WallTime DateTime::ToWallTime(int offsetMinutes) const {
    // Undoes FromWallTime, so the same offset must be passed. The division by ten drops what is
    // finer than a microsecond.
    const std::int64_t utcTicks = ticks_ - kDaysTo1970 * kTicksPerDay - std::int64_t{offsetMinutes} * 60 * kTicksPerSecond;
    return Clock::WallTime{duration_cast<Clock::WallTime::duration>(microseconds{utcTicks / 10})};
}

int DateTime::year() const { return static_cast<int>(CivilOf(ticks_).year()); }
int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(CivilOf(ticks_).month())); }
int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(CivilOf(ticks_).day())); }

DateTime DateTime::AddSeconds(double seconds) const {
    const double delta = std::round(seconds * static_cast<double>(kTicksPerSecond));
    // Tested as doubles before the cast, because converting a double too large for int64 is
    // undefined. Within these bounds the sum below stays under about 6.4e18, which fits, and
    // FromTicks clamps it.
    if (delta >= static_cast<double>(kMaxTicks)) return Max();
    if (delta <= -static_cast<double>(kMaxTicks)) return Min();
    return FromTicks(ticks_ + static_cast<std::int64_t>(delta));
}

// Negative OLE dates count whole days backwards but the fraction forwards:
// -1.25 is 1899-12-29 06:00, not 18:00.
double DateTime::ToOleDate() const {
    // Milliseconds from 1899-12-30; anything finer is dropped.
    const std::int64_t ms = ticks_ / kTicksPerMillisecond - kDaysTo1899 * 86'400'000;
    if (ms >= 0) return static_cast<double>(ms) / kMsPerDay;
    std::int64_t dayPart = ms / 86'400'000;
    std::int64_t timeOfDay = ms - dayPart * 86'400'000;
    // Division truncates towards zero, so a time before the epoch leaves a negative rest, moved
    // here to the day before. For 1899-12-29 06:00, ms is -64,800,000: dayPart goes from 0 to -1,
    // timeOfDay becomes 21,600,000, and the result is -1 - 0.25.
    if (timeOfDay < 0) {
        dayPart -= 1;
        timeOfDay += 86'400'000;
    }
    return static_cast<double>(dayPart) - static_cast<double>(timeOfDay) / kMsPerDay;
}

std::optional<DateTime> DateTime::FromOleDate(double ole) {
    // Written as a negated test so that NaN, for which both comparisons are false, is refused too.
    if (!(ole > kOleMin && ole < kOleMax)) return std::nullopt;
    const double wholeDays = std::trunc(ole);
    // The fraction loses its sign because it counts forwards on either side of zero: -1.25 gives
    // -86,400,000 + 21,600,000 ms. It follows that -0.25 and 0.25 are the same moment, 06:00 on
    // 1899-12-30.
    const double fraction = std::fabs(ole - wholeDays);
    const auto ms = static_cast<std::int64_t>(wholeDays) * 86'400'000 + static_cast<std::int64_t>(std::llround(fraction * kMsPerDay));
    return FromTicks((ms + kDaysTo1899 * 86'400'000) * kTicksPerMillisecond);
}

namespace {

// Length of the run of `c` starting at `i`.
std::size_t RunLength(std::string_view s, std::size_t i) {
    // `i` must be inside `s`. The result is at least 1, so the pattern loops that add it always
    // move on.
    std::size_t n = 1;
    while (i + n < s.size() && s[i + n] == s[i]) ++n;
    return n;
}

// Any other character outside quotes stands for itself, both when writing and when parsing.
bool IsPatternLetter(char c) {
    return c == 'y' || c == 'M' || c == 'd' || c == 'H' || c == 'h' || c == 'm' || c == 's' || c == 'f' || c == 't';
}

}  // namespace

// For 14:07 on 5 March 2024, "M/d/yyyy h:mm tt" gives "3/5/2024 2:07 PM".
std::string DateTime::ToString(std::string_view pattern) const {
    std::string out;
    // Midnight and noon are both written as 12.
    const int h12 = hour() % 12 == 0 ? 12 : hour() % 12;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (c == '\'') {
            const auto close = pattern.find('\'', i + 1);
            // A quote that is never closed takes the rest of the pattern; `i` then passes the end
            // and the loop stops.
            const auto end = close == std::string_view::npos ? pattern.size() : close;
            out.append(pattern.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        if (!IsPatternLetter(c)) {
            out += c;
            ++i;
            continue;
        }
        const std::size_t n = RunLength(pattern, i);
        const auto width = static_cast<int>(n);
        switch (c) {
            // Two letters keep the last two digits of the year; any other count is a minimum
            // width, so year 33 under yyyy is "0033".
            case 'y': out += n == 2 ? fmt::format("{:02d}", year() % 100) : fmt::format("{:0{}d}", year(), width); break;
            // Longer runs are held to two digits, so MMM writes a padded number and not a month
            // name.
            case 'M': out += fmt::format("{:0{}d}", month(), width > 2 ? 2 : width); break;
            case 'd': out += fmt::format("{:0{}d}", day(), width > 2 ? 2 : width); break;
            case 'H': out += fmt::format("{:0{}d}", hour(), width > 2 ? 2 : width); break;
            case 'h': out += fmt::format("{:0{}d}", h12, width > 2 ? 2 : width); break;
            case 'm': out += fmt::format("{:0{}d}", minute(), width > 2 ? 2 : width); break;
            case 's': out += fmt::format("{:0{}d}", second(), width > 2 ? 2 : width); break;
            case 'f': {
                // All seven digits of the tick within the second, cut and not rounded: .9999999
                // under fff is "999".
                const auto digits = fmt::format("{:07d}", ticks_ % kTicksPerSecond);
                out += digits.substr(0, n > 7 ? 7 : n);
                break;
            }
            case 't': out += hour() < 12 ? (n == 1 ? "A" : "AM") : (n == 1 ? "P" : "PM"); break;
            default: break;
        }
        i += n;
    }
    return out;
}

// `i` walks the pattern and `t` the text; the first mismatch gives nullopt.
std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);

    // A field the pattern lacks keeps its value from here, so a time alone falls on 0001-01-01.
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0;
    std::int64_t fractionTicks = 0;
    int pm = -1;  // -1: no AM/PM field
    bool twelveHour = false;
    std::size_t t = 0;

    // Takes as many digits as allowed. `t` and `value` change only when there were enough of them.
    const auto readNumber = [&](std::size_t minDigits, std::size_t maxDigits, int& value) {
        std::size_t n = 0;
        int v = 0;
        while (n < maxDigits && t + n < text.size() && text[t + n] >= '0' && text[t + n] <= '9') {
            v = v * 10 + (text[t + n] - '0');
            ++n;
        }
        if (n < minDigits) return false;
        t += n;
        value = v;
        return true;
    };

    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (isBlank(c)) {
            // One blank or more in the pattern matches one blank or more in the text, but not
            // none.
            if (t >= text.size() || !isBlank(text[t])) return std::nullopt;
            while (t < text.size() && isBlank(text[t])) ++t;
            while (i < pattern.size() && isBlank(pattern[i])) ++i;
            continue;
        }
        if (c == '\'') {
            const auto close = pattern.find('\'', i + 1);
            const auto end = close == std::string_view::npos ? pattern.size() : close;
            const auto literal = pattern.substr(i + 1, end - i - 1);
            // `t` never passes the end of the text, so substr cannot throw; near the end it gives
            // a shorter piece, which does not match.
            if (text.substr(t, literal.size()) != literal) return std::nullopt;
            t += literal.size();
            i = end + 1;
            continue;
        }
        if (!IsPatternLetter(c)) {
            if (t >= text.size() || text[t] != c) return std::nullopt;
            ++t;
            ++i;
            continue;
        }
        const std::size_t n = RunLength(pattern, i);
        // A single letter takes one or two digits, a longer run exactly its own length. That is
        // how yyyyMMdd splits "20240305" without separators.
        const std::size_t minDigits = n == 1 ? 1 : n;
        const std::size_t maxDigits = n == 1 ? 2 : n;
        bool ok = true;
        switch (c) {
            case 'y':
                ok = readNumber(n >= 4 ? 4 : minDigits, n >= 4 ? 4 : maxDigits, y);
                // Two-digit years all fall in this century: "99" is 2099.
                if (ok && n == 2) y += 2000;
                break;
            case 'M': ok = readNumber(minDigits, maxDigits, mo); break;
            case 'd': ok = readNumber(minDigits, maxDigits, d); break;
            case 'H': ok = readNumber(minDigits, maxDigits, h); break;
            case 'h': ok = readNumber(minDigits, maxDigits, h); twelveHour = true; break;
            case 'm': ok = readNumber(minDigits, maxDigits, mi); break;
            case 's': ok = readNumber(minDigits, maxDigits, s); break;
            case 'f': {
                std::size_t digits = 0;
                fractionTicks = 0;
                // Takes up to seven digits however many f the pattern has. The loop after it pads
                // to ticks: ".5" becomes 5,000,000, half a second.
                while (t < text.size() && text[t] >= '0' && text[t] <= '9' && digits < 7) {
                    fractionTicks = fractionTicks * 10 + (text[t] - '0');
                    ++t;
                    ++digits;
                }
                ok = digits >= 1;
                for (; digits < 7; ++digits) fractionTicks *= 10;
                break;
            }
            case 't': {
                const auto word = text.substr(t, 2);
                const auto upper = [](char ch) { return static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch); };
                if (word.size() == 2 && (upper(word[0]) == 'A' || upper(word[0]) == 'P') && upper(word[1]) == 'M') {
                    pm = upper(word[0]) == 'P' ? 1 : 0;
                    t += 2;
                } else {
                    ok = false;
                }
                break;
            }
            default: break;
        }
        if (!ok) return std::nullopt;
        i += n;
    }
    // Text left over is a mismatch, so a date-only pattern does not accept a date with a time and
    // drop the time.
    if (t != text.size()) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 2 PM becomes 14. An hour read by h without an AM/PM
    // field is kept as written, from 1 to 12.
    if (pm >= 0 || twelveHour) {
        if (h < 1 || h > 12) return std::nullopt;
        if (pm == 1 && h < 12) h += 12;
        if (pm == 0 && h == 12) h = 0;
    }
    auto result = FromParts(y, mo, d, h, mi, s);
    if (!result) return std::nullopt;
    // Added afterwards because FromParts takes only milliseconds. It is less than one second, so
    // it cannot carry into the next one.
    return FromTicks(result->ticks_ + fractionTicks);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    static constexpr std::string_view kForms[] = {
        "M/d/yyyy h:mm:ss tt", "M/d/yyyy h:mm tt", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy",
        "yyyy-M-d'T'H:mm:ss.fff", "yyyy-M-d'T'H:mm:ss", "yyyy-M-d'T'H:mm", "yyyy-M-d H:mm:ss.fff",
        "yyyy-M-d H:mm:ss", "yyyy-M-d H:mm", "yyyy-M-d", "yyyy/M/d H:mm:ss", "yyyy/M/d H:mm", "yyyy/M/d",
    };
    // Slash dates that begin with the month come first: "3/5/2024" is 5 March. No form has a zone
    // suffix, so text ending in "Z" gives nullopt.
    for (const auto form : kForms) {
        if (auto result = ParseExact(text, form)) return result;
    }
    return std::nullopt;
}

}  // namespace engine
