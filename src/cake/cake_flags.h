#pragma once
// Fill-state and matching helpers shared by the entries of the cake description.

#include <algorithm>
#include <vector>

#include "cake/layer_info_extensions.h"

namespace cake_flags {

inline void Fill(std::vector<bool>& flags, bool value) {
    std::fill(flags.begin(), flags.end(), value);
}

// True when `count` is 0 or less, or the first `count` flags are all set; a flag past the
// end of the array counts as unset.
inline bool FirstAllSet(const std::vector<bool>& flags, int count) {
    if (count <= 0) return true;
    if (static_cast<std::size_t>(count) > flags.size()) return false;
    return std::all_of(flags.begin(), flags.begin() + count, [](bool f) { return f; });
}

// "off" and "s" are written only for a vector that is not zero.
inline bool IsNonZero(float x, float y, float z) {
    return x * x + y * y + z * z >= 1e-10f;
}

// Decorations and garnishes match when they are the same item in the same colors.
template <class Entry>
bool SameItemAndColors(const Entry& entry, const Entry* other) {
    return other && other->id == entry.id &&
           LayerInfoExtensions::IsMatching(entry.colors, other->colors) &&
           LayerInfoExtensions::IsMatching(entry.emissionColors, other->emissionColors);
}

}  // namespace cake_flags
