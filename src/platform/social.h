#pragma once
// The social platform's app events: its client is initialised with the
// app's id and client token, told when the app is activated, and sent named
// events with an optional value and parameters. It can also be asked for a
// deferred app link (the link an install came from). Answers arrive on the
// main thread during a platform update.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/analytics.h"
#include "platform/service.h"

namespace platform {

struct AppLinkResult {
    std::string error;
    std::string url;
    std::string ref;
    std::string rawResult;
    std::string targetUrl;
    std::map<std::string, std::string> resultDictionary;
    std::map<std::string, std::string> extras;
};

class SocialPlatform : public Service {
  public:
    virtual void Initialize(const std::string& appId, const std::string& clientToken,
                            std::function<void()> done) = 0;
    virtual bool isInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> value,
                             const AnalyticsParameters& parameters = {}) = 0;
    virtual void FetchDeferredAppLink(std::function<void(const AppLinkResult&)> done) = 0;
};

}  // namespace platform
