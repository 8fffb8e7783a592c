#include "engine/ui/ui_particles.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

constexpr int kDotSize = 32;
constexpr int kStarSize = 48;

// A white picture `side` pixels across whose alpha at each point `alpha` gives, from the point's
// place in -1..1 on both axes and the size of one pixel in those units.
std::shared_ptr<Texture> Stamp(int side, const char* name, float (*alpha)(float, float, float)) {
    std::vector<std::uint8_t> px(side * side * 4, 255);
    const float pixel = 2.f / side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float a = alpha((x + 0.5f) * pixel - 1.f, (y + 0.5f) * pixel - 1.f, pixel);
            px[(y * side + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(std::clamp(a, 0.f, 1.f) * 255.f));
        }
    auto t = std::make_shared<Texture>(side, side, std::move(px));
    t->SetName(name);
    return t;
}

// One where `distance` (inside the shape when negative) is more than half a pixel in, zero
// half a pixel out: an edge one pixel soft.
float Edge(float distance, float pixel) {
    return 0.5f - distance / pixel;
}

// A white dot whose alpha falls off smoothly to the rim.
const std::shared_ptr<Texture>& SoftDot() {
    static const std::shared_ptr<Texture> dot =
        Stamp(kDotSize, "UiParticleDot", [](float x, float y, float) {
            const float d = std::sqrt(x * x + y * y);
            return d >= 1.f ? 0.f : (1.f - d) * (1.f - d) * (3.f - 2.f * (1.f - d));
        });
    return dot;
}

// `p` carried off a square corner of `outline` onto the arc that rounds it.
glm::vec3 OntoOutline(const glm::vec3& p, const UiParticles::RoundedOutline& outline) {
    const float radius = std::min({outline.radius, outline.halfSize.x, outline.halfSize.y});
    if (radius <= 0.f) return p;
    // From the centre of the nearest corner's arc; only the square's corner beyond it bends.
    const glm::vec2 centre = outline.halfSize - radius;
    const glm::vec2 d{std::abs(p.x) - centre.x, std::abs(p.y) - centre.y};
    if (d.x <= 0.f || d.y <= 0.f) return p;
    // The square's edges stand max(d) from the centre, the arc its radius: a point keeps its
    // offset from the one as its offset from the other.
    const glm::vec2 bent = glm::normalize(d) * std::max(d.x, d.y);
    return {std::copysign(centre.x + bent.x, p.x), std::copysign(centre.y + bent.y, p.y), p.z};
}

}  // namespace

const std::shared_ptr<Texture>& UiParticles::HardDot() {
    static const std::shared_ptr<Texture> dot = Stamp(
        kDotSize, "UiParticleHardDot",
        [](float x, float y, float pixel) { return Edge(std::sqrt(x * x + y * y) - 0.8f, pixel); });
    return dot;
}

const std::shared_ptr<Texture>& UiParticles::SparkStar() {
    static const std::shared_ptr<Texture> star =
        Stamp(kStarSize, "UiParticleSpark", [](float x, float y, float pixel) {
            // Four thin rays along the axes, their width falling to nothing at the tips, round a
            // small solid core.
            const float ax = std::abs(x), ay = std::abs(y);
            const float rayX = ay - 0.16f * (1.f - ax / 0.96f),
                        rayY = ax - 0.16f * (1.f - ay / 0.96f);
            const float ray =
                std::max(Edge(rayX, pixel) * (ax < 0.96f), Edge(rayY, pixel) * (ay < 0.96f));
            const float core = Edge(std::sqrt(x * x + y * y) - 0.24f, pixel);
            return std::max(ray, core);
        });
    return star;
}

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
    if (!ps) return;
    const std::shared_ptr<Texture>& tex = texture_ ? texture_ : SoftDot();
    const UiTextureRef ref{tex.get(), -1};
    Color tint = drawColor();
    tint.a = std::min(1.f, tint.a * tintGain);
    // Particles kept in another frame (the world, or a chosen node's) are brought back to ours.
    const bool local = ps->simulationSpace == ParticleSimulationSpace::Local;
    const glm::mat4 toLocal = local ? glm::mat4(1.f) : node().transform().worldToLocal() * ps->simulationToWorld();
    for (const Particle& p : ps->particles()) {
        const glm::vec3 sim = OntoOutline(p.position, outline);
        const glm::vec3 at = local ? sim : glm::vec3(toLocal * glm::vec4(sim, 1.f));
        const float life = p.lifetime > 0.f ? std::clamp(p.age / p.lifetime, 0.f, 1.f) : 0.f;
        const float size = p.size * (1.f + (endSizeScale - 1.f) * life);
        const float half = size * 0.5f;
        const Color c = p.color * tint;
        EmitQuad(sink, ctx, ref, Rect{at.x - half, at.y - half, size, size}, Rect{0, 0, 1, 1},
                 ToColor8(c, ctx.alpha));
    }
    if (headSize > 0.f && headTexture && ps->isEmitting()) {
        // The emitter stands at the node's origin; on a rounded outline it is drawn where that
        // outline bends it to.
        glm::vec3 head{0.f};
        if (!local && outline.radius > 0.f) {
            const glm::vec3 sim = glm::vec3(glm::inverse(toLocal) * glm::vec4(head, 1.f));
            head = glm::vec3(toLocal * glm::vec4(OntoOutline(sim, outline), 1.f));
        }
        const float half = headSize * 0.5f;
        EmitQuad(sink, ctx, UiTextureRef{headTexture.get(), -1},
                 Rect{head.x - half, head.y - half, headSize, headSize}, Rect{0, 0, 1, 1},
                 ToColor8(ps->startColor * tint, ctx.alpha));
    }
}

Rect UiParticles::WorldBounds() const {
    // Particles fly outside the node's rectangle; only masks limit them.
    return Rect{-1e9f, -1e9f, 2e9f, 2e9f};
}

}  // namespace engine
