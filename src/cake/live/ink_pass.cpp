#include "cake/live/ink_pass.h"

#include <engine/render/material.h>
#include <engine/render/renderer.h>
#include <engine/render/texture.h>

namespace {
constexpr std::string_view kInkColor = "_InkColor";
constexpr unsigned kAllLayers = ~0u;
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
    context.Blit(*engine::Texture::White(), context.cameraTarget(), material_.get());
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
