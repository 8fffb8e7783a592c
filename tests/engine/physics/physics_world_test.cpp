// Queries over colliders on nodes: what is hit, in which order, and what is
// left out (disabled, inactive, masked, started inside).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "cube_mesh.h"
#include "engine/core/engine_fixture.h"

using namespace engine;

namespace {

using physics_test::Cube;
using physics_test::Sheet;

class PhysicsWorldQueries : public coretest::EngineTest {
protected:
    // A small box of `size` at `position`, tagged.
    BoxCollider& Box(glm::vec3 position, const char* tag, float size = 0.2f) {
        Node& n = root->AddChild(tag);
        n.SetTag(tag);
        n.transform().SetLocalPosition(position);
        auto& box = n.AddComponent<BoxCollider>();
        box.SetSize(glm::vec3(size));
        return box;
    }
    static const Ray kForward;
    PhysicsWorld world;
    Node* root = &CreateNode("root");
};
const Ray PhysicsWorldQueries::kForward{{0, 0, 0}, {0, 0, 1}};

}  // namespace

TEST_F(PhysicsWorldQueries, NearestHitAndAllHitsOnePerColliderNearestFirst) {
    Box({0, 0, 3}, "far");
    Box({0, 0, 1}, "near");
    Node& meshNode = root->AddChild("mesh");
    meshNode.SetTag("middle");
    meshNode.transform().SetLocalPosition({0, 0, 2});
    meshNode.transform().SetLocalScale(0.2f);
    meshNode.AddComponent<MeshCollider>(Cube());  // the ray crosses two of its faces: still one hit
    Box({1, 0, 2}, "aside");

    RaycastHit hit;
    ASSERT_TRUE(Physics().Raycast(kForward, hit)) << "the world colliders register with";
    EXPECT_EQ(hit.tag(), "near");
    EXPECT_NEAR(hit.distance, 0.9f, 1e-5f);
    EXPECT_NEAR(hit.normal.z, -1.f, 1e-5f);
    EXPECT_EQ(&hit.node(), &root->child(1));

    const auto all = world.RaycastAll(kForward);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].tag(), "near");
    EXPECT_EQ(all[1].tag(), "middle");
    EXPECT_EQ(all[2].tag(), "far");
    EXPECT_NEAR(all[1].distance, 1.9f, 1e-5f);

    RaycastHit two[2];
    EXPECT_EQ(world.RaycastNonAlloc(kForward, two), 2);
    EXPECT_EQ(two[1].tag(), "middle");
    EXPECT_EQ(world.RaycastAll(kForward, 2.f).size(), 2u) << "a length limit";
    EXPECT_EQ(world.RaycastAll({{0, 0, 0}, {0, 0, 5}}).size(), 3u) << "any direction length";
    EXPECT_FALSE(world.Raycast({{0, 0, 0}, {0, 0, 0}}, hit)) << "no direction, no hits";
}

// A cake part under a mirrored, scaled, turning parent: the collider is where
// the transforms set this very frame put it.
TEST_F(PhysicsWorldQueries, MeshColliderFollowsAMirroredScaledTurningNode) {
    Node& cake = root->AddChild("cake");
    cake.transform().SetLocalScale({-1.25f, 1.25f, 1.25f});
    Node& part = cake.AddChild("part");
    part.SetTag("CakePiece");
    part.transform().SetLocalPosition({0.05f, 0.02f, 0.f});
    part.transform().SetLocalScale({0.04f, 0.02f, 0.06f});
    auto& collider = part.AddComponent<MeshCollider>(Cube());
    EXPECT_EQ(collider.kind(), ColliderKind::Mesh);

    for (float yaw : {0.f, 30.f, 135.f, 270.f}) {
        SCOPED_TRACE(yaw);
        cake.transform().SetLocalEulerAngles({0.f, yaw, 10.f});
        const glm::vec3 target = part.transform().TransformPoint({0.5f, 0.2f, -0.1f});  // on the +X face
        const glm::vec3 center = part.transform().position();
        const Ray ray{center + (target - center) * 4.f, center - target};
        RaycastHit hit;
        ASSERT_TRUE(world.Raycast(ray, hit));
        EXPECT_EQ(hit.collider, &collider);
        EXPECT_EQ(hit.tag(), "CakePiece");
        EXPECT_NEAR(glm::distance(hit.point, target), 0.f, 1e-6f);
        EXPECT_GT(glm::dot(hit.normal, glm::normalize(part.transform().TransformVector({1, 0, 0}))), 0.99f);
        EXPECT_TRUE(collider.bounds().Contains(hit.point));
    }

    // Cast against this one collider, whatever its layer.
    part.SetLayer(kIgnoreRaycastLayer);
    RaycastHit own;
    const Ray down{part.transform().position() + glm::vec3(0, 1, 0), {0, -1, 0}};
    EXPECT_TRUE(collider.Raycast(down, own, kUnlimitedDistance));
    EXPECT_EQ(own.collider, &collider);
    EXPECT_FALSE(collider.Raycast(down, own, 0.5f)) << "too short";
    EXPECT_FALSE(world.Raycast(down, own));
}

TEST_F(PhysicsWorldQueries, RaysStartingInsideAColliderMissIt) {
    Node& s = root->AddChild("ball");
    s.AddComponent<SphereCollider>().SetRadius(0.5f);
    Node& c = root->AddChild("capsule");
    c.AddComponent<CapsuleCollider>().SetRadius(0.3f);
    Node& m = root->AddChild("mesh");
    m.AddComponent<MeshCollider>(Cube(), false);
    Node& v = root->AddChild("convex");
    v.AddComponent<MeshCollider>(Cube(), true);
    Box({0, 0, 0}, "box", 0.5f);
    Box({0, 0, 5}, "behind");

    const auto hits = world.RaycastAll(kForward);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].tag(), "behind");

    // The same ray from outside meets them all, and each reports its kind.
    std::vector<ColliderKind> kinds;
    for (const RaycastHit& h : world.RaycastAll({{0, 0, -3}, {0, 0, 1}})) kinds.push_back(h.collider->kind());
    EXPECT_EQ(kinds.size(), 6u);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ColliderKind::ConvexMesh), 1);
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ColliderKind::Capsule), 1);
}

TEST_F(PhysicsWorldQueries, DisabledCollidersInactiveNodesAndMaskedLayersAreNotHit) {
    BoxCollider& first = Box({0, 0, 1}, "first");
    BoxCollider& second = Box({0, 0, 2}, "second");
    BoxCollider& third = Box({0, 0, 3}, "third");
    Box({0, 0, 4}, "fourth");
    third.node().SetLayer(kIgnoreRaycastLayer);
    root->child(3).SetLayer(5);

    first.SetEnabled(false);
    second.node().SetActive(false);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_EQ(hit.tag(), "fourth") << "disabled, inactive and \"Ignore Raycast\" colliders are skipped";
    EXPECT_EQ(world.RaycastAll(kForward, kUnlimitedDistance, kAllLayers).size(), 2u);
    EXPECT_EQ(world.RaycastAll(kForward, kUnlimitedDistance, LayerBit(5))[0].tag(), "fourth");
    EXPECT_TRUE(world.RaycastAll(kForward, kUnlimitedDistance, LayerBit(kDefaultLayer)).empty());

    root->SetActive(false);
    EXPECT_FALSE(world.Raycast(kForward, hit, kUnlimitedDistance, kAllLayers)) << "an inactive parent";
    root->SetActive(true);
    first.SetEnabled(true);
    second.node().SetActive(true);
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_EQ(hit.tag(), "first");
    EXPECT_EQ(world.RaycastAll(kForward).size(), 3u);

    DestroyImmediate(*root);
    EXPECT_EQ(world.colliderCount(), 0u) << "destroyed colliders leave the world";
}

TEST_F(PhysicsWorldQueries, SphereCastsHitEveryColliderAlongTheWay) {
    BoxCollider& slab = Box({0, 0, 0}, "slab", 0.1f);
    slab.SetSize({0.2f, 0.02f, 0.2f});  // top at y = 0.01
    Node& ring = root->AddChild("ring");
    ring.SetTag("ring");
    ring.transform().SetLocalPosition({0.011f, 0.1f, 0.f});  // beside the line of the cast
    ring.AddComponent<SphereCollider>().SetRadius(0.0f);

    for (float radius : {0.005f, 0.015f}) {
        SCOPED_TRACE(radius);
        const auto hits = world.SphereCastAll({{0, 0.5f, 0}, {0, -1, 0}}, radius);
        const bool grazesRing = radius > 0.011f;
        ASSERT_EQ(hits.size(), grazesRing ? 2u : 1u);
        EXPECT_EQ(hits.back().tag(), "slab");
        EXPECT_NEAR(hits.back().point.y, 0.01f, 1e-6f);
        EXPECT_NEAR(hits.back().distance, 0.49f - radius, 1e-6f);
        if (grazesRing) {
            EXPECT_EQ(hits[0].tag(), "ring");
            EXPECT_NEAR(glm::distance(hits[0].point, glm::vec3(0.011f, 0.1f, 0.f)), 0.f, 1e-6f);
        }
    }
}

TEST_F(PhysicsWorldQueries, RigidBodyFallsStopsOnContactAndReportsIt) {
    BoxCollider& floor = Box({0, 0, 0}, "Cake", 0.2f);  // top at y = 0.1
    Node& drop = root->AddChild("drop");
    drop.transform().SetLocalPosition({0.f, 0.3f, 0.f});
    auto& ball = drop.AddComponent<SphereCollider>();
    ball.SetRadius(0.01f);
    auto& body = drop.AddComponent<RigidBody>();
    std::vector<const Collider*> touched;
    body.OnContact.Add([&](const Contact& c) { touched.push_back(c.other); });

    Node& still = root->AddChild("still");
    still.transform().SetLocalPosition({0.5f, 0.3f, 0.f});
    still.AddComponent<SphereCollider>().SetRadius(0.01f);
    still.AddComponent<RigidBody>().SetKinematic(true);

    int steps = 0;
    while (touched.empty() && steps < 600) {
        world.Step(1.f / 60.f);
        ++steps;
    }
    ASSERT_EQ(touched.size(), 1u);
    EXPECT_EQ(touched[0], &floor);
    EXPECT_GT(steps, 10) << "it fell for a while first";
    EXPECT_NEAR(drop.transform().position().y, 0.11f, 1e-4f) << "resting on the top face";
    EXPECT_EQ(body.velocity(), glm::vec3(0.f));
    world.Step(1.f / 60.f);
    EXPECT_EQ(touched.size(), 2u) << "contact goes on while it rests";
    EXPECT_NEAR(drop.transform().position().y, 0.11f, 1e-4f);
    EXPECT_EQ(still.transform().position(), glm::vec3(0.5f, 0.3f, 0.f)) << "kinematic bodies stay put";

    // Thrown sideways without gravity it flies straight.
    body.SetUseGravity(false);
    body.SetVelocity({1.f, 0.f, 0.f});
    drop.transform().SetPosition({0.f, 0.5f, 0.f});
    world.Step(0.5f);
    EXPECT_NEAR(drop.transform().position().x, 0.5f, 1e-6f);
    EXPECT_EQ(touched.size(), 2u);
}

// Copies of a part (a cake is full of them) share its mesh and are hit on
// their own; changing a collider's size takes effect at the next query.
TEST_F(PhysicsWorldQueries, CopiesAndResizedCollidersAreCurrent) {
    Node& part = root->AddChild("part");
    part.transform().SetLocalPosition({0, 0, 1});
    part.transform().SetLocalScale(0.1f);
    auto& original = part.AddComponent<MeshCollider>(Cube());
    Node& copy = Instantiate(part, root);
    copy.transform().SetLocalPosition({0, 0, 2});
    auto* copied = copy.GetComponent<MeshCollider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->sharedMesh(), original.sharedMesh());
    EXPECT_EQ(world.colliderCount(), 2u);
    const auto hits = world.RaycastAll(kForward);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].collider, copied);

    BoxCollider& box = Box({0, 0, 0.5f}, "box", 0.1f);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_NEAR(hit.distance, 0.45f, 1e-6f);
    box.SetSize(glm::vec3(1.2f));
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_EQ(hit.collider, &original) << "the ray now starts inside the box";
    box.SetCenter({0, 0, 0.3f});
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 0.2f, 1e-6f);
}

// The nearest hit past what the caller strikes out, as a label asks what stands between it and
// the camera apart from its own part; and casts in a row see every move made between them.
TEST_F(PhysicsWorldQueries, ANearestHitSkipsWhatTheCallerStrikesOutAndFollowsEveryMove) {
    BoxCollider& own = Box({0, 0, 1}, "own");
    BoxCollider& near = Box({0, 0, 2}, "near");
    Box({0, 0, 3}, "far");
    RaycastHit hit;
    const auto skipOwn = [&](const Collider& c) { return &c == &own; };
    ASSERT_TRUE(world.Raycast(kForward, hit, kUnlimitedDistance, kAllLayers, skipOwn));
    EXPECT_EQ(hit.tag(), "near");
    EXPECT_NEAR(hit.distance, 1.9f, 1e-5f);
    EXPECT_FALSE(world.Raycast(kForward, hit, 1.5f, kAllLayers, skipOwn)) << "within its reach only";
    // A skip test may cast on its own while the outer cast is under way.
    int innerHits = 0;
    const auto castingSkip = [&](const Collider& c) {
        innerHits += static_cast<int>(world.RaycastAll({{0, 0, -1}, {0, 0, 1}}).size());
        return &c == &own;
    };
    ASSERT_TRUE(world.Raycast(kForward, hit, kUnlimitedDistance, kAllLayers, castingSkip));
    EXPECT_EQ(hit.tag(), "near");
    EXPECT_EQ(innerHits, 6) << "three colliders, met by each of two inner casts";
    EXPECT_FALSE(world.Raycast(kForward, hit, kUnlimitedDistance, kAllLayers, [](const Collider&) { return true; }));

    // Moved between two casts of one frame, by its own node or by a parent.
    near.node().transform().SetLocalPosition({0, 0, 5});
    ASSERT_TRUE(world.Raycast(kForward, hit, kUnlimitedDistance, kAllLayers, skipOwn));
    EXPECT_EQ(hit.tag(), "far");
    Node& holder = root->AddChild("holder");
    own.node().SetParent(&holder, false);
    holder.transform().SetLocalPosition({0, 0, -3});
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_EQ(hit.tag(), "far") << "the box was carried behind the ray's start";
    own.node().SetActive(false);
    near.node().transform().SetLocalPosition({0, 0, 0.5f});
    ASSERT_TRUE(world.Raycast(kForward, hit));
    EXPECT_EQ(hit.tag(), "near");
    EXPECT_NEAR(hit.distance, 0.4f, 1e-5f);
}

// Hundreds of colliders, as a large cake has: every cast finds what testing each collider on its
// own finds, in the same order, whichever way it runs (along an axis too, and grazing a face).
TEST_F(PhysicsWorldQueries, CastsAmongManyCollidersFindWhatEachColliderFindsAlone) {
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 at{float(i % 8) * 0.3f, float((i / 8) % 7) * 0.3f, float(i / 56) * 0.3f};
        boxes.push_back(&Box(at, "part", 0.1f + 0.02f * float(i % 5)));
    }
    boxes[17]->node().transform().SetLocalEulerAngles({30, 45, 0});
    std::vector<Ray> rays{{{-1, 0, 0}, {1, 0, 0}},             // along a row of boxes
                          {{-1, 0.05f, 0}, {1, 0, 0}},         // along their faces
                          {{0.9f, 0.9f, -1}, {0, 0, 1}},       // down a column
                          {{5, 5, 5}, {-1, -1, -1}}};          // across the whole field
    std::uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    for (int i = 0; i < 60; ++i)
        rays.push_back({{next() * 3 - 0.5f, next() * 3 - 0.5f, next() * 3 - 0.5f},
                        {next() - 0.5f, next() - 0.5f, next() - 0.5f}});
    auto castsAgree = [&] {
        for (const Ray& ray : rays) {
            std::vector<std::pair<float, const Collider*>> alone;
            for (const BoxCollider* b : boxes)
                if (RaycastHit h; b->Raycast(ray, h, 4.f)) alone.push_back({h.distance, b});
            std::stable_sort(alone.begin(), alone.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            const std::vector<RaycastHit> all = world.RaycastAll(ray, 4.f);
            ASSERT_EQ(all.size(), alone.size()) << "ray from " << ray.origin.x << " " << ray.origin.y;
            for (std::size_t k = 0; k < all.size(); ++k) EXPECT_EQ(all[k].collider, alone[k].second);
            RaycastHit nearest;
            EXPECT_EQ(world.Raycast(ray, nearest, 4.f), !alone.empty());
            if (!alone.empty()) {
                EXPECT_EQ(nearest.collider, alone.front().second);
            }
        }
    };
    castsAgree();
    // Colliders that move keep their tree, its groups made round where they now stand: a
    // box carried far off is found there and no longer where it was.
    for (int i = 0; i < 400; i += 7)
        boxes[static_cast<std::size_t>(i)]->node().transform().SetLocalPosition(
            {float(i % 5) * 0.7f - 1.f, 2.5f, float(i % 3) * 0.4f});
    boxes[3]->node().transform().SetLocalPosition({-0.8f, 0.f, 0.f});
    rays.push_back({{-1, 2.5f, 0}, {1, 0, 0}});
    castsAgree();
    RaycastHit first;
    ASSERT_TRUE(world.Raycast({{-1, 0, 0}, {1, 0, 0}}, first, 4.f));
    EXPECT_EQ(first.collider, boxes[3]);
}

namespace {

// Every collider the world knows that a cast may meet, tested one by one: what the world's
// casts must find, to the last bit, however they pick their candidates.
struct BruteForce {
    std::vector<Collider*> colliders;  // in the order they were registered

    std::vector<RaycastHit> All(const Ray& ray, float maxDistance, int layerMask) const {
        std::vector<RaycastHit> hits;
        for (Collider* c : colliders) {
            if (!c->isActiveAndEnabled() || (layerMask & LayerBit(c->node().layer())) == 0)
                continue;
            if (RaycastHit h; c->Raycast(ray, h, maxDistance)) hits.push_back(h);
        }
        std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
            return a.distance < b.distance;
        });
        return hits;
    }
};

void ExpectSameHit(const RaycastHit& got, const RaycastHit& want) {
    EXPECT_EQ(got.collider, want.collider);
    EXPECT_EQ(got.distance, want.distance);
    EXPECT_EQ(got.point, want.point);
    EXPECT_EQ(got.normal, want.normal);
}

}  // namespace

// A scene of every kind of collider, placed, turned and scaled at random, some of them under a
// turning parent, as a cake's parts are: for a table of rays, each cast of the world answers
// exactly what testing every collider on its own answers (colliders, order, distance, point,
// normal), before and after parts move, appear and go.
TEST_F(PhysicsWorldQueries, CastsOverARandomSceneMatchTestingEveryCollider) {
    std::uint32_t seed = 11;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1u << 24);
    };
    auto spot = [&] { return glm::vec3(next(), next(), next()) * 3.f - 1.5f; };
    const std::shared_ptr<CollisionMesh> cube = Cube(), sheet = Sheet(12, 5);
    Node& cake = root->AddChild("cake");
    BruteForce brute;
    auto add = [&](int i) {
        Node& n = (i % 3 == 0 ? cake : *root).AddChild("part");
        n.SetTag(i % 2 ? "odd" : "even");
        if (i % 11 == 0) n.SetLayer(kIgnoreRaycastLayer);
        n.transform().SetLocalPosition(spot());
        n.transform().SetLocalEulerAngles(glm::vec3(next(), next(), next()) * 360.f);
        n.transform().SetLocalScale(glm::vec3(next(), next(), next()) * 0.4f + 0.05f);
        Collider* c = nullptr;
        switch (i % 6) {
            case 0:
                c = &n.AddComponent<MeshCollider>(sheet);
                break;
            case 1:
                c = &n.AddComponent<MeshCollider>(cube);
                break;
            case 2:
                c = &n.AddComponent<MeshCollider>(cube, true);
                break;
            case 3:
                c = &n.AddComponent<BoxCollider>();
                break;
            case 4:
                c = &n.AddComponent<SphereCollider>();
                break;
            default: {
                auto& capsule = n.AddComponent<CapsuleCollider>();
                capsule.SetHeight(3.f);
                capsule.SetDirection(CapsuleDirection::Z);
                c = &capsule;
            }
        }
        brute.colliders.push_back(c);
    };
    for (int i = 0; i < 240; ++i) add(i);
    // A part made hidden, that registers only when it is first shown.
    Node& latecomer = root->AddChild("latecomer");
    latecomer.SetActive(false);
    latecomer.SetTag("even");
    latecomer.transform().SetLocalPosition({0.2f, -0.1f, 0.3f});
    latecomer.transform().SetLocalScale(glm::vec3(0.6f));
    Collider& late = latecomer.AddComponent<BoxCollider>();

    std::vector<std::pair<Ray, float>> rays{{{{-3, 0, 0}, {1, 0, 0}}, kUnlimitedDistance},
                                            {{{0, 3, 0}, {0, -1, 0}}, 4.f},
                                            {{{0, 0, -3}, {0, 0, 2}}, kUnlimitedDistance}};
    for (int i = 0; i < 150; ++i) {
        const glm::vec3 from = spot() * 1.5f;
        rays.push_back({{from, spot() - from}, i % 3 ? kUnlimitedDistance : 1.f + next() * 3.f});
    }

    int met = 0, blockedLines = 0;
    auto castsAgree = [&](const char* when) {
        SCOPED_TRACE(when);
        for (std::size_t r = 0; r < rays.size(); ++r) {
            SCOPED_TRACE(r);
            const auto& [ray, reach] = rays[r];
            for (int mask : {kDefaultRaycastLayers, kAllLayers}) {
                const std::vector<RaycastHit> want = brute.All(ray, reach, mask);
                const std::vector<RaycastHit> got = world.RaycastAll(ray, reach, mask);
                ASSERT_EQ(got.size(), want.size());
                for (std::size_t k = 0; k < got.size(); ++k) ExpectSameHit(got[k], want[k]);
                RaycastHit nearest;
                ASSERT_EQ(world.Raycast(ray, nearest, reach, mask), !want.empty());
                if (!want.empty()) ExpectSameHit(nearest, want.front());
                met += static_cast<int>(want.size());
            }
            // With the odd-tagged colliders struck out: the first even one of the full list.
            const std::vector<RaycastHit> all = brute.All(ray, reach, kAllLayers);
            const auto even = std::find_if(all.begin(), all.end(),
                                           [](const RaycastHit& h) { return h.tag() == "even"; });
            RaycastHit skipped;
            const auto oddOut = [](const Collider& c) { return c.node().CompareTag("odd"); };
            const bool found = world.Raycast(ray, skipped, reach, kAllLayers, oddOut);
            ASSERT_EQ(found, even != all.end());
            if (found) ExpectSameHit(skipped, *even);
            // Lines from points round the ray's start to one end, close together and far apart,
            // one of them of no length: the first blocked is the first that a cast of its own,
            // from its start to its end, finds blocked, and it meets what that cast meets.
            const glm::vec3 end = ray.origin + ray.direction * std::min(reach, 3.f);
            for (const float apart : {0.004f, 0.4f}) {
                std::vector<PhysicsWorld::Line> lines{{end, end}};
                for (const glm::vec3 step : {glm::vec3(0), glm::vec3(1, 1, 0), glm::vec3(-1, 0, 1)})
                    lines.push_back({ray.origin + step * apart, end});
                int first = -1;
                RaycastHit alone;
                for (std::size_t i = 0; i < lines.size() && first < 0; ++i) {
                    const glm::vec3 way = lines[i].to - lines[i].from;
                    if (world.Raycast({lines[i].from, way}, alone, glm::length(way), kAllLayers,
                                      oddOut))
                        first = static_cast<int>(i);
                }
                RaycastHit together;
                ASSERT_EQ(world.FirstBlockedLine(lines, together, kAllLayers, oddOut), first);
                if (first >= 0) ExpectSameHit(together, alone);
                blockedLines += first >= 0 ? 1 : 0;
            }
            if (r % 5 != 0) continue;
            // A ball along the same way.
            constexpr float kRadius = 0.05f;
            const Ray unit{ray.origin, ray.direction / glm::length(ray.direction)};
            std::vector<RaycastHit> swept;
            for (Collider* c : brute.colliders) {
                if (!c->isActiveAndEnabled() ||
                    (kDefaultRaycastLayers & LayerBit(c->node().layer())) == 0)
                    continue;
                if (ShapeHit h; c->shape().SphereCast(c->placement(), unit, kRadius, reach, h))
                    swept.push_back({h.point, h.normal, h.distance, c});
            }
            std::stable_sort(
                swept.begin(), swept.end(),
                [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
            const std::vector<RaycastHit> cast = world.SphereCastAll(ray, kRadius, reach);
            ASSERT_EQ(cast.size(), swept.size());
            for (std::size_t k = 0; k < cast.size(); ++k) ExpectSameHit(cast[k], swept[k]);
        }
    };
    castsAgree("as placed");
    EXPECT_GT(met, 300) << "the rays meet the scene";
    EXPECT_GT(blockedLines, 100) << "the lines meet the scene";

    // The cake turns (every part under it moves at once), a few parts move on their own or are
    // hidden, and some are made and destroyed.
    cake.transform().SetLocalEulerAngles({0.f, 37.f, 5.f});
    for (std::size_t i = 1; i < brute.colliders.size(); i += 9)
        brute.colliders[i]->node().transform().SetLocalPosition(spot());
    for (std::size_t i = 4; i < brute.colliders.size(); i += 13)
        brute.colliders[i]->node().SetActive(false);
    castsAgree("moved");
    // Hidden parts come back, as the number labels' cards do when shown again, and others go and
    // come back within one frame: each registers anew, so it comes after the rest in the casts'
    // order.
    auto comeBack = [&](Collider* c) {
        c->node().SetActive(true);
        std::erase(brute.colliders, c);
        brute.colliders.push_back(c);
    };
    std::vector<Collider*> back;
    for (std::size_t i = 4; i < brute.colliders.size(); i += 13) back.push_back(brute.colliders[i]);
    for (std::size_t i = 6; i < brute.colliders.size(); i += 17)
        if (brute.colliders[i]->node().activeSelf()) {
            brute.colliders[i]->node().SetActive(false);
            back.push_back(brute.colliders[i]);
        }
    for (Collider* c : back) comeBack(c);
    castsAgree("hidden and shown again");
    // One goes and the latecomer first comes, in the place it left.
    brute.colliders[8]->node().SetActive(false);
    comeBack(&late);
    castsAgree("one gone and another come");
    // Parts made after others went take the places those left.
    for (std::size_t i = 2; i < 60; i += 5) {
        DestroyImmediate(brute.colliders[i]->node());
        brute.colliders[i] = nullptr;
    }
    std::erase(brute.colliders, nullptr);
    for (int i = 240; i < 300; ++i) add(i);
    castsAgree("destroyed and made");
}
