// Casts against single shapes under awkward placements: mirrored, squashed,
// turned and centimetre-sized, as cake parts are.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/physics/collider_shape.h"
#include "engine/physics/collision_mesh.h"
#include "cube_mesh.h"

using namespace engine;

constexpr float kUnlimited = std::numeric_limits<float>::infinity();

namespace {

using physics_test::Cube;
using physics_test::Sheet;

glm::vec3 Apply(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1.f)); }

struct Placement {
    const char* name;
    glm::mat4 matrix;
};

std::vector<Placement> AwkwardPlacements() {
    const glm::mat4 turn = glm::rotate(glm::mat4(1.f), glm::radians(37.f), glm::normalize(glm::vec3(1, 2, -1)));
    return {
        {"identity", glm::mat4(1.f)},
        {"mirrored x", glm::scale(glm::mat4(1.f), {-1.f, 1.f, 1.f})},
        {"mirrored, squashed, turned, moved",
         glm::translate(glm::mat4(1.f), {0.3f, -1.2f, 2.f}) * turn * glm::scale(glm::mat4(1.f), {-2.f, 0.5f, 1.5f})},
        {"centimetres, two mirrors", glm::translate(glm::mat4(1.f), {0.05f, 0.11f, -0.02f}) * turn *
                                         glm::scale(glm::mat4(1.f), {0.012f, -0.03f, -0.02f})},
    };
}

std::vector<std::pair<const char*, ColliderShape>> CubeShapes() {
    auto cube = Cube();
    return {{"box", ColliderShape::Box({0, 0, 0}, {1, 1, 1})},
            {"mesh", ColliderShape::Mesh(cube, false)},
            {"convex mesh", ColliderShape::Mesh(cube, true)}};
}

}  // namespace

// Every cube shape, under every placement, is hit where the placed surface
// is, with a normal square to the placed face and pointing out of it.
TEST(ColliderShape, RaysHitPlacedCubeFacesExactly) {
    const glm::vec3 targets[] = {{0.5f, 0.1f, -0.2f}, {-0.3f, 0.5f, 0.25f}, {0.1f, -0.4f, -0.5f}};
    const glm::vec3 faceEdges[][2] = {{{0, 1, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {0, 1, 0}}};
    for (const auto& [shapeName, shape] : CubeShapes()) {
        for (const Placement& placement : AwkwardPlacements()) {
            const ShapePlacement placed = ShapePlacement::From(placement.matrix);
            const glm::vec3 center = Apply(placement.matrix, {0, 0, 0});
            const float size = glm::length(Apply(placement.matrix, {0.5f, 0.5f, 0.5f}) - center);
            for (int i = 0; i < 3; ++i) {
                SCOPED_TRACE(testing::Message() << shapeName << ", " << placement.name << ", target " << i);
                const glm::vec3 target = Apply(placement.matrix, targets[i]);
                const glm::vec3 out = target - center;
                const Ray ray{center + out * 3.f, -glm::normalize(out)};
                ShapeHit hit;
                ASSERT_TRUE(shape.Raycast(placed, ray, kUnlimited, hit));
                EXPECT_NEAR(glm::distance(hit.point, target), 0.f, 1e-5f * size);
                EXPECT_NEAR(hit.distance, 2.f * glm::length(out), 1e-5f * size);
                const glm::mat3 linear(placement.matrix);
                EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(linear * faceEdges[i][0])), 0.f, 1e-4f);
                EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(linear * faceEdges[i][1])), 0.f, 1e-4f);
                EXPECT_GT(glm::dot(hit.normal, out), 0.f);
                EXPECT_NEAR(glm::length(hit.normal), 1.f, 1e-5f);

                // A ray that ends short of the surface does not reach it.
                EXPECT_FALSE(shape.Raycast(placed, ray, 1.9f * glm::length(out), hit));
                // From the centre outwards: the ray starts inside and misses.
                EXPECT_FALSE(shape.Raycast(placed, {center, glm::normalize(out)}, kUnlimited, hit));
            }
        }
    }
}

// A lone triangle is solid from its front only, also when mirrored: a mirror
// turns both the corners' order and the side they face.
TEST(ColliderShape, TrianglesAreHitFromTheFrontOnly) {
    auto triangle = std::make_shared<CollisionMesh>(std::vector<glm::vec3>{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}},
                                                    std::vector<std::uint32_t>{0, 1, 2});
    const ColliderShape shape = ColliderShape::Mesh(triangle, false);
    // (b - a) x (c - a) points to -Z.
    for (const glm::mat4& m : {glm::mat4(1.f), glm::scale(glm::mat4(1.f), {-1.f, 1.f, 1.f})}) {
        const ShapePlacement placed = ShapePlacement::From(m);
        const glm::vec3 inside = Apply(m, {0.2f, 0.2f, 0.f});
        ShapeHit hit;
        ASSERT_TRUE(shape.Raycast(placed, {inside + glm::vec3(0, 0, -1), {0, 0, 1}}, kUnlimited, hit));
        EXPECT_NEAR(hit.distance, 1.f, 1e-6f);
        EXPECT_NEAR(hit.normal.z, -1.f, 1e-6f);
        EXPECT_FALSE(shape.Raycast(placed, {inside + glm::vec3(0, 0, 1), {0, 0, -1}}, kUnlimited, hit));
    }
}

TEST(ColliderShape, SpheresAndCapsulesUseTheLargestScaleAndTheirAxis) {
    const glm::mat4 m = glm::translate(glm::mat4(1.f), {1, 0, 0}) * glm::scale(glm::mat4(1.f), {2.f, -0.5f, 1.f});
    const ShapePlacement placed = ShapePlacement::From(m);
    ShapeHit hit;

    const ColliderShape sphere = ColliderShape::Sphere({0, 0, 0}, 0.5f);  // radius 1 once placed
    ASSERT_TRUE(sphere.Raycast(placed, {{1, 5, 0}, {0, -1, 0}}, kUnlimited, hit));
    EXPECT_NEAR(hit.distance, 4.f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-5f);
    EXPECT_FALSE(sphere.Raycast(placed, {{1, 0.5f, 0}, {0, 1, 0}}, kUnlimited, hit)) << "starts inside";

    // Height 3 along local X: caps' centres at x = +-1 local, +-2 placed; radius 0.5 scaled by max(0.5, 1).
    const ColliderShape capsule = ColliderShape::Capsule({0, 0, 0}, 0.5f, 3.f, CapsuleDirection::X);
    ASSERT_TRUE(capsule.Raycast(placed, {{10, 0, 0}, {-1, 0, 0}}, kUnlimited, hit));
    EXPECT_NEAR(hit.point.x, 1.f + 2.f + 0.5f, 1e-5f);
    ASSERT_TRUE(capsule.Raycast(placed, {{2.f, 0, 5}, {0, 0, -1}}, kUnlimited, hit));
    EXPECT_NEAR(hit.point.z, 0.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, 1.f, 1e-5f);
    EXPECT_FALSE(capsule.Raycast(placed, {{4.f, 0, 5}, {0, 0, -1}}, kUnlimited, hit)) << "past the cap";

    EXPECT_EQ(capsule.WorldBounds(placed).extents.x, 2.5f);
}

// Small balls against a centimetre-sized slab: the contact lies on the
// surface, the distance is where the ball first touches it.
TEST(ColliderShape, SphereCastsTouchTheSurface) {
    const glm::mat4 m = glm::translate(glm::mat4(1.f), {0.f, 0.1f, 0.f}) *
                        glm::rotate(glm::mat4(1.f), glm::radians(90.f), {0, 1, 0}) *
                        glm::scale(glm::mat4(1.f), {-0.1f, 0.02f, 0.1f});  // top face at y = 0.11
    const ShapePlacement placed = ShapePlacement::From(m);
    for (const auto& [name, shape] : CubeShapes()) {
        for (float radius : {0.005f, 0.015f}) {
            SCOPED_TRACE(testing::Message() << name << ", radius " << radius);
            ShapeHit hit;
            ASSERT_TRUE(shape.SphereCast(placed, {{0.01f, 0.5f, 0.02f}, {0, -1, 0}}, radius, kUnlimited, hit));
            EXPECT_NEAR(hit.distance, 0.5f - 0.11f - radius, 1e-5f);
            EXPECT_NEAR(hit.point.y, 0.11f, 1e-5f);
            EXPECT_NEAR(hit.point.x, 0.01f, 1e-5f);
            EXPECT_NEAR(hit.normal.y, 1.f, 1e-4f);

            // Passing beside the slab, within the radius of its edge, grazes the edge.
            const float beside = 0.05f + radius * 0.5f;
            ASSERT_TRUE(shape.SphereCast(placed, {{beside, 0.5f, 0.f}, {0, -1, 0}}, radius, kUnlimited, hit));
            EXPECT_NEAR(hit.point.x, 0.05f, 1e-5f);
            EXPECT_NEAR(hit.point.y, 0.11f, 1e-5f);
            EXPECT_FALSE(shape.SphereCast(placed, {{0.05f + radius * 1.01f, 0.5f, 0.f}, {0, -1, 0}}, radius,
                                          kUnlimited, hit));

            // A ball that already overlaps is touching at distance 0.
            ASSERT_TRUE(shape.SphereCast(placed, {{0.f, 0.11f + radius * 0.5f, 0.f}, {0, 1, 0}}, radius,
                                         kUnlimited, hit));
            EXPECT_EQ(hit.distance, 0.f);
        }
    }
    ShapeHit hit;
    const ColliderShape ball = ColliderShape::Sphere({0, 0, 0}, 0.01f);
    ASSERT_TRUE(ball.SphereCast(ShapePlacement::From(glm::mat4(1.f)), {{1, 0, 0}, {-1, 0, 0}}, 0.005f, kUnlimited, hit));
    EXPECT_NEAR(hit.distance, 1.f - 0.015f, 1e-6f);
    EXPECT_NEAR(hit.point.x, 0.01f, 1e-6f);
}

TEST(CollisionMesh, RejectsBrokenIndices) {
    const std::vector<glm::vec3> three = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    EXPECT_THROW(CollisionMesh(three, {0, 1}), std::invalid_argument);
    EXPECT_THROW(CollisionMesh(three, {0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(CollisionMesh({{0, 0, 0}, {1, 0, 0}, {0, std::nanf(""), 0}}, {0, 1, 2}), std::invalid_argument);
    const CollisionMesh empty({}, {});
    ShapeHit hit;
    EXPECT_FALSE(ColliderShape::Mesh(std::make_shared<CollisionMesh>(std::vector<glm::vec3>{}, std::vector<std::uint32_t>{}), false)
                     .Raycast(ShapePlacement::From(glm::mat4(1.f)), {{0, 0, -1}, {0, 0, 1}}, kUnlimited, hit));
    EXPECT_EQ(empty.triangleCount(), 0u);
}

// A convex collider made from a flat quad has no inside: it is hit from
// either side, where the quad is.
TEST(ColliderShape, FlatConvexMeshIsHitFromBothSides) {
    auto quad = std::make_shared<CollisionMesh>(
        std::vector<glm::vec3>{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    const ColliderShape shape = ColliderShape::Mesh(quad, true);
    EXPECT_EQ(shape.kind(), ColliderKind::ConvexMesh);
    const ShapePlacement placed = ShapePlacement::From(glm::translate(glm::mat4(1.f), {0, 0, 2}));
    for (float side : {-1.f, 1.f}) {
        ShapeHit hit;
        ASSERT_TRUE(shape.Raycast(placed, {{0.5f, 0.5f, 2.f + 3.f * side}, {0, 0, -side}}, kUnlimited, hit));
        EXPECT_NEAR(hit.point.z, 2.f, 1e-6f);
        EXPECT_NEAR(hit.distance, 3.f, 1e-6f);
        EXPECT_NEAR(hit.normal.z, side, 1e-6f);
        EXPECT_FALSE(shape.Raycast(placed, {{1.5f, 0.5f, 2.f + 3.f * side}, {0, 0, -side}}, kUnlimited, hit));
    }
}

// A part scaled to nothing (popping in) is never hit, by rays or spheres.
TEST(ColliderShape, SquashedPlacementsAreNeverHit) {
    auto cube = Cube();
    const ColliderShape shapes[] = {ColliderShape::Box({0, 0, 0}, {1, 1, 1}), ColliderShape::Mesh(cube, false),
                                    ColliderShape::Mesh(cube, true), ColliderShape::Sphere({0, 0, 0}, 0.5f),
                                    ColliderShape::Capsule({0, 0, 0}, 0.5f, 2.f, CapsuleDirection::Y)};
    for (glm::vec3 scale : {glm::vec3(0.f), glm::vec3(1.f, 0.f, 1.f)}) {
        const ShapePlacement placed = ShapePlacement::From(glm::scale(glm::mat4(1.f), scale));
        EXPECT_FALSE(placed.solid);
        for (const ColliderShape& shape : shapes) {
            ShapeHit hit;
            EXPECT_FALSE(shape.Raycast(placed, {{0, 0, -2}, {0, 0, 1}}, kUnlimited, hit));
            EXPECT_FALSE(shape.SphereCast(placed, {{0, 0, -2}, {0, 0, 1}}, 0.01f, kUnlimited, hit));
        }
    }
}

// A mesh of many triangles, under awkward placements, against every triangle tested on its own
// in double precision: rays that clearly meet one are hit there and rays that clearly pass them
// all are not, however the mesh's own trees pick the triangles to test.
TEST(ColliderShape, MeshRaysFindWhatEveryTriangleTestedAloneFinds) {
    const auto sheet = Sheet(16, 3);
    const ColliderShape shape = ColliderShape::Mesh(sheet, false);
    const auto& p = sheet->positions();
    const auto& idx = sheet->indices();
    std::uint32_t seed = 19;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1u << 24);
    };
    int hits = 0, misses = 0;
    for (const Placement& placement : AwkwardPlacements()) {
        const ShapePlacement placed = ShapePlacement::From(placement.matrix);
        for (int r = 0; r < 200; ++r) {
            SCOPED_TRACE(testing::Message() << placement.name << ", ray " << r);
            // In the mesh's space: from above, below or beside the sheet, towards a point near it.
            const glm::dvec3 from(next() * 3 - 1.5, r % 4 == 0 ? -1.0 : next() * 2 + 0.4,
                                  next() * 3 - 1.5);
            const glm::dvec3 to(next() * 1.4 - 0.7, next() * 0.3, next() * 1.4 - 0.7);
            const glm::dvec3 dir = glm::normalize(to - from);
            // The nearest front face, and how clearly it is met or missed.
            double nearest = INFINITY, clearest = -INFINITY;
            for (std::size_t i = 0; i < idx.size(); i += 3) {
                const glm::dvec3 a(p[idx[i]]), b(p[idx[i + 1]]), c(p[idx[i + 2]]);
                const glm::dvec3 n = glm::cross(b - a, c - a);
                if (glm::dot(n, dir) >= 0) continue;  // from behind
                const double t = glm::dot(n, a - from) / glm::dot(n, dir);
                if (t <= 0) continue;
                const glm::dvec3 q = from + dir * t;
                const double u = glm::dot(glm::cross(b - a, q - a), n) / glm::dot(n, n);
                const double v = glm::dot(glm::cross(c - b, q - b), n) / glm::dot(n, n);
                const double w = glm::dot(glm::cross(a - c, q - c), n) / glm::dot(n, n);
                const double inside = std::min({u, v, w});
                clearest = std::max(clearest, inside);
                if (inside >= 0 && t < nearest) nearest = t;
            }
            if (std::abs(clearest) < 1e-3) continue;  // too near an edge to call
            const glm::vec3 worldFrom = Apply(placement.matrix, glm::vec3(from));
            const glm::vec3 worldTo = Apply(placement.matrix, glm::vec3(from + dir));
            const Ray ray{worldFrom, glm::normalize(worldTo - worldFrom)};
            ShapeHit hit;
            const bool met = shape.Raycast(placed, ray, kUnlimited, hit);
            ASSERT_EQ(met, clearest > 0);
            if (!met) {
                ++misses;
                continue;
            }
            ++hits;
            const glm::vec3 expected = Apply(placement.matrix, glm::vec3(from + dir * nearest));
            EXPECT_NEAR(glm::distance(hit.point, expected), 0.f,
                        1e-4f * glm::distance(worldFrom, expected));
        }
    }
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 100);
}

// A mesh's hierarchy is built behind its maker: a ray cast the moment the mesh is made, one cast
// after a crowd of others was made, and a mesh dropped before its hierarchy was reached must
// all come out as they would with every hierarchy long built.
TEST(CollisionMesh, AMeshIsHitAlikeWhetherItsHierarchyIsBuiltYetOrNot) {
    const Ray down{{0.1f, 5.f, -0.2f}, {0.f, -1.f, 0.f}};
    const ShapePlacement placed = ShapePlacement::From(glm::mat4(1.f));
    auto cast = [&](const std::shared_ptr<CollisionMesh>& mesh) {
        ShapeHit hit;
        return ColliderShape::Mesh(mesh, false).Raycast(placed, down, kUnlimited, hit)
                   ? hit.point.y
                   : NAN;
    };
    std::vector<std::shared_ptr<CollisionMesh>> kept;
    std::vector<float> atOnce;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        kept.push_back(Sheet(48, seed));
        atOnce.push_back(cast(kept.back()));  // may still wait in the queue
        (void)Sheet(48, seed + 100);          // dropped before it is reached, or while built
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "sheet " << i);
        ASSERT_FALSE(std::isnan(atOnce[i]));
        EXPECT_EQ(cast(kept[i]), atOnce[i]);
        EXPECT_EQ(cast(Sheet(48, static_cast<std::uint32_t>(i) + 1)), atOnce[i]);
    }
}
