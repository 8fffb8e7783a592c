#pragma once
// Analytics: custom events with typed parameters, sent to the analytics
// service, and the availability check that gates the whole service suite
// (analytics and remote configuration) at launch. The game's reporters
// decide which events and parameters there are; this only carries them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/service.h"

namespace platform {

// A parameter value: text, integer (32 or 64 bit) or floating point.
using AnalyticsValue = std::variant<std::string, std::int64_t, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;
};
using AnalyticsParameters = std::vector<AnalyticsParameter>;

// The service's predefined names.
inline constexpr const char* kEventLevelUp = "level_up";
inline constexpr const char* kParameterLevel = "level";
inline constexpr const char* kParameterValue = "value";
inline constexpr const char* kParameterCurrency = "currency";

enum class ServiceAvailability {
    Available,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableOther
};
const char* ToString(ServiceAvailability availability);

class AnalyticsService : public Service {
  public:
    // Whether the services can run on this device; answers on a later frame,
    // with no status when the check itself failed or was cancelled.
    virtual void CheckAvailability(std::function<void(std::optional<ServiceAvailability>)> done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual bool collectionEnabled() const = 0;
    // Parameters keep their order; the event alone when there are none.
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) = 0;
};

}  // namespace platform
