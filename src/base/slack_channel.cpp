/*
 * Builds Slack requests and hands them to the HTTP client. The SendAsync overloads end in the one
 * taking a SlackMsgText, which clears lastError, checks isEnabled and the limiter, and passes the
 * message to Start. Start picks one of three request builders by token and upload, and turns their
 * exceptions into a LogError call and an empty result. The limiter's event enters at Start
 * directly, and LogError switches the channel off while it writes to the log.
 */
#include "base/slack_channel.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "base/url_encode.h"
#include "engine/core/engine.h"
#include "engine/storage/json_node.h"

namespace Base {
namespace {

using Field = std::pair<std::string, std::string>;

struct ThrottleLimits {
    int messages;
    float windowSeconds;
    float muteSeconds;
};

// Normal allows 5 messages per 10 seconds and mutes for 300 seconds; high allows 10 per 10 seconds
// and mutes for 120.
ThrottleLimits LimitsOf(SlackChannel::Settings::Throttler throttler) {
    switch (throttler) {
        case SlackChannel::Settings::Throttler::normal:
            return {5, 10.f, 300.f};
        case SlackChannel::Settings::Throttler::high:
            return {10, 10.f, 120.f};
    }
    // Reached by a value outside the enumerators, such as one cast from an integer. It leaves
    // through the constructor, so no channel is created.
    throw std::logic_error(
        fmt::format("not implemented: throttler {}", static_cast<int>(throttler)));
}

// A message's text with its attachments folded in, for the Web API, which
// gets them as plain text.
std::string AppText(const SlackChannel::SlackMsgText& msg) {
    std::string text = msg.text;
    if (text.empty() || !msg.attachments) return text;
    text += "\n\n";
    bool longSeen = false;
    for (const auto& a : *msg.attachments) {
        // Short attachments run on along one line, as "title: text" plus ten spaces. A long one
        // gets its title and text on separate lines, with one extra line break before the first
        // long one.
        if (a.isShort) {
            text += a.title + ": " + a.text + std::string(10, ' ');
            continue;
        }
        if (!longSeen) text += "\n";
        longSeen = true;
        text += "\n" + a.title + "\n" + a.text + "\n";
    }
    return text;
}

// One "key": "value" item of the webhook payload, the value JSON-escaped.
std::string Item(std::string_view key, std::string_view value, std::string_view trailing = {}) {
    // The key goes in unescaped, so pass plain literals. The trailing part lands after the closing
    // quote, which is how callers add a comma.
    return fmt::format("\"{}\": \"{}\"{}", key, engine::JsonEscape(value), trailing);
}

}  // namespace

SlackChannel::SlackChannel(Settings settings, bool isEnabled, bool writeErrorsToLog)
    : messagesLimiter([&] {
          // Here settings is the constructor's parameter. The member of that name is declared
          // after the limiter, so it is not built yet when this runs.
          const ThrottleLimits l = LimitsOf(settings.throttler);
          return MessagesLimiter(l.messages, l.windowSeconds, l.muteSeconds);
      }()),
      isEnabled(isEnabled),
      writeErrorsToLog(writeErrorsToLog),
      settings(std::move(settings)) {
    // The handler captures this, which relies on the channel staying at its address; the deleted
    // copy operations keep a second channel from sharing the handler.
    messagesLimiter.onLimitReached.Add([this] { OnLimitReached(); });
}

std::shared_ptr<Log> SlackChannel::log() const {
    // An app whose log is null yields null here, with no fallback to Log::instance; LogError
    // checks for that.
    if (settings.app) return settings.app->log;
    return Log::instance;
}

std::string SlackChannel::limitReachedMessage() const {
    // The floating-point duration keeps fractions: 300 seconds give 5 minutes, and 90 would give
    // 1.5.
    const double minutes =
        std::chrono::duration<double, std::ratio<60>>(messagesLimiter.muteInterval).count();
    return fmt::format(
        "Too many messages were sent recently. This app will stop sending messages to slack for "
        "the next {0} minutes. Check my local log file for errors that occur during these five "
        "minutes.",
        minutes);
}

std::optional<engine::HttpRequest> SlackChannel::SendAsync(std::string_view message) {
    return SendAsync(message, std::string_view());
}

std::optional<engine::HttpRequest> SlackChannel::SendAsync(std::string_view message,
                                                           std::string_view from) {
    SlackMsgText msg;
    msg.text = std::string(message);
    // An empty sender means the default one, which is how the overload without a sender works.
    msg.from = from.empty() ? settings.fromDefault : std::string(from);
    return SendAsync(msg);
}

std::optional<engine::HttpRequest> SlackChannel::SendAsync(const SlackMsgText& msg) {
    // Cleared before the checks, so even a send on a disabled channel drops the previous error.
    lastError.reset();
    if (!isEnabled) return std::nullopt;
    // Asked after the isEnabled check, so a disabled channel does not consult the limiter.
    if (!messagesLimiter.checkCanSendMessage()) {
        LogError(nullptr, "Unable to send slack message do to throttler");
        return std::nullopt;
    }
    return Start(msg);
}

void SlackChannel::OnLimitReached() {
    // The notice itself skips the limiter, so that the channel learns why it goes quiet.
    SlackMsgText notice;
    notice.text = limitReachedMessage();
    notice.from = settings.fromDefault;
    // Start does not clear lastError, so an error already recorded for the current send outlasts a
    // failure of the notice.
    Start(notice);
}

std::optional<engine::HttpRequest> SlackChannel::Start(const SlackMsgText& msg) {
    try {
        // The token alone selects the mode: once it is set, webHook is not used.
        if (!settings.tokenSlackApp.empty())
            return msg.fileUpload ? StartAppUpload(msg) : StartAppMessage(msg);
        return StartWebhook(msg);
    } catch (const std::exception& e) {
        // Called inside the handler so that LogError can keep the original exception object
        // through std::current_exception.
        LogError(&e, "While trying to send message to slack");
    }
    return std::nullopt;
}

engine::HttpRequest SlackChannel::StartAppMessage(const SlackMsgText& msg) {
    std::vector<Field> fields;
    // An empty text leaves the field out instead of sending it blank.
    if (std::string text = AppText(msg); !text.empty())
        fields.emplace_back("text", std::move(text));
    fields.emplace_back("username", msg.from.empty() ? settings.fromDefault : msg.from);
    fields.emplace_back("channel", settings.channel);
    return http().PostForm(settings.apiUrl + "chat.postMessage", std::move(fields), {},
                           Authorized());
}

// Start calls this when fileUpload is set, so the dereference below relies on that check.
// Unsupported options are reported but do not stop the upload; if both are present, lastError
// keeps the one about 'from', as the first error wins.
engine::HttpRequest SlackChannel::StartAppUpload(const SlackMsgText& msg) {
    if (!msg.from.empty())
        LogError(nullptr, "Slack does not support specifying 'from' for file upload msgs");
    if (msg.attachments)
        LogError(nullptr, "Slack does not support attachments for file upload msgs");
    const auto& upload = *msg.fileUpload;
    std::vector<Field> fields = {
        {"channels", settings.channel}, {"initial_comment", msg.text}, {"title", upload.title}};
    const std::string url = settings.apiUrl + "files.upload";
    // A file name takes precedence over fileContents. The multipart body then holds just the file,
    // so the other fields travel in the address as "?channels=...&initial_comment=...&title=...",
    // each name and value encoded on its own.
    if (!upload.filenameOnDisk.empty()) {
        std::string address = url;
        char separator = '?';
        for (const auto& [name, value] : fields) {
            address += separator + detail::UrlEncode(name) + "=" + detail::UrlEncode(value);
            separator = '&';
        }
        std::vector<engine::HttpPart> parts = {
            engine::HttpPart::FileFromPath("file", upload.filenameOnDisk)};
        return http().PostMultipart(std::move(address), std::move(parts), {}, Authorized());
    }
    // Without a file on disk the contents go as an ordinary form field next to the others.
    fields.emplace_back("content", upload.fileContents);
    return http().PostForm(url, std::move(fields), {}, Authorized());
}

engine::HttpRequest SlackChannel::StartWebhook(const SlackMsgText& msg) {
    // Start catches this and records it in lastError, so the sender gets an empty result rather
    // than an exception.
    if (msg.fileUpload) throw std::runtime_error("not supported: file uploads through a webhook");
    std::string json = "{ \"text\": \"" + engine::JsonEscape(msg.text) + "\",";
    json += Item("username", msg.from.empty() ? settings.fromDefault : msg.from, ",");
    if (msg.attachments) {
        // All attachments become fields of a single attachment object, so the color set here
        // applies to the whole group.
        json += "\"attachments\": [{";
        if (msg.useRedAttachmentLine) json += Item("color", "danger", ",");
        json += "\"fields\":[";
        for (const auto& a : *msg.attachments) {
            json += "{" + Item("title", a.title) + "," + Item("value", a.text);
            if (a.isShort) json += ",\"short\":true";
            json += "},";
        }
        json += "]}]";
    }
    json += "}";
    // The body is "payload=" and the form-encoded text: values are JSON-escaped
    // above and the whole is form-encoded here, so no character of a message
    // ("+", "%22", "&", a line break) can change the payload's structure.
    return http().PostForm(settings.webHook, {{"payload", std::move(json)}});
}

engine::HttpClient& SlackChannel::http() const {
    // Looked up for each request, so a changed settings.http takes effect with the next one. The
    // engine is touched just when no client is set.
    return settings.http ? *settings.http : engine::Engine::Get().http();
}

engine::HttpRequestOptions SlackChannel::Authorized() const {
    engine::HttpRequestOptions options;
    options.headers.emplace_back("Authorization", "Bearer " + settings.tokenSlackApp);
    return options;
}

void SlackChannel::LogError(const std::exception* e, std::string_view message) {
    // Later errors of the same send do not replace the first, but they are still written to the
    // log below.
    if (!lastError) {
        // Inside a handler the exception itself is kept; otherwise its message.
        std::exception_ptr kept;
        if (e)
            kept = std::current_exception()
                       ? std::current_exception()
                       : std::make_exception_ptr(std::runtime_error(e->what()));
        lastError = Error{std::string(message), kept};
    }
    if (!writeErrorsToLog) return;
    const std::shared_ptr<Log> target = log();
    if (!target) return;
    // While the log is written the channel is off, so a log that reports to
    // this channel cannot loop back into it.
    const bool wasEnabled = isEnabled;
    // With both flags off, a send made by the log stops at the isEnabled check, and a nested
    // LogError returns before it writes.
    isEnabled = false;
    writeErrorsToLog = false;
    struct Restore {
        SlackChannel& channel;
        bool wasEnabled;
        // A destructor does the restoring so that the flags come back even when the log throws.
        // writeErrorsToLog can be set to plain true, because the early return above means it was
        // true on entry.
        ~Restore() {
            channel.isEnabled = wasEnabled;
            channel.writeErrorsToLog = true;
        }
    } restore{*this, wasEnabled};
    if (e)
        target->error(e, message);
    else
        target->error(message);
}

}  // namespace Base
