/*
 * Appends app events to a local file once initialization has gone through. Initialize only posts
 * the step that sets the flag, so events logged before that step runs are dropped, not held for
 * later.
 */
#include "platform/desktop/desktop_social.h"

#include "engine/core/clock.h"
#include "platform/desktop/desktop_analytics.h"
#include "platform/main_thread_queue.h"

namespace platform {

namespace {
constexpr const char* kActivateEvent = "app_activated";
}

DesktopSocial::DesktopSocial(MainThreadQueue& queue, const engine::Clock& clock,
                             const std::string& dataDir)
    : queue_(queue), clock_(clock), file_(dataDir + "/analytics/social.jsonl") {}

void DesktopSocial::Initialize(const std::string& /*appId*/, const std::string& /*clientToken*/,
                               std::function<void()> done) {
    queue_.Post(life(), [this, done = std::move(done)] {
        // Set before `done` runs, so the callback can already log events. `done` also runs after a
        // failure and carries no result; isInitialized() tells the two apart.
        initialized_ = !failInitialize_;
        if (done) done();
    });
}

void DesktopSocial::ActivateApp() {
    if (initialized_) file_.Append(FormatEventLine(clock_.Now(), kActivateEvent, std::nullopt, {}));
}

void DesktopSocial::LogAppEvent(const std::string& name, std::optional<float> value,
                                const AnalyticsParameters& parameters) {
    if (!initialized_) return;
    std::optional<double> v;
    // An absent value stays absent instead of turning into 0.
    if (value) v = *value;
    file_.Append(FormatEventLine(clock_.Now(), name, v, parameters));
}

void DesktopSocial::FetchDeferredAppLink(std::function<void(const AppLinkResult&)> done) {
    queue_.Post(life(), [done = std::move(done)] {
        if (done) done(AppLinkResult{});
    });
}

}  // namespace platform
