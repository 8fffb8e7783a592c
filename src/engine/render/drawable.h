#pragma once
// Drawable: the base of components that put geometry in front of cameras
// (MeshRenderer, LineRenderer, ParticleSystem). While active and enabled it is
// known to the renderer, which asks it, per camera, for the draws it wants.
// It owns nothing the renderer keeps; the renderer holds no pointer past the
// component's disable.

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera;
class DrawList;
class Material;
class Mesh;

class Drawable : public Component {
public:
    Drawable() = default;
    Drawable(const Drawable& other) : Component(other) {}
    ~Drawable() override;

    void OnEnable() override;
    void OnDisable() override;

    // World-space box around what this draws, current when read.
    virtual Bounds bounds() const = 0;
    // Adds this frame's draws as seen by `camera`.
    virtual void CollectDraws(const Camera& camera, DrawList& out) = 0;

protected:
    // Hands in geometry made for this camera alone (lines, particles): unlit by
    // shadows, casting none, on this node's layer.
    void AddCameraGeometry(DrawList& out, const Mesh& mesh, const Material& material) const;

private:
    bool registered_ = false;
};

}  // namespace engine
