// A fresh atlas page: transparent white everywhere, so text and shapes share one shader, with an
// opaque white patch in its first corner for untextured shapes.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/text/glyph_atlas.h"

namespace {

TEST(GlyphAtlasTest, AFreshPageIsTransparentWhiteWithAnOpaqueWhitePatch) {
    engine::GlyphAtlas atlas;
    for (int round = 0; round < 2; ++round) {  // the page made at first and the one after a clear
        ASSERT_EQ(atlas.pages().size(), 1u);
        const std::vector<std::uint8_t> rgba = atlas.pages()[0].Rgba();
        constexpr int kSize = engine::GlyphAtlas::kPageSize;
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(kSize) * kSize * 4);
        // The patch is the corner square the white UV points into.
        const glm::vec2 white = atlas.whiteUv() * static_cast<float>(kSize);
        const int patch = static_cast<int>(white.x * 2.f);
        ASSERT_GT(patch, 0);
        int wrong = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * kSize + x) * 4;
                const int alpha = x < patch && y < patch ? 255 : 0;
                wrong += rgba[at] != 255 || rgba[at + 1] != 255 || rgba[at + 2] != 255 ||
                         rgba[at + 3] != alpha;
            }
        EXPECT_EQ(wrong, 0) << "round " << round;
        atlas.Clear();
    }
}

}  // namespace
