#pragma once
// Selectable: the base of every control (button, toggle, slider, scrollbar,
// input field, drop-down). It tracks the pointer (inside, pressed) and the
// keyboard focus, and tints its target graphic by state: normal,
// highlighted, pressed, selected, disabled, fading 0.1 s between them on
// unscaled time. A control is interactable only when it is itself and every
// canvas group above it is; it re-checks that each frame, so a group switched
// off greys the control at once. Button raises OnClick on a left click.

#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/ui/pointer_events.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1.f, 1.f, 1.f, 1.f};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    // A control stays selected after a tap until another is chosen; on a touch screen nobody
    // reads that as a state, so by default it looks as at rest.
    Color selectedColor{1.f, 1.f, 1.f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.f;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    Selectable() = default;
    Selectable(const Selectable& other);

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Own flag and every canvas group above.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);

    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return !pointersInside_.empty(); }
    bool isPointerDown() const { return pointerDown_; }
    // Gives this control the keyboard focus.
    void Select();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void RemapRefs(const RefRemap& remap) override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void EvaluateAndTransition(bool instant);
    virtual void DoStateTransition(SelectionState state, bool instant);

    Ref<Graphic> targetGraphic_;
    bool interactable_ = true;
    // Every pointer over the control (the mouse's hover and each finger), so one leaving does not
    // unlight it.
    std::vector<int> pointersInside_;
    bool pointerDown_ = false;
    bool hasSelection_ = false;
    bool lastInteractable_ = true;
    SelectionState shownState_ = SelectionState::Normal;
};

class Button : public Cloneable<Button, Selectable>, public IPointerClickHandler {
public:
    Event<> OnClick;
    void OnPointerClick(PointerEventData& e) override;
    // Clicks from code, as a tap would.
    void Press();
};

}  // namespace engine
