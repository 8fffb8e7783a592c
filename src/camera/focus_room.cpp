#include "camera/focus_room.h"

#include "base/layout_adjusters.h"
#include "camera/game_camera_adjuster.h"
#include "engine/ui/rect_transform.h"

std::optional<engine::Rect> FocusRoomOnScreen(const GameCameraAdjuster& adjuster) {
    FocusRect* focus = adjuster.focusRect.get();
    engine::RectTransform* rect = focus ? focus->rectTransform() : nullptr;
    if (!rect) return std::nullopt;
    // While the controls rise for a banner that has just come (or sink as it goes), the room is
    // the one they are heading for.
    RectTransformAdjuster* lift = focus->adjuster.get();
    if (lift) lift->LayOutAt(lift->RestingOffset());
    const engine::Rect room = rect->worldRect();
    if (lift) lift->LayOutAt(lift->offset);
    if (room.width <= 0.f || room.height <= 0.f) return std::nullopt;
    return room;
}
