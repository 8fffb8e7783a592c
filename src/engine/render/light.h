#pragma once
// Light: the scene's directional key light, shining along its node's forward.
// The first enabled light lights and shadows everything (one shadow map);
// further lights are ignored. RenderSettings holds the soft ambient fill.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class LightShadows { None, Hard, Soft };

class Light : public Cloneable<Light> {
public:
    Light() = default;
    Light(const Light& other) : Cloneable(other), color(other.color), intensity(other.intensity), shadows(other.shadows),
        shadowStrength(other.shadowStrength), shadowBias(other.shadowBias) {}
    ~Light() override;

    Color color{1.f, 0.95f, 0.86f, 1.f};  // warm, sRGB
    float intensity = 1.f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.75f;
    float shadowBias = 0.001f;  // metres towards the light a surface must be to be lit; grows where the light grazes

    void OnEnable() override;
    void OnDisable() override;

    // The light that lights the scene now, or null.
    static Light* main();
};

// Light that reaches every surface: a sky tint from above, a ground tint from below.
struct RenderSettings {
    static inline Color ambientSky{0.62f, 0.64f, 0.72f, 1.f};    // sRGB
    static inline Color ambientGround{0.42f, 0.38f, 0.36f, 1.f};  // sRGB
    static inline float ambientIntensity = 1.f;
};

}  // namespace engine
