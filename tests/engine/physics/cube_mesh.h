#pragma once
// The physics tests' fixture meshes.

#include <memory>
#include <vector>

#include "engine/physics/collision_mesh.h"

namespace physics_test {

// A closed unit cube around the origin whose triangles face outwards.
inline std::shared_ptr<engine::CollisionMesh> Cube() {
    std::vector<glm::vec3> p = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                                {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},  {.5f, .5f, .5f},  {-.5f, .5f, .5f}};
    std::vector<std::uint32_t> quads = {0, 3, 2, 1, 4, 5, 6, 7, 0, 4, 7, 3, 1, 2, 6, 5, 0, 1, 5, 4, 3, 7, 6, 2};
    std::vector<std::uint32_t> tri;
    for (std::size_t q = 0; q < quads.size(); q += 4)
        for (std::size_t k : {0, 1, 2, 0, 2, 3}) tri.push_back(quads[q + k]);
    return std::make_shared<engine::CollisionMesh>(std::move(p), std::move(tri), "cube");
}

// A lumpy sheet of `n` x `n` quads in the unit square, its triangles facing +Y: a mesh whose
// box a ray often enters without meeting a triangle.
inline std::shared_ptr<engine::CollisionMesh> Sheet(int n, std::uint32_t seed) {
    std::vector<glm::vec3> p;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const float lift = float(seed >> 8) / float(1u << 24) * 0.3f;
            p.push_back({float(x) / float(n) - 0.5f, lift, float(z) / float(n) - 0.5f});
        }
    std::vector<std::uint32_t> tri;
    const auto at = [n](int x, int z) { return static_cast<std::uint32_t>(z * (n + 1) + x); };
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            for (std::uint32_t i : {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z),
                                    at(x + 1, z + 1), at(x + 1, z)})
                tri.push_back(i);
    return std::make_shared<engine::CollisionMesh>(std::move(p), std::move(tri), "sheet");
}

}  // namespace physics_test
