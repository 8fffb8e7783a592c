#pragma once
// UiParticles: draws the ParticleSystem on its node as part of the canvas, so
// sparkles and hearts fly inside windows and scrolling lists, clipped by their
// masks and faded by their canvas groups like any other graphic. It takes the
// emitter over from the 3D renderer (the system is switched off there) and
// steps it itself. Particle positions and sizes are in the node's local UI
// units; in World space particles stay where the node's parent had them when
// they were emitted, so a moving emitter leaves a trail.

#include <memory>

#include "engine/ui/graphic.h"

namespace engine {

class ParticleSystem;
class Texture;

class UiParticles : public Cloneable<UiParticles, Graphic> {
public:
    UiParticles() { raycastTarget = false; }

    // The particle picture; a soft round dot when none is set.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }

    ParticleSystem* system() const;

    // Each particle's size at the end of its life, as a share of its start: below one a trail
    // tapers to a point behind its emitter.
    float endSizeScale = 1.f;
    // The tint multiplies the particles' colors by this much (clamped to one), as a material
    // that doubles its tint does.
    float tintGain = 1.f;
    // A mark drawn over the particles at the emitter while it emits, `headSize` units across;
    // none when the size is zero.
    float headSize = 0.f;
    std::shared_ptr<Texture> headTexture;

    // A rounded rectangle centred on the simulation space's origin, for an emitter that runs
    // round a rounded frame along its square outline: whatever would be drawn within a corner's
    // radius of a square corner is drawn on that corner's arc instead, as far out from it as it
    // stood from the square's edges, so the trail and its head keep to the frame. Off while the
    // radius is zero.
    struct RoundedOutline {
        glm::vec2 halfSize{0.f};
        float radius = 0.f;
    };
    RoundedOutline outline;

    // A four-pointed star with a round core, sharp at any size it is drawn at.
    static const std::shared_ptr<Texture>& SparkStar();
    // A round dot with a firm edge, for trails that stay one clean line.
    static const std::shared_ptr<Texture>& HardDot();

    void Awake() override;
    void Update() override;
    void Populate(UiQuadSink& sink, const UiDrawContext& ctx) override;
    Rect WorldBounds() const override;

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
