/*
 * Writes game events as JSON text to a local log and answers the availability check through the
 * main thread queue. LogEvent passes an event on only while collection is enabled and the service
 * counts as available; it then stamps the clock's time, has FormatEventLine build the text and
 * appends that to the file.
 */
#include "platform/desktop/desktop_analytics.h"

#include <fmt/chrono.h>

#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "platform/main_thread_queue.h"

namespace platform {

std::string FormatEventLine(std::chrono::system_clock::time_point time, const std::string& name,
                            std::optional<double> value, const AnalyticsParameters& parameters) {
    nlohmann::ordered_json line;
    // Floor, unlike a cast, rounds down before 1970 too, so the remainder stays within 0 to 999:
    // -0.5 s gives second -1 and 500 ms.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time - seconds).count();
    line["time"] = fmt::format("{:%FT%H:%M:%S}.{:03}Z", seconds, ms);
    line["event"] = name;
    if (value) line["value"] = *value;
    if (!parameters.empty()) {
        auto& params = line["params"] = nlohmann::ordered_json::object();
        for (const auto& p : parameters)
            std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    // Replace invalid UTF-8 rather than throw: an event name is the game's, but a parameter may
    // carry text from outside.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

DesktopAnalytics::DesktopAnalytics(MainThreadQueue& queue, const engine::Clock& clock,
                                   const std::string& dataDir)
    : queue_(queue), clock_(clock), file_(dataDir + "/analytics/events.jsonl") {}

void DesktopAnalytics::CheckAvailability(std::function<void(std::optional<ServiceAvailability>)> done) {
    // availability_ is read when the posted task runs, so a SetAvailability call made before then
    // still decides the answer.
    queue_.Post(life(), [this, done = std::move(done)] {
        if (done) done(availability_);
    });
}

void DesktopAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
    // An empty availability_, the failed check, also differs from Available, so the event is
    // dropped.
    if (!enabled_ || availability_ != ServiceAvailability::Available) return;
    file_.Append(FormatEventLine(clock_.Now(), name, std::nullopt, parameters));
}

}  // namespace platform
