/*
 * Pointer and focus events only change flags here; the look is derived from them afterwards.
 * Handlers finish in EvaluateAndTransition, which asks currentSelectionState for the state and
 * passes a new one to DoStateTransition to tint the target graphic. shownState_ remembers the last
 * state shown that way, so repeated events do not restart a fade. Update polls for interactability
 * changes that arrive without an event.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {

// Copies the settings only: pointers inside, press and focus start cleared in the copy.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      transition(other.transition),
      colors(other.colors),
      targetGraphic_(other.targetGraphic_),
      interactable_(other.interactable_) {}

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_.Reset(GetComponent<Graphic>());
}

void Selectable::RemapRefs(const RefRemap& remap) {
    targetGraphic_.Remap(remap);
}

void Selectable::SetTargetGraphic(Graphic* g) {
    targetGraphic_.Reset(g);
    EvaluateAndTransition(true);
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Gives up the focus only if this node holds it, so disabling one control leaves another's
    // selection alone.
    if (!on && hasSelection_ && UiSystem::Current() && UiSystem::Current()->selected() == &node())
        UiSystem::Current()->SetSelected(nullptr);
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::IsInteractable(node());
}

void Selectable::OnEnable() {
    // Sets the baseline Update compares with, so a group change made while disabled is not seen as
    // new.
    lastInteractable_ = IsInteractable();
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    pointersInside_.clear();
    pointerDown_ = hasSelection_ = false;
    // Called directly because EvaluateAndTransition returns early on a component that is not
    // active and enabled. shownState_ keeps its old value; OnEnable passes instant, which skips
    // the comparison and tints anyway.
    DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
    // Canvas groups change without telling anyone: notice it here.
    const bool now = IsInteractable();
    if (now != lastInteractable_) {
        lastInteractable_ = now;
        EvaluateAndTransition(false);
    }
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority. A press shows only while a pointer is inside: slide off a held
    // control and it falls to Selected if it has the focus, otherwise to Normal; slide back and it
    // is Pressed again.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && isPointerInside()) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside()) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) return;
    const SelectionState s = currentSelectionState();
    // An instant call goes through even for an unchanged state, as a new target graphic still
    // needs its tint.
    if (s == shownState_ && !instant) return;
    shownState_ = s;
    DoStateTransition(s, instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state) {
        case SelectionState::Normal:
            c = colors.normalColor;
            break;
        case SelectionState::Highlighted:
            c = colors.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors.disabledColor;
            break;
    }
    g->CrossFadeColor(c * colors.colorMultiplier, instant ? 0.f : colors.fadeDuration, true, true);
}

void Selectable::Select() {
    if (UiSystem* ui = UiSystem::Current()) ui->SetSelected(&node());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    // The press is recorded even when the control is not interactable; Disabled outranks it in the
    // state, so nothing shows until the control is enabled.
    if (IsInteractable()) Select();
    pointerDown_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    pointerDown_ = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData& e) {
    // Each pointer id is kept once, so a repeated enter does not add a second entry.
    if (std::find(pointersInside_.begin(), pointersInside_.end(), e.pointerId) ==
        pointersInside_.end())
        pointersInside_.push_back(e.pointerId);
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData& e) {
    std::erase(pointersInside_, e.pointerId);
    EvaluateAndTransition(false);
}

void Selectable::OnSelect() {
    hasSelection_ = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    EvaluateAndTransition(false);
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != MouseButton::Left) return;
    Press();
}

void Button::Press() {
    // Checked here rather than in OnPointerClick so that presses from code obey the same rule.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    OnClick.Invoke();
}

}  // namespace engine
