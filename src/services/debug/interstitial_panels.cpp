/*
 * Moves the interval settings between AdsManager and text: Start turns the values in force into
 * strings, and the override turns the edited strings back into numbers. The start record is read
 * once, in Start, so its two labels do not follow later changes.
 */
#include "services/debug/interstitial_panels.h"

#include "engine/text/number_text.h"
#include "services/ads/ads_manager.h"

void InterstitialIntervalsPanel::Start() {
    int regular = 0, first = 0, novice = 0, noviceFirst = 0;
    float period = 0;
    AdsManager::GetInterstitialIntervals(regular, first, novice, noviceFirst, period);
    regularIntervalInput = std::to_string(regular);
    firstIntervalInput = std::to_string(first);
    noviceIntervalInput = std::to_string(novice);
    noviceFirstIntervalInput = std::to_string(noviceFirst);
    novicePeriodInput = engine::FloatToString(period);
}

bool InterstitialIntervalsPanel::OnOverrideButtonClick() {
    const auto regular = engine::ParseInt(regularIntervalInput);
    const auto first = engine::ParseInt(firstIntervalInput);
    const auto novice = engine::ParseInt(noviceIntervalInput);
    const auto noviceFirst = engine::ParseInt(noviceFirstIntervalInput);
    const auto period = engine::ParseFloat(novicePeriodInput);
    // All five are parsed before anything is set, so a bad last field cannot leave the first four
    // applied. A parsed 0 passes, since the test is for a missing value.
    if (!regular || !first || !novice || !noviceFirst || !period) return false;
    AdsManager::SetInterstitialIntervals(*regular, *first, *novice, *noviceFirst, *period);
    return true;
}

void InterstitialStartInfoPanel::Start() {
    interstitialStartFlagLabel = AdsManager::IsInterstitialStarted() ? "YES" : "NO";
    interstitialStartTimeLabel = AdsManager::InterstitialStartedTime().ToString("MM/dd/yyyy HH:mm");
}
