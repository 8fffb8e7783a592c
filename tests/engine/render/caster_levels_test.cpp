#include "engine/render/caster_levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/render/mesh.h"

namespace engine {
namespace {

// The distance from `p` to the triangle `a` `b` `c`, by its plane and, outside it, its edges.
float Distance(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const auto toSegment = [&](glm::vec3 s, glm::vec3 e) {
        const float t = glm::dot(e - s, e - s) > 0.f
                            ? std::clamp(glm::dot(p - s, e - s) / glm::dot(e - s, e - s), 0.f, 1.f)
                            : 0.f;
        return glm::length(p - (s + t * (e - s)));
    };
    const float edges = std::min({toSegment(a, b), toSegment(b, c), toSegment(c, a)});
    if (glm::dot(n, n) == 0.f) return edges;
    const glm::vec3 q = p - n * (glm::dot(p - a, n) / glm::dot(n, n));
    const bool inside = glm::dot(glm::cross(b - a, q - a), n) >= 0.f &&
                        glm::dot(glm::cross(c - b, q - b), n) >= 0.f &&
                        glm::dot(glm::cross(a - c, q - c), n) >= 0.f;
    return inside ? glm::length(p - q) : edges;
}

// The farthest any of `used` lies from the surface of `triangles`, trying every triangle.
float FarthestFrom(const std::vector<glm::vec3>& p, const std::vector<std::uint32_t>& used,
                   const std::vector<std::uint32_t>& triangles) {
    float worst = 0.f;
    for (std::uint32_t v : used) {
        float best = INFINITY;
        for (std::size_t t = 0; t < triangles.size(); t += 3)
            best = std::min(
                best, Distance(p[v], p[triangles[t]], p[triangles[t + 1]], p[triangles[t + 2]]));
        worst = std::max(worst, best);
    }
    return worst;
}

// Edges of `triangles` that no other triangle runs back along, vertices joined by position:
// where one lies, light passes between its two sides.
std::vector<std::pair<glm::vec3, glm::vec3>> OpenEdges(
    const std::vector<glm::vec3>& p, const std::vector<std::uint32_t>& triangles) {
    const auto key = [](glm::vec3 v) { return std::make_tuple(v.x, v.y, v.z); };
    std::map<std::pair<decltype(key(p[0])), decltype(key(p[0]))>, int> count;
    for (std::size_t t = 0; t < triangles.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            const glm::vec3 a = p[triangles[t + e]], b = p[triangles[t + (e + 1) % 3]];
            if (key(a) == key(b)) continue;  // a triangle without area
            ++count[{key(a), key(b)}];
            --count[{key(b), key(a)}];
        }
    std::vector<std::pair<glm::vec3, glm::vec3>> open;
    for (const auto& [edge, n] : count)
        if (n > 0) {
            const auto& [a, b] = edge;
            open.push_back({{std::get<0>(a), std::get<1>(a), std::get<2>(a)},
                            {std::get<0>(b), std::get<1>(b), std::get<2>(b)}});
        }
    std::sort(open.begin(), open.end(), [&](const auto& x, const auto& y) {
        return std::make_pair(key(x.first), key(x.second)) <
               std::make_pair(key(y.first), key(y.second));
    });
    return open;
}

// A rippled cap, open along its rim: a bun of piped cream sitting on a tier.
std::pair<std::vector<glm::vec3>, std::vector<std::uint32_t>> RippledCap(int rings, int around) {
    std::vector<glm::vec3> p;
    std::vector<std::uint32_t> t;
    for (int r = 0; r <= rings; ++r)
        for (int s = 0; s < around; ++s) {
            const float phi = 1.3f * float(r) / float(rings),
                        theta = 6.2831853f * float(s) / float(around);
            const float radius = 0.02f * (1.f + 0.08f * std::cos(6.f * theta) * std::sin(phi));
            p.push_back(radius * glm::vec3(std::sin(phi) * std::cos(theta), std::cos(phi),
                                           std::sin(phi) * std::sin(theta)));
        }
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < around; ++s) {
            const auto a = std::uint32_t(r * around + s),
                       b = std::uint32_t(r * around + (s + 1) % around);
            t.insert(t.end(), {a, b, b + around, a, b + around, a + around});
        }
    return {p, t};
}

TEST(ShadowCasterLevels, StandInsAreCoarserAndStrayNoFartherThanTheySay) {
    const auto sphere = Mesh::Sphere(0.5f, 96);  // seams where its picture wraps and at its poles
    const auto [capPositions, capTriangles] = RippledCap(24, 64);
    const struct {
        const char* what;
        std::vector<glm::vec3> positions;
        std::vector<std::uint32_t> triangles;
    } cases[] = {
        {"a closed ball", sphere->vertices(), sphere->triangles()},
        {"an open rippled cap", capPositions, capTriangles},
    };
    for (const auto& c : cases) {
        const std::vector<CasterLevel> levels = CasterLevels(c.positions, c.triangles);
        ASSERT_GE(levels.size(), 2u) << c.what;
        std::vector<std::uint32_t> used(c.triangles);
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
        const auto open = OpenEdges(c.positions, c.triangles);
        std::size_t before = c.triangles.size();
        for (const CasterLevel& level : levels) {
            SCOPED_TRACE(std::string(c.what) + ", a level of " +
                         std::to_string(level.indices.size() / 3) + " triangles");
            EXPECT_LT(level.indices.size(), before);
            for (std::uint32_t i : level.indices) ASSERT_LT(i, c.positions.size());
            // Every vertex of the mesh lies within the level's error of its surface.
            EXPECT_LE(FarthestFrom(c.positions, used, level.indices),
                      level.error * 1.0001f + 1e-7f);
            // Whole where the mesh is whole, open only along the mesh's own rim, which stays put.
            EXPECT_EQ(OpenEdges(c.positions, level.indices), open);
            before = level.indices.size();
        }
        // The stand-ins face the way the mesh does: even the coarsest encloses most of its volume.
        const auto volume = [&](const std::vector<std::uint32_t>& t) {
            double v = 0.;
            for (std::size_t i = 0; i < t.size(); i += 3)
                v += glm::dot(glm::dvec3(c.positions[t[i]]),
                              glm::cross(glm::dvec3(c.positions[t[i + 1]]),
                                         glm::dvec3(c.positions[t[i + 2]])));
            return v;
        };
        const double kept = volume(levels.back().indices) / volume(c.triangles);
        EXPECT_GT(kept, 0.8) << c.what;
        EXPECT_LT(kept, 1.05) << c.what;
    }
}

TEST(ShadowCasterLevels, MeshesWithNothingToLeaveOutHaveNone) {
    const auto cube = Mesh::Cube(1.f);
    EXPECT_TRUE(
        CasterLevels(cube->vertices(), cube->triangles()).empty());  // flat sides, few triangles
    const auto sphere = Mesh::Sphere(0.5f, 48);
    std::vector<std::uint32_t> broken = sphere->triangles();
    broken[7] = static_cast<std::uint32_t>(sphere->vertexCount());
    EXPECT_TRUE(CasterLevels(sphere->vertices(), broken).empty());
    EXPECT_TRUE(CasterLevels({}, {}).empty());
}

TEST(ShadowCasterLevels, TheCoarsestLevelWithinWhatIsAllowedIsTaken) {
    const std::vector<float> errors{0.1f, 0.2f, 0.4f};
    const struct {
        float scale, allowed;
        int level;
    } cases[] = {
        {1.f, 0.05f, -1}, {1.f, 0.1f, 0}, {1.f, 0.3f, 1},
        {1.f, 1.f, 2},    {2.f, 0.3f, 0},  // drawn larger, it strays farther
        {0.5f, 0.2f, 2},                   // and smaller, less
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoarsestWithin(errors, c.scale, c.allowed), c.level)
            << c.scale << " " << c.allowed;
    EXPECT_EQ(CoarsestWithin({}, 1.f, 1.f), -1);
}

}  // namespace
}  // namespace engine
