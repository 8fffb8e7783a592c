#include "engine/render/shadow_reach.h"

#include <cstdlib>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/image.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

// A floor `size` across in the XZ plane, facing up, as a grid of `cells` a side.
std::shared_ptr<Mesh> Floor(float size, int cells) {
    std::vector<glm::vec3> positions, normals;
    std::vector<std::uint32_t> triangles;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            positions.push_back(
                {size * (float(x) / cells - 0.5f), 0.f, size * (float(z) / cells - 0.5f)});
            normals.push_back({0, 1, 0});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            const std::uint32_t a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
            triangles.insert(triangles.end(), {a, c, d, a, d, b});
        }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetGeometry(std::move(positions), std::move(normals), {}, {}, std::move(triangles));
    return mesh;
}

TEST_F(RenderTest, AWideFloorDrawsItsShadowLookUpsOnlyWhereTheShadowFalls) {
    // A floor of few triangles is drawn in parts round its shadow; one of very many triangles
    // is drawn whole with the look-ups everywhere. The two pictures must not differ.
    auto whole = Floor(4.f, 2), many = Floor(4.f, 60);
    Node& floor = Object("Floor", whole, Lit({0.85f, 0.8f, 0.75f, 1}), {0, 0, 0});
    floor.GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);
    Object("Cube", Mesh::Cube(0.3f), Lit({0.9f, 0.45f, 0.55f, 1}), {0.2f, 0.15f, 0.3f});
    // Far off to the side: no shadow of the cube comes near it.
    Node& far = Object("Far", Mesh::Cube(0.3f), Lit({0.5f, 0.7f, 0.9f, 1}), {-1.f, 0.15f, 1.5f});
    far.GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);
    KeyLight({50, -30, 0});
    Camera& cam = MakeCamera({0, 1.6f, -2.4f}, {0, 0, 0.3f}, 0);
    cam.SetTargetTexture(std::make_shared<RenderTarget>(180, 320));

    const Image split = Shot(cam);
    const RenderStats splitStats = renderer_->stats();
    floor.GetComponent<MeshRenderer>()->SetMesh(many);
    const Image reference = Shot(cam);
    const RenderStats referenceStats = renderer_->stats();

    EXPECT_EQ(splitStats.shadowSplits, 1);
    EXPECT_EQ(referenceStats.shadowSplits, 0);
    // The far cube draws without look-ups either way; in parts, so does the floor round the shadow.
    EXPECT_EQ(referenceStats.unshadowedDraws, 1);
    EXPECT_EQ(splitStats.unshadowedDraws, 2);
    ASSERT_EQ(split.width, reference.width);
    int worst = 0, shadowed = 0;
    for (int y = 0; y < split.height; ++y)
        for (int x = 0; x < split.width; ++x) {
            const glm::ivec4 a = Px(split, x, y), b = Px(reference, x, y);
            for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(a[c] - b[c]));
        }
    EXPECT_LE(worst, 1);

    // And the shadow is there: darker floor behind the cube, away from the light.
    const glm::vec3 open = cam.WorldToScreenPoint({0.7f, 0.f, 0.f});
    for (int y = 0; y < split.height; ++y)
        for (int x = 0; x < split.width; ++x)
            shadowed += Luma(split, x, y) + 30 < Luma(split, int(open.x), int(open.y));
    EXPECT_GT(shadowed, 30);
}

TEST(ShadowReachTest, OnlyWhatTheCastersCanDarkenIsInReach) {
    // The light looks straight down; the casters span x and z -0.1..0.1 with their top at 1 m,
    // the reach goes down to the floor.
    const glm::mat4 lightView = glm::lookAtLH(glm::vec3(0, 5, 0), glm::vec3(0), glm::vec3(0, 0, 1));
    const ShadowReach reach(lightView, {-0.1f, -0.1f, 4.f}, {0.1f, 0.1f, 5.f});
    const glm::mat4 viewProj = glm::perspectiveLH_NO(glm::radians(60.f), 1.f, 0.1f, 50.f) *
                               glm::lookAtLH(glm::vec3(0, 2, -3), glm::vec3(0), glm::vec3(0, 1, 0));
    const PixelRect viewport{0, 0, 200, 200};
    const struct {
        const char* what;
        Bounds box;
        bool meets;
    } cases[] = {
        {"under the casters", {{0, 0, 0}, {0.5f, 0.01f, 0.5f}}, true},
        {"beside them", {{1, 0, 0}, {0.5f, 0.01f, 0.5f}}, false},
        {"above them, nearer the light", {{0, 2, 0}, {0.05f, 0.5f, 0.05f}}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reach.Meets(c.box), c.meets) << c.what;
        EXPECT_EQ(reach.SeenWithin(c.box, viewProj, viewport).empty(), !c.meets) << c.what;
    }
    // A wide floor meets the reach only round the casters' foot: a small part of the picture,
    // holding the foot's corners.
    const Bounds floor{{0, 0, 0}, {2, 0, 2}};
    const PixelRect seen = reach.SeenWithin(floor, viewProj, viewport);
    const PixelRect covered = ShadowReach::Covered(floor, viewProj, viewport);
    EXPECT_LT(seen.area() * 10, covered.area());
    for (glm::vec3 corner :
         {glm::vec3(-0.1f, 0, -0.1f), glm::vec3(0.1f, 0, 0.1f), glm::vec3(-0.1f, 0, 0.1f)}) {
        const glm::vec4 clip = viewProj * glm::vec4(corner, 1.f);
        const glm::vec2 px = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * 200.f;
        EXPECT_TRUE(px.x > seen.x && px.x < seen.xMax() && px.y > seen.y && px.y < seen.yMax());
    }
    // A box reaching round the eye sees no more of the reach than the casters' column itself.
    const PixelRect column =
        reach.SeenWithin({{0, 0.5f, 0}, {0.1f, 0.5f, 0.1f}}, viewProj, viewport);
    EXPECT_FALSE(column.empty());
    EXPECT_EQ(reach.SeenWithin({{0, 1, -1}, {3, 3, 3}}, viewProj, viewport), column);
}

TEST(ShadowReachTest, AFloorUnderTheEyeCoversThePictureUpToItsFarEdgeOnly) {
    // The eye stands 1 m over a floor 20 m across, looking ahead and a little down: the floor
    // fills the picture from the bottom to its far edge, below the middle, and the sky is left.
    const glm::vec3 eye(0, 1, 0);
    const glm::mat4 viewProj = glm::perspectiveLH_NO(glm::radians(60.f), 1.f, 0.1f, 50.f) *
                               glm::lookAtLH(eye, glm::vec3(0, 0.5f, 5), glm::vec3(0, 1, 0));
    const PixelRect viewport{0, 0, 200, 200};
    const Bounds floor{{0, 0, 0}, {10, 0.01f, 10}};
    const glm::vec4 far = viewProj * glm::vec4(0, 0, 10, 1);
    const float farEdge = (far.y / far.w * 0.5f + 0.5f) * 200.f;
    const PixelRect covered = ShadowReach::Covered(floor, viewProj, viewport);
    EXPECT_EQ(covered.x, 0);
    EXPECT_EQ(covered.y, 0);
    EXPECT_EQ(covered.width, 200);
    EXPECT_GE(covered.yMax(), farEdge);
    EXPECT_LT(covered.yMax(), farEdge + 4);
    EXPECT_LT(covered.yMax(), 150);
    // A box round the eye still covers everything.
    EXPECT_EQ(ShadowReach::Covered({eye, {1, 1, 1}}, viewProj, viewport), viewport);
}

TEST(ShadowReachTest, TheMapsBoxHoldsItsContentAndKeepsItsSidesForSmallChanges) {
    const struct {
        glm::vec3 lo, hi;
    } boxes[] = {
        {{0.1f, -0.3f, 2.f}, {0.7f, 0.9f, 9.f}},
        {{-12.f, -3.f, -40.f}, {9.f, 1.f, -35.f}},
        {{1000.f, 1000.f, 0.f}, {1000.5f, 1000.05f, 0.001f}},
    };
    for (const auto& b : boxes) {
        const ShadowBox box = ShadowBox::Around(b.lo, b.hi);
        EXPECT_TRUE(glm::all(glm::lessThanEqual(box.lo, b.lo)) && glm::all(glm::greaterThanEqual(box.hi, b.hi)));
        // Sharp still: the span across grows by a 16th at most.
        const float across = std::max(b.hi.x - b.lo.x, b.hi.y - b.lo.y);
        EXPECT_LE(std::max(box.hi.x - box.lo.x, box.hi.y - box.lo.y), across * (1.f + 1.f / 16.f) * 1.0001f);
        // Content that grows but stays within the sides keeps them.
        const ShadowBox again = ShadowBox::Around(glm::mix(b.lo, box.lo, 0.5f), glm::mix(b.hi, box.hi, 0.5f));
        EXPECT_EQ(again.lo, box.lo);
        EXPECT_EQ(again.hi, box.hi);
    }
}

TEST(ShadowReachTest, PixelRectsJoinAndGrowAndAnEmptyOneAddsNothing) {
    const PixelRect a{10, 20, 30, 40}, b{50, 0, 10, 10}, none{};
    EXPECT_EQ(a.Union(b), (PixelRect{10, 0, 50, 60}));
    EXPECT_EQ(a.Union(none), a);
    EXPECT_EQ(none.Union(b), b);
    EXPECT_EQ(a.Grown(3), (PixelRect{7, 17, 36, 46}));
    EXPECT_TRUE(none.Grown(3).empty());
}

}  // namespace
}  // namespace engine::test
