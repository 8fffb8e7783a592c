/*
 * Checks the assertion guards, the joining of nested exception messages and the log. Guards are
 * tested through the text they throw, which names the calling function and line. Log tests replace
 * the writer callbacks with lambdas that collect entries, then check how an entry's text, severity
 * and callstack are built. They also check the order of console and writer, and the difference
 * between writing at once and through the queue.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/assert.h"
#include "base/exception_extensions.h"
#include "base/log.h"

using Base::Assert;
using Base::ExceptionExtensions;
using Base::Log;
using Severity = Base::Log::Api::Severity;

namespace {

// Calls the guards without a line or a name, so the message has to take both from the place of the
// call. The tests expect the method names here in the text, so renaming a method breaks them.
struct GuardedModel {
    int layer = 0;
    void SetLayerIndex(int index) {
        Assert::True(index >= 0);
        layer = index;
    }
    const int* Find(const int* p) { return Assert::NotNull(p, "no such layer"); }
};

// Throws a chain of `depth` exceptions, "m0" outermost.
void ThrowChain(int depth, int level = 0) {
    // ThrowChain(3) throws m2 at the bottom; level 1 wraps it in m1 and level 0 wraps that in m0.
    // The depth must be at least 1, since the recursion ends only when level + 1 equals it.
    const std::string message = "m" + std::to_string(level);
    if (level + 1 == depth) throw std::runtime_error(message);
    try {
        ThrowChain(depth, level + 1);
    } catch (...) {
        // Has to run inside the catch block, because throw_with_nested stores the exception being
        // handled at that moment.
        std::throw_with_nested(std::runtime_error(message));
    }
}

std::string ChainText(int depth) {
    try {
        ThrowChain(depth);
    } catch (const std::exception& e) {
        // Caught by reference, so the exception keeps the nested part that the joining follows.
        return ExceptionExtensions::MessageWithInner(e);
    }
    return {};
}

// A log that keeps what its writer got.
struct RecordingLog {
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::vector<Log::Api::Entry> entries;
    RecordingLog() {
        // The callback holds the address of this object. A copied or moved RecordingLog would go
        // on filling the entries of the first one, so use it in place.
        log->api.onWriteEntry = [this](const Log::Api::Entry& e) { entries.push_back(e); };
    }
};

// An exception that also carries key and value pairs and a stack text, for the log form that adds
// them to the message.
struct DataError : std::runtime_error, Base::ExceptionData {
    DataError() : std::runtime_error("bad level") {
        data = {{"episode", "3"}, {"level", "7"}};
        stackTrace = "at Level.Load";
    }
};

}  // namespace

TEST(Assert, MessagesNameTheCallerAndLine) {
    GuardedModel model;
    try {
        model.SetLayerIndex(-1);
        FAIL() << "no exception";
    } catch (const Assert::AssertException& e) {
        const std::string m = e.what();
        EXPECT_TRUE(m.starts_with("Assertion failed, condition is false at SetLayerIndex(): "))
            << m;
        // The line number is the text after the last space. It is only required to be positive, so
        // edits that move the guard do not break the test.
        EXPECT_GT(std::stoi(m.substr(m.rfind(' ') + 1)), 0);
    }

    try {
        // Passing the line and the name by hand makes the whole message predictable, so it can be
        // compared in full.
        Assert::True(false, 42, "SetLayerIndex");
        FAIL();
    } catch (const Assert::AssertException& e) {
        EXPECT_STREQ(e.what(), "Assertion failed, condition is false at SetLayerIndex(): 42");
    }
    try {
        Assert::NotNull(static_cast<int*>(nullptr), 7, "UnpackDecor");
        FAIL();
    } catch (const Assert::AssertException& e) {
        EXPECT_STREQ(e.what(), "Assertion failed, value is null at UnpackDecor(): 7");
    }
    try {
        // With a text of its own the message changes shape: the place moves into brackets and the
        // text follows it.
        Assert::NotNull(std::shared_ptr<int>(), "decor missing", 9, "HideOutline");
        FAIL();
    } catch (const Assert::AssertException& e) {
        EXPECT_STREQ(e.what(),
                     "Assertion failed, value is null (at HideOutline(): 9): decor missing");
    }
    try {
        model.Find(nullptr);
        FAIL();
    } catch (const Assert::AssertException& e) {
        // The line number in the middle depends on the layout of this file, so only the two ends
        // are compared.
        EXPECT_TRUE(
            std::string(e.what()).starts_with("Assertion failed, value is null (at Find(): "));
        EXPECT_TRUE(std::string(e.what()).ends_with("): no such layer"));
    }
}

TEST(Assert, PassingGuardsReturnTheValue) {
    int value = 5;
    EXPECT_NO_THROW(Assert::True(true, 1, "x"));
    // NotNull returns what it was given, so a guard can wrap a value inside an expression.
    EXPECT_EQ(Assert::NotNull(&value, 1, "x"), &value);
    auto shared = std::make_shared<int>(3);
    EXPECT_EQ(Assert::NotNull(shared).get(), shared.get());
}

TEST(Assert, CallerNameOfCompilerSignatures) {
    // Signatures as different compilers spell them. The name is what remains without the return
    // type, the scope, the parameters, template arguments and a lambda's suffix: "T*
    // Holder::Get(int) [with T = int]" gives "Get".
    const std::pair<const char*, const char*> cases[] = {
        {"void CakeModel::SetLayerIndex(int)", "SetLayerIndex"},
        {"void Base::RangeList::initFromString(std::string_view)", "initFromString"},
        {"CakeModel::UnpackDecor(DecorInfo&)::<lambda()>", "UnpackDecor"},
        {"T* Holder::Get(int) [with T = int]", "Get"},
        {"const Decor& Pool::Take<Decor>(int)", "Take"},
        {"int main()", "main"},
    };
    for (const auto& [signature, name] : cases)
        EXPECT_EQ(Assert::CallerName(signature), name) << signature;

    // Repeats the check on the text that the compiler building this test really produces, which
    // the fixed strings above cannot cover.
    struct Probe {
        std::string Member() { return Assert::CallerName(std::source_location::current()); }
        std::string InLambda() {
            // The lambda is called on the spot, and the name must be that of the member around it,
            // not of the lambda.
            return [] { return Assert::CallerName(std::source_location::current()); }();
        }
    } probe;
    EXPECT_EQ(probe.Member(), "Member");
    EXPECT_EQ(probe.InLambda(), "InLambda");
}

TEST(ExceptionExtensions, JoinsTheChainUpToSixMessages) {
    EXPECT_EQ(ChainText(1), "m0");
    EXPECT_EQ(ChainText(2), "m0:\nm1");
    // Each message but the last is followed by a colon and a line break. A chain of exactly six
    // therefore ends cleanly, while a longer one shows by its trailing separator that something
    // was cut.
    EXPECT_EQ(ChainText(6), "m0:\nm1:\nm2:\nm3:\nm4:\nm5");
    // Longer chains stop after the sixth message and its separator.
    EXPECT_EQ(ChainText(9), "m0:\nm1:\nm2:\nm3:\nm4:\nm5:\n");
}

TEST(BaseLog, ErrorFormsBuildTheirEntries) {
    RecordingLog r;
    r.log->error("plain");
    DataError data;
    r.log->error(data);
    const std::runtime_error inner("disk full");
    r.log->error(&inner, std::string_view("While saving"));
    // The text already ends in a line break, so no second one is put before the exception's
    // message.
    r.log->error(&inner, std::string_view("Saving\n"));
    // With neither an exception nor a text there is nothing to log. That is why six calls give
    // five entries.
    r.log->error(nullptr, std::nullopt);
    r.log->error(nullptr, std::string_view("only text"));

    ASSERT_EQ(r.entries.size(), 5u);
    EXPECT_EQ(r.entries[0].severity, Severity::Error);
    EXPECT_EQ(r.entries[0].textSimple, "plain");
    EXPECT_EQ(r.entries[0].callstack, "");
    EXPECT_EQ(r.entries[1].severity, Severity::Exception);
    // The data follows the message, one pair to a line.
    EXPECT_EQ(r.entries[1].textSimple, "bad level\nepisode: 3\nlevel: 7");
    EXPECT_EQ(r.entries[1].callstack, "at Level.Load\n");
    EXPECT_EQ(r.entries[2].textSimple, "While saving\ndisk full");
    EXPECT_EQ(r.entries[3].textSimple, "Saving\ndisk full");
    // Without an exception the severity falls back from Exception to Error.
    EXPECT_EQ(r.entries[4].severity, Severity::Error);
    EXPECT_EQ(r.entries[4].textSimple, "only text");
}

TEST(BaseLog, CallstackEndsWithALineBreak) {
    Log log;
    const Log::Api::Entry bare(log.api, Severity::Trace, "t", "at A\nat B");
    // A break is added only where one is missing, and an empty callstack stays empty, so entries
    // without a stack gain no blank line.
    EXPECT_EQ(bare.callstack, "at A\nat B\n");
    const Log::Api::Entry ended(log.api, Severity::Trace, "t", "at A\n");
    EXPECT_EQ(ended.callstack, "at A\n");
    const Log::Api::Entry none(log.api, Severity::Trace, "t", "");
    EXPECT_EQ(none.callstack, "");
}

TEST(BaseLog, ErrorCallstackStartsAtTheCaller) {
    RecordingLog r;
    r.log->api.showCallstackForError = true;
    r.log->error("with stack");
    ASSERT_EQ(r.entries.size(), 1u);
    const std::string& stack = r.entries[0].callstack;
    // The stack has to contain this test and no frame of the logger itself, so the reader starts
    // at the code that logged.
    EXPECT_NE(stack.find("ErrorCallstackStartsAtTheCaller"), std::string::npos) << stack;
    EXPECT_EQ(stack.find("Base::Log::error"), std::string::npos) << stack;
    EXPECT_NE(stack.find("assert_log_test.cpp:"), std::string::npos) << stack;
}

TEST(BaseLog, ConsoleSeesEntriesBeforeTheQueuedWriter) {
    RecordingLog r;
    std::vector<std::string> console;
    r.log->api.onLogWriteConsole = Log::Api::OnLogWriteConsole{[&](const Log::Api::Entry& e) {
        // Notes how many entries the writer had when the console was called, so "c/0" proves the
        // console came first even when writing is not queued.
        console.push_back(e.textSimple + "/" + std::to_string(r.entries.size()));
    }};
    r.log->api.isWriteAsync = true;
    r.log->error("a");
    r.log->error("b");
    // Queued for a writer thread that was never started: the console saw both at once.
    EXPECT_TRUE(r.entries.empty());
    EXPECT_EQ(console, (std::vector<std::string>{"a/0", "b/0"}));
    EXPECT_EQ(r.log->api.queue.size(), 2u);

    r.log->api.isWriteAsync = false;
    r.log->error("c");
    // Turning the queue off does not write what is waiting in it: only "c" reached the writer.
    ASSERT_EQ(r.entries.size(), 1u);
    EXPECT_EQ(console.back(), "c/0");
}

TEST(BaseLog, WriterThreadWritesInQueueOrder) {
    // Declared outside the block so that it outlives the log, whose thread is still adding to it
    // during destruction. After the join it can be read without a lock.
    std::vector<std::string> written;
    {
        Log log;
        log.api.onWriteEntry = [&](const Log::Api::Entry& e) { written.push_back(e.textSimple); };
        log.api.isWriteAsync = true;
        log.api.StartWriterThread();
        for (int i = 0; i < 50; ++i) log.error(std::to_string(i));
        // Destroying the log drains the queue and joins the writer.
    }
    ASSERT_EQ(written.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(written[i], std::to_string(i));
}

TEST(BaseLog, DefaultWriterRoutesBySeverity) {
    Log log;
    std::vector<std::string> lines;
    log.api.onErrorWriteLine = [&](const std::string& t) { lines.push_back("E:" + t); };
    log.api.onExceptionWriteLine = [&](const std::string& t) { lines.push_back("X:" + t); };
    // Giving the memory log a string, even an empty one, is what turns it on.
    log.api.memoryLog = std::string();
    log.error("first");
    log.except("second", "at Here");
    EXPECT_EQ(lines, (std::vector<std::string>{"E:first", "X:second\nat Here\n"}));
    // The blank line at the end comes from two breaks: one closes the callstack and one closes the
    // entry.
    EXPECT_EQ(*log.api.memoryLog, "first\nsecond\nat Here\n\n");

    // A file sink appends; an entry that keeps its line open goes to the plain writer.
    const auto path = std::filesystem::path(testing::TempDir()) / "base_log.txt";
    // The sink appends, so a file left by an earlier run would spoil the comparison.
    std::filesystem::remove(path);
    log.api.fileLog = path;
    std::string partial;
    log.api.onTraceWrite = [&](const std::string& t) { partial += t; };
    Log::Api::Entry open(log.api, Severity::Trace, "loading...", "");
    // Keeps the line open, so the next entry continues on it in the file: "loading..." and "third"
    // form one line.
    open.noNewLine = true;
    log.api.queueEntry(open);
    log.error("third");
    EXPECT_EQ(partial, "loading...");
    // Read while the log is still alive, so each entry must have reached the file by the time the
    // call returns.
    std::ifstream in(path);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "loading...third\n");
    std::filesystem::remove(path);
}
