/*
 * Carries one frame's glow from mask to picture. OutlineFeature::Execute runs the passes in a
 * fixed order because each feeds the next: the mask target goes to the blur directly, while the
 * composite finds both textures under global names set by the first two passes. Create hands the
 * passes copies of the settings.
 */
#include "camera/outline_feature.h"

#include <algorithm>

#include "engine/render/layers.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

std::shared_ptr<engine::RenderTarget> MyRenderObjectsPass::Execute(
    engine::RenderPassContext& context) const {
    auto target = context.GetTemporary(0, 0, engine::DepthMode::Shared);
    // A pooled target may still hold an earlier picture; zero alpha marks everything the draw
    // below leaves untouched.
    context.Clear(*target, {0.f, 0.f, 0.f, 0.f});
    context.DrawRenderers(*target, layerMask_, overrideMaterial_.get(),
                          engine::QueueRange::Opaque());
    engine::Renderer::SetGlobalTexture(destination_, target->colorTexture());
    return target;
}

bool MyRenderObjectsPass::HasWork(const engine::RenderPassContext& context) const {
    // The mask and queue range must match those Execute draws with, or a frame with something to
    // draw could be skipped.
    return context.AnyRenderers(layerMask_, engine::QueueRange::Opaque());
}

int BlurPass::Reduced(int size, int downSample) {
    // A negative downSample counts as 0, as a negative shift is undefined. With downSample 1, 1080
    // becomes 540, and 1 becomes 0, which is raised to 1 so that no target has an empty side.
    return std::max(1, size >> std::max(0, downSample));
}

std::shared_ptr<engine::RenderTarget> BlurPass::Execute(engine::RenderPassContext& context,
                                                        const engine::RenderTarget& source) const {
    const int w = Reduced(source.width(), downSample_);
    const int h = Reduced(source.height(), downSample_);
    auto destination = context.GetTemporary(w, h);
    if (passesCount_ <= 0) {
        context.Blit(*source.colorTexture(), *destination);
    } else {
        auto a = context.GetTemporary(w, h);
        auto b = context.GetTemporary(w, h);
        a->SetName("_TempBlurTexture1");
        b->SetName("_TempBlurTexture2");
        // This blit both shrinks and blurs, so it counts as the first pass and the loop starts at
        // 1.
        context.Blit(*source.colorTexture(), *a, blurMaterial_.get());
        for (int i = 1; i < passesCount_; ++i) {
            context.Blit(*a->colorTexture(), *b, blurMaterial_.get());
            // Keeps the newest picture in a, so the copy after the loop is right for odd and even
            // counts, and no blit reads the target it writes.
            std::swap(a, b);
        }
        context.Blit(*a->colorTexture(), *destination);
    }
    engine::Renderer::SetGlobalTexture(destination_, destination->colorTexture());
    return destination;
}

void OutlinePass::Execute(engine::RenderPassContext& context) const {
    if (!material_) return;
    // The composite reads its inputs by name; the source here is only bound, not sampled.
    context.Blit(*engine::Texture::White(), context.cameraTarget(), material_.get());
}

std::shared_ptr<OutlineFeature> OutlineFeature::MakeDefault() {
    auto feature = std::make_shared<OutlineFeature>();
    auto silhouette = std::make_shared<engine::Material>("Unlit");
    silhouette->SetColor("_BaseColor", {1.f, 1.f, 1.f, 1.f});
    // The target shares the camera's depth, so depth written here would affect whatever is tested
    // against it later.
    silhouette->SetFloat("_ZWrite", 0.f);
    feature->_renderSettings = {silhouette, engine::Layers::MaskOf(engine::Layers::kOutline)};
    feature->_blurSettings = {std::make_shared<engine::Material>("Frostory/Outline Blur"), 1, 2};
    auto ring = std::make_shared<engine::Material>("Frostory/Outline Composite");
    // Gives ring * alpha + picture * (1 - alpha): where the ring's alpha is 0 the picture stays as
    // it was.
    ring->SetFloat("_SrcBlend", static_cast<float>(engine::BlendFactor::SrcAlpha));
    ring->SetFloat("_DstBlend", static_cast<float>(engine::BlendFactor::OneMinusSrcAlpha));
    ring->SetFloat("_ZWrite", 0.f);
    ring->SetFloat("_ZTest", static_cast<float>(engine::CompareFunction::Always));
    feature->_outlineMaterial = ring;
    // Must come after the settings above, since the passes take their values at this point.
    feature->Create();
    return feature;
}

void OutlineFeature::Create() {
    _renderPass = std::make_unique<MyRenderObjectsPass>(
        _renderTextureName, _renderSettings.LayerMask, _renderSettings.OverrideMaterial);
    _blurPass = std::make_unique<BlurPass>(_bluredTextureName, _blurSettings.BlurMaterial,
                                           _blurSettings.DownSample, _blurSettings.PassesCount);
    _outlinePass = std::make_unique<OutlinePass>(_outlineMaterial);
}

void OutlineFeature::Execute(engine::RenderPassContext& context) {
    if (!_renderPass) Create();
    // Nothing ringed in this camera's view: the glow would add nothing to the picture.
    if (!_renderPass->HasWork(context)) return;
    const auto drawn = _renderPass->Execute(context);
    _blurPass->Execute(context, *drawn);
    _outlinePass->Execute(context);
}
