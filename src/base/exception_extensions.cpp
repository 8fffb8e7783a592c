#include "base/exception_extensions.h"

#include <exception>
#include <stdexcept>

namespace Base {
namespace {

bool HasInner(const std::exception& e) {
    const auto* nested = dynamic_cast<const std::nested_exception*>(&e);
    return nested && nested->nested_ptr();
}

// Calls `fn` with the exception nested in `e` (which must have one). A nested
// value that is no std::exception still shows up, by a fixed text.
template <class F>
void WithInner(const std::exception& e, F&& fn) {
    const auto& nested = dynamic_cast<const std::nested_exception&>(e);
    try {
        std::rethrow_exception(nested.nested_ptr());
    } catch (const std::exception& inner) {
        fn(inner);
    } catch (...) {
        const std::runtime_error unknown("unknown exception");
        fn(unknown);
    }
}

void Recurse(std::string& sb, const std::exception& e, int appended, int maxRecurse) {
    sb += e.what();
    ++appended;
    if (!HasInner(e)) return;
    sb += ":\n";
    if (appended >= maxRecurse + 1) return;
    WithInner(e, [&](const std::exception& inner) { Recurse(sb, inner, appended, maxRecurse); });
}

}  // namespace

std::string ExceptionExtensions::MessageWithInner(const std::exception& e) {
    if (!HasInner(e)) return e.what();
    std::string sb;
    RecurseMessageWithInner(sb, e, kInnerLimit);
    return sb;
}

void ExceptionExtensions::RecurseMessageWithInner(std::string& sb, const std::exception& e,
                                                  int maxRecurse) {
    Recurse(sb, e, 0, maxRecurse);
}

}  // namespace Base
