#pragma once
// BackProfile: a stored coloring state of a part with pieces, named for the
// background: whether the whole and each piece is colored and hinted. The
// whole takes the first piece's flags. Serialized like its base; the level
// progress keeps backgrounds in its own partial-object profile instead.

#include <levels/cake_profile.h>

#include <vector>

struct BackProfile : OutlineObjectProfile {
    std::vector<OutlineObjectProfile> parts;

    BackProfile() = default;
    // `isHinted` must be at least as long as `isColorized`.
    BackProfile(const std::vector<bool>& isColorized, const std::vector<bool>& isHinted);
    bool IsColorizationStarted() const;
};
