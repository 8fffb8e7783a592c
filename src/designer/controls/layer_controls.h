#pragma once
// The tier menu's controls: moving the selected tiers horizontally or
// vertically, turning or tilting them, scaling them (the tiers re-stack as
// the drag goes), and deleting them. While a tier is dragged its own
// component is off, so it does not put itself back in its stacked place.

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

#include "designer/controls/control_bases.h"
#include "designer/controls/drag_control.h"

class CakeEditHistory;

class LayerDragControl : public LayerControls, public DragHandleInput {
  public:
    bool isDown = false;
    glm::vec3 touchPos{0.f};

    void OnButtonDown() override;
    void OnDrag() override;
    void OnButtonUp() override;

  protected:
    virtual std::string_view IconName() const = 0;
    virtual void Capture(const std::vector<CakeLayer*>& entries) = 0;
    // False keeps the reference point where it is.
    virtual bool Apply(const std::vector<CakeLayer*>& entries, drag::Angles angles) = 0;
    virtual void Commit(const std::vector<CakeLayer*>& entries, const std::vector<bool>& alive) = 0;
    static CakeEditHistory* History();

    template <class T>
    static std::vector<T> Alive(const std::vector<T>& values, const std::vector<bool>& alive) {
        return drag::KeepAlive(values, alive);
    }

  private:
    std::vector<CakeLayer*> Live() const;
    std::vector<engine::Ref<CakeLayer>> dragged_;
};

class LayerMoveControls : public engine::Cloneable<LayerMoveControls, LayerDragControl> {
  public:
    enum class MoveType { Horizontal = 0, Vertical = 1 };

    MoveType moveType = MoveType::Horizontal;
    std::vector<glm::vec3> startOffsets;

  protected:
    std::string_view IconName() const override { return "Move"; }
    void Capture(const std::vector<CakeLayer*>& entries) override;
    bool Apply(const std::vector<CakeLayer*>& entries, drag::Angles angles) override;
    void Commit(const std::vector<CakeLayer*>& entries, const std::vector<bool>& alive) override;
};

class LayerRotateControls : public engine::Cloneable<LayerRotateControls, LayerDragControl> {
  public:
    enum class RotateType { Turn = 0, Tilt = 1 };

    RotateType rotateType = RotateType::Turn;
    std::vector<glm::vec3> startRotations;

  protected:
    std::string_view IconName() const override { return "Rotate"; }
    void Capture(const std::vector<CakeLayer*>& entries) override;
    bool Apply(const std::vector<CakeLayer*>& entries, drag::Angles angles) override;
    void Commit(const std::vector<CakeLayer*>& entries, const std::vector<bool>& alive) override;
};

class LayerScaleControls : public engine::Cloneable<LayerScaleControls, LayerDragControl> {
  public:
    // Smaller changes are not worth an undo step.
    static constexpr float kScaleTolerance = 0.001f;
    // A tier dragged down stops here: at 0 its height could never be given back.
    static constexpr float kSmallestScale = 0.01f;

    std::vector<float> startScales;

  protected:
    std::string_view IconName() const override { return "Scale"; }
    void Capture(const std::vector<CakeLayer*>& entries) override;
    bool Apply(const std::vector<CakeLayer*>& entries, drag::Angles angles) override;
    void Commit(const std::vector<CakeLayer*>& entries, const std::vector<bool>& alive) override;
};

// Deletes the selected tiers, with the left Alt key held, as one whole-cake undo step; the parts
// that name tiers by index follow the renumbering.
class LayerDeleteButton : public engine::Cloneable<LayerDeleteButton, LayerControls> {
  public:
    static constexpr const char* kRefusal = "You are not allowed to remove last remaining layer";
    void OnClick();
};
