#pragma once
// The current call stack as text, one frame a line with function, file and
// line where the binary's debug information has them. Private to the base
// library's log.

#include <string>

namespace Base::detail {

// `skip` frames above the caller of CurrentCallstack are left out.
std::string CurrentCallstack(int skip);

}  // namespace Base::detail
