/*
 * Creates and configures the outline materials and loads the fill mask, while line drawing goes
 * through the InkPass of the current renderer. MakeFillOverlay reworks a material passed in by the
 * caller.
 */
#include "cake/live/bw_resources.h"

#include <engine/assets/resources.h>
#include <engine/core/engine.h>
#include <engine/core/log.h>
#include <engine/render/material.h>
#include <engine/render/renderer.h>
#include <engine/render/texture.h>

#include "cake/live/ink_pass.h"

using namespace engine;

namespace {
constexpr int kOutlineQueue = 2450;
// Selected parts draw their ink a little bolder, so the selection reads at a glance.
constexpr float kSelectionLineWidth = 1.35f;

// Null without a current renderer; InstallInk and SetInkColor then do nothing, and the color is
// not kept for later.
InkPass* Ink() {
    Renderer* renderer = Renderer::current();
    return renderer ? &InkPass::On(*renderer) : nullptr;
}
}  // namespace

std::shared_ptr<Material> BwResources::LoadMaterial(std::string_view name) {
    auto m = std::make_shared<Material>("BW/Outline");
    m->SetName(std::string(name));
    m->SetRenderQueue(kOutlineQueue);
    // Both names give the same shader and queue; only the selection name changes the line width.
    if (name == "BW/OutlineSelection") m->SetFloat("_LineWidth", kSelectionLineWidth);
    return m;
}

std::shared_ptr<Texture> BwResources::LoadMask() {
    std::shared_ptr<Texture> t;
    if (Engine::Exists()) t = Engine::Get().resources().LoadTexture("BW/mask");
    if (!t) {
        Log::Error("BW/mask is missing: fills show at once");
        // Returns before the wrap mode is set, so the White() fallback keeps its own settings.
        return Texture::White();
    }
    t->SetWrap(TextureWrap::Clamp);
    return t;
}

void BwResources::InstallInk() {
    Ink();
}

void BwResources::SetInkColor(Color color) {
    if (InkPass* ink = Ink()) ink->SetColor(color);
}

void BwResources::MakeFillOverlay(Material& m) {
    m.EnableKeyword("_FILL_OVERLAY");
    m.SetFloat("_Surface", 1.f);
    m.SetFloat("_SrcBlend", static_cast<float>(BlendFactor::SrcAlpha));
    m.SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
    m.SetFloat("_ZWrite", 0.f);
    // The overlay lies at the same depth as the surface it covers, so equal depth must pass. Depth
    // writing is off, as is usual for blended surfaces.
    m.SetFloat("_ZTest", static_cast<float>(CompareFunction::LessEqual));
    if (m.rawRenderQueue() < kQueueTransparentFrom) m.SetRenderQueue(kQueueTransparent);
}
