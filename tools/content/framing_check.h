#pragma once
// FramingCheck: whether a level's opening view shows the whole cake. The tiers with everything on
// them, and the front of the plate they stand on, must lie inside the screen's sides and above
// the palette strip (which stands above the banner while one shows): a cake whose bottom tier or
// plate runs off the screen or under the strip looks cut. It reads the live coloring scene after
// the camera's opening move, from the meshes' points as they are drawn, and works out how far the
// camera would have to step back to bring a cut cake in; the label check runs it on every level.

#include <string>
#include <vector>

#include "engine/core/math.h"

struct DevUiNode;

namespace content {

// Where the cake stands on screen, in pixels from the bottom left.
struct CakeInView {
    engine::Rect area;        // the free play area: the sides, the strip's top, the buttons' foot
    engine::Rect tiers;       // the tiers, their garnishes and decorations
    engine::Rect plateFront;  // the half of the plate nearer the eye
    // How much farther the camera must rest (a cake's cameraOffset) to bring both in; 0 when they
    // are in.
    float stepBack = 0.f;
    float distance = 0.f;  // where the camera rests now
};

// A cut of less than this many pixels is the antialiased edge of the last line.
inline constexpr float kCutTolerance = 1.f;

// The free play area of the open coloring level: the screen's sides, above its palette strip and
// the banner, below the top buttons; false when the level's controls are not on screen.
bool FreePlayArea(const std::vector<DevUiNode>& nodes, glm::vec2 screen, engine::Rect& area);

// The open level's cake on screen within `area`; false when no level's cake is framed.
bool MeasureCakeInView(const engine::Rect& area, CakeInView& view);

// Each shape that runs past a side or under the strip, one line each with by how much, then how
// far the camera would step back to bring them in.
std::vector<std::string> FramingProblems(const CakeInView& view);

// "tiers 12 8 -30 40, plate front -20 -20 -45, distance 1.05, steps back 0.12": each shape's room
// to the left, right, bottom and top of the area, in pixels (negative where it is cut).
std::string FramingFigures(const CakeInView& view);

}  // namespace content
