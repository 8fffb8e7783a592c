#pragma once
// The vibrator: whether the device has one, a single buzz, a pattern, and
// stopping it.

#include <cstdint>
#include <vector>

#include "platform/service.h"

namespace platform {

class VibrationService : public Service {
  public:
    virtual bool hasVibrator() const = 0;
    virtual void Vibrate(int milliseconds) = 0;
    // Alternating off and on times in milliseconds; `repeat` is the index to loop from, -1 for
    // once.
    virtual void VibratePattern(const std::vector<std::int64_t>& pattern, int repeat) = 0;
    virtual void Cancel() = 0;
};

}  // namespace platform
