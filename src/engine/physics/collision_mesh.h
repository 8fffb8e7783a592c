#pragma once
// CollisionMesh: the triangles a mesh collider tests against, in the mesh's
// own space, with the bounding volume hierarchy built over them once. It is
// shared (std::shared_ptr) by every collider that uses the same mesh, so a
// cake made of many copies of one part keeps one hierarchy. It is not a
// render mesh: it holds positions and triangle indices only.
//
// A triangle faces the side that (b - a) x (c - a) points to; rays that meet
// it from the other side pass through. The convex hull is built the first
// time a convex collider asks for it. The hierarchy is built on a thread of
// its own behind the caller; the first query that needs it before it is done
// builds it there and then, or waits for the build under way.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/math.h"

namespace engine {

class CollisionMesh {
public:
    // Throws std::invalid_argument when the index count is not a multiple of
    // three, an index points past the last position or a position is not a
    // finite number: meshes come from untrusted bundles.
    CollisionMesh(std::vector<glm::vec3> positions, std::vector<std::uint32_t> indices, std::string name = {});
    // From packed x, y, z floats.
    CollisionMesh(const float* xyz, std::size_t vertexCount, const std::uint32_t* indices, std::size_t indexCount,
                  std::string name = {});
    ~CollisionMesh();
    CollisionMesh(const CollisionMesh&) = delete;
    CollisionMesh& operator=(const CollisionMesh&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    // Box around every position, in the mesh's space.
    const Bounds& bounds() const { return bounds_; }

    // Backend data (hierarchy, hull); defined in the physics sources only.
    struct Acceleration;
    const Acceleration& acceleration() const;

private:
    void Build();
    std::string name_;
    std::vector<glm::vec3> positions_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::unique_ptr<Acceleration> acceleration_;
};

}  // namespace engine
