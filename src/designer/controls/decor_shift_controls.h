#pragma once
// DecorShiftControls: lifts or lowers the selected decorations along their
// own pivots, off the surface or into it, within a normal or an increased
// range; the left Control key lifts the limits. The menu keeps `angle`, the
// on-screen direction of the decoration's up axis, current; the arrow icon
// turns with it and the drag is measured along it.

#include "designer/controls/decor_drag_control.h"

namespace engine {
class Transform;
}

class DecorShiftControls : public engine::Cloneable<DecorShiftControls, DecorDragControl> {
  public:
    static constexpr float minShift = -0.015f;
    static constexpr float maxShift = 0.02f;
    static constexpr float increasedMinShift = -0.09f;
    static constexpr float increasedMaxShift = 0.1f;
    // Stored in place of an exact 0, which the records read as "never shifted".
    static constexpr float kZeroDistance = 0.0000001f;

    engine::Ref<engine::Node> icon;
    std::vector<float> startDistances;
    float startDistance = 0.f;

    bool increasedShift() const { return increasedShift_; }
    void SetIncreasedShift(bool value) { increasedShift_ = value; }
    float angle() const { return angle_; }
    // Turns the icon when the value changes.
    void SetAngle(float radians);

    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    std::string_view IconName() const override { return "Shift"; }
    void Capture(const std::vector<CakeDecor*>& entries) override;
    bool Apply(const std::vector<CakeDecor*>& entries, drag::Angles angles) override;
    void Commit(const std::vector<CakeDecor*>& entries, const std::vector<bool>& alive) override;

  private:
    bool increasedShift_ = false;
    float angle_ = 0.f;
};
