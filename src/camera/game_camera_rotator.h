#pragma once
// GameCameraRotator: the orbit camera's full inertia model. A fling keeps
// the cake turning, fading slowly; a finger held still brakes it, harder the
// longer it rests; a vertical fling slows before the top and bottom pitch;
// and the faster the cake spins, the less a vertical drag tilts it.
// Velocities are in degrees per 1/60 s and drag deltas in screen fractions
// per 1/60 s: every frame scales them by its own length, so a drag turns and
// coasts alike at any frame rate, exactly as frame by frame at 60 fps.
//
// A component on the camera's rig, beside GameCamera, which calls it; it
// holds no state of the camera's own. Main thread only.

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

class GameCamera;

class GameCameraRotator : public engine::Cloneable<GameCameraRotator> {
  public:
    engine::Ref<GameCamera> gameCamera;
    double velocityX = 0.0;  // yaw, degrees per reference frame (1/60 s)
    double velocityY = 0.0;  // pitch, degrees per reference frame
    double dragDeltaX = 0.0;
    double dragDeltaY = 0.0;
    double distPivot = 0.0;
    double torqueFactor = 0.0;
    bool isDrag = false;
    bool isStationaryProlonged = false;
    bool isStationaryProlongedAtRelease = false;
    glm::vec3 prevPos{0.f}, currPos{0.f};
    static constexpr double angleMaxY = 84.0;
    static constexpr double angleMinY = -5.0;
    bool isPreciseMode = false;
    double timeDragPaused = -1.0;

    void OnTouchStart(glm::vec3 position);
    void OnTouchContinue(glm::vec3 position);
    void OnTouchRelease();
    void UpdateFrame(glm::vec3& angles, glm::vec3& destAngles, float cameraDragDeltaX,
                     float cameraDragDeltaY, float lockX, float lockY, float lockZ);
    void SlowDownNearVerticalLimit(const glm::vec3& angles);
    void RotateForWin(glm::vec3& angles, glm::vec3& destAngles, float direction);
    void ForceStop();
    void RefreshDistPivot();
    static double Lerp(double a, double b, double t);
    double dragDeltaMagnitudeSquared() const {
        return dragDeltaX * dragDeltaX + dragDeltaY * dragDeltaY;
    }
    double deltaTime() const;
    // This frame's length in reference frames (1 at 60 fps).
    double frames() const;

    void Awake() override;
    void Start() override;
};
