#pragma once
// DecorMirrorControls: the mirror button of the decoration menu. It flips
// the selected decorations' scale on one axis - x, or y with the left Control
// key, or z with the left Alt key - as one undo step. Items with box or
// convex mesh colliders cannot be mirrored (their colliders cannot turn
// inside out): the button greys itself and explains why when clicked.

#include "designer/controls/control_bases.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

// Whether no collider below any of `roots` is a box or a convex mesh.
bool MirroringAllowedFor(const std::vector<engine::Node*>& roots);
// The scale component a mirror click negates: 1 (y) with the left Control key, else 2 (z) with
// the left Alt key, else 0 (x).
int MirrorAxis();
inline constexpr float kMirrorRefusedAlpha = 0.3f;

class DecorMirrorControls : public engine::Cloneable<DecorMirrorControls, DecorControls> {
  public:
    static constexpr const char* kRefusal =
        "Mirroring items with <color=red>BoxCollider</color>s and Convex <color=red>MeshCollider</color>s is not "
        "allowed as it will cause errors";

    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool canMirror = true;

    void SetDecors(DecorList* value) override;
    bool IsMirroringAllowed() const;
    void OnClick();
    void RemapRefs(const engine::RefRemap& remap) override;
};
