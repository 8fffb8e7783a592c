#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {

// One state for the process. Listeners are called with the lock held, which
// keeps entries in order. The mutex is recursive so that a listener may log;
// what it logs is printed but not raised again, so a listener is never
// re-entered and one that reports its own failures cannot loop.
struct LogState {
    std::recursive_mutex mutex;
    Event<const LogEntry&> onMessage;
    LogLevel minimum = LogLevel::Info;
    bool echo = true;
    bool dispatching = false;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
        case LogLevel::Exception:
            return "exception";
    }
    return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (level < s.minimum) return;
    if (s.echo) {
        fmt::print(stderr, "[{}] {}\n", LevelName(level), message);
        std::fflush(stderr);
    }
    if (s.onMessage.empty() || s.dispatching) return;
    const LogEntry entry{level, std::string(message)};
    s.dispatching = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{s.dispatching};
    try {
        s.onMessage.Invoke(entry);
    } catch (const std::exception& e) {
        // A failing listener must not take the writer down, nor recurse into itself.
        if (s.echo) fmt::print(stderr, "[exception] log listener: {}\n", e.what());
    } catch (...) {
        if (s.echo) fmt::print(stderr, "[exception] log listener: unknown exception\n");
    }
}

void Log::Exception(const std::exception& e, std::string_view where) {
    if (where.empty())
        Write(LogLevel::Exception, e.what());
    else
        Write(LogLevel::Exception, fmt::format("{}: {}", where, e.what()));
}

void Log::UnknownException(std::string_view where) {
    if (where.empty())
        Write(LogLevel::Exception, "unknown exception");
    else
        Write(LogLevel::Exception, fmt::format("{}: unknown exception", where));
}

Event<const LogEntry&>& Log::OnMessage() {
    return State().onMessage;
}

void Log::SetMinimumLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.minimum = level;
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

std::string LogText(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    std::size_t cut = limit;
    // Back off continuation bytes so that a character is never split.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{}... ({} bytes)", text.substr(0, cut), text.size());
}

}  // namespace engine
