#pragma once
// The mechanics every drag handle of a context menu shares. A press on the
// handle starts a drag, each drag event (one a frame) turns the pointer's
// movement into an amount, and the release writes the final values into the
// cake description and records one undo step. Movement is measured against
// the screen width in both directions, so the same finger movement gives the
// same amount either way: a drag to the left or upwards is positive.
//
// DragHandleInput routes the UI's pointer events of the handle (the control's
// own node) to OnButtonDown, OnDrag and OnButtonUp; only the primary pointer
// drives them, never the right mouse button.

#include <engine/ui/pointer_events.h>

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

class ContextMenu;

namespace drag {

inline constexpr float kDegreesPerRadian = 57.29578f;
inline constexpr float kGain = 5.f;
// With the left Control key held, snapping controls turn in whole steps of this, at a higher gain.
inline constexpr float kSnapGain = 15.f;
inline constexpr float kSnapStep = 90.f;
// Metres moved per degree of drag.
inline constexpr float kMovePerDegree = 0.002f;
// Scale added per degree of drag.
inline constexpr float kScalePerDegree = 0.025f;
// Shifts are the projected drag over this.
inline constexpr float kShiftDivisor = 2000.f;

glm::vec3 PointerPosition();
float ScreenWidth();
bool LeftCtrl();
bool LeftAlt();
bool RightButtonHeld();

// Drag angles from the reference point `from` to `to`: h positive to the left, v upwards.
struct Angles {
    float h = 0.f;
    float v = 0.f;
};
Angles Between(glm::vec3 from, glm::vec3 to);

// What one drag event applies, and whether the reference point follows the pointer.
struct Amounts {
    float h = 0.f;
    float v = 0.f;
    bool follow = true;
};
// Gain 5; with `snap` gain 15 in whole 90 degree steps, following only once a step is reached.
Amounts Rotation(Angles a, bool snap);
// Truncates toward zero to a whole multiple of `step`.
float SnapToStep(float value, float step);
// The drag projected onto the on-screen direction `angle` (radians), as a shift in metres.
float Shift(Angles a, float angle);

// The start values of the entries that survived a drag, `alive[i]` telling entry i's fate.
template <class T>
std::vector<T> KeepAlive(const std::vector<T>& values, const std::vector<bool>& alive) {
    std::vector<T> kept;
    for (std::size_t i = 0; i < values.size() && i < alive.size(); ++i)
        if (alive[i]) kept.push_back(values[i]);
    return kept;
}

// The menu's content is invisible while one of its controls is dragged.
void SetMenuVisible(ContextMenu* menu, bool visible);
void ShowIcon(std::string_view name);
void HideIcon(std::string_view name);

}  // namespace drag

class DragHandleInput : public engine::IPointerDownHandler, public engine::IDragHandler, public engine::IPointerUpHandler {
  public:
    virtual void OnButtonDown() = 0;
    virtual void OnDrag() = 0;
    virtual void OnButtonUp() = 0;

    void OnPointerDown(engine::PointerEventData& e) override {
        if (e.button == engine::MouseButton::Left) OnButtonDown();
    }
    void OnDrag(engine::PointerEventData& e) override {
        if (e.button == engine::MouseButton::Left) OnDrag();
    }
    void OnPointerUp(engine::PointerEventData& e) override {
        if (e.button == engine::MouseButton::Left) OnButtonUp();
    }
};
