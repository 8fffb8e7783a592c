#pragma once
// ExtraOutline: an ink stroke that belongs to no single part - the line
// along the seam between two pieces, say - and stays visible while at least
// one of its neighbouring parts is still uncolored. It sits on a node with a
// mesh renderer inside an item's model; the parts it borders list it in
// their `extraOutlines`. Owned by its node.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <memory>
#include <vector>

namespace engine {
class Material;
}
class OutlineObject;

class ExtraOutline : public engine::Cloneable<ExtraOutline> {
  public:
    std::vector<engine::Ref<OutlineObject>> neighborObjects;

    const std::shared_ptr<engine::Material>& material() const { return material_; }

    void UpdateColor();
    void OverrideColor(int themeIndex);
    void Resubscribe();
    void OnNeighborObjectFadeOutline(OutlineObject* outlineObject);
    // Some neighbour is on an active node and still outlined.
    bool AnyNeighbourOutlined() const;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void Unsubscribe();
    std::shared_ptr<engine::Material> material_;
};
