/*
 * Checks coordinate conversion, overlap tests and triangle measurements against answers worked out
 * by hand. Cylinder coordinates are converted there and back, while triangles and planes are tried
 * just inside and just outside one shared box, where a wrong test shows first. Ray hits and line
 * crossings share one triangle in the plane z = 5.
 */
#include "base/geometry_utils.h"

#include <gtest/gtest.h>

#include <random>

using Geometry::GeometryUtils;
using Triangle = GeometryUtils::Triangle;

namespace {
// Centre and half-sizes, so the box runs from -1 to 1 on each axis.
const engine::Bounds kUnitBox{{0, 0, 0}, {1, 1, 1}};
}

TEST(GeometryUtils, CylinderCoordinatesRoundTrip) {
    // The result is ordered radius, angle, height. A point on the y axis has no direction around
    // it, and its angle is expected to be exactly 0.
    const glm::vec3 axis = GeometryUtils::CartesianToCylinderPolar({0, 5, 0});
    EXPECT_EQ(axis, glm::vec3(0, 0, 5));
    const glm::vec3 c = GeometryUtils::CartesianToCylinderPolar({0, 2, 3});
    EXPECT_FLOAT_EQ(c.x, 3.f);
    EXPECT_FLOAT_EQ(c.y, 1.5707964f);  // +z is a quarter turn from +x
    EXPECT_FLOAT_EQ(c.z, 2.f);

    std::mt19937 rng(3);
    std::uniform_real_distribution<float> d(-10.f, 10.f);
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 p(d(rng), d(rng), d(rng));
        const glm::vec3 back =
            GeometryUtils::CylinderPolarToCartesian(GeometryUtils::CartesianToCylinderPolar(p));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
        EXPECT_NEAR(back.z, p.z, 1e-4f);
    }
}

TEST(GeometryUtils, TriangleAgainstBox) {
    struct Case {
        glm::vec3 a, b, c;
        bool overlaps;
        const char* what;
    };
    const Case cases[] = {
        {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, true, "inside"},
        {{-5, 1, -5}, {5, 1, -5}, {0, 1, 5}, true, "lying on the top face"},
        {{-5, 1.01f, -5}, {5, 1.01f, -5}, {0, 1.01f, 5}, false, "just above the top face"},
        {{-5, -5, 0}, {5, -5, 0}, {0, 5, 0}, true, "cutting through, corners outside"},
        {{2, 2, 2}, {3, 2, 2}, {2, 3, 2}, false, "far corner"},
        {{1.5f, 0, -3}, {1.5f, 0, 3}, {3, 3, 0}, false, "beside the box"},
        // Its bounds and its plane both meet the box; only an edge axis separates them.
        {{3.5f, -1, 0}, {-1, 3.5f, 0}, {3.5f, 3.5f, 0}, false, "past the box's corner edge"},
        {{1.5f, -1, 0}, {-1, 1.5f, 0}, {3.5f, 3.5f, 0}, true, "over the box's corner edge"},
    };
    // The last two cases differ in the long edge facing the box edge at x = y = 1. From (3.5, -1)
    // to (-1, 3.5) x + y is 2.5, beyond the box's 2, so they are apart; in the other case it is
    // 0.5, so they overlap.
    for (const Case& c : cases)
        EXPECT_EQ(GeometryUtils::Intersects(Triangle(c.a, c.b, c.c, {0, 0, 1}), kUnitBox),
                  c.overlaps)
            << c.what;
}

TEST(GeometryUtils, PlaneAgainstBox) {
    // Touching counts as meeting: the plane y = 1 holds the top face.
    EXPECT_TRUE(GeometryUtils::Intersects(GeometryUtils::Plane{{0, 1, 0}, 1.f}, kUnitBox));
    EXPECT_FALSE(GeometryUtils::Intersects(GeometryUtils::Plane{{0, 1, 0}, 1.001f}, kUnitBox));
    // Along the diagonal the box reaches sqrt(3), about 1.732, so a plane at 1.7 cuts the corner
    // and one at 1.75 misses it.
    const glm::vec3 diagonal = glm::normalize(glm::vec3(1, 1, 1));
    EXPECT_TRUE(GeometryUtils::Intersects(GeometryUtils::Plane{diagonal, 1.7f}, kUnitBox));
    EXPECT_FALSE(GeometryUtils::Intersects(GeometryUtils::Plane{diagonal, 1.75f}, kUnitBox));
}

TEST(GeometryUtils, RayAgainstTriangle) {
    const glm::vec3 p1(-1, -1, 5), p2(1, -1, 5), p3(0, 1, 5);
    struct Case {
        engine::Ray ray;
        bool hit;
        const char* what;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {0, 0, 1}}, true, "straight at it"},
        {{{0, 0, 10}, {0, 0, -1}}, true, "from behind (both faces)"},
        {{{0, 0, 0}, {0, 0, -1}}, false, "pointing away"},
        {{{0, 0, 5}, {0, 0, 1}}, false, "starting on it"},
        {{{5, 0, 0}, {0, 0, 1}}, false, "passing beside"},
        {{{0, 0, 0}, {1, 0, 0}}, false, "parallel to its plane"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeometryUtils::Intersect(c.ray, p1, p2, p3), c.hit) << c.what;

    // Where a line crosses it: the distance in lengths of the direction, negative behind the
    // start, and the weights of p2 and p3.
    for (const float z : {0.f, 10.f}) {
        // From z = 0 the distance is 5 / 2 = 2.5, from z = 10 it is -2.5. At y = -0.5 the weight
        // of p3 is (-0.5 + 1) / 2 = 0.25, and p1 and p2 split the rest evenly, 0.375 each.
        const auto at = GeometryUtils::Cross({0, -0.5f, z}, {0, 0, 2}, p1, p2, p3, 1e-14f);
        ASSERT_TRUE(at) << z;
        EXPECT_FLOAT_EQ(at->x, (5.f - z) / 2.f);
        EXPECT_FLOAT_EQ(at->y, 0.375f);
        EXPECT_FLOAT_EQ(at->z, 0.25f);
    }
    EXPECT_FALSE(GeometryUtils::Cross({0, 0, 5}, {1, 0, 0}, p1, p2, p3, 1e-14f))
        << "along its plane";
}

TEST(GeometryUtils, FacingAndBarycentric) {
    const glm::vec3 a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);  // normal (b-a)x(c-a) = +z
    // The fourth argument is a viewing direction: the triangle faces front when its dot product
    // with the normal is zero or negative.
    EXPECT_FALSE(Triangle(a, b, c, {0, 0, 1}).frontFacing);
    EXPECT_TRUE(Triangle(a, b, c, {0, 0, -1}).frontFacing);
    EXPECT_TRUE(Triangle(a, b, c, {1, 0, 0}).frontFacing);  // perpendicular

    const Triangle tri(a, b, c, {0, 0, 1});
    EXPECT_EQ(tri.bounds.min(), glm::vec3(0, 0, 0));
    EXPECT_EQ(tri.bounds.max(), glm::vec3(1, 1, 0));
    float u, v, w;
    // c weighs y = 0.5, b weighs x = 0.25 and a takes the remaining 0.25.
    tri.Barycentric({0.25f, 0.5f, 3.f}, u, v, w);  // off the plane: projected
    EXPECT_FLOAT_EQ(u, 0.25f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    EXPECT_FLOAT_EQ(w, 0.5f);
    const glm::vec2 uv = tri.GetUV({0.25f, 0.5f, 0.f}, {0, 0}, {10, 0}, {0, 20});
    EXPECT_FLOAT_EQ(uv.x, 2.5f);
    EXPECT_FLOAT_EQ(uv.y, 10.f);
}
