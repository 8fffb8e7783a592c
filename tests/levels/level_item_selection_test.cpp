// The highlight of the next level: its spark runs clockwise round the frame and breathes.
#include "levels/level_item_selection.h"

#include <gtest/gtest.h>

#include "app/look/ui_palette.h"
#include "app/templates.h"
#include "engine/core/node.h"
#include "engine/render/particle_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_particles.h"
#include "levels/level_list_view.h"
#include "levels/lobby_level_item.h"

namespace {

using namespace engine;

// The quads a graphic draws: their sizes and colors, in drawing order.
struct QuadRecord : UiQuadSink {
    std::vector<float> sizes;
    std::vector<glm::u8vec4> colors;
    void Quad(const UiTextureRef&, const UiVertex (&v)[4]) override {
        sizes.push_back(v[2].position.x - v[0].position.x);
        colors.push_back(v[0].color);
    }
};

class LevelItemSelectionTest : public engine::test::UiTest {
  protected:
    LevelItemSelection& Make() {
        RegisterLevelListScene();
        Canvas& canvas = MakeCanvas();
        RectTransform& thumbnail = Box(canvas.node(), "Thumbnail", {390.f, 490.f});
        Node* made = Templates::Instantiate(LobbyLevelItem::kSelectionTemplate, &thumbnail.node());
        EXPECT_NE(made, nullptr);
        return *made->GetComponent<LevelItemSelection>();
    }
};

TEST_F(LevelItemSelectionTest, TheSparkGoesClockwiseRoundTheFrameAndTurnsExactlyAtTheCorners) {
    LevelItemSelection& selection = Make();
    Frame();
    EXPECT_FLOAT_EQ(selection.width, 388.f);
    EXPECT_FLOAT_EQ(selection.height, 488.f);
    EXPECT_EQ(selection.pos, glm::vec3(194.f, 244.f, 0.f));
    // It starts on the top-right corner, so the first step turns it down the right edge.
    selection.Advance(1.f);
    EXPECT_EQ(selection.dir, 1);
    EXPECT_EQ(selection.pos, glm::vec3(194.f, 244.f, 0.f));
    const glm::vec3 corners[] = {
        {194.f, -244.f, 0.f}, {-194.f, -244.f, 0.f}, {-194.f, 244.f, 0.f}, {194.f, 244.f, 0.f}};
    const float sides[] = {488.f, 388.f, 488.f, 388.f};
    for (int side = 0; side < 4; ++side) {
        selection.Advance(sides[side] - 1.f);
        EXPECT_EQ(selection.dir, (side + 1) % 4) << side;
        selection.Advance(5.f);
        EXPECT_EQ(selection.pos, corners[side]) << side;
        EXPECT_EQ(selection.dir, (side + 2) % 4) << side;
    }
}

TEST_F(LevelItemSelectionTest, AShownHighlightGlowsAndBreathesAndAHiddenOneGoesDark) {
    LevelItemSelection& selection = Make();
    selection.Show();
    Frames(40);  // 0.6 s: faded in
    ParticleSystem* current = selection.lightParticles.get();
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(current->isPlaying());
    EXPECT_GT(current->particleCount(), 0);
    EXPECT_NEAR(selection.particlesAlpha, LevelItemSelection::kFadeInAlpha, 1e-3f);
    EXPECT_NEAR(current->GetComponent<UiParticles>()->color().a, LevelItemSelection::kFadeInAlpha,
                1e-3f);
    Frames(64);  // past 1.2 s: fading out
    EXPECT_FALSE(selection.isFadeIn);
    Frames(120);  // 1.7 s after that: in again
    EXPECT_TRUE(selection.isFadeIn);

    selection.Hide();
    Frames(80);
    EXPECT_FALSE(current->isPlaying());
    EXPECT_EQ(current->particleCount(), 0);
    EXPECT_NEAR(selection.particlesAlpha, 0.f, 1e-3f);
}

TEST_F(LevelItemSelectionTest, AtItsBrightestTheSparkIsASharpPaletteStarWithATaperedTrail) {
    LevelItemSelection& selection = Make();
    selection.Show();
    Frames(40);  // faded in to its brightest
    UiParticles* look = selection.lightParticles->GetComponent<UiParticles>();
    QuadRecord quads;
    look->Populate(quads, UiDrawContext{});
    ASSERT_GT(quads.sizes.size(), 10u);
    // The star over the emitter, drawn last, at the palette's color with nothing of it faded.
    const Color accent = UIPalette::GetColor("Accent", UIPalette::kLight);
    EXPECT_GE(quads.sizes.back(), 40.f);
    EXPECT_EQ(quads.colors.back().a, 255);
    EXPECT_NEAR(quads.colors.back().r, std::lround(accent.r * 255.f), 2);
    // The oldest of the trail, drawn first, has narrowed well below the head: a line, not a blur.
    EXPECT_LT(quads.sizes.front(), quads.sizes.back() / 8.f);
}

}  // namespace
