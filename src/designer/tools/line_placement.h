#pragma once
// The line placement tool: copies of one selected decoration spread evenly
// along a straight line, from the decoration to an end point the author taps
// on the cake, as one undoable step. LinePlacementButton, in the designer's
// tool column, opens LinePlacementWindow; while it is open taps on the cake
// only set the end point, and a dashed line shows the span. The window has
// no backdrop, so taps beside it reach the cake.

#include <engine/core/component.h>
#include <engine/core/object.h>

#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "app/windows/center_window.h"

namespace engine {
struct Ray;
class Button;
class Camera;
class LineRenderer;
class Node;
class Text;
class UiImage;
}  // namespace engine
class CakeDecor;
class CakeModel;
class DecorInfo;

namespace LinePlacement {
// Lift of the line's start above the decoration, so that its own surface does not stop the ray.
inline constexpr float kStartLift = 0.00001f;
// The first cake surface on the straight way from `start` to a point where `tap` (the camera's ray
// through the tapped pixel) meets the cake; none when the tap meets no cake.
std::optional<glm::vec3> FindEnd(const engine::Ray& tap, glm::vec3 start);
// The copies, each at start + (end - start) * k / (count - 1); recorded as one step.
std::vector<std::shared_ptr<DecorInfo>> CopyAlong(CakeModel& cake, CakeDecor& decor, glm::vec3 end, int count);
}  // namespace LinePlacement

class LinePlacementButton : public engine::Cloneable<LinePlacementButton> {
  public:
    engine::Ref<CakeModel> cake;
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::Text> icon;

    void OnButtonClick();
    void Update() override;
};

class LinePlacementWindow : public engine::Cloneable<LinePlacementWindow, CenterWindow> {
  public:
    static constexpr const char* kName = "LinePlacementWindow";

    engine::Ref<engine::Text> countLabel;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> countButton;
    int numOfCopies = 5;
    engine::Ref<CakeDecor> decor;
    bool isDown = false;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Node> lineEnd;
    float lineFactor = 100.f;

    void OnConfirmClick();
    void OnCancelClick() { Close(); }
    void OnCountButtonClick();
    // Sets the end point from a tap at `screen` (pixels from the bottom left).
    bool ProcessClick(glm::vec2 screen);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    glm::vec3 LineStart() const;
    void SetButtons(bool interactable);
};
