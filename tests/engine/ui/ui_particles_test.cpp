/*
 * Tests particles that sit on a canvas node and reach the screen as UI quads. Emitter builds a
 * burst of five, which frames of the fixed step then age. One test reads the particle system
 * itself; the other collects quads in a CountingSink before and after the emitter moves.
 */
#include "engine/ui/ui_particles.h"

#include "engine/render/particle_system.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

struct CountingSink : UiQuadSink {
    std::vector<glm::vec2> centres;
    void Quad(const UiTextureRef& texture, const UiVertex (&v)[4]) override {
        EXPECT_NE(texture.texture, nullptr);
        // Corners 0 and 2 count as opposite, so their mean is the centre: (0, 0) and (20, 20) give
        // (10, 10).
        centres.push_back((v[0].position + v[2].position) * 0.5f);
    }
};

class UiParticlesTest : public UiTest {
protected:
    UiParticles& Emitter(ParticleSimulationSpace space) {
        Canvas& canvas = MakeCanvas();
        RectTransform& rt = Box(canvas.node(), "sparkles", {100, 100});
        auto& ps = rt.node().AddComponent<ParticleSystem>();
        ps.simulationSpace = space;
        // With no rate and no start speed, the burst below is the sole source of particles, which
        // keeps the expected counts exact.
        ps.emissionRate = 0.f;
        ps.startSpeed = 0.f;
        ps.startSize = 20.f;
        ps.startLifetime = 2.f;
        ps.Stop(true);
        auto& particles = rt.node().AddComponent<UiParticles>();
        ps.Play();
        ps.Emit(5);
        return particles;
    }
};

TEST_F(UiParticlesTest, TheCanvasStepsAndDrawsTheEmitterInsteadOfThe3DRenderer) {
    UiParticles& particles = Emitter(ParticleSimulationSpace::Local);
    ParticleSystem& ps = *particles.system();
    EXPECT_FALSE(ps.enabled());  // the 3D pass skips it
    Frames(30);                   // half a second of the particles' two
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_NEAR(ps.particles().front().age, 30 * kStep, 1e-4f);
    // 150 frames in all make 150 / 64 = 2.34 seconds, past the lifetime of 2.
    Frames(120);
    EXPECT_EQ(ps.particleCount(), 0);  // they died with their lifetime
}

TEST_F(UiParticlesTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    UiParticles& particles = Emitter(ParticleSimulationSpace::World);
    Frame();
    UiDrawContext ctx;
    CountingSink before;
    particles.Populate(before, ctx);
    ASSERT_EQ(before.centres.size(), 5u);
    // Move the emitter; its particles keep their place, so in its own frame they shift back.
    particles.rectTransform().SetAnchoredPosition(particles.rectTransform().anchoredPosition() + glm::vec2(50, 0));
    Frame();
    CountingSink after;
    particles.Populate(after, ctx);
    ASSERT_EQ(after.centres.size(), 5u);
    // Comparing index 0 relies on both passes emitting quads in the same order.
    EXPECT_NEAR(after.centres[0].x - before.centres[0].x, -50.f, 0.5f);
}

}  // namespace
}  // namespace engine::test
