#pragma once
// GameCameraAdjuster: frames the cake by its measured box instead of by the
// tier formula: the box is fitted into a UI rectangle (FocusRect) that marks
// where the cake should appear, so the cake sits above the palette strip
// and below the top bar whatever the screen. A component on the coloring
// level's camera rig, referenced by GameCamera::adjuster.
//
// The cake's parts come from whoever owns the cake (the scene controller),
// through `cakeParts`; the adjuster only measures them.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class CakeInfo;
class FocusRect;

namespace engine {
class Camera;
class MeshRenderer;
class Node;
}  // namespace engine

class GameCameraAdjuster : public engine::Cloneable<GameCameraAdjuster> {
  public:
    struct CakeParts {
        std::vector<engine::Node*> tierBases;  // each tier's base part, top tier first
        engine::Node* cake = nullptr;          // the cake model
        engine::Node* plateParent = nullptr;
        std::string bottomShape;  // the last tier's shape
    };

    engine::Ref<FocusRect> focusRect;
    // Whether the camera stands the opening view's cake in the rectangle's middle when no banner
    // shows; off where the scene places the picture in its own area.
    bool centresOpening = true;
    std::function<CakeParts()> cakeParts;
    // A number label's holder: its meshes are left out of every box.
    std::function<bool(const engine::Node&)> carriesNumberLabel;
    // A renderer hidden now that is shown once its part has come in, a few frames after the cake
    // is framed: it counts as drawn.
    std::function<bool(const engine::MeshRenderer&)> showsLater;

    struct AdjustParams {
        float dist = 0.f;
        float pos = 0.f;  // the rig height
        float height = 0.f;
        bool matchWidth = false;
        engine::Bounds box;  // the cake's box it was fitted by
        // How far the rectangle's middle stands above the screen's, in half screen heights.
        float roomRise = 0.f;
    };
    // The focus rectangle as laid out at rest, in its canvas's units: its width and height, how
    // far its middle stands above the canvas's, and the canvas's height.
    struct Room {
        float width = 0.f, height = 0.f, rise = 0.f, canvasHeight = 0.f;
    };
    // Fits a cake's box `box` into `room` on a screen of `aspect` (width over height), seen by a
    // camera of `fieldOfView` degrees high; `opening` for the opening view, which looks down at
    // `openingPitch`.
    static AdjustParams FitBox(const engine::Bounds& box, const Room& room, float aspect,
                               float fieldOfView, bool opening, float openingPitch);
    // Fits the cake's box (`box`, or the one measured now) into the focus rectangle, `top` units
    // below its anchor and `bottom` above.
    AdjustParams GetAdjustParams(const engine::Camera& camera, float top, float bottom,
                                 const CakeInfo& cake, bool isStart, bool isWin,
                                 const engine::Bounds* box = nullptr) const;
    engine::Bounds GetBounds() const;
    // The box the cake of `parts` is framed by, the meshes `leftOut` says leave out: its tiers'
    // bases across, the cake with all on it and its plate from top to foot.
    static engine::Bounds BoundsOf(const CakeParts& parts,
                                   const std::function<bool(const engine::MeshRenderer&)>& leftOut);
    // The points of the cake and its plate as drawn, in the world, number labels left out.
    std::vector<glm::vec3> DrawnPoints() const;
    // The world points of the cake's and the plate's meshes that `drawn` counts.
    static std::vector<glm::vec3> PointsOf(
        const CakeParts& parts, const std::function<bool(const engine::MeshRenderer&)>& drawn);
    // The pitch the opening move ends at: the cake's own when it sets one.
    static float OpeningPitch(const CakeInfo& cake);

    // A development aid: the twelve edges of `bounds` as lines for `duration` seconds of game
    // time, the bottom ones blue, red, yellow and magenta, the top ones the same and the upright
    // ones white, grey, green and cyan. The lines hang under this component's node.
    void DrawBounds(const engine::Bounds& bounds, float duration);

  private:
    // Whether `r` draws a number label, whose meshes no box or outline of the cake counts.
    bool IsNumberLabel(const engine::MeshRenderer& r) const;
    engine::Routine RemoveAfter(engine::Ref<engine::Node> lines, float seconds);
};
