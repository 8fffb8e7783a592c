#include "camera/cake_lighting.h"

#include <engine/core/node.h>
#include <engine/render/light.h>

namespace CakeLighting {

namespace {
// Degrees: the key looks down this much, and turns this much about the vertical, seen from
// the camera's start in front of the cake.
constexpr float kKeyPitch = 42.f;
constexpr float kKeyYaw = 28.f;
constexpr float kKeyIntensity = 1.05f;
constexpr engine::Color kKeyColor{1.f, 0.95f, 0.87f, 1.f};  // sRGB, warm
// A shadow that darkens the plate under a cake, not one that hides a tier's colour.
constexpr float kShadowStrength = 0.45f;
constexpr engine::Color kSkyFill{0.78f, 0.76f, 0.80f, 1.f};     // sRGB
constexpr engine::Color kGroundFill{0.55f, 0.47f, 0.42f, 1.f};  // sRGB, a warm bounce
}  // namespace

engine::Light& AddKeyLight(engine::Node& key) {
    engine::RenderSettings::ambientSky = kSkyFill;
    engine::RenderSettings::ambientGround = kGroundFill;
    key.transform().SetLocalEulerAngles({kKeyPitch, kKeyYaw, 0.f});
    auto& light = key.AddComponent<engine::Light>();
    light.color = kKeyColor;
    light.intensity = kKeyIntensity;
    light.shadows = engine::LightShadows::Soft;
    light.shadowStrength = kShadowStrength;
    return light;
}

}  // namespace CakeLighting
