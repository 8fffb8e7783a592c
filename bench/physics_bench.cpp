// A tap that misses the cake: the coloring game casts up to 29 rays in one
// frame while looking for a part, against a cake of some 300 mesh pieces.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"

using namespace engine;

namespace {

constexpr int kTiers = 6;
// With six tiers this makes 300 pieces, each 360 / 50 = 7.2 degrees wide.
constexpr int kPiecesPerTier = 50;
constexpr int kRaysPerTap = 29;

// One wedge of a round tier: a closed ring sector, `segments` quads around.
std::shared_ptr<CollisionMesh> Wedge(float radius, float height, float degrees, int segments) {
    std::vector<glm::vec3> p;
    std::vector<std::uint32_t> idx;
    // Runs to `segments` inclusive, since n quads need n + 1 rim pairs. With 8 segments that is 9
    // pairs or 18 points, and the two centre points follow as 18 and 19.
    for (int i = 0; i <= segments; ++i) {
        const float a = glm::radians(degrees * static_cast<float>(i) / static_cast<float>(segments));
        const glm::vec3 rim(std::sin(a) * radius, 0.f, std::cos(a) * radius);
        p.push_back(rim);
        p.push_back(rim + glm::vec3(0, height, 0));
    }
    const auto centreBottom = static_cast<std::uint32_t>(p.size());
    p.push_back({0, 0, 0});
    p.push_back({0, height, 0});
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
        // Bottom points have even indices and top points odd ones: quad 1 uses 2, 3, 4 and 5,
        // sharing 2 and 3 with quad 0.
        const std::uint32_t b0 = 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        idx.insert(idx.end(), {b0, t0, t1, b0, t1, b1});                       // side
        idx.insert(idx.end(), {centreBottom + 1, t1, t0});                     // top
        idx.insert(idx.end(), {centreBottom, b0, b1});                         // bottom
    }
    return std::make_shared<CollisionMesh>(std::move(p), std::move(idx), "wedge");
}

class Cake {
public:
    // The scene is empty and exists so that the nodes created next have one to live in.
    Cake() : engine_(Options()) {
        SceneManager::Register("bench", [](Scene&) {});
        engine_.scenes().LoadScene("bench");
        root_ = &CreateNode("cake");
        const float wedgeDegrees = 360.f / kPiecesPerTier;
        auto mesh = Wedge(0.1f, 0.11f, wedgeDegrees, 8);  // one hierarchy shared by every piece
        float bottom = 0.f;  // the top tier stands on y = 0, the others hang below
        for (int tier = 0; tier < kTiers; ++tier) {
            // Each tier is 1.25 times the one above and hangs by its own scaled height: tier 1
            // starts at -0.1375, tier 2 at about -0.309, and tier 5 at about -1.13 with a radius
            // of about 0.31.
            const float scale = std::pow(1.25f, static_cast<float>(tier));
            if (tier > 0) bottom -= 0.11f * scale;
            Node& tierNode = root_->AddChild("tier");
            tierNode.transform().SetLocalPosition({0.f, bottom, 0.f});
            tierNode.transform().SetLocalScale(scale);
            for (int piece = 0; piece < kPiecesPerTier; ++piece) {
                Node& n = tierNode.AddChild("piece");
                n.SetTag("CakePiece");
                n.transform().SetLocalEulerAngles({0.f, wedgeDegrees * static_cast<float>(piece), 0.f});
                n.AddComponent<MeshCollider>(mesh);
            }
        }
    }
    Node& root() { return *root_; }
    PhysicsWorld& physics() { return physics_; }

    // Rays from the camera through points around the cake, close by but missing it.
    std::vector<Ray> MissingRays() const {
        std::vector<Ray> rays;
        const glm::vec3 eye(0.f, -0.4f, -2.5f);
        for (int i = 0; i < kRaysPerTap; ++i) {
            const float a = glm::radians(360.f * static_cast<float>(i) / kRaysPerTap);
            // The aim points lie on a circle of radius 0.9 in the plane z = 0. The sides pass well
            // outside the widest radius of 0.31, and the lowest aim, y = -1.3, stays under the
            // cake's bottom at -1.13. Changing the tiers or the eye can break this.
            const glm::vec3 past(std::cos(a) * 0.9f, -0.4f + std::sin(a) * 0.9f, 0.f);
            rays.push_back({eye, glm::normalize(past - eye)});
        }
        return rays;
    }

private:
    // Static because the constructor needs it before engine_ exists.
    static EngineOptions Options() {
        EngineOptions o;
        o.video = false;
        o.audio = false;
        return o;
    }
    // Declared before engine_, so the physics world is built first and outlives the engine and its
    // nodes.
    PhysicsWorld physics_;
    Engine engine_;
    Node* root_ = nullptr;
};

// One iteration is one whole tap. With `turning`, the root moves half a degree before the rays, so
// each tap meets changed transforms; turning about the vertical axis keeps the cake within the
// same radius, so the rays still miss.
void MissedTap(benchmark::State& state, bool turning) {
    Cake cake;
    const std::vector<Ray> rays = cake.MissingRays();
    float yaw = 0.f;
    int hits = 0;
    for (auto _ : state) {
        if (turning) cake.root().transform().SetLocalEulerAngles({0.f, yaw += 0.5f, 0.f});
        RaycastHit hit;
        for (const Ray& ray : rays) hits += cake.physics().Raycast(ray, hit);
    }
    benchmark::DoNotOptimize(hits);
    // A hit would mean another kind of work was timed, so the result is rejected.
    if (hits != 0) state.SkipWithError("a ray meant to miss hit the cake");
    // Items are rays, while the reported time is for a tap of 29.
    state.SetItemsProcessed(state.iterations() * kRaysPerTap);
}

void BM_MissedTapStillCake(benchmark::State& state) { MissedTap(state, false); }
void BM_MissedTapTurningCake(benchmark::State& state) { MissedTap(state, true); }

}  // namespace

BENCHMARK(BM_MissedTapStillCake)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MissedTapTurningCake)->Unit(benchmark::kMicrosecond);
