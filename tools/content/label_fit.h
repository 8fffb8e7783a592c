#pragma once
// Where each numbered part of an item carries its label, and how big. An eye
// looks at the part from the side its number was put on, a little from above,
// as the coloring camera does; the label goes to the middle of the largest
// box of a number's shape that the part shows there unhidden by the item's
// other parts, and is sized to that box, so that its digits stay on the part
// and off its outline. The label's point lies just inside the part, so it
// stays over the part's middle when the cake turns a little. A part of the
// scene behind the cake is seen as the coloring camera sees it: its label goes
// where the opening view shows the part round the cake, and the view a hint on
// it flies to as well; so is a table's, round its plate. A plate's goes on the
// rim that shows in front of the cake, round what the recipe says stands on it.

#include <string_view>

#include "camera/game_camera.h"
#include "content/item_kit.h"

namespace content {

// A coloring camera a scene's labels are fitted for, in the scene's own measure: the scene's id,
// the distance the camera opened at and the one its cake is framed at (the opening distance when
// none; a cake's camera offset sets them apart), the rig's height over the scene's origin, the
// scale the scene stands at in the world, and the shares of the framed distance the camera may
// pan sideways and up.
struct SceneHintCamera {
    std::string_view sceneId;
    float opensAt = 1.f;
    float framedAt = 0.f;
    float rigHeight = 0.f;
    float sceneScale = 1.f;
    float panSide = GameCamera::kPanSideShare;
    float panUp = 0.f;
};
// Where that camera's hint on a part of the scene stands, in the scene's measure, and the pitch
// it looks down at.
struct SceneHintPose {
    glm::vec3 from{0.f};
    float pitch = 0.f;
};
// The pose the game's camera flies to for a hint on a part whose number stands at `at` in the
// scene (at `local` in its part), the number's half size `numberHalf` in the world, seen in
// `view` (none: on the screen the labels are fitted for, with a banner showing).
SceneHintPose SceneHintEye(const SceneHintCamera& camera, glm::vec3 at, glm::vec3 local,
                           glm::vec2 numberHalf, const GameCamera::HintView* view = nullptr);

// Moves every number pivot of `item` and gives it a scaler ("OutlineNumberScaler", its "scale")
// no larger than 1. A label keeps its size in the world whatever the scale of what carries it, so
// an item that only ever stands scaled up, a garnish on a widened tier or a decoration set larger,
// has that much more room for it: `standsAt` is the smallest scale the item stands at.
void FitLabels(ItemBuild& item, float standsAt = 1.f);

}  // namespace content
