/*
 * Checks a triangle mesh, hands its arrays to Bullet and has the hierarchy over them built by a
 * background thread or by whichever caller needs it first. Both constructors end in Build(), which
 * queues the mesh's Acceleration; acceleration() and the destructor then go through Settle(),
 * which waits, takes the work over or drops it. The stage of an Acceleration says who may touch
 * it, and stage and queue change under one mutex. BuildConvexHull stands apart from this and turns
 * bare points into outward planes and triangles.
 */
#include "engine/physics/collision_mesh.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "engine/physics/mesh_acceleration.h"

namespace engine {

namespace {

void BuildHierarchy(CollisionMesh::Acceleration& a) {
    a.bvh = std::make_unique<btBvhTriangleMeshShape>(a.triangles.get(), true, true);
    a.bvh->setMargin(0.f);
}

// One thread that builds the hierarchies of new meshes in the order they were made, so that a
// level's loading does not wait for them. A mesh that is queried or dropped first takes its
// own out of the queue.
class HierarchyBuilder {
public:
    // Never destroyed: meshes held by other static objects may still go after it would have.
    static HierarchyBuilder& Get() {
        static HierarchyBuilder* builder = new HierarchyBuilder;
        return *builder;
    }

    void Queue(CollisionMesh::Acceleration& a) {
        {
            const std::lock_guard lock(mutex_);
            // Set before the attempt, so a thread that could not be started is not tried again:
            // each later mesh then builds its hierarchy inside its own constructor.
            if (!started_) {
                started_ = true;
                try {
                    std::thread([this] { Run(); }).detach();
                    running_ = true;
                } catch (const std::system_error&) {
                }
            }
            if (running_) {
                a.stage = CollisionMesh::Acceleration::Stage::Queued;
                queue_.push_back(&a);
            }
        }
        // Read without the lock: only the first call writes running_, under the lock that every
        // caller has passed by now.
        if (running_)
            wake_.notify_one();
        else
            BuildHierarchy(a);  // no thread to be had: built here, as it is asked for
    }

    // Returns once `a` is built (`build`), or at least out of the builder's hands.
    void Settle(CollisionMesh::Acceleration& a, bool build) {
        using Stage = CollisionMesh::Acceleration::Stage;
        // The acquire pairs with the store of Built at the end of Build(), so a caller that sees
        // Built also sees the finished bvh, without touching the mutex.
        if (a.stage.load(std::memory_order_acquire) == Stage::Built) return;
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return a.stage != Stage::Building; });
        if (a.stage != Stage::Queued) return;
        // Queued means the pointer is in the queue, since both change within one hold of the lock;
        // the find therefore succeeds and erase gets a valid iterator.
        queue_.erase(std::find(queue_.begin(), queue_.end(), &a));
        if (!build) {
            // The mesh is being destroyed, so the hierarchy is skipped: Built here means only that
            // the builder holds no pointer to it, and bvh stays null.
            a.stage = Stage::Built;
            return;
        }
        Build(a, lock);
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return !queue_.empty(); });
            CollisionMesh::Acceleration& a = *queue_.front();
            queue_.pop_front();
            // The lock is held from the pop until Build() marks the stage Building, so Settle()
            // cannot meet a mesh that is still Queued but gone from the queue.
            Build(a, lock);
        }
    }

    // Builds `a`, taken out of the queue, without the lock held.
    void Build(CollisionMesh::Acceleration& a, std::unique_lock<std::mutex>& lock) {
        a.stage = CollisionMesh::Acceleration::Stage::Building;
        // Other meshes can be queued, settled or dropped during the long build; this one is
        // guarded by its Building stage, which makes Settle() wait.
        lock.unlock();
        BuildHierarchy(a);
        lock.lock();
        // The last touch of `a`, made with the lock held: a destructor waiting in Settle() can
        // free it as soon as the lock is released.
        a.stage = CollisionMesh::Acceleration::Stage::Built;
        // Waiters for different meshes share done_, so all are woken and each checks its own
        // stage.
        done_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<CollisionMesh::Acceleration*> queue_;
    bool started_ = false, running_ = false;
};

}  // namespace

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

CollisionMesh::~CollisionMesh() {
    // Bullet reads this mesh's arrays during a build, so they must not go until the builder has
    // let go of them.
    if (acceleration_) HierarchyBuilder::Get().Settle(*acceleration_, false);
}

const CollisionMesh::Acceleration& CollisionMesh::acceleration() const {
    HierarchyBuilder::Get().Settle(*acceleration_, true);
    return *acceleration_;
}

void CollisionMesh::Build() {
    if (indices_.size() % 3 != 0)
        throw std::invalid_argument(fmt::format("collision mesh '{}': {} indices do not make whole triangles", name_,
                                                indices_.size()));
    // Runs before Bullet sees the indices, which it would use to read positions unchecked. With 4
    // positions, index 3 passes and 4 throws.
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

    // Made even without triangles, as acceleration() dereferences it. Its stage starts as Built,
    // so Settle() returns at once and bvh stays null.
    acceleration_ = std::make_unique<Acceleration>();
    if (indices_.empty()) return;
    static_assert(sizeof(glm::vec3) == 3 * sizeof(btScalar), "positions are handed to Bullet as packed floats");
    // Bullet keeps these pointers and copies nothing, so positions_ and indices_ must not be
    // resized or reassigned after this.
    acceleration_->triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangleCount()), reinterpret_cast<int*>(indices_.data()), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(positions_.size()), reinterpret_cast<btScalar*>(positions_.data()),
        static_cast<int>(sizeof(glm::vec3)));
    // Must come last: the builder may start on another thread before this returns, so everything
    // it reads has to be in place.
    HierarchyBuilder::Get().Queue(*acceleration_);
}

ConvexHull BuildConvexHull(const std::vector<glm::vec3>& points) {
    ConvexHull hull;
    if (points.size() < 3) return hull;
    btConvexHullComputer computer;
    computer.compute(&points[0].x, static_cast<int>(sizeof(glm::vec3)), static_cast<int>(points.size()), 0.f, 0.f);

    glm::vec3 centroid(0.f);
    // The mean of the hull's corners lies inside a solid hull, which makes it the reference for
    // turning the planes outward below.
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
            // Sums to a vector along the normal, twice the face's area long: the unit square
            // (0,0), (1,0), (1,1), (0,1) in the xy plane gives (0, 0, 2).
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
        // A face plane through the centroid means that all corners lie in it, so the hull is flat.
        if (std::abs(side) < 1e-9f) hasVolume = false;
        hull.planes.emplace_back(n, d);
        // A fan from the first corner: four corners give triangles 0-1-2 and 0-2-3. They keep the
        // loop's order even where the plane was flipped.
        for (std::size_t i = 1; i + 1 < loop.size(); ++i) {
            hull.triangles.push_back(loop[0]);
            hull.triangles.push_back(loop[i]);
            hull.triangles.push_back(loop[i + 1]);
        }
    }
    // Fewer than four planes cannot enclose a volume. Clearing them makes flat() true, while the
    // triangles stay for sphere casts.
    if (!hasVolume || hull.planes.size() < 4) hull.planes.clear();
    return hull;
}

}  // namespace engine
