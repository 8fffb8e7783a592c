#include "engine/physics/collision_mesh.h"

#include <LinearMath/btConvexHullComputer.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/physics/mesh_acceleration.h"

namespace engine {

CollisionMesh::CollisionMesh(std::vector<glm::vec3> positions, std::vector<std::uint32_t> indices, std::string name)
    : name_(std::move(name)), positions_(std::move(positions)), indices_(std::move(indices)) {
    Build();
}

CollisionMesh::CollisionMesh(const float* xyz, std::size_t vertexCount, const std::uint32_t* indices,
                             std::size_t indexCount, std::string name)
    : name_(std::move(name)) {
    positions_.reserve(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) positions_.emplace_back(xyz[3 * i], xyz[3 * i + 1], xyz[3 * i + 2]);
    indices_.assign(indices, indices + indexCount);
    Build();
}

CollisionMesh::~CollisionMesh() = default;

void CollisionMesh::Build() {
    if (indices_.size() % 3 != 0)
        throw std::invalid_argument(fmt::format("collision mesh '{}': {} indices do not make whole triangles", name_,
                                                indices_.size()));
    for (std::uint32_t i : indices_)
        if (i >= positions_.size())
            throw std::invalid_argument(fmt::format("collision mesh '{}': index {} past its {} positions", name_, i,
                                                    positions_.size()));
    for (const glm::vec3& p : positions_)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            throw std::invalid_argument(fmt::format("collision mesh '{}' has a position that is not a number", name_));
    // Bullet indexes with signed ints.
    if (positions_.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::invalid_argument(fmt::format("collision mesh '{}' has too many positions", name_));

    if (!positions_.empty()) {
        glm::vec3 lo = positions_[0], hi = positions_[0];
        for (const glm::vec3& p : positions_) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        bounds_ = Bounds::FromMinMax(lo, hi);
    }

    acceleration_ = std::make_unique<Acceleration>();
    if (indices_.empty()) return;
    static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar), "positions are handed to Bullet as packed floats");
    acceleration_->triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangleCount()), reinterpret_cast<int*>(indices_.data()), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(positions_.size()), reinterpret_cast<btScalar*>(positions_.data()),
        static_cast<int>(sizeof(glm::vec3)));
    acceleration_->bvh = std::make_unique<btBvhTriangleMeshShape>(acceleration_->triangles.get(), true, true);
    acceleration_->bvh->setMargin(0.f);
}

ConvexHull BuildConvexHull(const std::vector<glm::vec3>& points) {
    ConvexHull hull;
    if (points.size() < 3) return hull;
    btConvexHullComputer computer;
    computer.compute(&points[0].x, static_cast<int>(sizeof(glm::vec3)), static_cast<int>(points.size()), 0.f, 0.f);

    glm::vec3 centroid(0.f);
    for (int i = 0; i < computer.vertices.size(); ++i) centroid += ToGlm(computer.vertices[i]);
    if (computer.vertices.size() > 0) centroid /= static_cast<float>(computer.vertices.size());

    bool hasVolume = true;
    for (int f = 0; f < computer.faces.size(); ++f) {
        std::vector<glm::vec3> loop;
        const btConvexHullComputer::Edge* first = &computer.edges[computer.faces[f]];
        const btConvexHullComputer::Edge* e = first;
        do {
            loop.push_back(ToGlm(computer.vertices[e->getSourceVertex()]));
            e = e->getNextEdgeOfFace();
        } while (e != first && loop.size() <= static_cast<std::size_t>(computer.edges.size()));
        if (loop.size() < 3) continue;

        // Newell's normal is robust for faces of many nearly collinear corners.
        glm::vec3 n(0.f);
        for (std::size_t i = 0; i < loop.size(); ++i) {
            const glm::vec3& a = loop[i];
            const glm::vec3& b = loop[(i + 1) % loop.size()];
            n += glm::vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
        }
        const float len = glm::length(n);
        if (len <= 0.f) continue;
        n /= len;
        float d = -glm::dot(n, loop[0]);
        const float side = glm::dot(n, centroid) + d;
        if (side > 0.f) {  // orient every plane away from the inside
            n = -n;
            d = -d;
        }
        if (std::abs(side) < 1e-9f) hasVolume = false;
        hull.planes.emplace_back(n, d);
        for (std::size_t i = 1; i + 1 < loop.size(); ++i) {
            hull.triangles.push_back(loop[0]);
            hull.triangles.push_back(loop[i]);
            hull.triangles.push_back(loop[i + 1]);
        }
    }
    if (!hasVolume || hull.planes.size() < 4) hull.planes.clear();
    return hull;
}

}  // namespace engine
