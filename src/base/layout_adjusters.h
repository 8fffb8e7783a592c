#pragma once
// Small components that fit UI rectangles to the device and report on them.
//
// RectTransformAdjuster lifts its rectangle by the banner's height while a
// banner is shown (animated over 0.2 s) and drops it back when it hides.
// FocusRect marks the part of the screen in which the camera frames the cake.
// CanvasAdjuster makes the canvas match the screen's width on screens
// narrower than 9:16 and its height otherwise. ClearOfScreenFoot keeps a
// window's card above the lobby's tab row. GridLayoutCellAdjuster divides
// a rectangle into a fixed number of grid cells. RectSizeEvent reports size
// changes; UILayoutResolver rebuilds its layout once, after its first frame;
// InputFieldWithEvents reports focus changes of a text field.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/tween.h"
#include "engine/ui/input_field.h"

namespace engine {
class Canvas;
class CanvasScaler;
class GridLayoutGroup;
class RectTransform;
}  // namespace engine

class SafeArea;

class RectTransformAdjuster : public engine::Cloneable<RectTransformAdjuster> {
  public:
    static constexpr float kMoveSeconds = 0.2f;

    engine::Ref<engine::RectTransform> rectTransform;
    glm::vec2 prevOffset{0.f};
    glm::vec2 destOffset{0.f};
    glm::vec2 offset{0.f};
    engine::Tween offsetTween;
    float offsetFactor = 0.f;
    engine::Ref<engine::RectTransform> canvasRect;
    float canvasHeight = 0.f;
    engine::Ref<engine::Canvas> canvas;
    // The rectangle already stands inside the safe area, whose bottom strip the banner covers
    // first: it rises only by what of the banner stands above that strip.
    bool insideSafeArea = false;

    // Moves to the banner's height while one is shown, else to zero; animated.
    void Adjust();
    void SetOffset(glm::vec2 newOffset, bool immediate);
    // Where the rectangle comes to rest: the offset its move heads for, or the one it stands at
    // while the adjuster is off.
    glm::vec2 RestingOffset() const;
    // Lays the rectangle out at `at` for a measurement; its move, if one runs, goes on from where
    // it stood. LayOutAt(offset) puts it back.
    void LayOutAt(glm::vec2 at);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    glm::vec2 BannerOffset() const;
    void Apply();
    bool started_ = false;
};

class FocusRect : public engine::Cloneable<FocusRect> {
  public:
    engine::Ref<SafeArea> safeArea;
    engine::Ref<RectTransformAdjuster> adjuster;

    engine::RectTransform* rectTransform() const;
    void SetAdjusterAndSafeAreaEnabled(bool enabled);
    void Print() const;
    void RemapRefs(const engine::RefRemap& remap) override;
};

class CanvasAdjuster : public engine::Cloneable<CanvasAdjuster> {
  public:
    float ratio = 0.f;
    float fullHDRatio = 0.5625f;
    engine::Ref<engine::CanvasScaler> scaler;

    void Start() override;
};

// On a window's card: keeps the card's foot `gap` of its own units above a strip `stripHeight`
// high along the screen's bottom (the lobby's tab row), the strip measured in the units of a
// canvas that matches the screen's width, as the lobby's does. The windows match the height on
// screens wider than 9:16, so there the strip takes more of the card's units.
class ClearOfScreenFoot : public engine::Cloneable<ClearOfScreenFoot> {
  public:
    float stripHeight = 0.f;
    float gap = 0.f;

    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
};

class GridLayoutCellAdjuster : public engine::Cloneable<GridLayoutCellAdjuster> {
  public:
    engine::Ref<engine::GridLayoutGroup> gridLayout;
    engine::Ref<engine::RectTransform> gridRect;
    glm::ivec2 targetCellCount{2, 2};

    void UpdateCellSize();

    void Awake() override;
    void Start() override;
    void OnRectResized() override;
    void RemapRefs(const engine::RefRemap& remap) override;
};

class RectSizeEvent : public engine::Cloneable<RectSizeEvent> {
  public:
    engine::Event<engine::RectTransform&> onRectSizeChanged;
    engine::Ref<engine::RectTransform> rectTransform;

    void Awake() override;
    void OnRectResized() override;
};

class UILayoutResolver : public engine::Cloneable<UILayoutResolver> {
  public:
    void Start() override;

  private:
    engine::Routine ResolveRoutine();
};

// A text field that reports focus: OnSelected(true) when it gets it, false when it loses it.
class InputFieldWithEvents : public engine::Cloneable<InputFieldWithEvents, engine::InputField> {
  public:
    engine::Event<bool> OnSelected;

    void OnSelect() override;
    void OnDeselect() override;
    void OnUpdateSelected(const engine::SelectionEventData& e) override;
};
