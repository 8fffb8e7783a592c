#pragma once
// The news client's small record "News.Info": the install date (which the
// level catalogue and progress compare release dates with), the play time,
// the recommended version last offered and the cookies of the announcements
// already shown. Created with the install date = now on its first read;
// every change writes the whole record.
//
// Class-wide, main thread only; lives in the preferences.

#include <string>
#include <vector>

#include "engine/text/date_time.h"

namespace NewsRecord {

struct CookieJSON {
    std::string c;
};

struct PrefsJSON {
    double fr = 0;  // install date, OLE Automation date (local)
    double pt = 0;  // play time, seconds
    std::string rs;
    std::vector<CookieJSON> cookies;

    std::string ToJson() const;
    static PrefsJSON FromJson(const std::string& text);
};

inline constexpr const char* PREFS_KEY = "News.Info";

// Loaded on first use; a missing record is made with fr = now and saved at once.
PrefsJSON& Prefs();
void LoadPrefs();
void SavePrefs();
// Forgets the loaded record, so the next read loads (or makes) it again.
void Unload();

engine::DateTime FirstRun();
void SetFirstRun(engine::DateTime when);
double playTime();
void SetPlayTime(double seconds);
const std::vector<CookieJSON>& shownCookies();
void SetShownCookies(std::vector<CookieJSON> cookies);
const std::string& recommendedShown();
void SetRecommendedShown(const std::string& version);

}  // namespace NewsRecord
