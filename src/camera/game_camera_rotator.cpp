#include "camera/game_camera_rotator.h"

#include <algorithm>
#include <cmath>

#include "camera/game_camera.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"

namespace {
constexpr double kStillMovementSquared = 0.000025;  // below 0.005 of the screen
constexpr double kStillBrakeAfter = 0.15;           // s
constexpr double kWinSpinDegreesPerSecond = 30.0;
// The rate the drag and inertia figures are tuned at: at it, one frame is one step.
constexpr double kReferenceFramesPerSecond = 60.0;
// Each held step keeps this share of the previous velocity.
constexpr double kVelocityKeep = 0.8;
}  // namespace

void GameCameraRotator::Awake() {
    gameCamera = GetComponent<GameCamera>();
    timeDragPaused = -1.0;
}

void GameCameraRotator::Start() {
    if (!gameCamera) gameCamera = GetComponent<GameCamera>();
    RefreshDistPivot();
}

double GameCameraRotator::deltaTime() const {
    return gameCamera ? gameCamera->deltaTime : 0.0;
}

double GameCameraRotator::frames() const {
    const double dt = deltaTime();
    return dt > 0.0 ? dt * kReferenceFramesPerSecond : 1.0;
}

double GameCameraRotator::Lerp(double a, double b, double t) {
    return a + (b - a) * std::clamp(t, 0.0, 1.0);
}

void GameCameraRotator::OnTouchStart(glm::vec3 position) {
    prevPos = position;
    isDrag = true;
    timeDragPaused = -1.0;
}

void GameCameraRotator::OnTouchContinue(glm::vec3 position) {
    const glm::vec2 screen = GameCamera::ScreenSize();
    const double t = engine::Time().time();
    const double dt = deltaTime();
    currPos = position;
    // The movement per reference frame, so that the caps and the stillness
    // test mean the same at every frame rate.
    const double n = frames();
    const double screenX = (currPos.x - prevPos.x) / screen.x / n;
    const double screenY = -(currPos.y - prevPos.y) / screen.y / n;
    dragDeltaX = std::clamp(distPivot * screenX, -0.075, 0.075);
    dragDeltaY = std::clamp(distPivot * screenY, -0.05, 0.05);
    isStationaryProlonged = false;
    // Whether the finger rests is a matter of how far it moves on the screen, not of how near the
    // camera is: measured on the scaled deltas, a close camera took a steady drag for a resting
    // finger and braked it, so a tilt fell short of what the finger asked for.
    if (screenX * screenX + screenY * screenY < kStillMovementSquared) {
        if (timeDragPaused == -1.0) {
            timeDragPaused = t;
        } else if (t - timeDragPaused > kStillBrakeAfter) {
            isStationaryProlonged = true;
            const double k = 10.0 + 30.0 * (t - timeDragPaused - kStillBrakeAfter);
            velocityX = Lerp(velocityX, 0.0, k * dt);
            velocityY = Lerp(velocityY, 0.0, k * dt);
        }
    } else {
        timeDragPaused = -1.0;
    }
    if (isPreciseMode) {
        velocityX = 150.0 * dragDeltaX;
        velocityY = 130.0 * dragDeltaY;
    } else {
        // One reference step is v = 0.2 * (150 d) + 0.8 * (v + 2 d): a glide
        // toward 158 d keeping 0.8 of the gap. A longer frame takes n steps
        // of the same glide at once.
        const double keep = std::pow(kVelocityKeep, n);
        const double rest = 1.0 - kVelocityKeep;
        const double targetX = (rest * 150.0 + kVelocityKeep * 2.0) * dragDeltaX / rest;
        velocityX = targetX + (velocityX - targetX) * keep;
        torqueFactor = std::max(0.2, (10.0 - std::abs(velocityX)) / 10.0);
        const double targetY =
            (rest * 130.0 + kVelocityKeep * torqueFactor * 2.0) * dragDeltaY / rest;
        velocityY = targetY + (velocityY - targetY) * keep;
    }
    prevPos = position;
}

void GameCameraRotator::OnTouchRelease() {
    isDrag = false;
    timeDragPaused = -1.0;
    isStationaryProlongedAtRelease = isStationaryProlonged;
    velocityY *= 0.8;
}

void GameCameraRotator::UpdateFrame(glm::vec3& angles, glm::vec3& destAngles, float, float,
                                    float lockX, float lockY, float) {
    RefreshDistPivot();
    if (!isDrag) {
        const double k = isStationaryProlongedAtRelease && !isPreciseMode ? 10.0 : 1.5;
        velocityX = Lerp(velocityX, 0.0, k * deltaTime());
        velocityY = Lerp(velocityY, 0.0, k * deltaTime());
        SlowDownNearVerticalLimit(angles);
    }
    const double n = frames();
    destAngles.x += static_cast<float>(velocityY * n * lockX);
    destAngles.y += static_cast<float>(velocityX * n * lockY);
    angles.x = destAngles.x;
    angles.y = destAngles.y;
}

void GameCameraRotator::SlowDownNearVerticalLimit(const glm::vec3& angles) {
    const double p = angles.x;
    double a;
    if (angleMaxY - p < 20.0) {
        if (velocityY <= 0.0) return;
        a = angleMaxY - p;
    } else if (p - angleMinY < 20.0 && velocityY < 0.0) {
        a = p - angleMinY;
    } else {
        return;
    }
    velocityY =
        Lerp(velocityY, 0.0, (20.0 - a) * std::pow(std::abs(velocityY), 0.7) * 0.3 * deltaTime());
}

void GameCameraRotator::RotateForWin(glm::vec3& angles, glm::vec3& destAngles, float direction) {
    angles.y += static_cast<float>(deltaTime() * kWinSpinDegreesPerSecond * direction);
    destAngles.y = angles.y;
}

void GameCameraRotator::ForceStop() {
    velocityX = 0.0;
    velocityY = 0.0;
}

void GameCameraRotator::RefreshDistPivot() {
    if (!gameCamera || !gameCamera->cakePivot || !gameCamera->camera) return;
    distPivot = glm::distance(gameCamera->cakePivot->transform().position(),
                              gameCamera->camera->transform().position());
}
