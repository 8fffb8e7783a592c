/*
 * Walks the stack with libbacktrace, whose callback appends each frame to one string; errors are
 * swallowed, so a failure leaves the text short or empty.
 */
#include "base/callstack.h"

#include <backtrace.h>
#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <memory>

namespace Base::detail {
namespace {

void IgnoreError(void*, const char*, int) {}

backtrace_state* State() {
    // Made once for the process: the state caches the binary's debug information.
    static backtrace_state* state = backtrace_create_state(nullptr, 1, IgnoreError, nullptr);
    return state;
}

std::string Demangle(const char* name) {
    if (!name) return "?";
    int status = 0;
    // The demangler allocates with malloc, hence free.
    std::unique_ptr<char, decltype(&std::free)> out(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

int AddFrame(void* data, uintptr_t, const char* file, int line, const char* function) {
    auto& text = *static_cast<std::string*>(data);
    if (!function && !file) return 0;  // frames without symbols say nothing
    if (file)
        text += fmt::format("  at {} in {}:{}\n", Demangle(function), file, line);
    else
        text += fmt::format("  at {}\n", Demangle(function));
    // Zero continues the walk; any other value would stop it.
    return 0;
}

}  // namespace

// Kept out of line so that this function has a frame of its own, which the + 1 skips.
__attribute__((noinline)) std::string CurrentCallstack(int skip) {
    std::string text;
    if (backtrace_state* state = State())
        backtrace_full(state, skip + 1, AddFrame, IgnoreError, &text);
    return text;
}

}  // namespace Base::detail
