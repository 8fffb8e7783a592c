/*
 * Reads the pointer, keys and screen width, and turns pointer movement into the amounts that drag
 * handles apply. Between makes angles from two pointer positions, and Rotation or Shift scales
 * them into degrees or metres. No state is kept here, so the caller holds the reference point and
 * moves it on.
 */
#include "designer/controls/drag_control.h"

#include <engine/core/engine.h>
#include <engine/input/input.h>
#include <engine/render/screen.h>
#include <engine/ui/canvas.h>

#include <cmath>

#include "designer/controls/context_menu.h"
#include "designer/controls/context_menu_icons.h"

namespace drag {

namespace {
const engine::Input& In() { return engine::Engine::Get().input(); }
}  // namespace

glm::vec3 PointerPosition() {
    const glm::vec2 p = In().pointerPosition();
    return {p.x, p.y, 0.f};
}

float ScreenWidth() { return static_cast<float>(std::max(1, engine::Screen::width())); }
bool LeftCtrl() { return In().GetKey(engine::Key::LeftCtrl); }
bool LeftAlt() { return In().GetKey(engine::Key::LeftAlt); }
bool RightButtonHeld() { return In().GetMouseButton(engine::MouseButton::Right); }

// Both directions are divided by the width: on a 1920 pixel wide screen, 192 pixels to the left
// give h = 5.73.
Angles Between(glm::vec3 from, glm::vec3 to) {
    const float w = ScreenWidth();
    return {-kDegreesPerRadian * (to.x - from.x) / w, kDegreesPerRadian * (to.y - from.y) / w};
}

float SnapToStep(float value, float step) { return std::trunc(value / step) * step; }

Amounts Rotation(Angles a, bool snap) {
    if (!snap) return {kGain * a.h, kGain * a.v, true};
    // At gain 15, 6 degrees of drag reach the first 90 degree step; until then follow stays false,
    // so that small movements can add up.
    Amounts r{SnapToStep(kSnapGain * a.h, kSnapStep), SnapToStep(kSnapGain * a.v, kSnapStep), false};
    r.follow = std::abs(r.h) >= kSnapStep || std::abs(r.v) >= kSnapStep;
    return r;
}

float Shift(Angles a, float angle) {
    return (kGain * a.v * std::sin(angle) - kGain * a.h * std::cos(angle)) / kShiftDivisor;
}

void SetMenuVisible(ContextMenu* menu, bool visible) {
    if (menu && menu->content) menu->content->alpha = visible ? 1.f : 0.f;
}

void ShowIcon(std::string_view name) { ContextMenuIcons::ShowIcon(name); }
void HideIcon(std::string_view name) { ContextMenuIcons::HideIcon(name); }

}  // namespace drag
