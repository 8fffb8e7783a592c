// The cake JSON: stored cakes, level files, saved designs. Whatever is read
// must write out and read back to the same text; as a designer's paste it is
// refused or within the size bound.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cake/cake_info.h"
#include "designer/cake_paste.h"
#include "fuzz_quiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::Quiet();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // As a paste: refused, or a cake within the bound.
    const auto pasted = CakePaste::Read(std::string(text));
    if (pasted.cake && CakePaste::PartCount(*pasted.cake) > CakePaste::kMaxParts) std::abort();
    auto cake = CakeInfo::FromJSON(text);
    if (!cake) return 0;
    const std::string written = cake->GetJSON();
    auto again = CakeInfo::FromJSON(written);
    if (!again || again->GetJSON() != written) std::abort();  // what was read did not survive a save
    (void)cake->Clone();
    return 0;
}
