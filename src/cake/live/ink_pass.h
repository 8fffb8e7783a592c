#pragma once
// InkPass: the lines of the coloring-book look, drawn after a camera's opaque
// objects. The outlined parts draw their "Ink" shader pass into a pooled
// target that shares the camera's depth, so only what the camera sees counts
// (as they draw their paper, where the renderer can, or else apart);
// the "BW/Ink" shader then finds the lines in it and lays them over the
// picture, soft-edged and of one width in pixels. Where the camera's target
// has a stencil, a cheap first look marks the pixels near enough to a
// boundary to take ink, and the lines are worked out there alone. A camera
// that sees no outlined part skips every step. BwResources adds one to the renderer the
// first time a part takes the outline look; it owns its material.

#include <memory>

#include "engine/core/math.h"
#include "engine/render/render_pass.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class InkPass final : public engine::CustomPass {
  public:
    static constexpr std::string_view kShaderPass = "Ink";
    static constexpr std::string_view kTextureName = "_InkTexture";

    InkPass();
    engine::RenderPassEvent event() const override { return engine::RenderPassEvent::AfterOpaques; }
    // The parts write it as they draw their paper, when they can, and are not drawn again.
    std::string_view drawnWithOpaques() const override { return kShaderPass; }
    void Execute(engine::RenderPassContext& context) override;

    // The ink's color, the same for every part (the color scheme's); in sRGB as authored.
    void SetColor(engine::Color color);
    engine::Color color() const;

    // The pass on `renderer`, added to it on first call; the same pass afterwards.
    static InkPass& On(engine::Renderer& renderer);

  private:
    std::shared_ptr<engine::Material> material_;
    // Marks in the stencil the pixels that may take ink, and the ink drawn only on them.
    std::shared_ptr<engine::Material> mark_, marked_;
    std::shared_ptr<engine::Material> depthOnly_;  // fills the parts' own depth, when they have one
};
