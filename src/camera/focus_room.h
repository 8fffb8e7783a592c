#pragma once
// The part of the screen that the framing keeps for the cake, below the top
// buttons and above the palette strip, as it stands once the controls have
// come to rest: risen over a banner that shows, down without one. A hint
// stands what it shows in the same room.

#include <optional>

#include "engine/core/math.h"

class GameCameraAdjuster;

// In screen pixels from the bottom left; none without a focus rectangle.
std::optional<engine::Rect> FocusRoomOnScreen(const GameCameraAdjuster& adjuster);
