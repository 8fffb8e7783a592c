#pragma once
// The stage every cake scene stands on: the game camera's rig looking at a
// turntable at the world origin, the key light, and the live cake on the
// turntable. The scene owns every node; the caller adds its controller.

namespace engine {
class Node;
class Scene;
}  // namespace engine
class CakeModel;

struct CakeStage {
    engine::Node* turntable = nullptr;
    CakeModel* cake = nullptr;
};

CakeStage BuildCakeStage(engine::Scene& scene);
