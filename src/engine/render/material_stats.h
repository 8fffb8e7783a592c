#pragma once
// Counts of the materials' own work, for measuring a frame against the one before it.

#include <cstdint>

namespace engine {
// The batch keys worked out so far in this process: one for each material drawn after a change
// to it (or for the first time), so a steady frame adds none.
std::uint64_t MaterialBatchKeysMade();
}  // namespace engine
