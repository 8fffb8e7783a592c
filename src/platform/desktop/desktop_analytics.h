#pragma once
// DesktopAnalytics: the analytics service of a desktop build. Nothing leaves
// the machine: every event is a JSON line in "analytics/events.jsonl" in the
// data folder, {"time": UTC ISO 8601, "event": name, "params": {...}},
// parameters in their order. Collection starts switched off, as the service
// does until the game switches it on. Owned by `Platform`.

#include <chrono>
#include <optional>
#include <string>

#include "platform/analytics.h"
#include "platform/desktop/event_log_file.h"

namespace engine {
class Clock;
}

namespace platform {

class MainThreadQueue;

class DesktopAnalytics : public AnalyticsService {
  public:
    DesktopAnalytics(MainThreadQueue& queue, const engine::Clock& clock,
                     const std::string& dataDir);

    void CheckAvailability(std::function<void(std::optional<ServiceAvailability>)> done) override;
    void SetCollectionEnabled(bool enabled) override { enabled_ = enabled; }
    bool collectionEnabled() const override { return enabled_; }
    void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) override;

    // What the availability check reports (tests).
    // None: the check itself fails.
    void SetAvailability(std::optional<ServiceAvailability> availability) { availability_ = availability; }
    const EventLogFile& file() const { return file_; }

  private:
    MainThreadQueue& queue_;
    const engine::Clock& clock_;
    EventLogFile file_;
    bool enabled_ = false;
    std::optional<ServiceAvailability> availability_ = ServiceAvailability::Available;
};

// One event as a JSON line (no newline); `value` is omitted when absent.
std::string FormatEventLine(std::chrono::system_clock::time_point time, const std::string& name,
                            std::optional<double> value, const AnalyticsParameters& parameters);

}  // namespace platform
