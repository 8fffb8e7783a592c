/*
 * Turns log entries into posts on a Slack channel. Awake builds the channel, notes the calling
 * thread as the main one and subscribes OnLogEvent; an entry then passes the filter, gets its body
 * from BuildMessage and leaves through Send. Channel, thread id and subscription are
 * function-local statics, so nothing can be sent before Awake has run. The reporting_ flag is
 * raised while a report is built and sent, which keeps the report's own log lines from starting
 * another one.
 */
#include "services/news/slack_logger.h"

#include <algorithm>
#include <cctype>
#include <thread>

#include "base/callstack.h"
#include "base/slack_channel.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/device.h"
#include "platform/platform.h"
#include "services/news/news_protocol.h"
#include "services/service_host.h"

namespace {

// An empty handle means not subscribed; Awake and OnDestroy both test it.
engine::Subscription& LogSubscription() {
    static engine::Subscription s;
    return s;
}

std::unique_ptr<Base::SlackChannel>& Channel() {
    static std::unique_ptr<Base::SlackChannel> channel;
    return channel;
}

std::thread::id& MainThread() {
    static std::thread::id id;
    return id;
}

// The unsigned char parameter matters: std::tolower is undefined for the negative values that
// bytes above 127 have where char is signed.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Indents the lines after each break: "a\nb" becomes "a\n\t\tb". BuildMessage puts a break before
// the stack, so the first frame is indented too.
std::string ReplaceLineBreaks(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n')
            out += "\n\t\t";
        else
            out += c;
    }
    return out;
}

// Frames of the reporter and the log itself are no use in a report.
constexpr int kReporterFrames = 4;

}  // namespace

Base::SlackChannel* SlackLogger::appChannel() {
    return Channel().get();
}

// Matched as case-sensitive parts of the message, unlike the disk-full text.
const char* const SlackLogger::AdErrors[4] = {
    "com.google.DummyAdapter", "No ad to show", "No ads meet eCPM floor",
    "The Google ad request was unable to be fulfilled before a timeout occurred"};

void SlackLogger::Awake() {
    const auto& deployment = ServiceHost::Get().deployment();
    Base::SlackChannel::Settings settings;
    const std::string channel = deployment.slackChannel();
    settings.channel = channel.empty() ? kDefaultChannel : channel;
    settings.tokenSlackApp = deployment.slackToken();
    settings.fromDefault = "AppClient";
    if (const std::string api = deployment.slackUrl(); !api.empty()) settings.apiUrl = api;
    if (engine::Engine::Exists()) settings.http = &engine::Engine::Get().http();
    Channel() = std::make_unique<Base::SlackChannel>(settings, true, true);
    // OnLogEvent compares against this id, so Awake has to run on the main thread.
    MainThread() = std::this_thread::get_id();
    // A second Awake replaces the channel but must not subscribe again, or each error would be
    // posted twice.
    if (!LogSubscription())
        LogSubscription() = engine::Log::OnMessage().Add(&SlackLogger::OnLogEvent);
}

void SlackLogger::OnDestroy() {
    if (LogSubscription()) engine::Log::OnMessage().Remove(LogSubscription());
    // Emptying the handle lets a later Awake subscribe again.
    LogSubscription() = {};
}

// Has an effect only after Awake. Reporting is only ever switched off here, and an empty token
// leaves the present one in place.
void SlackLogger::OnResponseLoaded(const News::Response& res) {
    if (!Channel()) return;
    if (res.ForceSlackDisabled) Channel()->isEnabled = false;
    if (res.SlackClientToken && !res.SlackClientToken->empty())
        Channel()->settings.tokenSlackApp = *res.SlackClientToken;
}

bool SlackLogger::CheckIfNeedSendLog(const std::string& message, engine::LogLevel level) {
    // The level is tested first, so a disk-full text logged as a warning neither goes out nor
    // shows the player a message.
    if (level != engine::LogLevel::Error && level != engine::LogLevel::Exception) return false;
    if (Lower(message).find(DiskErrorStrLower) != std::string::npos) {
        if (showLowDiskMessage)
            showLowDiskMessage(ServiceHost::Get().localize("MessageWindow_LowDiskSpaceMessage"));
        return false;
    }
    for (const char* adError : AdErrors)
        if (message.find(adError) != std::string::npos) return false;
    return true;
}

std::string SlackLogger::BuildMessage(const std::string& message, const std::string& stackTrace) {
    auto& host = ServiceHost::Get();
    // Revision 120 with message "Boom" starts the body as "120: Boom".
    std::string body = std::to_string(host.version.revision()) + ": " + message;
    body += ReplaceLineBreaks("\n" + stackTrace);
    if (host.currentScene != "LevelList") {
        // Only progress already loaded: loading it here could log and report again.
        if (const auto level = host.currentLevelText()) {
            body += "\nlevel: " + *level;
            const auto selected = host.selectedItemNames();
            if (!selected.empty()) {
                std::string list;
                for (const auto& name : selected) list += (list.empty() ? "" : ", ") + name;
                body += "\nselected: " + list;
            }
        }
    }
    if (platform::Platform::Exists()) {
        const auto& device = platform::Platform::Get().device();
        body += "\ndeviceModel: " + device.deviceModel();
        body += "\ndeviceName: " + device.deviceName();
        body += "\ndeviceUniqueIdentifier: " + device.deviceId();
    }
    return body;
}

void SlackLogger::Send(const std::string& body) {
    if (!Channel()) return;
    // With no token there is nowhere to post.
    if (Channel()->settings.tokenSlackApp.empty()) return;
    const std::string from =
        platform::Platform::Exists() ? platform::Platform::Get().device().deviceName() : "";
    Channel()->SendAsync(body, from);
}

void SlackLogger::SendToSlack(const std::string& message) {
    if (reporting_) return;
    reporting_ = true;
    // Exceptions end here, so a failed report does not reach the caller and the flag is always
    // lowered again.
    try {
        Send(BuildMessage(message, Base::detail::CurrentCallstack(1)));
    } catch (...) {
    }
    reporting_ = false;
}

void SlackLogger::OnLogEvent(const engine::LogEntry& entry) {
    // What the report itself logs is not reported again.
    if (reporting_) return;
    if (std::this_thread::get_id() != MainThread()) {
        if (!platform::Platform::Exists()) return;
        // The post runs after this call has returned, so it needs its own copy of the entry. On
        // the main thread OnLogEvent starts over and passes the thread check.
        const engine::LogEntry copy = entry;
        platform::Platform::Get().mainThread().Post([copy] { OnLogEvent(copy); });
        return;
    }
    reporting_ = true;
    try {
        if (CheckIfNeedSendLog(entry.message, entry.level))
            Send(BuildMessage(entry.message, Base::detail::CurrentCallstack(kReporterFrames)));
    } catch (...) {
    }
    reporting_ = false;
}
