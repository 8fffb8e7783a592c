#pragma once
// RightSideButtons: the column of buttons at the screen's right edge that
// folds open and shut; while it folds the buttons close up and fade.
// RightSideDropButton folds it and shows by its background whether it is
// open. MultiSelectionIndicator is the badge shown while multiselection is
// on; its button turns multiselection off. The column keeps only the
// buttons it is told to show and destroys the others on its first frame.

#include <engine/core/component.h>
#include <engine/core/object.h>
#include <engine/core/tween.h>

#include <glm/vec2.hpp>
#include <vector>

#include <engine/ui/layout.h>

namespace engine {
class CanvasGroup;
class GridLayoutGroup;
class Node;
class UiImage;
}  // namespace engine
class CakeModel;

class RightSideButtons : public engine::Cloneable<RightSideButtons> {
  public:
    static constexpr float kSeconds = 0.3f;

    std::vector<engine::Ref<engine::Node>> activeButtons;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GridLayoutGroup> gridLayout;
    float animationFactor = 0.f;
    engine::Tween animator;
    engine::RectOffset gridPadding;
    glm::vec2 gridSpacing{0.f};

    bool isShown() const { return isShown_; }
    void Show(bool immediate);
    void Hide(bool immediate);
    void InvertState();
    // Lays the grid out for `animationFactor`: 1 as designed, 0 closed up and transparent.
    void ApplyFactor();

    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void SetButtonsActive(bool active);
    bool isShown_ = false;
};

class RightSideDropButton : public engine::Cloneable<RightSideDropButton> {
  public:
    engine::Ref<RightSideButtons> panel;
    engine::Ref<engine::UiImage> backImage;
    engine::Ref<engine::UiImage> iconImage;
    glm::vec4 colorShown{1.f, 1.f, 1.f, 0.3f};
    glm::vec4 colorHidden{0.f, 0.f, 0.f, 0.f};

    void Click();
    void Start() override { UpdateBack(); }
    void RemapRefs(const engine::RefRemap& remap) override;

  private:
    void UpdateBack();
};

class MultiSelectionIndicator : public engine::Cloneable<MultiSelectionIndicator> {
  public:
    engine::Ref<CakeModel> cakeModel;

    void OnDisableMultiSelectionButtonClick();
    void Start() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};
