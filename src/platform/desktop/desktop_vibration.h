#pragma once
// DesktopVibration: a desktop has no vibrator, so it says so; the calls the
// game still makes are recorded, for tests and the developer driver to
// check. Owned by `Platform`.

#include <string>
#include <vector>

#include "platform/vibration.h"

namespace platform {

class DesktopVibration : public VibrationService {
  public:
    bool hasVibrator() const override { return false; }
    void Vibrate(int milliseconds) override;
    void VibratePattern(const std::vector<std::int64_t>& pattern, int repeat) override;
    void Cancel() override;

    // "vibrate 40", "pattern 0,30,60,30 repeat -1", "cancel".
    const std::vector<std::string>& calls() const { return calls_; }

  private:
    std::vector<std::string> calls_;
};

}  // namespace platform
