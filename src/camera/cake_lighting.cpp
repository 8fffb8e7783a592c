#include "camera/cake_lighting.h"

#include <engine/core/node.h>
#include <engine/render/light.h>
#include <engine/render/renderer.h>

#include "app/look_hooks.h"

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
constexpr engine::Color kNoTint{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color kMissing{1.f, 0.f, 1.f, 1.f};

// The color scheme's tint of the scene; none where the look has no such color.
engine::Color SchemeTint(const SchemeColors& colors, const std::string& key) {
    const engine::Color tint = colors(key);
    return tint == kMissing ? kNoTint : tint;
}

engine::Color Tinted(engine::Color c, engine::Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a};
}
}  // namespace

engine::Light& AddKeyLight(engine::Node& key) {
    key.transform().SetLocalEulerAngles({kKeyPitch, kKeyYaw, 0.f});
    auto& light = key.AddComponent<engine::Light>();
    light.intensity = kKeyIntensity;
    light.shadows = engine::LightShadows::Soft;
    light.shadowStrength = kShadowStrength;
    LightAs(light, [](const std::string& k) { return LookHooks::Color(k); });
    return light;
}

void LightAs(engine::Light& key, const SchemeColors& colors) {
    // The dark scheme sees its cakes at dusk: a dimmer plum fill and a backdrop sunk into the
    // screen's own ground, so the picture belongs to the plum around it.
    const engine::Color fill = SchemeTint(colors, "Scene_FillTint");
    engine::RenderSettings::ambientSky = Tinted(kSkyFill, fill);
    engine::RenderSettings::ambientGround = Tinted(kGroundFill, fill);
    engine::Renderer::SetGlobalColor("_BackdropTint", SchemeTint(colors, "Scene_BackdropTint"));
    key.color = Tinted(kKeyColor, SchemeTint(colors, "Scene_KeyTint"));
}

}  // namespace CakeLighting
