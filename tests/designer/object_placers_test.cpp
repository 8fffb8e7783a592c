// The authoring placers: where copies land on a circle, a polygon and a
// path, how they face, and that placing again replaces them.

#include <gtest/gtest.h>

#include <engine/core/engine.h>
#include <engine/core/node.h>

#include <limits>
#include <memory>

#include "designer/tools/object_placers.h"

namespace {

class ObjectPlacersTest : public ::testing::Test {
  protected:
    // Builds an engine without video or audio and with a fixed step of 1/60 second, then the two
    // nodes the tests share. The engine comes first because the nodes are created in it.
    ObjectPlacersTest() {
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = 1.f / 60.f;
        engine_ = std::make_unique<engine::Engine>(options);
        source = &engine::CreateNode("Bead");
        placer = &engine::CreateNode("Placer");
    }
    static void ExpectNear(glm::vec3 a, glm::vec3 b, const std::string& what) {
        EXPECT_NEAR(glm::distance(a, b), 0.f, 1e-4f) << what << ": " << a.x << " " << a.y << " " << a.z;
    }
    std::unique_ptr<engine::Engine> engine_;
    // Plain pointers that own nothing; they are valid only while engine_ lives.
    engine::Node* source = nullptr;
    engine::Node* placer = nullptr;
};

TEST_F(ObjectPlacersTest, CircleCopiesFaceOutwardAndPlacingAgainReplacesThem) {
    auto& circle = placer->AddComponent<CircleObjectsPlacer>();
    circle.sourceObject = source;
    circle.mode = CircleObjectsPlacer::PlacingMode::Count;
    circle.count = 4;
    circle.radius = 1.f;
    circle.PlaceObjects();
    // The second call is deliberate: if the copies of the first were kept, the count below would
    // be 8.
    circle.PlaceObjects();
    ASSERT_EQ(placer->childCount(), 4u);
    // With radius 1 around the origin, a copy's position is also its outward direction, so one
    // table checks both. The copies start at +x and turn towards +z.
    const glm::vec3 expected[] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};
    for (int i = 0; i < 4; ++i) {
        const engine::Transform& t = placer->child(i).transform();
        ExpectNear(t.position(), expected[i], "copy " + std::to_string(i));
        ExpectNear(t.forward(), expected[i], "facing of " + std::to_string(i));
        EXPECT_EQ(placer->child(i).name(), "Bead_" + std::to_string(i));
    }

    circle.mode = CircleObjectsPlacer::PlacingMode::Spacing;
    circle.spacing = 1.f;
    circle.PlaceObjects();
    // The circumference C is about 6.283, so the last distance allowed lies below 5.283.
    EXPECT_EQ(placer->childCount(), 6u) << "s = 0 .. 5; 6 is not below C - spacing";
    EXPECT_EQ(circle.Outline().size(), 37u);
}

TEST_F(ObjectPlacersTest, PolygonCopiesSitOnCornersFacingTheirEdgesAndBadShapesPlaceNothing) {
    auto& polygon = placer->AddComponent<PolygonObjectsPlacer>();
    polygon.sourceObject = source;
    polygon.sides = 4;
    polygon.radius = 1.f;
    polygon.count = 4;
    polygon.PlaceObjects();
    ASSERT_EQ(placer->childCount(), 4u);
    for (int i = 0; i < 4; ++i) {
        // Corner angles start at 45 degrees and are measured from +z towards +x, unlike the
        // circle's, which start on +x.
        const float phi = glm::radians(45.f + 90.f * static_cast<float>(i));
        const float next = glm::radians(45.f + 90.f * static_cast<float>(i + 1));
        const glm::vec3 corner{std::sin(phi), 0.f, std::cos(phi)};
        // The sum of two neighbouring corners points through the middle of their edge. For i = 0
        // the corners (0.707, 0, 0.707) and (0.707, 0, -0.707) add up to (1.414, 0, 0), so the
        // copy on the first corner faces +x.
        const glm::vec3 edge = glm::normalize(corner + glm::vec3(std::sin(next), 0.f, std::cos(next)));
        ExpectNear(placer->child(i).transform().position(), corner, "corner " + std::to_string(i));
        ExpectNear(placer->child(i).transform().forward(), edge, "facing " + std::to_string(i));
    }
    polygon.mode = PolygonObjectsPlacer::PlacingMode::Spacing;
    polygon.spacing = 0.75f;
    polygon.offset = 0.5f;
    polygon.PlaceObjects();
    // Here the run goes on to the perimeter itself: 5.0 is kept although 5.66 - 0.75 is only 4.91.
    // The circle, by contrast, stops one spacing short.
    EXPECT_EQ(placer->childCount(), 7u) << "0.5, 1.25 .. 5.0 along a perimeter of 5.66";
    // An edge of this square is √2 long, so a distance of 0.5 is about 0.354 of the way from
    // corner 0 to corner 1.
    ExpectNear(placer->child(0).transform().position(), glm::mix(polygon.Corner(0), polygon.Corner(1), 0.5f / std::sqrt(2.f)),
               "the first copy at the offset");

    // Two sides enclose nothing and radius 0 has no perimeter. The seven copies from before must
    // go too, so a refused shape still clears the old result.
    for (auto [sides, radius] : {std::pair{2, 1.f}, std::pair{4, 0.f}}) {
        polygon.sides = sides;
        polygon.radius = radius;
        polygon.PlaceObjects();
        EXPECT_EQ(placer->childCount(), 0u);
    }
}

TEST_F(ObjectPlacersTest, PathCopiesFollowEveryChangeOfThePath) {
    auto& path = engine::CreateNode("Path").AddComponent<BezierPath>();
    auto& along = placer->AddComponent<PathObjectsPlacer>();
    along.sourceObject = source;
    along.spacing = 0.25f;
    along.pathCreator = path;
    // OnEnable has to run before the points are set: from here on the test never asks for placing,
    // and the copies come from the path's change alone.
    along.OnEnable();
    // A straight path of length 1 along +x.
    path.SetPoints({{0, 0, 0}, {1.f / 3, 0, 0}, {2.f / 3, 0, 0}, {1, 0, 0}});
    EXPECT_NEAR(path.length(), 1.f, 1e-4f);
    // Distances 0, 0.25, 0.5 and 0.75 are used; 1.0, the end of the path, gets no copy.
    ASSERT_EQ(placer->childCount(), 4u);
    for (int i = 0; i < 4; ++i) {
        ExpectNear(placer->child(i).transform().position(), {0.25f * i, 0.f, 0.f}, "bead " + std::to_string(i));
        // The path runs along x, so a forward along z is at right angles to it. Either sign is
        // accepted.
        EXPECT_NEAR(std::abs(placer->child(i).transform().forward().z), 1.f, 1e-4f) << "sideways to the path";
    }
    ExpectNear(path.GetPointAtDistance(1.25f), {0.25f, 0.f, 0.f}, "past the end wraps round");

    path.SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    // Length 3 at a spacing of 0.25 gives 12 copies, the last at 2.75.
    EXPECT_EQ(placer->childCount(), 12u);
    along.OnDisable();
    // The path is back to length 1, which would give 4 copies again if the placer still listened.
    path.SetPoints({{0, 0, 0}, {1.f / 3, 0, 0}, {2.f / 3, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(placer->childCount(), 12u) << "a disabled placer no longer follows";
}

TEST_F(ObjectPlacersTest, ASpacingTooSmallToMoveTheDistanceStillEndsWithABoundedRun) {
    // 1e-9 added to 0.5 leaves 0.5: a stepped run would never end.
    auto& circle = placer->AddComponent<CircleObjectsPlacer>();
    circle.sourceObject = source;
    circle.radius = 1.f;
    circle.mode = CircleObjectsPlacer::PlacingMode::Spacing;
    circle.spacing = 1e-9f;
    circle.PlaceObjects();
    // The circle would need about 6.28 billion steps at this spacing; the run is cut at 1000
    // copies.
    EXPECT_EQ(placer->childCount(), 1000u);
    // Every ordered comparison with NaN is false, so a check written as spacing <= 0 would let it
    // through. It must place nothing and still remove the 1000 copies.
    circle.spacing = std::numeric_limits<float>::quiet_NaN();
    circle.PlaceObjects();
    EXPECT_EQ(placer->childCount(), 0u);

    engine::Node& square = engine::CreateNode("Square");
    auto& polygon = square.AddComponent<PolygonObjectsPlacer>();
    polygon.sourceObject = source;
    polygon.sides = 4;
    polygon.radius = 1.f;
    polygon.mode = PolygonObjectsPlacer::PlacingMode::Spacing;
    // The offset starts the run at 0.5, where adding the spacing no longer changes a float, so
    // only the cap of 1000 can end it.
    polygon.offset = 0.5f;
    polygon.spacing = 1e-9f;
    polygon.PlaceObjects();
    EXPECT_EQ(square.childCount(), 1000u);
}

}  // namespace
