#pragma once
// Two developer panels of the ad settings window. InterstitialIntervalsPanel
// shows the five interstitial interval settings in text fields and its
// override button puts edited values in force until the app restarts (a
// field that is no number changes nothing). InterstitialStartInfoPanel
// shows the record of an interstitial interrupted by a quit.

#include <string>

#include "engine/core/component.h"

class InterstitialIntervalsPanel : public engine::Cloneable<InterstitialIntervalsPanel> {
  public:
    void Start() override;
    // False when a field does not hold a number; nothing changes then.
    bool OnOverrideButtonClick();

    std::string regularIntervalInput;
    std::string firstIntervalInput;
    std::string noviceIntervalInput;
    std::string noviceFirstIntervalInput;
    std::string novicePeriodInput;
};

class InterstitialStartInfoPanel : public engine::Cloneable<InterstitialStartInfoPanel> {
  public:
    void Start() override;

    std::string interstitialStartFlagLabel;
    std::string interstitialStartTimeLabel;
};
