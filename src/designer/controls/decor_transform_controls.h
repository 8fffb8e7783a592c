#pragma once
// The decoration menu's drag handles besides the shift: turning the
// decorations about their own axes or about the cake's (or a chosen tier's)
// axis, moving them along fixed world directions, scaling them, and the
// plain move, which hands the drag to the touch controller. Each acts on the
// menu's selection with the mechanics of DecorDragControl.

#include "designer/controls/decor_drag_control.h"

namespace engine {
class Transform;
}

class DecorRotateControls : public engine::Cloneable<DecorRotateControls, DecorDragControl> {
  public:
    // Set in the scene: roll turns about the decoration's right and forward axes, yaw about its up.
    bool roll = false;
    bool yaw = false;
    std::vector<glm::vec3> startRotations;
    glm::vec3 startRotation{0.f};

    void ProcessRotation(CakeDecor& cakeDecor, float dX, float dY);

  protected:
    std::string_view IconName() const override { return "Rotate"; }
    void Capture(const std::vector<CakeDecor*>& entries) override;
    bool Apply(const std::vector<CakeDecor*>& entries, drag::Angles angles) override;
    void Commit(const std::vector<CakeDecor*>& entries, const std::vector<bool>& alive) override;
};

class DecorCustomMoveControl : public engine::Cloneable<DecorCustomMoveControl, DecorDragControl> {
  public:
    enum class MoveType { CenterLine = 0, Vertical = 1, HorizontalPlane = 2 };

    MoveType moveType = MoveType::CenterLine;
    std::vector<glm::vec3> startRotations;
    std::vector<glm::vec3> startPositions;
    glm::vec3 startRotation{0.f};
    glm::vec3 startPosition{0.f};

    void ProcessCentralLineMovement(CakeDecor& cakeDecor, float dX, float dY);
    void ProcessVerticalMovement(CakeDecor& cakeDecor, float dX, float dY);
    void ProcessHorizontalPlaneMovement(CakeDecor& cakeDecor, float dX, float dY);

  protected:
    std::string_view IconName() const override { return "Move"; }
    void Capture(const std::vector<CakeDecor*>& entries) override;
    bool Apply(const std::vector<CakeDecor*>& entries, drag::Angles angles) override;
    void Commit(const std::vector<CakeDecor*>& entries, const std::vector<bool>& alive) override;
};

// Records the decorations' object placements against the start values taken at the press.
void CommitDecorMoves(bool single, const std::vector<CakeDecor*>& entries, const std::vector<glm::vec3>& prevPositions,
                      const std::vector<glm::vec3>& prevRotations, CakeEditHistory* history);

class DecorRelativeRotateControls : public engine::Cloneable<DecorRelativeRotateControls, DecorDragControl> {
  public:
    bool useCustomAxis = false;
    std::vector<glm::vec3> startRotations;
    std::vector<glm::vec3> startPositions;
    glm::vec3 startRotation{0.f};
    glm::vec3 startPosition{0.f};
    // The tier whose axis a Control-drag turns about; kept until another is picked.
    engine::Ref<engine::Node> customAxisTransform;
    engine::Ref<engine::Node> axisObj;

    // Makes the axis line's tier the tier at `layerIndex` of the current cake.
    void OnLayerSelect(int layerIndex);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  protected:
    std::string_view IconName() const override { return "Rotate"; }
    bool BeginDrag() override;
    void EndDrag() override { useCustomAxis = false; }
    void Capture(const std::vector<CakeDecor*>& entries) override;
    bool Apply(const std::vector<CakeDecor*>& entries, drag::Angles angles) override;
    void Commit(const std::vector<CakeDecor*>& entries, const std::vector<bool>& alive) override;

  private:
    void MakeAxisLine();
    // Shows the tier picker; the tier picked becomes the axis of the next Control-drags.
    void OpenLayerPicker();
};

class DecorScaleControls : public engine::Cloneable<DecorScaleControls, DecorDragControl> {
  public:
    static constexpr float minScale = 0.2f;
    static constexpr float maxScale = 3.f;
    // Even without limits a drag stops here: a scale through 0 has no proportions left to keep.
    static constexpr float kSmallestScale = 0.001f;

    std::vector<glm::vec3> startScales;
    glm::vec3 startScale{0.f};

    void ProcessScale(CakeDecor& cakeDecor, float dY, bool clamp);

  protected:
    std::string_view IconName() const override { return "Scale"; }
    void Capture(const std::vector<CakeDecor*>& entries) override;
    bool Apply(const std::vector<CakeDecor*>& entries, drag::Angles angles) override;
    void Commit(const std::vector<CakeDecor*>& entries, const std::vector<bool>& alive) override;
};

// The plain move: the touch controller drags the whole selection as if the pointer had gone down
// on it, and shows the menu again when that drag ends.
class DecorMoveControls : public engine::Cloneable<DecorMoveControls, DecorControls>, public DragHandleInput {
  public:
    void OnButtonDown() override;
    void OnDrag() override {}
    void OnButtonUp() override {}
};
