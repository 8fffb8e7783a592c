#pragma once
// Assert: guards that throw instead of crashing. The cake model, the coloring
// game, the progress store and the range list call them where a broken
// invariant means the data in hand cannot be trusted; the caller's frame
// catches and logs the AssertException. The calling member and line are taken
// from the call site, so a message points straight at the guard that fired.
//
// This is not a debug-only assert: it runs in every build.

#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Base {

class Assert {
  public:
    // Carries only its message.
    class AssertException : public std::exception {
      public:
        explicit AssertException(std::string message) : message_(std::move(message)) {}
        const char* what() const noexcept override { return message_.c_str(); }

      private:
        std::string message_;
    };

    static void True(bool condition, int lineNumber, std::string_view caller);
    static void True(bool condition, std::source_location where = std::source_location::current()) {
        if (!condition) True(false, static_cast<int>(where.line()), CallerName(where));
    }

    // Returns `value`, which may be any pointer-like type (raw, smart, Ref).
    template <class T>
    static T&& NotNull(T&& value, int lineNumber, std::string_view caller) {
        if (IsNull(value)) ThrowNull(lineNumber, caller, nullptr);
        return std::forward<T>(value);
    }
    template <class T>
    static T&& NotNull(T&& value, std::source_location where = std::source_location::current()) {
        return NotNull(std::forward<T>(value), static_cast<int>(where.line()), CallerName(where));
    }
    template <class T>
    static T&& NotNull(T&& value, std::string_view message, int lineNumber,
                       std::string_view caller) {
        if (IsNull(value)) ThrowNull(lineNumber, caller, &message);
        return std::forward<T>(value);
    }
    template <class T>
    static T&& NotNull(T&& value, std::string_view message,
                       std::source_location where = std::source_location::current()) {
        return NotNull(std::forward<T>(value), message, static_cast<int>(where.line()),
                       CallerName(where));
    }

    // The bare member name of a compiler-written function signature:
    // "void CakeModel::SetLayerIndex(int)" gives "SetLayerIndex".
    static std::string CallerName(const std::source_location& where) {
        return CallerName(std::string_view(where.function_name()));
    }
    static std::string CallerName(std::string_view signature);

  private:
    template <class T>
    static bool IsNull(const T& value) {
        return !static_cast<bool>(value);
    }
    [[noreturn]] static void ThrowNull(int lineNumber, std::string_view caller,
                                       const std::string_view* message);
};

}  // namespace Base
