/*
 * Measures the adjuster's focus rectangle in its resting layout, and returns nothing when the
 * focus or its rectangle is missing or the measured width or height is not positive.
 */
#include "camera/focus_room.h"

#include "base/layout_adjusters.h"
#include "camera/game_camera_adjuster.h"
#include "engine/ui/rect_transform.h"

std::optional<engine::Rect> FocusRoomOnScreen(const GameCameraAdjuster& adjuster) {
    FocusRect* focus = adjuster.focusRect.get();
    engine::RectTransform* rect = focus ? focus->rectTransform() : nullptr;
    if (!rect) return std::nullopt;
    const engine::Rect room = MeasuredAtRest(*focus, [rect] { return rect->worldRect(); });
    if (room.width <= 0.f || room.height <= 0.f) return std::nullopt;
    return room;
}
