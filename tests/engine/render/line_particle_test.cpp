#include "render_fixture.h"

#include <algorithm>

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"

namespace engine::test {
namespace {

TEST_F(RenderTest, LineFacesTheCameraAtItsWorldWidth) {
    Node& n = CreateNode("Line");
    n.transform().SetPosition({0, 5, 0});  // ignored: points are in world space
    auto& line = n.AddComponent<LineRenderer>();
    line.SetPositions({{-1, 0, 3}, {1, 0, 3}});
    line.SetWidth(0.2f);
    line.SetColor({0, 1, 0, 1});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 64);
    Image img = Shot(cam);
    const glm::vec3 mid = cam.WorldToScreenPoint({0.5f, 0, 3});
    const glm::vec3 above = cam.WorldToScreenPoint({0.5f, 0.2f, 3});
    EXPECT_EQ(Px(img, int(mid.x), int(mid.y)), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(Px(img, int(above.x), int(above.y)), glm::ivec4(0, 0, 0, 255));

    // Local points follow the node.
    line.useWorldSpace = false;
    n.transform().SetPosition({0, 0.5f, 0});
    img = Shot(cam);
    const glm::vec3 moved = cam.WorldToScreenPoint({0.5f, 0.5f, 3});
    EXPECT_EQ(Px(img, int(moved.x), int(moved.y)), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(Px(img, int(mid.x), int(mid.y)), glm::ivec4(0, 0, 0, 255));
}

TEST_F(RenderTest, ParticlesEmitAgeAndStop) {
    Node& n = CreateNode("Sparkles");
    auto& ps = n.AddComponent<ParticleSystem>();  // plays on awake
    ps.emissionRate = 20.f;
    ps.startLifetime = 0.5f;
    ps.startSpeed = 1.f;
    EXPECT_TRUE(ps.isPlaying());
    for (int i = 0; i < 30; ++i) ps.Simulate(1.f / 60.f);  // half a second
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    for (int i = 0; i < 60; ++i) ps.Simulate(1.f / 60.f);  // steady: rate x lifetime alive
    EXPECT_NEAR(ps.particleCount(), 10, 1);
    for (const Particle& p : ps.particles()) EXPECT_LT(p.age, p.lifetime);

    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0);  // stopping lets the living ones finish
    ps.Simulate(0.6f);
    EXPECT_EQ(ps.particleCount(), 0);

    ps.burstCount = 7;
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 7);
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(RenderTest, WorldSpaceParticlesStayBehindAndLocalOnesFollow) {
    for (auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
        Node& n = CreateNode("Emitter");
        auto& ps = n.AddComponent<ParticleSystem>();
        ps.Stop(true);
        ps.simulationSpace = space;
        ps.startSpeed = 0.f;
        ps.startSize = 1.f;
        ps.startColor = ps.endColor = {1, 1, 0, 1};
        ps.startLifetime = 100.f;
        ps.emissionRate = 0.f;
        ps.burstCount = 1;
        ps.Play();
        n.transform().SetPosition({0, 0, 3});
        Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 32);
        const Image img = Shot(cam);
        // World: the particle stayed at the origin, behind the camera's near plane; local: it moved to z = 3.
        const glm::ivec4 centre = Px(img, 16, 16);
        const bool drawn = centre.r > 200 && centre.g > 200 && centre.b < 40;
        EXPECT_EQ(drawn, space == ParticleSimulationSpace::Local);
        DestroyImmediate(n);
        DestroyImmediate(cam.node());
    }
}

// A fast emitter on a moving frame: one frame's particles lie evenly along the path it took,
// none ahead of it, and all of them move on with the frame.
TEST_F(RenderTest, ATrailLiesAlongTheEmittersPathAndMovesWithItsFrame) {
    Node& frame = CreateNode("Thumbnail");
    Node& emitter = frame.AddChild("Spark");
    auto& ps = emitter.AddComponent<ParticleSystem>();
    ps.Stop(true);
    ps.simulationSpace = ParticleSimulationSpace::Custom;
    ps.customSimulationSpace = frame;
    ps.startSpeed = 0.f;
    ps.startLifetime = 10.f;
    ps.emissionRate = 600.f;  // ten a frame
    ps.Play();
    ps.Simulate(1.f / 60.f);  // the first frame has no path yet
    ps.Clear();
    emitter.transform().SetLocalPosition({10.f, 0.f, 0.f});
    ps.Simulate(1.f / 60.f);
    ASSERT_EQ(ps.particleCount(), 10);
    std::vector<float> xs;
    for (const Particle& p : ps.particles()) xs.push_back(p.position.x);
    std::sort(xs.begin(), xs.end());
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(xs[i], float(i + 1), 1e-3f);  // 1, 2 ... 10
    // The oldest lie furthest back along the path.
    EXPECT_GT(ps.particles().front().age, ps.particles().back().age);

    frame.transform().SetPosition({0.f, 100.f, 0.f});  // the list scrolls
    ps.Simulate(0.f);
    const glm::vec3 last = glm::vec3(ps.simulationToWorld() * glm::vec4(ps.particles().back().position, 1.f));
    EXPECT_NEAR(last.y, 100.f, 1e-3f);
    EXPECT_NEAR(last.x, 10.f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
