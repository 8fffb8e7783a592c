#pragma once
// SlackChannel: posts text messages and file uploads to one Slack channel,
// either as a Slack app through the Web API (when a bot token is set) or
// through an incoming webhook. Every message passes a MessagesLimiter that
// caps bursts and then mutes the channel for a while; the channel sends one
// notice when that happens.
//
// Requests go out on the engine's HTTP client and are fire-and-forget: the
// returned request may be watched, but nothing in the channel reads its
// result. Failures to build or start a request, refused messages and
// unsupported options are recorded in lastError and, when asked, written to
// the base log. The bot token is only ever sent in the Authorization header:
// never in an address, a body, an error or a log line.
//
// Used from the main thread; owned by its creator (the error reporter).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/log.h"
#include "base/messages_limiter.h"
#include "engine/net/http_client.h"

namespace Base {

class SlackChannel {
  public:
    struct Settings {
        enum class Throttler { normal = 0, high = 1 };

        // Target channel name (app mode).
        std::string channel;
        // The bot-user token; when set the channel works as a Slack app, else by webhook.
        std::string tokenSlackApp;
        // The incoming-webhook address (webhook mode).
        std::string webHook;
        // Sender name of messages that name none.
        std::string fromDefault;
        Throttler throttler = Throttler::normal;
        // Whose log gets the channel's errors; Log::instance when empty.
        std::shared_ptr<Application> app;
        // Where the Web API methods live.
        std::string apiUrl = "https://slack.com/api/";
        // The client that carries the requests; the engine's when null. Not owned.
        engine::HttpClient* http = nullptr;
    };

    struct SlackMsgText {
        struct Attachment {
            std::string title;
            std::string text;
            bool isShort = false;
        };
        struct FileUpload {
            std::string title;
            std::string fileContents;
            std::string filenameOnDisk;  // sent as a file when set
        };

        std::string from;  // empty: the channel's default sender
        std::string text;  // empty: no text
        bool useRedAttachmentLine = false;
        std::optional<std::vector<Attachment>> attachments;
        std::optional<FileUpload> fileUpload;
    };

    struct Error {
        std::string message;
        std::exception_ptr exception;
    };

    // Throws std::logic_error for a throttler it does not know.
    SlackChannel(Settings settings, bool isEnabled, bool writeErrorsToLog);
    SlackChannel(const SlackChannel&) = delete;
    SlackChannel& operator=(const SlackChannel&) = delete;

    const std::string& channel() const { return settings.channel; }
    const std::string& tokenSlackApp() const { return settings.tokenSlackApp; }
    const std::string& webHookUri() const { return settings.webHook; }
    const std::string& fromDefault() const { return settings.fromDefault; }
    // The app's log, else the process-wide one; may be null.
    std::shared_ptr<Log> log() const;
    std::string limitReachedMessage() const;

    // The request under way, or nothing when none was made.
    std::optional<engine::HttpRequest> SendAsync(std::string_view message);
    std::optional<engine::HttpRequest> SendAsync(std::string_view message, std::string_view from);
    std::optional<engine::HttpRequest> SendAsync(const SlackMsgText& msg);

    // Records the first error since the last send began and writes it to the log when asked.
    void LogError(const std::exception* e, std::string_view message);

    std::string ToString() const { return "SlackChannel: " + settings.channel; }

    MessagesLimiter messagesLimiter;
    bool isEnabled;
    bool writeErrorsToLog;
    std::optional<Error> lastError;
    Settings settings;

  private:
    std::optional<engine::HttpRequest> Start(const SlackMsgText& msg);
    engine::HttpRequest StartAppMessage(const SlackMsgText& msg);
    engine::HttpRequest StartAppUpload(const SlackMsgText& msg);
    engine::HttpRequest StartWebhook(const SlackMsgText& msg);
    engine::HttpClient& http() const;
    engine::HttpRequestOptions Authorized() const;
    void OnLimitReached();
};

}  // namespace Base
