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
constexpr std::string_view kMarkKeyword = "_INK_MARK";
constexpr std::string_view kMarkedKeyword = "_INK_MARKED";
constexpr float kMarked = 1.f;  // the stencil of a pixel that may take ink; the camera clears it
}  // namespace

InkPass::InkPass()
    : material_(std::make_shared<engine::Material>("BW/Ink")),
      depthOnly_(std::make_shared<engine::Material>("BW/Outline")) {
    material_->SetFloat("_SrcBlend", static_cast<float>(engine::BlendFactor::SrcAlpha));
    material_->SetFloat("_DstBlend", static_cast<float>(engine::BlendFactor::OneMinusSrcAlpha));
    material_->SetFloat("_ZWrite", 0.f);
    mark_ = material_->Clone();
    mark_->EnableKeyword(kMarkKeyword);
    mark_->SetFloat("_ColorMask", 0.f);
    mark_->SetFloat("_StencilComp", static_cast<float>(engine::CompareFunction::Always));
    mark_->SetFloat("_StencilPass", static_cast<float>(engine::StencilOp::Replace));
    mark_->SetFloat("_StencilRef", kMarked);
    marked_ = material_->Clone();
    marked_->EnableKeyword(kMarkedKeyword);
    marked_->SetFloat("_StencilComp", static_cast<float>(engine::CompareFunction::Equal));
    marked_->SetFloat("_StencilRef", kMarked);
    // Depth alone: what is drawn keeps the cleared colour.
    depthOnly_->SetFloat("_SrcBlend", static_cast<float>(engine::BlendFactor::Zero));
    depthOnly_->SetFloat("_DstBlend", static_cast<float>(engine::BlendFactor::One));
}

void InkPass::SetColor(engine::Color color) {
    material_->SetColor(kInkColor, color);
    marked_->SetColor(kInkColor, color);
}

engine::Color InkPass::color() const {
    return material_->GetColor(kInkColor);
}

void InkPass::Execute(engine::RenderPassContext& context) {
    const engine::QueueRange every = engine::QueueRange::All();
    if (!context.AnyRenderers(kAllLayers, every, kShaderPass)) return;
    engine::RenderTarget& target = context.cameraTarget();
    // The parts must be one sample a pixel: resolving samples would blend their normals and
    // marks into lines that are not there. Over a multisampled picture the target has a depth
    // of its own, which every opaque object fills first (leaving nothing marked), so hidden
    // parts stay hidden; the outline shader puts a surface at the same depth in both draws.
    const bool shareDepth = target.samples() <= 1;
    // Where the parts wrote what the ink reads beside their paper, only those that could not (a
    // fill's blended overlay) are drawn here.
    engine::RenderTarget* drawn = context.DrawnWithOpaques(kShaderPass);
    std::shared_ptr<engine::RenderTarget> own;
    if (!drawn)
        own = shareDepth
                  ? context.GetTemporary(0, 0, engine::DepthMode::Shared)
                  : context.GetTemporary(target.width(), target.height(), engine::DepthMode::Own);
    engine::RenderTarget& parts = drawn ? *drawn : *own;
    // The rest of the picture has no outlined part near enough to take ink, or is hidden under
    // the UI. A pixel's ink reads the parts no further away than its reach, so the parts need
    // be drawn only that far beyond, and the ink it takes does not change.
    const engine::PixelRect shown = context.shownRect();
    const engine::PixelRect near =
        context.CoveredBy(kAllLayers, every, kShaderPass).Grown(kInkReachPixels).Intersect(shown);
    const engine::PixelRect read = near.Grown(kInkReachPixels);
    if (!drawn) context.Clear(parts, {0.f, 0.f, 0.f, 0.f});
    if (!shareDepth)
        context.DrawRenderers(parts, kAllLayers, depthOnly_.get(), engine::QueueRange::Opaque(),
                              engine::kForwardPass, &read);
    context.DrawRenderers(parts, kAllLayers, nullptr, every, kShaderPass, &read);
    // The mark keeps the pixels that are not plain, and the full count then skips its own plain
    // test there, so the lines come out the same either way. The camera clears the stencil with
    // its depth each frame: no mark outlives the picture it was made for.
    const bool marks = target.depthMode() != engine::DepthMode::None;
    if (marks) {
        mark_->SetTexture(kTextureName, parts.colorTexture());
        context.Blit(*engine::Texture::White(), target, mark_.get(), &near);
    }
    engine::Material& ink = marks ? *marked_ : *material_;
    ink.SetTexture(kTextureName, parts.colorTexture());
    context.Blit(*engine::Texture::White(), target, &ink, &near);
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
