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
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class CakeInfo;
class FocusRect;

namespace engine {
class Camera;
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
    std::function<CakeParts()> cakeParts;
    // The opening view stands the cake in the rectangle's middle too, not in
    // the screen's: for a scene whose controls below the rectangle would
    // otherwise cover the foot of a cake framed for the opening.
    bool placeOpeningInRect = false;
    // A number label's holder: its meshes are left out of every box.
    std::function<bool(const engine::Node&)> carriesNumberLabel;

    struct AdjustParams {
        float dist = 0.f;
        float pos = 0.f;  // the rig height seen from `dist`
        float height = 0.f;
        bool matchWidth = false;
        float center = 0.f;  // the middle of the cake's box
        float bottom = 0.f;  // the foot of the cake's box: where the plate stands
        float rise = 0.f;    // the rectangle's middle above the screen's, in screen heights
        float pitch = 0.f;   // the pitch the view comes to rest at
    };
    // The rig height that puts the middle of the cake in the middle of the
    // rectangle when the camera rests `distance` away.
    static float RigHeight(const AdjustParams& params, float distance, float fieldOfView);
    // Fits the cake's box into the focus rectangle, `top` units below its
    // anchor and `bottom` above.
    AdjustParams GetAdjustParams(const engine::Camera& camera, float top, float bottom,
                                 const CakeInfo& cake, bool isStart, bool isWin) const;
    engine::Bounds GetBounds() const;
    // The plate's box, when the cake stands on one. Plates are wider than
    // the tiers, so the tier box alone can leave their corners off screen.
    std::optional<engine::Bounds> GetPlateBounds() const;
    // How far the plate reaches from the turntable's axis.
    float PlateRadius() const;
    // The least distance at which the plate, seen as `params` frame the
    // cake, stays inside the screen's middle `share` of its width; 0 without
    // a plate. A `turning` cake (the win view spins) shows the plate from
    // every side, so its reach counts in every direction.
    float PlateDistance(const engine::Camera& camera, const AdjustParams& params, bool turning = false,
                        float share = kPlateShare) const;

    // A development aid: the twelve edges of `bounds` as lines for `duration` seconds of game
    // time, the bottom ones blue, red, yellow and magenta, the top ones the same and the upright
    // ones white, grey, green and cyan. The lines hang under this component's node.
    void DrawBounds(const engine::Bounds& bounds, float duration);

    static constexpr float kPlateShare = 0.88f;

  private:
    engine::Routine RemoveAfter(engine::Ref<engine::Node> lines, float seconds);
};
