#pragma once
// Base::Log: a severity-tagged log of the base library whose entries go to a
// writer, either on the caller's thread or through a queue drained by one
// writer thread. It is not the game's diagnostic log (that is engine::Log):
// inside the game only the Slack channel writes here, to report its own
// failures, and only when a log is attached to it.
//
// Log owns its Api; an embedding application owns the Log (Application) and
// may publish it as Log::instance. The writer thread, when started, belongs to
// the Api and is joined, after draining the queue, when the Api goes.

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/blocking_queue.h"

namespace Base {

class Log;

// An application of the base library: what owns a log.
struct Application {
    std::shared_ptr<Log> log;
};

class Log {
  public:
    enum class ConsoleColor { Default, Gray, Yellow, Red, Magenta };

    struct TextFragment {
        std::string text;
        ConsoleColor color = ConsoleColor::Default;
    };

    class Api {
      public:
        enum class Severity { Trace = 0, Warn = 1, Error = 2, Exception = 3, None = 4 };

        struct Entry {
            Entry(Api& api, Severity severity, std::string textSimple, std::string callstack);

            Api* api;
            Severity severity;
            std::string textSimple;
            std::vector<TextFragment> textFragments;
            bool noNewLine = false;
            std::string callstack;
            // The message followed by its call stack, as a writer prints it.
            std::string text;

            // A non-empty stack always ends with a line break.
            void SetCallstack(std::string stack);
        };

        using EntryCallback = std::function<void(const Entry&)>;
        using TextCallback = std::function<void(const std::string&)>;
        using Task = std::function<void()>;

        struct OnLogWriteConsole {
            EntryCallback onLogWrite;
        };

        struct Settings {
            bool logToConsole = false;
        };

        Api();
        ~Api();
        Api(const Api&) = delete;
        Api& operator=(const Api&) = delete;

        void queueEntry(Severity severity, std::string textSimple, std::string callstack);
        void queueEntry(Entry entry);
        void queueTask(Task task);

        // Starts `thread`, which runs the queued tasks in order until the Api is destroyed.
        void StartWriterThread();
        // Installs the per-severity writers and sinks that `settings` asks for;
        // runs on construction while `defaultSettingsEnabled` is set.
        void ApplySettings();

        // The writer: gets every entry, in order.
        EntryCallback onWriteEntry;
        BlockingQueue<Task> queue;
        std::thread thread;
        bool isWriteAsync = false;
        bool showCallstackForError = false;
        bool showCallstackForException = true;
        bool showCallstackForTrace = false;
        bool showCallstackForWarn = false;
        std::optional<OnLogWriteConsole> onLogWriteConsole;

        // The default writer hands each entry's text to these, by severity and
        // by whether the entry ends its line.
        TextCallback onTraceWrite, onTraceWriteLine;
        TextCallback onWarnWrite, onWarnWriteLine;
        TextCallback onErrorWrite, onErrorWriteLine;
        TextCallback onExceptionWrite, onExceptionWriteLine;
        std::function<void()> onTraceFlush, onWarnFlush, onErrorFlush, onExceptionFlush;

        // Everything the default writer wrote, when kept.
        std::optional<std::string> memoryLog;
        // Appended to by the default writer when set.
        std::optional<std::filesystem::path> fileLog;
        Log* log = nullptr;
        std::weak_ptr<Application> app;
        std::mutex mutex;
        bool defaultSettingsEnabled = true;
        Settings settings;

      private:
        void WriteDefault(const Entry& entry);
    };

    Log();

    void error(std::string_view message);
    void error(const std::exception& e);
    // Either may be absent; with neither nothing is written.
    void error(const std::exception* e, std::optional<std::string_view> message);
    void except(std::string_view message, std::string_view callstack);

    Api api;

    // The process-wide log; empty unless the embedding application sets it.
    static std::shared_ptr<Log> instance;
};

}  // namespace Base
