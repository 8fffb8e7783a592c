/*
 * Builds one flag pair per entry of the colorized list, reading an absent hint as false.
 */
#include "cake/live/back_profile.h"

#include <algorithm>

BackProfile::BackProfile(const std::vector<bool>& isColorized, const std::vector<bool>& isHinted)
    : OutlineObjectProfile(!isColorized.empty() && isColorized.front(),
                           !isHinted.empty() && isHinted.front()) {
    for (std::size_t i = 0; i < isColorized.size(); ++i)
        parts.emplace_back(isColorized[i], i < isHinted.size() && isHinted[i]);
}

// The whole's own flag is tested too, so a profile without pieces can still count as started.
bool BackProfile::IsColorizationStarted() const {
    return isColorized() ||
           std::any_of(parts.begin(), parts.end(), [](const auto& p) { return p.isColorized(); });
}
