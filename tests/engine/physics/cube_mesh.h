#pragma once
// The physics tests' fixture mesh.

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

}  // namespace physics_test
