#pragma once
// The garnish menu's transform controls: sliding the selected garnishes up
// and down their tiers within each one's height range, turning them about
// their own vertical axes (square garnishes only in quarter turns), and
// mirroring them. The menu always hands a selection list; without one the
// controls act on the primary garnish.

#include <engine/core/object.h>

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "base/range2.h"
#include "designer/controls/control_bases.h"
#include "designer/controls/drag_control.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine
class CakeEditHistory;
class GarnitureInfo;

// The heights a garnish may take on its tier: its item's range, adapted to a tier of another
// shape, always holding 0 and its current height.
Tortavia::Range2 GarnitureHeightRange(const CakeGarniture& garniture);
// Whether the garnish's item is made for square tiers.
bool IsSquareGarniture(const CakeGarniture& garniture);

class GarnitureDragControl : public GarnitureControls, public DragHandleInput {
  public:
    bool isDown = false;
    glm::vec3 touchPos{0.f};

    void OnButtonDown() override;
    void OnDrag() override;
    void OnButtonUp() override;

  protected:
    virtual std::string_view IconName() const = 0;
    virtual void Capture(const std::vector<CakeGarniture*>& entries) = 0;
    virtual void Apply(const std::vector<CakeGarniture*>& entries, drag::Angles angles) = 0;
    virtual void Commit(const std::vector<CakeGarniture*>& entries, const std::vector<bool>& alive) = 0;
    static CakeEditHistory* History();

  private:
    std::vector<CakeGarniture*> Live() const;
    std::vector<engine::Ref<CakeGarniture>> dragged_;
};

class GarnitureShiftControls : public engine::Cloneable<GarnitureShiftControls, GarnitureDragControl> {
  public:
    engine::Ref<engine::Node> icon;
    std::vector<Tortavia::Range2> shiftRanges;
    std::vector<float> startHeights;

    float angle() const { return angle_; }
    void SetAngle(float radians);
    void SetGarnitures(GarnitureList* value) override;
    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    std::string_view IconName() const override { return "Shift"; }
    void Capture(const std::vector<CakeGarniture*>& entries) override;
    void Apply(const std::vector<CakeGarniture*>& entries, drag::Angles angles) override;
    void Commit(const std::vector<CakeGarniture*>& entries, const std::vector<bool>& alive) override;

  private:
    float angle_ = 0.f;
    // The ranges of the entries dragged, taken with the start heights.
    std::vector<Tortavia::Range2> draggedRanges_;
};

class GarnitureRotateControls : public engine::Cloneable<GarnitureRotateControls, GarnitureDragControl> {
  public:
    // Square garnishes turn in quarter turns, at this gain.
    static constexpr float kSquareGain = 50.f;

    bool isSquarePresent = false;
    std::vector<float> startAngles;

    void SetGarniture(CakeGarniture* value) override;
    void SetGarnitures(GarnitureList* value) override;

  protected:
    std::string_view IconName() const override { return "Rotate"; }
    void Capture(const std::vector<CakeGarniture*>& entries) override;
    void Apply(const std::vector<CakeGarniture*>& entries, drag::Angles angles) override;
    void Commit(const std::vector<CakeGarniture*>& entries, const std::vector<bool>& alive) override;
};

class GarnitureMirrorControls : public engine::Cloneable<GarnitureMirrorControls, GarnitureControls> {
  public:
    static constexpr const char* kRefusal =
        "Mirroring items with <color=red>BoxCollider</color>s and Convex <color=red>MeshCollider</color>s is not "
        "allowed as it will cause errors.";

    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool canMirror = true;

    void SetGarnitures(GarnitureList* value) override;
    bool IsMirroringAllowed() const;
    void OnClick();
    void RemapRefs(const engine::RefRemap& remap) override;
};
