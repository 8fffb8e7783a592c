#pragma once
// MeshRenderer: draws a node's mesh, one material slot per submesh. Slots
// hold shared materials (assets other renderers may use too); asking for
// material() or materials() gives this renderer private copies, made once,
// so changing them touches no other renderer. A slot beyond the submeshes
// draws the whole mesh again with its material (an overlay look).
// The layer is the node's; the world bounds are current whenever read.

#include <memory>
#include <vector>

#include "engine/render/drawable.h"

namespace engine {

class Material;
class Mesh;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

class MeshRenderer : public Cloneable<MeshRenderer, Drawable> {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of the first slot (made on first request).
    const std::shared_ptr<Material>& material();
    // Own copies of every slot.
    const std::vector<std::shared_ptr<Material>>& materials();
    // Replaces the first slot with a material that is this renderer's own.
    void SetMaterial(std::shared_ptr<Material> material);
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

    ShadowCastingMode shadowCastingMode() const { return shadowMode_; }
    void SetShadowCastingMode(ShadowCastingMode mode) { shadowMode_ = mode; }
    bool receiveShadows() const { return receiveShadows_; }
    void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }

    Bounds bounds() const override;
    Bounds localBounds() const;
    void CollectDraws(const Camera& camera, DrawList& out) override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> own_;  // slot holds this renderer's private copy
    ShadowCastingMode shadowMode_ = ShadowCastingMode::On;
    bool receiveShadows_ = true;
};

}  // namespace engine
