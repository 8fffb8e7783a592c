#pragma once
// ParticleSystem: a small emitter of textured, camera-facing quads. It emits
// at a rate over time (and an optional burst at the start) from its node,
// into a cone around the node's +Y; particles move under their speed and
// gravity, fade from startColor to endColor and die after their lifetime.
// In World space particles stay where they were emitted when the node moves;
// in Local space they move with it; in Custom space they move with another
// node (customSimulationSpace), as a trail left behind on a moving frame does.
// Outside Local space, the particles of one frame are spread along the path the
// emitter took since the last one, so a fast emitter leaves a trail, not dots. Simulate() advances it by hand (the UI
// draws particles() itself); Update advances it by the game's frame time.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/render/drawable.h"

namespace engine {

class Material;
class Mesh;

enum class ParticleSimulationSpace { Local, World, Custom };

struct Particle {
    glm::vec3 position{0.f};  // in the simulation space
    glm::vec3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
    float size = 0.1f;
    float rotation = 0.f;  // degrees about the view axis
    Color color{1.f};      // current, sRGB
};

class ParticleSystem : public Cloneable<ParticleSystem, Drawable> {
public:
    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);
    ~ParticleSystem() override;

    // Settings.
    float duration = 5.f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 1.f;
    float startSpeed = 1.f;
    float startSize = 0.1f;
    Color startColor{1.f};
    Color endColor{1.f, 1.f, 1.f, 0.f};
    float gravityModifier = 0.f;
    float emissionRate = 10.f;  // particles a second
    int burstCount = 0;         // emitted at once when playing starts
    float coneAngle = 25.f;     // degrees around +Y; 180 emits every way
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    Ref<Node> customSimulationSpace;  // the frame of Custom space; none is the world
    bool useUnscaledTime = false;
    std::uint32_t seed = 1;

    void Play();
    // Stops emitting; with `clear`, also removes every live particle.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && (looping || time_ < duration); }
    bool IsAlive() const { return isEmitting() || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the simulation by `seconds`.
    void Simulate(float seconds);

    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // From the simulation space to the world.
    glm::mat4 simulationToWorld() const;

    void Awake() override;
    void Update() override;
    void RemapRefs(const RefRemap& remap) override { customSimulationSpace.Remap(remap); }
    Bounds bounds() const override;
    void CollectDraws(const Camera& camera, DrawList& out) override;

private:
    // `emitter`: the emitter's place, turn and scale in the simulation space (found once a frame).
    void EmitFrom(int count, const glm::mat4& emitter);
    void Spawn(const glm::mat4& emitter);
    glm::mat4 emitterMatrix() const;
    // The emitter as seen from the simulation space; unused in Local space.
    glm::mat4 emitterInSimulation() const;
    std::vector<Particle> particles_;
    std::shared_ptr<Material> material_;
    std::shared_ptr<Mesh> quads_;
    std::mt19937 random_;
    float time_ = 0.f;
    float emitDebt_ = 0.f;
    bool playing_ = false;
    std::optional<glm::vec3> lastEmitterPosition_;  // in the simulation space
};

}  // namespace engine
