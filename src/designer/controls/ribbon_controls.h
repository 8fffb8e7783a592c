#pragma once
// The ribbon menu's controls: turning the ribbon round its tier, sliding it
// up and down within its item's height range, switching whether it follows
// the topping's thickness, and removing it. They act on the ribbon's live
// part during a drag and write its tier description at the release.

#include <engine/core/object.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "base/range2.h"
#include "designer/controls/control_bases.h"
#include "designer/controls/drag_control.h"

namespace engine {
class Node;
class Sprite;
class Text;
class UiImage;
}  // namespace engine

// The tier a ribbon or topping stands on, or null.
CakeLayer* TierOf(const engine::Component* part);

class RibbonRotateControls : public engine::Cloneable<RibbonRotateControls, RibbonControls>, public DragHandleInput {
  public:
    bool isDown = false;
    glm::vec3 touchPos{0.f};

    void OnButtonDown() override;
    void OnDrag() override;
    void OnButtonUp() override;
};

class RibbonShiftControls : public engine::Cloneable<RibbonShiftControls, RibbonControls>, public DragHandleInput {
  public:
    engine::Ref<engine::Node> icon;
    bool isDown = false;
    glm::vec3 touchPos{0.f};
    Tortavia::Range2 shiftRange;

    float angle() const { return angle_; }
    void SetAngle(float radians);
    void SetRibbon(CakeRibbon* value) override;

    void OnButtonDown() override;
    void OnDrag() override;
    void OnButtonUp() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    float angle_ = 0.f;
};

class RibbonThicnessControls : public engine::Cloneable<RibbonThicnessControls, RibbonControls> {
  public:
    engine::Ref<engine::UiImage> iconImage;
    std::shared_ptr<engine::Sprite> enabledSprite;
    std::shared_ptr<engine::Sprite> disabledSprite;
    // A scene that draws its icons from the icon font gives glyphs in place of the pictures.
    engine::Ref<engine::Text> iconText;
    std::string enabledGlyph;
    std::string disabledGlyph;

    void SetRibbon(CakeRibbon* value) override;
    void UpdateIcon();
    void OnClick();
    void RemapRefs(const engine::RefRemap& remap) override;
};

class RibbonDeleteButton : public engine::Cloneable<RibbonDeleteButton, RibbonControls> {
  public:
    void OnClick();
};
