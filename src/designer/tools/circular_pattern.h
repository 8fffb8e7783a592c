#pragma once
// The circular pattern tool: evenly turned copies of the selected
// decorations or garnishes around a vertical axis, made as one undoable
// step. CircularPatternButton, in the designer's tool column, asks for the
// number of items (and, with left Control, first for the arc) and copies
// around the cake's axis, or with left Shift opens CircularPatternWindow,
// where the author picks the tier whose axis turns the copies, sees
// translucent previews and the axis, and confirms.

#include <engine/core/component.h>
#include <engine/core/object.h>
#include <engine/core/routine.h>
#include <engine/input/input.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "app/windows/center_window.h"

namespace engine {
class Button;
class Dropdown;
class LineRenderer;
class Material;
class Node;
class Sprite;
class Text;
class UiImage;
}  // namespace engine
class CakeDecor;
class CakeGarniture;
class CakeModel;
class DecorInfo;

namespace CircularPattern {
// The turn of copy `i` of a pattern of `count` items over `arc` degrees.
float StepAngle(float arc, int count, int i);
// Copies every decoration `count` - 1 times about the axis (`axisPoint`, `axisUp`), adds them to
// the selection, records one step and shows the selection's menu. Returns the copies in the order
// (i - 1) * m + position.
std::vector<std::shared_ptr<DecorInfo>> CopyDecors(CakeModel& cake, const std::vector<CakeDecor*>& decors, int count,
                                                   float arc, glm::vec3 axisPoint, glm::vec3 axisUp);
// Copies every garnish `count` - 1 times about its own tier's axis.
void CopyGarnitures(CakeModel& cake, const std::vector<CakeGarniture*>& garnitures, int count, float arc);
}  // namespace CircularPattern

class CircularPatternButton : public engine::Cloneable<CircularPatternButton> {
  public:
    engine::Ref<CakeModel> cake;
    engine::Ref<engine::UiImage> background;
    engine::Ref<engine::Text> icon;
    // The icon's glyph, normally and while `altModeKey` is held.
    std::string regularSprite;
    std::string alternativeSprite;
    engine::Key altModeKey = engine::Key::LeftCtrl;
    engine::Key showWindowKey = engine::Key::LeftShift;

    void OnClick();
    void Update() override;
    void UpdateView();

  private:
    void AskForCount(float arc);
    void MakePattern(int count, float arc);
    void MakePatternDecors(int numOfCopies, float arc);
    void MakePatternGarnitures(int numOfCopies, float arc);
    engine::Routine AskForCountLater(float arc);
};

class CircularPatternWindow : public engine::Cloneable<CircularPatternWindow, CenterWindow> {
  public:
    static constexpr const char* kName = "CircularPatternWindow";
    // Width of the axis line, in metres.
    static constexpr float kAxisWidth = 0.002f;

    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Text> countLabel;
    engine::Ref<engine::Text> arcAngleLabel;
    engine::Ref<engine::Dropdown> layersDropdown;
    std::shared_ptr<engine::Material> axisMaterial;
    std::shared_ptr<engine::Material> previewMaterial;
    engine::Ref<engine::LineRenderer> axisLineRenderer;
    std::vector<engine::Ref<engine::Node>> previewObjs;
    std::vector<engine::Ref<CakeDecor>> decors;
    int numOfItems = 5;
    float arcAngle = 360.f;

    void OnCountButtonClick();
    void OnArcButtonClick();
    void OnLayerSelect(int index);
    void UpdateLabels();
    void GeneratePreviewObjects();
    void ClearPreviewObjects();
    void OnConfirm();
    // Copies the window's decorations about the axis of tier `axisLayer`.
    void CreateDecorsPattern(int axisLayer);
    // Stores a typed arc: clamped to one full turn either way, at two decimals.
    void SetArc(float arc);

    void Start() override;
    void OnDestroy() override;

  private:
    void FillLayersDropdown();
    int ChosenTier() const;
    engine::Ref<engine::Node> axis_;
};
