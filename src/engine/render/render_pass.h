#pragma once
// Custom passes: the game's own drawing steps inside a camera's frame (the
// outline of a selected part is one). A pass runs after the camera's opaque
// or transparent objects and draws through RenderPassContext, which offers
// what such an effect needs and no GL: drawing layer-masked objects with an
// override material, pooled temporary targets (one may share the camera's
// depth, so hidden parts stay hidden), full-screen blits and global textures
// that materials read by name. Passes are shared with the Renderer.

#include <memory>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/render_target.h"
#include "engine/render/shader.h"
#include "engine/render/shadow_reach.h"

namespace engine {

class Camera;
class Material;
class Texture;

enum class RenderPassEvent { AfterOpaques, AfterTransparents };

// Defined in a forward pass that also writes a custom pass's output (CustomPass::drawnWithOpaques).
inline constexpr std::string_view kBesideKeyword = "_BESIDE_TARGET";

struct QueueRange {
    int min = 0;
    int max = 5000;
    static QueueRange Opaque() { return {0, 2500}; }
    static QueueRange Transparent() { return {2501, 5000}; }
    static QueueRange All() { return {}; }
};

class RenderPassContext {
public:
    virtual ~RenderPassContext() = default;
    virtual const Camera& camera() const = 0;
    // What the camera draws into (same size as its depth).
    virtual RenderTarget& cameraTarget() const = 0;
    // The pixels of the camera target that can show in this frame's picture: all of them, but
    // where an overlay drawn over the screen afterwards hides the picture opaquely. A pass whose
    // pixels each depend on nothing it draws elsewhere may keep to it.
    virtual PixelRect shownRect() const = 0;
    // Draws the camera's visible objects on `layerMask` into `target`, with
    // `overrideMaterial` in place of theirs when it is given. A named shader `pass` other than
    // the forward one draws only the objects whose own materials have it, each with its own
    // properties, opaque and writing depth. Only inside `within` (pixels of `target`) when it is
    // given. With nothing to draw there, `target` is not bound.
    virtual void DrawRenderers(RenderTarget& target, unsigned layerMask,
                               const Material* overrideMaterial = nullptr,
                               QueueRange queues = QueueRange::All(),
                               std::string_view pass = kForwardPass,
                               const PixelRect* within = nullptr) = 0;
    // Whether DrawRenderers would draw anything for `layerMask`, `queues` and `pass`: a pass
    // whose objects are all elsewhere can skip its work and leave the picture as it is.
    virtual bool AnyRenderers(unsigned layerMask, QueueRange queues = QueueRange::All(),
                              std::string_view pass = kForwardPass) const = 0;
    // The pixels of the camera target where what DrawRenderers would draw for `layerMask`,
    // `queues` and `pass` can show: their boxes as the camera sees them, a little grown. Empty
    // when nothing would be drawn. A pass that works near those objects alone can keep to it.
    virtual PixelRect CoveredBy(unsigned layerMask, QueueRange queues = QueueRange::All(),
                                std::string_view pass = kForwardPass) const = 0;
    // A target from the frame's pool, returned to it at the frame's end.
    // DepthMode::Shared uses the camera's depth and so the camera target's size.
    virtual std::shared_ptr<RenderTarget> GetTemporary(int width, int height, DepthMode depth = DepthMode::None) = 0;
    virtual void Clear(RenderTarget& target, Color color) = 0;
    // Draws a full-screen triangle into `target` with `material` (a plain
    // copy when null), `source` bound as "_MainTex"; only inside `within` (pixels of `target`)
    // when it is given.
    virtual void Blit(const Texture& source, RenderTarget& target,
                      const Material* material = nullptr, const PixelRect* within = nullptr) = 0;
    // The target the camera's opaque objects drew `pass` into as they drew their colors (see
    // CustomPass::drawnWithOpaques), sharing the camera's depth; null when none did, or when an
    // object drawn after them may have covered what they drew there. DrawRenderers for `pass`
    // into it then draws only the objects that did not draw it already.
    virtual RenderTarget* DrawnWithOpaques(std::string_view pass) const {
        (void)pass;
        return nullptr;
    }
};

class CustomPass {
public:
    virtual ~CustomPass() = default;
    virtual RenderPassEvent event() const { return RenderPassEvent::AfterTransparents; }
    // Whether it runs for this camera (all cameras by default).
    virtual bool AppliesTo(const Camera&) const { return true; }
    // A shader pass the camera's opaque objects draw in the same draw as their colors, so that
    // this pass finds it drawn (RenderPassContext::DrawnWithOpaques) rather than drawing the
    // objects again: a shader with the kBesideKeyword keyword writes, in its forward pass with it
    // defined, what its `pass` would write as a second output (location 1). Only unblended
    // opaque objects do, into a picture of one sample a pixel; any other opaque drawn after one
    // that did leaves the custom pass to draw its objects apart. Empty for none.
    virtual std::string_view drawnWithOpaques() const { return {}; }
    virtual void Execute(RenderPassContext& context) = 0;
};

}  // namespace engine
