#pragma once
// SlackLogger: sends every error and exception of the game's log to the
// studio's error channel, with the revision, the stack, the level in play,
// the palette selection and the device's identity. A full disk is told to
// the player instead, and four harmless texts of the ad network are never
// sent. The news response can switch reporting off for the launch or hand
// the channel another token. Without a token nothing is sent at all.
//
// A component on the start-up scene's persistent object; the channel it
// makes is class-wide and stays when the component goes.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace Base {
class SlackChannel;
}
namespace News {
class Response;
}
namespace engine {
struct LogEntry;
enum class LogLevel;
}  // namespace engine

class SlackLogger : public engine::Cloneable<SlackLogger> {
  public:
    static constexpr const char* kDefaultChannel = "frostor_live_client";
    static constexpr const char* DiskErrorStrLower = "ioexception: disk full";
    static const char* const AdErrors[4];

    static Base::SlackChannel* appChannel();
    // Completes the message and sends it with the device's name as the sender.
    static void SendToSlack(const std::string& message);
    static void OnResponseLoaded(const News::Response& res);
    // Whether a logged message of that level goes out (after the disk-full
    // and ad-network filters); the disk-full message is shown here.
    static bool CheckIfNeedSendLog(const std::string& message, engine::LogLevel level);
    // The message body as it is posted.
    static std::string BuildMessage(const std::string& message, const std::string& stackTrace);

    // Shows the low-disk message to the player; set by the app's window system.
    static inline std::function<void(const std::string& text)> showLowDiskMessage;

    void Awake() override;
    void OnDestroy() override;

  private:
    static void OnLogEvent(const engine::LogEntry& entry);
    static void Send(const std::string& body);

    static inline bool reporting_ = false;
};
