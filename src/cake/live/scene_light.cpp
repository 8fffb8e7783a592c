/*
 * Reads a backdrop's light from its model extras and publishes it as renderer-wide shader values,
 * which stay set until another Apply or Clear. Materials marked by KeepOwnLight carry their own
 * flag instead, so the mark outlasts changes of the global light.
 */
#include "cake/live/scene_light.h"

#include <engine/core/log.h>
#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>
#include <engine/render/renderer.h>
#include <engine/storage/json_node.h>

namespace {
constexpr const char* kKeyTint = "_SceneKey";
constexpr const char* kFillTint = "_SceneFill";
constexpr const char* kRim = "_SceneRim";
constexpr const char* kOwnLight = "_OwnLight";
constexpr const char* kHour = "_SceneHour";

// An absent field returns silently, while one present but unreadable is warned about; both leave
// the default in place. Alpha is forced to 1 whatever the string holds.
void Read(const engine::JsonNode& light, const char* field, engine::Color& into) {
    if (!light.Has(field)) return;
    engine::Color c;
    if (light[field].isString() && engine::ParseHtmlColor(light[field].text(), c)) {
        into = {c.r, c.g, c.b, 1.f};
        return;
    }
    engine::Log::Warning("A scene's light has no color for its {}: it keeps the plain one", field);
}
}  // namespace

std::optional<SceneLight> SceneLight::FromExtras(const engine::JsonNode& extras) {
    if (!extras.isObject() || !extras.Has("sceneLight")) return std::nullopt;
    const engine::JsonNode& light = extras["sceneLight"];
    if (!light.isObject()) return std::nullopt;
    SceneLight out;
    Read(light, "key", out.key);
    Read(light, "fill", out.fill);
    Read(light, "rim", out.rim);
    out.onBackdrop = light["onBackdrop"].AsBool(false);
    return out;
}

void SceneLight::Apply() const {
    engine::Renderer::SetGlobalColor(kKeyTint, key);
    engine::Renderer::SetGlobalColor(kFillTint, fill);
    engine::Renderer::SetGlobalColor(kRim, rim);
    engine::Renderer::SetGlobalFloat(kHour, 1.f);
}

// The order matters: Apply sets the hour value to 1, so the zero has to follow it.
void SceneLight::Clear() {
    SceneLight{}.Apply();
    // The plain light's warmth falls on painted colours as it always has.
    engine::Renderer::SetGlobalFloat(kHour, 0.f);
}

// This writes to the shared materials, so other renderers using them are marked too.
void SceneLight::KeepOwnLight(const engine::MeshRenderer& renderer) {
    for (const auto& m : renderer.sharedMaterials())
        if (m) m->SetFloat(kOwnLight, 1.f);
}
