/*
 * Holds a mesh and a list of materials, and turns them into draw items for the frame. Beside the
 * materials runs a list of flags saying which slots are this renderer's own; the two must keep the
 * same length. The shared setters clear the flags, the private setters raise them, and the private
 * getters clone a slot whose flag is down before handing it out.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/node.h"
#include "engine/render/draw_list.h"
#include "engine/render/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

// The copy points at the same materials as its source, private ones included, until it is asked
// for its own.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Cloneable(other),
      mesh_(other.mesh_),
      materials_(other.materials_),
      own_(other.materials_.size(), false),  // a copy makes its own private copies when asked
      shadowMode_(other.shadowMode_),
      receiveShadows_(other.receiveShadows_) {}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    // The getter returns a reference, so an empty list needs a null pointer that outlives the
    // call.
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        own_.push_back(false);
        return;
    }
    materials_[0] = std::move(material);
    own_[0] = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    own_.assign(materials_.size(), false);
}

const std::shared_ptr<Material>& MeshRenderer::material() {
    if (materials_.empty()) return sharedMaterial();
    // Cloned on the first call; later calls return the same material, so changes made through it
    // last. A null slot stays null.
    if (!own_[0] && materials_[0]) {
        auto copy = materials_[0]->Clone();
        copy->SetName(materials_[0]->name() + " (Instance)");
        materials_[0] = std::move(copy);
        own_[0] = true;
    }
    return materials_[0];
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        // Slots already private keep their material, so edits to them survive repeated calls.
        if (own_[i] || !materials_[i]) continue;
        auto copy = materials_[i]->Clone();
        copy->SetName(materials_[i]->name() + " (Instance)");
        materials_[i] = std::move(copy);
        own_[i] = true;
    }
    return materials_;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow the call above, which makes slot 0 exist and clears its flag. With the flag up,
    // material() returns this very object instead of a clone.
    own_[0] = true;
}

void MeshRenderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    own_.assign(materials_.size(), true);
}

Bounds MeshRenderer::localBounds() const { return mesh_ ? mesh_->bounds() : Bounds{}; }

Bounds MeshRenderer::bounds() const {
    const Bounds local = localBounds();
    return local.Transformed(node().transform().localToWorld());
}

void MeshRenderer::CollectDraws(const Camera&, DrawList& out) {
    if (!mesh_ || mesh_->vertexCount() == 0) return;
    DrawItem item;
    item.mesh = mesh_.get();
    item.model = node().transform().localToWorld();
    item.layerMask = Layers::MaskOf(node().layer());
    item.castShadows = shadowMode_ != ShadowCastingMode::Off;
    item.twoSidedShadows = shadowMode_ == ShadowCastingMode::TwoSided;
    // ShadowsOnly still has castShadows set: it is hidden from view but drawn into shadows.
    item.visible = shadowMode_ != ShadowCastingMode::ShadowsOnly;
    item.receiveShadows = receiveShadows_;
    const int submeshes = mesh_->subMeshCount();
    for (std::size_t slot = 0; slot < materials_.size(); ++slot) {
        // A null slot leaves its submesh undrawn, and later slots keep their submesh numbers.
        if (!materials_[slot]) continue;
        item.material = materials_[slot].get();
        if (static_cast<int>(slot) < submeshes) {
            item.submesh = static_cast<int>(slot);
            out.Add(item);
        } else {
            // Slots past the submeshes draw the whole mesh again with their material.
            item.overlay = true;
            for (int s = 0; s < submeshes; ++s) {
                item.submesh = s;
                out.Add(item);
            }
        }
    }
}

}  // namespace engine
