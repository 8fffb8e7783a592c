/*
 * Turns each call into one line of text at the end of a list, so both the order and the arguments
 * can be compared.
 */
#include "platform/desktop/desktop_vibration.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace platform {

void DesktopVibration::Vibrate(int milliseconds) {
    calls_.push_back(fmt::format("vibrate {}", milliseconds));
}

void DesktopVibration::VibratePattern(const std::vector<std::int64_t>& pattern, int repeat) {
    calls_.push_back(fmt::format("pattern {} repeat {}", fmt::join(pattern, ","), repeat));
}

void DesktopVibration::Cancel() {
    calls_.push_back("cancel");
}

}  // namespace platform
