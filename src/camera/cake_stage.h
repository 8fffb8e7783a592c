#pragma once
// The stage every cake scene stands on: the game camera's rig looking at a
// turntable at the world origin, the key light, and the live cake on the
// turntable. The scene owns every node; the caller adds its controller.

#include "engine/core/math.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
class CakeModel;

struct CakeStage {
    engine::Node* turntable = nullptr;
    CakeModel* cake = nullptr;
};

// `background` fills the camera's view behind the cake (the look's ground color).
CakeStage BuildCakeStage(engine::Scene& scene, const engine::Color& background);
