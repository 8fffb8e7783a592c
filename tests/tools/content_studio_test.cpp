// The content tool's studio draws the coloring page as the game does: the
// lobby's outline pictures show every line the player will color between.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../cake/live/cake_models.h"
#include "content/studio.h"
#include "engine/core/node.h"
#include "engine/render/image.h"

namespace content {
namespace {

using caketest::kHeight;

// Two drums one on the other make one smooth side, so no crease shows where they meet and only
// their parts can put a line there. The outline page draws that line however the pair stands:
// turned a full circle, a degree at a time. Told apart by where they stand, about one pair in 256
// shared a key and lost its line (at 211 and 356 degrees here).
TEST(ContentStudio, TheOutlinePageDrawsTheLineBetweenTwoPartsThatMeetWithoutACreaseAtEveryTurn) {
    Studio studio;
    engine::Node& turntable = studio.Group("Turntable");
    studio.Place(*caketest::Drum("lower"), &turntable, Look::Outline);
    studio.Place(*caketest::Drum("upper"), &turntable, Look::Outline)
        .transform()
        .SetLocalPosition({0, kHeight, 0});
    // Level with the seam and looking at it: its front point is the picture's middle, and the
    // drums' sides run 26 pixels above and below it.
    constexpr int kSide = 96;
    const glm::vec3 focus(0, kHeight, 0);
    const auto darkest = [](const engine::Image& shot, int row) {
        int least = 255 * 3;
        for (int dy = -3; dy <= 3; ++dy) {
            const std::uint8_t* p = shot.At(kSide / 2, row + dy);
            least = std::min(least, p[0] + p[1] + p[2]);
        }
        return least;
    };
    std::vector<int> lost;
    for (int angle = 0; angle < 360; ++angle) {
        turntable.transform().SetLocalEulerAngles({0.f, float(angle), 0.f});
        const engine::Image shot = studio.Shoot(kSide, kSide, 0.f, {1, 1, 1, 1}, 1.f, &focus, 0.2f);
        const int plain = std::min(darkest(shot, kSide / 2 - 13), darkest(shot, kSide / 2 + 13));
        ASSERT_GT(plain, 3 * 200) << "the sides are paper at " << angle << " degrees";
        if (darkest(shot, kSide / 2) > plain - 3 * 60) lost.push_back(angle);
    }
    EXPECT_TRUE(lost.empty()) << "no line where the drums meet at "
                              << ::testing::PrintToString(lost) << " degrees";
}

}  // namespace
}  // namespace content
