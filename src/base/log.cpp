/*
 * Turns messages and exceptions into entries and carries them to a writer. The error and except
 * calls end in queueEntry, which builds an Entry; its constructor already informs the console
 * callback. queueTask then runs the write at once or, when isWriteAsync is set, leaves it in the
 * queue, which is drained by the thread from StartWriterThread. By default the write ends in
 * WriteDefault, which holds the Api's mutex while it serves the callbacks, the memory log and the
 * file.
 */
#include "base/log.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>

#include "base/callstack.h"
#include "base/exception_extensions.h"

namespace Base {

std::shared_ptr<Log> Log::instance;

namespace {

Log::ConsoleColor ColorOf(Log::Api::Severity severity) {
    switch (severity) {
        case Log::Api::Severity::Trace:
            return Log::ConsoleColor::Default;
        case Log::Api::Severity::Warn:
            return Log::ConsoleColor::Yellow;
        case Log::Api::Severity::Error:
            return Log::ConsoleColor::Red;
        case Log::Api::Severity::Exception:
            return Log::ConsoleColor::Magenta;
        case Log::Api::Severity::None:
            break;
    }
    return Log::ConsoleColor::Default;
}

// Gives the extra data of an exception whose dynamic type includes ExceptionData, else null;
// callers must check.
const ExceptionData* DataOf(const std::exception& e) {
    return dynamic_cast<const ExceptionData*>(&e);
}

}  // namespace

// ---- Entry ----

Log::Api::Entry::Entry(Api& api, Severity severity, std::string textSimple, std::string callstack)
    : api(&api), severity(severity), textSimple(std::move(textSimple)) {
    SetCallstack(std::move(callstack));
    // `this->` matters: the parameters of the same names have been moved from. SetCallstack runs
    // before this so that the gray fragment has its final line break.
    textFragments.push_back({this->textSimple, ColorOf(severity)});
    if (!this->callstack.empty()) textFragments.push_back({this->callstack, ConsoleColor::Gray});
    // The console sees the entry at once, on this thread, before any queueing.
    if (api.onLogWriteConsole && api.onLogWriteConsole->onLogWrite)
        api.onLogWriteConsole->onLogWrite(*this);
}

void Log::Api::Entry::SetCallstack(std::string stack) {
    if (!stack.empty() && !stack.ends_with('\n')) stack += '\n';
    callstack = std::move(stack);
    // "Failed" with stack "at f" becomes "Failed\nat f\n"; without a stack the text is the bare
    // message.
    text = callstack.empty() ? textSimple : textSimple + "\n" + callstack;
}

// ---- Api ----

Log::Api::Api() {
    onWriteEntry = [this](const Entry& entry) { WriteDefault(entry); };
    // `settings` still holds its defaults here, with logToConsole off, so the stderr writers come
    // only from a later ApplySettings call.
    if (defaultSettingsEnabled) ApplySettings();
}

Log::Api::~Api() {
    // Closing has to come before the join: the writer thread leaves its loop only when Take
    // returns nothing.
    queue.Close();
    if (thread.joinable()) thread.join();
}

void Log::Api::StartWriterThread() {
    // A second call changes nothing while the thread exists; assigning over a joinable std::thread
    // would terminate the process.
    if (thread.joinable()) return;
    thread = std::thread([this] {
        while (auto task = queue.Take()) (*task)();
    });
}

void Log::Api::ApplySettings() {
    if (!settings.logToConsole) return;
    auto toErr = [](const std::string& text) { std::fputs(text.c_str(), stderr); };
    auto toErrLine = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
    onTraceWrite = onWarnWrite = onErrorWrite = onExceptionWrite = toErr;
    onTraceWriteLine = onWarnWriteLine = onErrorWriteLine = onExceptionWriteLine = toErrLine;
}

void Log::Api::WriteDefault(const Entry& entry) {
    // Keeps entries from several threads from mixing. The mutex is not recursive and stays held
    // during the callbacks, so a callback must not log synchronously to the same Api.
    std::lock_guard lock(mutex);
    const TextCallback* write = nullptr;
    const std::function<void()>* flush = nullptr;
    switch (entry.severity) {
        case Severity::Trace:
            write = entry.noNewLine ? &onTraceWrite : &onTraceWriteLine;
            flush = &onTraceFlush;
            break;
        case Severity::Warn:
            write = entry.noNewLine ? &onWarnWrite : &onWarnWriteLine;
            flush = &onWarnFlush;
            break;
        case Severity::Error:
            write = entry.noNewLine ? &onErrorWrite : &onErrorWriteLine;
            flush = &onErrorFlush;
            break;
        case Severity::Exception:
            write = entry.noNewLine ? &onExceptionWrite : &onExceptionWriteLine;
            flush = &onExceptionFlush;
            break;
        case Severity::None:
            // Skips the memory and file logs as well.
            return;
    }
    if (*write) (*write)(entry.text);
    if (*flush) (*flush)();
    const std::string line = entry.noNewLine ? entry.text : entry.text + "\n";
    if (memoryLog) *memoryLog += line;
    if (fileLog) {
        // Opened and closed for each entry, so its text is handed to the system before the next
        // one; binary mode keeps "\n" as it is on every platform.
        std::ofstream out(*fileLog, std::ios::app | std::ios::binary);
        out << line;
    }
}

void Log::Api::queueEntry(Severity severity, std::string textSimple, std::string callstack) {
    queueEntry(Entry(*this, severity, std::move(textSimple), std::move(callstack)));
}

void Log::Api::queueEntry(Entry entry) {
    // The task owns its entry, since it may run after the caller has returned. onWriteEntry is
    // looked up when the task runs, so a replaced writer also gets entries queued earlier.
    queueTask([this, entry = std::move(entry)] {
        if (onWriteEntry) onWriteEntry(entry);
    });
}

void Log::Api::queueTask(Task task) {
    if (isWriteAsync) {
        queue.Add(std::move(task));
        return;
    }
    task();
}

// ---- Log ----

Log::Log() {
    // Stays valid for the Api's whole life: Api cannot be copied, so neither can the Log that
    // holds it.
    api.log = this;
}

// Must not be inlined, or the one skipped frame would be the caller's instead of this one.
__attribute__((noinline)) void Log::error(std::string_view message) {
    // Skips this frame, so the stack starts at whoever reported the error.
    std::string stack = api.showCallstackForError ? detail::CurrentCallstack(1) : std::string();
    api.queueEntry(Api::Severity::Error, std::string(message), std::move(stack));
}

void Log::error(const std::exception& e) {
    std::string text = ExceptionExtensions::MessageWithInner(e);
    const ExceptionData* data = DataOf(e);
    // Each data pair goes on a line of its own below the message, as "key: value".
    if (data)
        for (const auto& [key, value] : data->data) text += fmt::format("\n{0}: {1}", key, value);
    except(text, data ? std::string_view(data->stackTrace) : std::string_view());
}

// With both arguments the message comes first and the exception's text starts on a new line. A
// message alone is logged as Error with this function's frame skipped, which again needs noinline;
// an exception is logged as Exception.
__attribute__((noinline)) void Log::error(const std::exception* e,
                                          std::optional<std::string_view> message) {
    if (e && message) {
        std::string text(*message);
        if (!text.ends_with('\n')) text += '\n';
        text += ExceptionExtensions::MessageWithInner(*e);
        const ExceptionData* data = DataOf(*e);
        except(text, data ? std::string_view(data->stackTrace) : std::string_view());
    } else if (e) {
        error(*e);
    } else if (message) {
        std::string stack = api.showCallstackForError ? detail::CurrentCallstack(1) : std::string();
        api.queueEntry(Api::Severity::Error, std::string(*message), std::move(stack));
    }
}

void Log::except(std::string_view message, std::string_view callstack) {
    api.queueEntry(Api::Severity::Exception, std::string(message), std::string(callstack));
}

}  // namespace Base
