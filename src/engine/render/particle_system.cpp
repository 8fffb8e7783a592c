/*
 * Simulates particles on the CPU and rebuilds them as one mesh of camera-facing quads for drawing.
 * Update feeds the frame time to Simulate, which moves and ages the live particles, drops the dead
 * ones and then emits new ones through EmitFrom and Spawn. Positions and velocities are kept in
 * the simulation space, and only simulationToWorld takes them to the world, for bounds and
 * CollectDraws. New particles are appended and removal keeps the order, which the emission step
 * and the drawing order both rely on.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;  // m/s^2, scaled by gravityModifier

// A round dot that fades to its rim: the look of sugar sparkles and soft glows.
std::shared_ptr<Texture> SoftDot() {
    constexpr int kSize = 32;
    std::vector<std::uint8_t> px(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Pixel centres are mapped to -1..1, so the rim touches the picture's edges and the
            // corners, beyond radius 1, clamp to clear. Pixel (16, 16) lies at 0.031 on both axes,
            // so r is 0.044 and its alpha 249.
            const float dx = (x + 0.5f) / kSize * 2.f - 1.f, dy = (y + 0.5f) / kSize * 2.f - 1.f;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.f - r, 0.f, 1.f);
            std::uint8_t* p = &px[(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(std::lround(std::sqrt(a) * 255.f));
        }
    auto t = std::make_shared<Texture>(kSize, kSize, std::move(px));
    t->SetName("Default-Particle");
    return t;
}

const std::shared_ptr<Material>& DefaultParticleMaterial() {
    // Made on first use and then shared by each system without a material of its own, so a change
    // to it shows in all of them.
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>("Particle");
        mat->SetName("Default-Particle");
        mat->SetTexture("_MainTex", SoftDot());
        return mat;
    }();
    return m;
}
}  // namespace

// The generator can be seeded here because seed is declared before random_ and so already has its
// default.
ParticleSystem::ParticleSystem() : material_(DefaultParticleMaterial()), quads_(std::make_shared<Mesh>()), random_(seed) {}

// A copy takes the settings and shares the material, but starts stopped and with no particles. It
// needs its own mesh, since CollectDraws overwrites quads_ and two systems sharing one would
// replace each other's geometry.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Cloneable(o),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      endColor(o.endColor),
      gravityModifier(o.gravityModifier),
      emissionRate(o.emissionRate),
      burstCount(o.burstCount),
      coneAngle(o.coneAngle),
      maxParticles(o.maxParticles),
      simulationSpace(o.simulationSpace),
      customSimulationSpace(o.customSimulationSpace),
      useUnscaledTime(o.useUnscaledTime),
      seed(o.seed),
      material_(o.material_),
      quads_(std::make_shared<Mesh>()),
      random_(o.seed) {}

ParticleSystem::~ParticleSystem() = default;

// Null brings back the default material rather than leaving the system without one.
void ParticleSystem::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = material ? std::move(material) : DefaultParticleMaterial();
}

void ParticleSystem::Awake() {
    // Seeded again because seed may have been changed since construction.
    random_.seed(seed);
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    const Clock& clock = Time();
    Simulate(useUnscaledTime ? clock.unscaledDeltaTime() : clock.deltaTime());
}

// Does nothing while already playing, so a restart needs Stop first. Particles still alive from an
// earlier run stay and count towards maxParticles, which may cut the burst short.
void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    time_ = 0.f;
    emitDebt_ = 0.f;
    lastEmitterPosition_.reset();
    Emit(burstCount);
}

// Without clear, the live particles go on moving and fading, because Simulate handles them before
// it looks at playing_. Forgetting the emitter's position keeps a later start from drawing a line
// from the old place.
void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    lastEmitterPosition_.reset();
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) { EmitFrom(count, emitterInSimulation()); }

// Particles beyond maxParticles are dropped, not saved for later. A zero or negative count emits
// nothing.
void ParticleSystem::EmitFrom(int count, const glm::mat4& emitter) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn(emitter);
}

glm::mat4 ParticleSystem::emitterMatrix() const {
    return node().transform().localToWorld();
}

glm::mat4 ParticleSystem::simulationToWorld() const {
    switch (simulationSpace) {
        case ParticleSimulationSpace::Local:
            return emitterMatrix();
        case ParticleSimulationSpace::Custom:
            if (const Node* frame = customSimulationSpace.get()) return frame->transform().localToWorld();
            return glm::mat4(1.f);
        case ParticleSimulationSpace::World:
            break;
    }
    return glm::mat4(1.f);
}

glm::mat4 ParticleSystem::emitterInSimulation() const {
    // In Local space the emitter is the origin of the simulation itself, so no inverse is needed.
    if (simulationSpace == ParticleSimulationSpace::Local) return glm::mat4(1.f);
    return glm::inverse(simulationToWorld()) * emitterMatrix();
}

void ParticleSystem::Spawn(const glm::mat4& emitter) {
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    // A direction inside the cone around +Y, uniform over the cap's area.
    const float cosMax = std::cos(std::clamp(coneAngle, 0.f, 180.f) * kDegToRad);
    // Equal steps in height cover equal areas of a sphere, so a uniform z gives an even spread. At
    // 25 degrees z runs from 0.906 to 1; at 180 it runs from -1 to 1, the whole sphere.
    const float z = 1.f - unit(random_) * (1.f - cosMax);
    // Rounding can take 1 - z * z just below zero, and its root would then be NaN.
    const float r = std::sqrt(std::max(0.f, 1.f - z * z));
    const float phi = unit(random_) * 6.2831853f;
    const glm::vec3 dir(r * std::cos(phi), z, r * std::sin(phi));
    Particle p;
    // Kept above zero because Simulate divides the age by it.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    p.color = startColor;
    p.rotation = unit(random_) * 360.f;
    if (simulationSpace != ParticleSimulationSpace::Local) {
        // The emitter's turn and scale, as seen from the simulation space.
        p.position = glm::vec3(emitter[3]);
        // The zero w leaves out the emitter's translation. Normalizing lets its scale bend the
        // direction but not change the speed.
        p.velocity = glm::normalize(glm::vec3(emitter * glm::vec4(dir, 0.f))) * startSpeed;
    } else {
        p.velocity = dir * startSpeed;
    }
    particles_.push_back(p);
}

// Zero or negative time changes nothing, so a paused clock freezes the particles and emits none.
void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.f) return;
    glm::vec3 gravity(0.f, -kGravity * gravityModifier, 0.f);
    // Dividing out the emitter's scale as well keeps the pull the same in the world: at scale 2,
    // 9.81 becomes 4.905 local units, which the node's matrix doubles again.
    if (simulationSpace == ParticleSimulationSpace::Local) {
        // Gravity pulls down in the world, whatever way the emitter is turned.
        gravity = glm::vec3(glm::inverse(emitterMatrix()) * glm::vec4(gravity, 0.f));
    } else if (simulationSpace == ParticleSimulationSpace::Custom) {
        gravity = glm::vec3(glm::inverse(simulationToWorld()) * glm::vec4(gravity, 0.f));
    }
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        // Worked out afresh from the current settings, so changing startColor or endColor also
        // recolors live particles.
        p.color = startColor + (endColor - startColor) * t;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    const float before = time_;
    time_ += seconds;
    float emitFor = seconds;
    // A system that does not loop emits only for the part of the step inside duration. With
    // duration 5, a step of 0.2 from 4.9 counts as 0.1, and later steps count as 0.
    if (!looping) emitFor = std::max(0.f, std::min(time_, duration) - before);
    // Fractions of a particle carry over, so the rate holds at any frame rate. At 10 a second, a
    // step of 0.25 owes 2.5: two are emitted now and 0.5 waits.
    emitDebt_ += emitFor * std::max(0.f, emissionRate);
    const int count = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(count);
    // What EmitFrom appends starts at this index. It may add fewer than count because of
    // maxParticles, so the number made is measured afterwards.
    const std::size_t first = particles_.size();
    const glm::mat4 emitter = emitterInSimulation();
    EmitFrom(count, emitter);
    if (simulationSpace != ParticleSimulationSpace::Local) {
        // Spread this frame's particles along the emitter's path since the last frame, each as old
        // as its place on the path makes it, so that a fast emitter draws a line, not a dotted one.
        const glm::vec3 now(emitter[3]);
        // With no earlier position, as in the first step after Play, the path is a single point.
        const glm::vec3 from = lastEmitterPosition_.value_or(now);
        const std::size_t made = particles_.size() - first;
        for (std::size_t i = 0; i < made; ++i) {
            Particle& p = particles_[first + i];
            // With four made, t is 0.25, 0.5, 0.75 and 1. The first lies furthest back and is the
            // oldest, which keeps the list oldest first, and the last sits at the emitter with age
            // 0.
            const float t = static_cast<float>(i + 1) / static_cast<float>(made);
            p.age = (1.f - t) * seconds;
            p.position = from + (now - from) * t + p.velocity * p.age;
        }
        // Stored even when nothing was emitted, so that the next path covers one step only.
        lastEmitterPosition_ = now;
    }
    // Playing ends only once the last particle has died, so until then Play still does nothing
    // although emission is over.
    if (!looping && time_ >= duration && particles_.empty()) playing_ = false;
}

// With no particles this is a box around the emitter's position. Only centres are gathered, so the
// box is grown by startSize to take in the quads, whose corners lie about 0.71 of their size from
// the centre.
Bounds ParticleSystem::bounds() const {
    const glm::mat4 toWorld = simulationToWorld();
    Bounds b{glm::vec3(emitterMatrix()[3]), glm::vec3(0.f)};
    for (const Particle& p : particles_) b.Encapsulate(glm::vec3(toWorld * glm::vec4(p.position, 1.f)));
    b.extents += glm::vec3(startSize);
    return b;
}

void ParticleSystem::CollectDraws(const Camera& camera, DrawList& out) {
    if (particles_.empty() || !material_) return;
    const glm::mat4 toWorld = simulationToWorld();
    // The quads take their axes from the camera's rotation alone, so they all lie parallel to one
    // another wherever they are in view.
    const glm::mat3 camRot = glm::mat3_cast(camera.transform().rotation());
    const glm::vec3 right = camRot[0], up = camRot[1], back = -camRot[2];
    // Oldest drawn first: particles are emitted in order, so this is roughly back to front for a steady stream.
    std::vector<glm::vec3> pos, nrm;
    std::vector<glm::vec2> uv;
    std::vector<Color> col;
    std::vector<std::uint32_t> tris;
    pos.reserve(particles_.size() * 4);
    for (const Particle& p : particles_) {
        const glm::vec3 c(toWorld * glm::vec4(p.position, 1.f));
        // The size is in world units: toWorld places the centre but does not scale the quad.
        const float h = p.size * 0.5f;
        const float s = std::sin(p.rotation * kDegToRad), k = std::cos(p.rotation * kDegToRad);
        // Half-axes of the quad, turned about the view axis. At 90 degrees r points along up and u
        // along minus right.
        const glm::vec3 r = (right * k + up * s) * h, u = (up * k - right * s) * h;
        // Index of this quad's first corner, 8 for the third particle. The two triangles share the
        // diagonal from corner 0 to corner 2.
        const auto b = static_cast<std::uint32_t>(pos.size());
        pos.insert(pos.end(), {c - r - u, c - r + u, c + r + u, c + r - u});
        nrm.insert(nrm.end(), 4, back);
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        col.insert(col.end(), 4, p.color);
        tris.insert(tris.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // Rebuilt on each call because the corners depend on this camera's rotation.
    quads_->SetGeometry(std::move(pos), std::move(nrm), std::move(uv), std::move(col), std::move(tris));
    AddCameraGeometry(out, *quads_, *material_);
}

}  // namespace engine
