#pragma once
// The part of the screen that the framing keeps for the cake, below the top
// buttons and above the palette strip, as it stands once the controls have
// come to rest: risen over a banner that shows, down without one. A hint
// stands what it shows in the same room.

#include <optional>

#include "base/layout_adjusters.h"
#include "engine/core/math.h"

class GameCameraAdjuster;

// What `measure` reads of the layout with the focus rectangle laid out where the controls come
// to rest: while they rise for a banner that has just come (or sink as it goes), the room is the
// one they are heading for. The rectangle is laid out where it stands again after.
template <class Measure>
auto MeasuredAtRest(FocusRect& focus, Measure&& measure) {
    RectTransformAdjuster* lift = focus.adjuster.get();
    if (lift) lift->LayOutAt(lift->RestingOffset());
    auto measured = measure();
    if (lift) lift->LayOutAt(lift->offset);
    return measured;
}

// In screen pixels from the bottom left; none without a focus rectangle.
std::optional<engine::Rect> FocusRoomOnScreen(const GameCameraAdjuster& adjuster);
