#pragma once
// NewGuid(): a random (version 4) identifier in its usual text form, lower
// case with hyphens ("3f2c...-..."), as the names of saved-cake folders.
// The bits come from the operating system's random source, never from a
// seeded generator, so two devices never pick the same name.

#include <string>
#include <string_view>

namespace engine {

std::string NewGuid();
// True for the 36-character hyphenated form (any case).
bool IsGuid(std::string_view text);

}  // namespace engine
