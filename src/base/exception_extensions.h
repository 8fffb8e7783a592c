#pragma once
// ExceptionExtensions: one readable text from an exception and the chain of
// exceptions nested inside it (std::throw_with_nested), outermost first.
//
// ExceptionData: an optional mix-in for exceptions that carry named values and
// the stack at which they were made; the base log writes both out with the
// exception. Exceptions without it are written by their message alone.

#include <string>
#include <utility>
#include <vector>

namespace Base {

class ExceptionData {
  public:
    virtual ~ExceptionData() = default;
    // Written in this order after the message.
    std::vector<std::pair<std::string, std::string>> data;
    std::string stackTrace;
};

class ExceptionExtensions {
  public:
    // Levels of nesting written below the outer message.
    static constexpr int kInnerLimit = 5;

    static std::string MessageWithInner(const std::exception& e);
    // Appends the messages of `e` and up to `maxRecurse` nested exceptions,
    // each joined to the next by ":" and a line break.
    static void RecurseMessageWithInner(std::string& sb, const std::exception& e, int maxRecurse);
};

}  // namespace Base
