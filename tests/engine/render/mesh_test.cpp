/*
 * Checks mesh geometry with no window or renderer: which index lists are accepted, how bounds,
 * normals and the version follow new vertices, and whether the built-in shapes wind their
 * triangles to match their normals. Each test builds its own meshes, so the tests share no state.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh.h"

namespace engine {
namespace {

TEST(Mesh, RefusesTrianglesThatPointPastTheVertices) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    const struct {
        const char* what;
        std::vector<std::uint32_t> indices;
        bool ok;
    } cases[] = {
        {"in range", {0, 1, 2}, true},
        {"index past the end", {0, 1, 3}, false},
        {"not whole triangles", {0, 1}, false},
        {"huge index", {0, 1, 0xFFFFFFFFu}, false},
    };
    // The rows share one mesh, so the accepted row must come first: the check below needs its list
    // still in place after three refusals.
    for (const auto& c : cases) EXPECT_EQ(m.SetTriangles(c.indices), c.ok) << c.what;
    EXPECT_EQ(m.triangles(), (std::vector<std::uint32_t>{0, 1, 2}));  // refused ones changed nothing
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}, -1));
    EXPECT_TRUE(m.SetTriangles({2, 1, 0}, 2));  // a later submesh grows the list
    EXPECT_EQ(m.subMeshCount(), 3);
    // One triangle each in submeshes 0 and 2, none in 1.
    EXPECT_EQ(m.triangleCount(), 2u);
}

TEST(Mesh, BoundsAndNormalsFollowTheVertices) {
    Mesh m;
    m.SetVertices({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    m.SetTriangles({0, 1, 2, 0, 2, 3});  // clockwise seen from above
    EXPECT_EQ(m.bounds().center, glm::vec3(0, 0, 0));
    EXPECT_EQ(m.bounds().extents, glm::vec3(1, 0, 1));
    // The first triangle's edges (0,0,2) and (2,0,2) cross to (0,4,0), so the normals point to +Y.
    m.RecalculateNormals();
    for (const glm::vec3& n : m.normals()) {
        EXPECT_NEAR(n.y, 1.f, 1e-6f);
    }
    const std::uint64_t v = m.version();
    m.SetVertices({{0, 2, 0}, {0, 3, 0}, {0, 4, 0}, {0, 5, 0}});
    EXPECT_GT(m.version(), v);
    EXPECT_EQ(m.bounds().center, glm::vec3(0, 3.5f, 0));
}

TEST(Mesh, PrimitivesFaceOutwards) {
    // Every triangle's winding must agree with its normals, or lighting and culling disagree.
    for (const auto& mesh : {Mesh::Cube(), Mesh::Plane(), Mesh::Quad(), Mesh::Sphere()}) {
        const auto& p = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& t = mesh->triangles();
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const glm::vec3 face = glm::cross(p[t[i + 1]] - p[t[i]], p[t[i + 2]] - p[t[i]]);
            if (glm::length(face) < 1e-9f) continue;  // the sphere's poles
            // Only the sign matters, so the corner normals are summed without averaging.
            EXPECT_GT(glm::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0.f) << mesh->name() << " triangle " << i / 3;
        }
    }
}

}  // namespace
}  // namespace engine
