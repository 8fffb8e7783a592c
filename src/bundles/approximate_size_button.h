#pragma once
// ApproximateSizeButton: a button of the cake designer that estimates, from
// the catalogue alone, how much a player would download for the cake being
// edited: the catalogue's size of each distinct model bundle the cake uses.
// A click shows the estimate in a message dialog (and raises OnMessage with
// it). It estimates `cake` when set, else the current scene's cake. A
// component on the button.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

class CakeInfo;

class ApproximateSizeButton : public engine::Cloneable<ApproximateSizeButton> {
  public:
    std::function<const CakeInfo*()> cake;
    engine::Event<const std::string&> OnMessage;

    // Bytes of the distinct model bundles; parts without a catalogue record are skipped.
    static std::int64_t Estimate(const CakeInfo& cakeInfo);
    static std::string EstimateText(const CakeInfo& cakeInfo);

    void OnButtonClick();
};
