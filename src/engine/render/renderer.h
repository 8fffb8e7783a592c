#pragma once
// Renderer: draws the frame. Render() draws every enabled camera of every
// loaded scene by depth (those with a target texture into it, the others into
// the screen's picture), then the overlay passes (the UI canvas), then shows
// the picture on the drawable. It also holds global shader values that any
// material reads by name when it sets none itself, and the custom passes.
// Owned by the Engine; needs the Display's GL context. It is not a scene
// graph: cameras, lights and drawables make themselves known while enabled.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/image.h"
#include "engine/render/shadow_reach.h"

namespace engine {

class Camera;
class CustomPass;
class RenderTarget;
class Texture;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    long long triangles = 0;
    int cameras = 0;
    // Draws made without the shadow look-ups (where no shadow can fall), and receivers drawn
    // in parts, with the look-ups only where their shadow can fall.
    int unshadowedDraws = 0;
    int shadowSplits = 0;
    // Times the key light's shadow map was drawn: a scene whose casters, light and fit stay as
    // they were keeps the map it has.
    int shadowMapDraws = 0;
    // Opaque draws that wrote a custom pass's output beside their colors, which that pass then
    // does not draw again (CustomPass::drawnWithOpaques).
    int besideDraws = 0;
    // Passes the frame ended: turns to another framebuffer and long passes cut in parts. Each
    // wakes the rasteriser's threads and waits for the pass before it.
    int passEnds = 0;
    // The main thread's CPU time spent preparing the draws (gathering, culling, ordering and
    // grouping what every camera sees), apart from issuing them to the driver.
    double preparationCpuMs = 0.;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer that exists now, or null.
    static Renderer* current();

    // One frame: cameras by depth, overlays, then the picture to the drawable.
    void Render();
    // A frame nobody looks at: what Render() works out before it draws (what every camera sees,
    // culled and in its order), with nothing drawn. The screen's picture is then out of date
    // until the next Render(), which ReadScreen() makes when it must.
    void Prepare();
    // Draws one camera now into its target (Camera::Render calls this).
    void RenderCamera(Camera& camera);

    // Overlay passes draw into the screen's picture after the cameras, in the
    // order added, with the viewport over the whole picture. GL state they
    // change is set again before the renderer draws. Returns an id to remove.
    // `prepare`, when given, runs before the cameras draw and returns the smallest rectangle
    // of screen pixels the overlay will not cover opaquely: custom passes may leave the rest
    // undrawn (RenderPassContext::shownRect).
    int AddOverlayPass(std::function<void()> draw, std::function<PixelRect()> prepare = {});
    void RemoveOverlayPass(int id);

    void AddCustomPass(std::shared_ptr<CustomPass> pass);
    void RemoveCustomPass(const std::shared_ptr<CustomPass>& pass);

    // Values materials read by name when they set none of their own.
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    static void SetGlobalVector(std::string_view name, glm::vec4 value);
    static void SetGlobalColor(std::string_view name, Color value);  // sRGB, converted for the GPU
    static void SetGlobalFloat(std::string_view name, float value);
    // Forgets every global value (they last for the process otherwise).
    static void ClearGlobals();

    // The screen's picture, RGBA from the bottom row (a screenshot): the last frame's, drawn now
    // when that frame was only prepared, and a first one when none was drawn yet.
    Image ReadScreen();
    RenderTarget& screenTarget();
    // Samples a pixel of the screen's picture: chosen for the context when the renderer is made
    // (several on a hardware GPU, one on a software rasteriser); a test may ask for others.
    int screenSamples() const;
    void SetScreenSamples(int samples);
    // Counts of the last Render() or Prepare(), or of the last RenderCamera() made outside one.
    const RenderStats& stats() const { return stats_; }
    // The frames drawn so far: in a run whose frames are only prepared, what its reads cost.
    long long framesDrawn() const { return framesDrawn_; }

    struct Impl;  // private to the renderer's files

private:
    std::unique_ptr<Impl> impl_;
    RenderStats stats_;
    bool inFrame_ = false;
    bool screenCurrent_ = false;  // the screen's picture is the last frame's
    long long framesDrawn_ = 0;
};

}  // namespace engine
