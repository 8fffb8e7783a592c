#pragma once
// DesktopSocial: the social platform's app events on a desktop build. The
// client initialises on the next update (the app id and the token, which is
// a secret, are kept nowhere); events, with their value, are JSON lines in
// "analytics/social.jsonl" in the data folder. A desktop install comes from
// no link, so the deferred app link is always empty. Owned by `Platform`.

#include <string>

#include "platform/desktop/event_log_file.h"
#include "platform/social.h"

namespace engine {
class Clock;
}

namespace platform {

class MainThreadQueue;

class DesktopSocial : public SocialPlatform {
  public:
    DesktopSocial(MainThreadQueue& queue, const engine::Clock& clock, const std::string& dataDir);

    void Initialize(const std::string& appId, const std::string& clientToken,
                    std::function<void()> done) override;
    bool isInitialized() const override { return initialized_; }
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<float> value,
                     const AnalyticsParameters& parameters = {}) override;
    void FetchDeferredAppLink(std::function<void(const AppLinkResult&)> done) override;

    const EventLogFile& file() const { return file_; }
    // The client then fails to start, as it does without its app (tests).
    void FailInitialize(bool fail) { failInitialize_ = fail; }

  private:
    MainThreadQueue& queue_;
    const engine::Clock& clock_;
    EventLogFile file_;
    bool initialized_ = false;
    bool failInitialize_ = false;
};

}  // namespace platform
