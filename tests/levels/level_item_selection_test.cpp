// The highlight of the next level: its spark runs clockwise round the frame and breathes.
#include "levels/level_item_selection.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/look/ui_palette.h"
#include "app/templates.h"
#include "engine/core/node.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_fixture.h"
#include "engine/ui/ui_particles.h"
#include "levels/level_list_view.h"
#include "levels/lobby_level_item.h"

namespace {

using namespace engine;

// The quads a graphic draws: their sizes, colors and middles, in drawing order.
struct QuadRecord : UiQuadSink {
    std::vector<float> sizes;
    std::vector<glm::u8vec4> colors;
    std::vector<glm::vec2> middles;
    void Quad(const UiTextureRef&, const UiVertex (&v)[4]) override {
        sizes.push_back(v[2].position.x - v[0].position.x);
        colors.push_back(v[0].color);
        middles.push_back((v[0].position + v[2].position) * 0.5f);
    }
};

constexpr glm::vec2 kThumbnail{390.f, 490.f};
constexpr float kFrameCorner = 34.f;

class LevelItemSelectionTest : public engine::test::UiTest {
  protected:
    LevelItemSelection& Make() {
        RegisterLevelListScene();
        Canvas& canvas = MakeCanvas();
        RectTransform& thumbnail = Box(canvas.node(), "Thumbnail", kThumbnail);
        thumbnail_ = &thumbnail;
        thumbnail.node().AddComponent<UiImage>().cornerRadius = kFrameCorner;
        Node* made = Templates::Instantiate(LobbyLevelItem::kSelectionTemplate, &thumbnail.node());
        EXPECT_NE(made, nullptr);
        return *made->GetComponent<LevelItemSelection>();
    }
    RectTransform* thumbnail_ = nullptr;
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

// The emitter turns at the square's corners, but what is drawn keeps to the frame's rounded ones:
// no part of the trail or of the star stands out in the square corner beyond the frame.
TEST_F(LevelItemSelectionTest, TheSparkAndItsTrailGoRoundTheFramesRoundedCorners) {
    LevelItemSelection& selection = Make();
    selection.Show();
    const glm::vec2 half = kThumbnail / 2.f - 1.f;
    const float radius = kFrameCorner - 1.f;
    int inCorners = 0;
    float farthest = 0.f;
    for (int frame = 0; frame < 90; ++frame) {  // more than once round
        Frame();
        UiParticles* look = selection.lightParticles->GetComponent<UiParticles>();
        UiDrawContext ctx;
        ctx.toWorld = look->node().transform().localToWorld();
        QuadRecord quads;
        look->Populate(quads, ctx);
        const glm::mat4 toThumbnail = thumbnail_->node().transform().worldToLocal();
        for (const glm::vec2 middle : quads.middles) {
            const glm::vec2 at = glm::vec2(toThumbnail * glm::vec4(middle, 0.f, 1.f));
            // How far the point stands off the rounded outline the spark runs on.
            const glm::vec2 d = glm::abs(at) - (half - radius);
            if (d.x <= 0.f || d.y <= 0.f) continue;
            ++inCorners;
            farthest = std::max(farthest, std::abs(glm::length(d) - radius));
        }
    }
    EXPECT_GT(inCorners, 20);
    // The trail drifts by about a unit in its life; the square's corner stands 13.7 off the arc.
    EXPECT_LT(farthest, 2.5f);
}

}  // namespace
