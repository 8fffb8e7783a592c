#include "base/assert.h"

#include <fmt/format.h>

namespace Base {

void Assert::True(bool condition, int lineNumber, std::string_view caller) {
    if (condition) return;
    throw AssertException(
        fmt::format("Assertion failed, condition is false at {0}(): {1}", caller, lineNumber));
}

void Assert::ThrowNull(int lineNumber, std::string_view caller, const std::string_view* message) {
    if (!message)
        throw AssertException(
            fmt::format("Assertion failed, value is null at {0}(): {1}", caller, lineNumber));
    throw AssertException(fmt::format("Assertion failed, value is null (at {0}(): {1}): {2}",
                                      caller, lineNumber, *message));
}

std::string Assert::CallerName(std::string_view signature) {
    std::string_view name = signature;
    if (auto with = name.find(" [with "); with != std::string_view::npos)
        name = name.substr(0, with);
    // Inside a lambda the signature reads "R Class::Member(args)::<lambda()>": the
    // member that wrote the lambda is the useful name.
    while (name.ends_with('>')) {
        const auto lambda = name.rfind("::<lambda");
        if (lambda == std::string_view::npos) break;
        name = name.substr(0, lambda);
    }
    // The member's own parameter list is the last one; what follows it (const,
    // noexcept) and what it holds are not part of the name.
    if (auto close = name.rfind(')'); close != std::string_view::npos) {
        int depth = 0;
        for (std::size_t i = close + 1; i-- > 0;) {
            if (name[i] == ')') ++depth;
            if (name[i] == '(' && --depth == 0) {
                name = name.substr(0, i);
                break;
            }
        }
    }
    // Template arguments of the member itself ("Get<int>") are not part of its name.
    if (name.ends_with('>')) {
        int depth = 0;
        for (std::size_t i = name.size(); i-- > 0;) {
            if (name[i] == '>') ++depth;
            if (name[i] == '<' && --depth == 0) {
                name = name.substr(0, i);
                break;
            }
        }
    }
    if (auto colons = name.rfind("::"); colons != std::string_view::npos)
        name = name.substr(colons + 2);
    if (auto space = name.rfind(' '); space != std::string_view::npos)
        name = name.substr(space + 1);
    while (name.starts_with('*') || name.starts_with('&')) name.remove_prefix(1);
    return std::string(name);
}

}  // namespace Base
