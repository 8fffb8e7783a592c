#include "engine/ui/ui_particles.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

constexpr int kDotSize = 32;

// A white dot whose alpha falls off smoothly to the rim.
const std::shared_ptr<Texture>& SoftDot() {
    static const std::shared_ptr<Texture> dot = [] {
        std::vector<std::uint8_t> px(kDotSize * kDotSize * 4, 255);
        for (int y = 0; y < kDotSize; ++y)
            for (int x = 0; x < kDotSize; ++x) {
                const float dx = (x + 0.5f) / kDotSize * 2.f - 1.f;
                const float dy = (y + 0.5f) / kDotSize * 2.f - 1.f;
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = d >= 1.f ? 0.f : (1.f - d) * (1.f - d) * (3.f - 2.f * (1.f - d));
                px[(y * kDotSize + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255.f));
            }
        auto t = std::make_shared<Texture>(kDotSize, kDotSize, std::move(px));
        t->SetName("UiParticleDot");
        return t;
    }();
    return dot;
}

}  // namespace

ParticleSystem* UiParticles::system() const { return GetComponent<ParticleSystem>(); }

void UiParticles::Awake() {
    Graphic::Awake();
    // The canvas draws and steps the particles; the 3D renderer leaves them alone.
    if (ParticleSystem* ps = system()) ps->SetEnabled(false);
}

void UiParticles::Update() {
    ParticleSystem* ps = system();
    if (!ps) return;
    if (ps->enabled()) ps->SetEnabled(false);
    ps->Simulate(ps->useUnscaledTime ? Time().unscaledDeltaTime() : Time().deltaTime());
}

void UiParticles::Populate(UiQuadSink& sink, const UiDrawContext& ctx) {
    ParticleSystem* ps = system();
    if (!ps || ps->particleCount() == 0) return;
    const std::shared_ptr<Texture>& tex = texture_ ? texture_ : SoftDot();
    const UiTextureRef ref{tex.get(), -1};
    const Color tint = drawColor();
    // Particles kept in another frame (the world, or a chosen node's) are brought back to ours.
    const bool local = ps->simulationSpace == ParticleSimulationSpace::Local;
    const glm::mat4 toLocal = local ? glm::mat4(1.f) : node().transform().worldToLocal() * ps->simulationToWorld();
    for (const Particle& p : ps->particles()) {
        const glm::vec3 at = local ? p.position : glm::vec3(toLocal * glm::vec4(p.position, 1.f));
        const float half = p.size * 0.5f;
        const Color c = p.color * tint;
        EmitQuad(sink, ctx, ref, Rect{at.x - half, at.y - half, p.size, p.size}, Rect{0, 0, 1, 1}, ToColor8(c, ctx.alpha));
    }
}

Rect UiParticles::WorldBounds() const {
    // Particles fly outside the node's rectangle; only masks limit them.
    return Rect{-1e9f, -1e9f, 2e9f, 2e9f};
}

}  // namespace engine
