#pragma once
// The engine's log. Every subsystem writes through it; listeners (the error
// reporter, the developer driver, tests) see each entry as it is written.
// Messages go to standard error as well. Thread-safe for writers; listeners
// are called on the thread that writes, so a listener that touches the game
// must only queue.

#include <fmt/format.h>

#include <exception>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view message);

    template <class... A>
    static void Debug(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }
    // Logs a caught exception with severity Exception; `where` names the hook or handler.
    static void Exception(const std::exception& e, std::string_view where = {});
    static void UnknownException(std::string_view where = {});

    // Raised for every entry, in writing order.
    static Event<const LogEntry&>& OnMessage();

    // Entries below this level are neither printed nor raised (default Debug is dropped).
    static void SetMinimumLevel(LogLevel level);
    // Standard error printing can be switched off (the developer driver keeps stdout clean anyway).
    static void SetEcho(bool echo);
};

// Text from outside the game (a paste, a name, a server's reply, an id) as it goes into a log
// line: cut to kLogTextLimit bytes at a character boundary, saying how long it was, so that a
// hostile input cannot flood the log or the error reports made from it.
constexpr std::size_t kLogTextLimit = 300;
std::string LogText(std::string_view text, std::size_t limit = kLogTextLimit);

}  // namespace engine
