#pragma once
// DesktopRemoteConfig: remote configuration from an optional address. With
// none, a fetch ends at once with no server values, so the defaults stand.
// A "file://" address is read from disk; an http or https one goes through
// the engine's HTTP client, handed in as `HttpGet`. The server's answer is a
// JSON object of scalar values. The last successful fetch and the active
// values are kept in "remote_config.json" in the data folder, so a launch
// within the cache expiration asks nobody and the last activated values
// hold until the next activation. Owned by `Platform`.

#include <chrono>
#include <functional>
#include <string>

#include "platform/remote_config.h"

namespace engine {
class Clock;
}

namespace platform {

class MainThreadQueue;

// Starts a GET of `url`; `done` runs on the main thread with the body, or ok false and a reason.
using HttpGet = std::function<void(
    const std::string& url,
    std::function<void(bool ok, const std::string& body, const std::string& error)> done)>;

class DesktopRemoteConfig : public RemoteConfig {
  public:
    static constexpr std::size_t kMaxBodyBytes = 256 * 1024;

    DesktopRemoteConfig(MainThreadQueue& queue, const engine::Clock& clock, std::string dataDir,
                        std::string address, HttpGet httpGet);

    void EnsureInitialized(std::function<void(TaskResult)> done) override;
    void SetDefaults(const RemoteDefaults& defaults, std::function<void(TaskResult)> done) override;
    void Fetch(std::chrono::seconds cacheExpiration, std::function<void(TaskResult)> done) override;
    void Activate(std::function<void(TaskResult, bool activated)> done) override;
    RemoteValues AllValues() const override;

    const std::string& address() const { return address_; }

  private:
    using Table = std::map<std::string, std::string>;

    void Load();
    void Save() const;
    void Finish(std::function<void(TaskResult)> done, TaskResult result);
    void Received(const std::string& body, std::function<void(TaskResult)> done);

    MainThreadQueue& queue_;
    const engine::Clock& clock_;
    std::string path_;
    std::string address_;
    HttpGet httpGet_;
    Table defaults_;
    Table fetched_;
    Table active_;
    std::int64_t fetchedAt_ = 0;  // Unix seconds of the last successful fetch; 0: none
    std::string fetchedFrom_;
    bool fetching_ = false;
};

}  // namespace platform
