#include "cake/live/ink_pass.h"

#include <engine/render/material.h>
#include <engine/render/renderer.h>
#include <engine/render/texture.h>

namespace {
constexpr std::string_view kInkColor = "_InkColor";
constexpr unsigned kAllLayers = ~0u;
// How far beyond an outlined part its ink can fall: the widest tap of the edge search, and a
// pixel more for rounding.
constexpr int kInkReachPixels = 3;
}  // namespace

InkPass::InkPass() : material_(std::make_shared<engine::Material>("BW/Ink")) {
    material_->SetFloat("_SrcBlend", static_cast<float>(engine::BlendFactor::SrcAlpha));
    material_->SetFloat("_DstBlend", static_cast<float>(engine::BlendFactor::OneMinusSrcAlpha));
    material_->SetFloat("_ZWrite", 0.f);
}

void InkPass::SetColor(engine::Color color) {
    material_->SetColor(kInkColor, color);
}

void InkPass::Execute(engine::RenderPassContext& context) {
    const engine::QueueRange every = engine::QueueRange::All();
    if (!context.AnyRenderers(kAllLayers, every, kShaderPass)) return;
    auto parts = context.GetTemporary(0, 0, engine::DepthMode::Shared);
    context.Clear(*parts, {0.f, 0.f, 0.f, 0.f});
    context.DrawRenderers(*parts, kAllLayers, nullptr, every, kShaderPass);
    material_->SetTexture(kTextureName, parts->colorTexture());
    // The rest of the picture has no outlined part near enough to take ink.
    engine::PixelRect near = context.CoveredBy(kAllLayers, every, kShaderPass);
    engine::RenderTarget& target = context.cameraTarget();
    near = engine::PixelRect{near.x - kInkReachPixels, near.y - kInkReachPixels,
                             near.width + 2 * kInkReachPixels, near.height + 2 * kInkReachPixels}
               .Intersect({0, 0, target.width(), target.height()});
    context.Blit(*engine::Texture::White(), target, material_.get(), &near);
}

InkPass& InkPass::On(engine::Renderer& renderer) {
    static engine::Renderer* owner = nullptr;
    static std::shared_ptr<InkPass> pass;
    if (owner != &renderer || !pass) {
        // A new renderer (a test's or a tool's own) gets a pass of its own.
        pass = std::make_shared<InkPass>();
        owner = &renderer;
    }
    renderer.AddCustomPass(pass);  // once: adding a pass it holds does nothing
    return *pass;
}
