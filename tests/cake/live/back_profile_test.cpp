// The stored coloring state of a part with pieces.

#include "cake/live/back_profile.h"

#include <gtest/gtest.h>

// Builds a profile from two parallel flag lists per row and checks its summary flags, then its
// parts; with empty lists every flag is false.
TEST(BackProfileTest, TheWholeTakesTheFirstPieceAndAnyColoredPieceStartsTheColoring) {
    // In the last row only the second piece is hinted, so the whole is not hinted and coloring has
    // not started.
    const struct {
        std::vector<bool> colorized, hinted;
        bool whole, hintedWhole, started;
        std::size_t parts;
    } cases[] = {
        {{}, {}, false, false, false, 0},
        {{false, true, false}, {true, false, false}, false, true, true, 3},
        {{true}, {false}, true, false, true, 1},
        {{false, false}, {false, true}, false, false, false, 2},
    };
    for (const auto& c : cases) {
        const BackProfile p(c.colorized, c.hinted);
        EXPECT_EQ(p.isColorized(), c.whole);
        EXPECT_EQ(p.isHinted(), c.hintedWhole);
        EXPECT_EQ(p.IsColorizationStarted(), c.started);
        // A wrong size ends the test here, before the loop could index past the parts.
        ASSERT_EQ(p.parts.size(), c.parts);
        for (std::size_t i = 0; i < c.parts; ++i) EXPECT_EQ(p.parts[i].isHinted(), c.hinted[i]);
    }
}
