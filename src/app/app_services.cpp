/*
 * Holds the process-wide service table and fills three of its functions so that they work on the
 * platform's remote configuration. The closures share one flag, which turns true only once
 * initialization, fetch and activation have completed in that order.
 */
#include "app/app_services.h"

#include <chrono>
#include <memory>

#include "engine/core/log.h"
#include "platform/platform.h"
#include "platform/remote_config.h"

AppServices& AppServices::Get() {
    static AppServices services;
    return services;
}

void AppServices::UsePlatformRemoteConfig() {
    // Shared ownership keeps the flag alive for answers that arrive after this function has
    // returned.
    auto ready = std::make_shared<bool>(false);
    auto& services = Get();
    services.remoteConfigReady = [ready] { return *ready; };
    services.remoteValue = [ready](const std::string& key) -> std::optional<std::string> {
        if (!*ready || !platform::Platform::Exists()) return std::nullopt;
        const auto values = platform::Platform::Get().remoteConfig().AllValues();
        auto it = values.find(key);
        // A value that did not come from the remote side counts as absent, the same as an unknown
        // key.
        if (it == values.end() || it->second.source() != platform::RemoteValue::Source::Remote)
            return std::nullopt;
        return it->second.AsString();
    };
    services.initAnalytics = [ready] {
        if (!platform::Platform::Exists()) return;
        auto& config = platform::Platform::Get().remoteConfig();
        config.EnsureInitialized([ready, &config](platform::TaskResult init) {
            // A step that does not complete ends the chain, so the flag stays false and
            // remoteValue keeps giving nullopt.
            if (init != platform::TaskResult::Completed) return;
            config.Fetch(std::chrono::hours(2), [ready, &config](platform::TaskResult fetched) {
                if (fetched != platform::TaskResult::Completed) {
                    engine::Log::Warning("Remote config fetch did not complete");
                    return;
                }
                config.Activate([ready](platform::TaskResult activated, bool) {
                    if (activated == platform::TaskResult::Completed) *ready = true;
                });
            });
        });
    };
}
