/*
 * Moves the authoring cameras by letting shown values chase destination values. Gestures, presets
 * and Focus set the destinations; Update clamps them, closes part of the gap each frame and writes
 * the result to the camera and pivot nodes. Start has to come first, because it reads the starting
 * pose and derives the distance limits from it. The kind given at construction selects the
 * branches where the three cameras differ.
 */
#include "camera/preview_cameras.h"

#include <algorithm>
#include <cmath>

#include "camera/portrait_view.h"
#include "camera/touch/touch_manager.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace {

PreviewCamera* previewInstance = nullptr;          // not owned
PreviewSideCamera* sideInstance = nullptr;         // not owned
ConstructorCamera* constructorInstance = nullptr;  // not owned

// Rates per second: a frame closes rate * dt of the remaining gap, so at 1/60 s a rate of 10
// closes about 17 percent and a rate of 3 closes 5 percent.
constexpr float kFollowRate = 10.f;     // distance, pan, tilt, rig position
constexpr float kTurnFollowRate = 3.f;  // the item's turn
constexpr float kPresetSeconds = 0.5f;

float Lerp(float a, float b, float t) {
    // The clamp stops a long frame from overshooting: at rate 10 a 0.2 s frame gives t = 2, which
    // ends at b instead of swinging past it.
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) {
    return a + (b - a) * std::clamp(t, 0.f, 1.f);
}
// Each kind keeps its own instance: the last one made, until it is destroyed.
template <class T>
void RegisterIn(T*& slot, T* self, bool on) {
    // A component clears the slot only while it holds it. If B is made after A, destroying A
    // leaves B in place; destroying B leaves null, not A.
    if (on)
        slot = self;
    else if (slot == self)
        slot = nullptr;
}

float ScreenWidth() {
    return static_cast<float>(engine::Screen::width());
}

}  // namespace

void OrbitCameraBase::Start() {
    TouchManager::OnDrag().Add(this, &OrbitCameraBase::OnDrag);
    TouchManager::OnZoom().Add(this, &OrbitCameraBase::OnZoom);
    destPosition = transform().position();
    engine::Node* angleSource = kind_ == Kind::Side ? cakePivot.get() : pivot.get();
    if (angleSource) initAngles = destAngles = angles = angleSource->transform().eulerAngles();
    if (camera) {
        const glm::vec3 local = camera->transform().localPosition();
        initPan = kind_ == Kind::Constructor ? glm::vec3(0.f) : glm::vec3(local.x, local.y, 0.f);
        destPan = pan = initPan;
        // The camera looks from the negative z side of its rig, so a local z of -2 is a distance
        // of 2; Update writes it back with the sign turned again.
        distance = destDistance = -local.z;
    }
    // The limits lie around the starting distance: 2 with the default deltas gives 1.6 to 2.2.
    minDistance = distance - minDistanceDelta;
    maxDistance = distance + maxDistanceDelta;
}

void OrbitCameraBase::OnDestroy() {
    // The handlers were added with this object's pointer; left in place, they could be called
    // after it is gone.
    TouchManager::OnDrag().Remove(this, &OrbitCameraBase::OnDrag);
    TouchManager::OnZoom().Remove(this, &OrbitCameraBase::OnZoom);
    Register(false);
}

void OrbitCameraBase::SetRendering(bool value) {
    // rendering_ starts true, so a first call with true changes nothing on the camera component.
    if (rendering_ == value) return;
    rendering_ = value;
    if (camera) camera->SetEnabled(value);
}

void OrbitCameraBase::OnDrag(const DragGesture& g) {
    if (!interactive_) return;
    dragMode = DragMode::Rotate;
    // A drag as long as the screen is wide asks for 180 degrees at rotateFactor 1. Vertical drags
    // are scaled by the width too, so both directions feel alike.
    const float k = rotateFactor / ScreenWidth() * 180.f;
    destAngles.x -= g.dragDelta.y * k;
    destAngles.y += g.dragDelta.x * k;
}

void OrbitCameraBase::OnZoom(const ZoomGesture& g) {
    if (!interactive_) return;
    dragMode = DragMode::Zoom;
    destDistance -= zoomFactor * g.zoomDelta / ScreenWidth();
    destPan.x -= g.panDelta.x * panFactor / ScreenWidth();
    destPan.y -= g.panDelta.y * panFactor / ScreenWidth();
}

void OrbitCameraBase::Adjust() {
    // No screen yet (no window, or a logic-only engine): nothing to fit the view to.
    if (engine::Screen::width() <= 0 || engine::Screen::height() <= 0) return;
    const float a =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // At 1080 by 2400 the aspect is 0.45, and a reference of 30 degrees opens to about 37.
    const float fov = PortraitFieldOfView(a, referenceFieldOfView());
    if (camera) camera->fieldOfView = fov;
    if (previewCamera && kind_ != Kind::Constructor) previewCamera->fieldOfView = fov;
}

void OrbitCameraBase::Update() {
    const float dt = engine::Time().deltaTime();
    const bool touching = !TouchManager::sceneTouches().empty();
    // The springs give way only during a zoom with fingers down. With limits of 1.6 to 2.2 a pinch
    // can reach 1.54 or 2.3; on release the other branch clamps the destination and the shown
    // distance eases back.
    if (interactive_ && touching && dragMode == DragMode::Zoom) {
        destDistance = std::clamp(destDistance, minDistance - minSpringDistance,
                                  maxDistance + maxSpringDistance);
        destPan.x = std::clamp(destPan.x, minPanX - springPanX, maxPanX + springPanX);
        destPan.y = std::clamp(destPan.y, minPanY - springPanY, maxPanY + springPanY);
    } else {
        destDistance = std::clamp(destDistance, minDistance, maxDistance);
        destPan.x = std::clamp(destPan.x, minPanX, maxPanX);
        destPan.y = std::clamp(destPan.y, minPanY, maxPanY);
        // Rotate survives while the finger stays down, which keeps the wider tilt range below in
        // force.
        if (!interactive_ || !touching) dragMode = DragMode::None;
    }
    distance = Lerp(distance, destDistance, dt * kFollowRate);
    // 0 at the nearest limit and 1 at the farthest; the springs can carry it slightly past either
    // end. An empty range gives 0 instead of a division by zero.
    distanceFactor =
        maxDistance > minDistance ? (distance - minDistance) / (maxDistance - minDistance) : 0.f;
    pan = Lerp(pan, destPan, dt * kFollowRate);
    if (camera) camera->transform().SetLocalPosition({pan.x, pan.y, -distance});

    // The tilt needs no limits here, since this kind writes angles.x to no node.
    if (kind_ == Kind::Side) {
        // Never clip nearer than the near plane.
        const float far = camera ? std::max(camera->nearClipPlane + 0.00001f, distance) : distance;
        if (camera) camera->farClipPlane = far;
        if (previewCamera) previewCamera->farClipPlane = far;
    } else if (dragMode == DragMode::Rotate) {
        // The give is three times larger at the bottom: the defaults allow -20 to 89 during a
        // drag, then the tilt eases back into -5 to 84.
        destAngles.x = std::clamp(destAngles.x, minVerticalAngle - 3.f * springVerticalAngle,
                                  maxVerticalAngle + springVerticalAngle);
    } else {
        destAngles.x = std::clamp(destAngles.x, minVerticalAngle, maxVerticalAngle);
    }
    angles.x = Lerp(angles.x, destAngles.x, dt * kFollowRate);
    // The turn is neither clamped nor wrapped, so going from 10 to 370 makes a full round.
    angles.y = Lerp(angles.y, destAngles.y, dt * kTurnFollowRate);
    angles.z = 0.f;

    if (kind_ != Kind::Side && pivot) pivot->transform().SetEulerAngles({angles.x, 0.f, 0.f});
    if (cakePivot) {
        if (kind_ == Kind::Constructor) {
            // Adds to the node's current turn, 18 degrees a second or one round in 20 s; angles.y
            // is not used, so drags don't turn this cake.
            const glm::vec3 e = cakePivot->transform().localEulerAngles();
            cakePivot->transform().SetLocalEulerAngles(
                {e.x, e.y + ConstructorCamera::kTurnDegreesPerSecond * dt, e.z});
        } else if (interactive_) {
            // Turning the cake by the negative angle looks like orbiting the camera. With
            // interaction off the node is left alone, so another view can turn it.
            cakePivot->transform().SetEulerAngles({0.f, -angles.y, 0.f});
        }
    }
    if (kind_ != Kind::Side)
        transform().SetLocalPosition(
            Lerp(transform().localPosition(), destPosition, dt * kFollowRate));
}

// ---- PreviewCamera

PreviewCamera* PreviewCamera::instance() {
    return previewInstance;
}

void PreviewCamera::Register(bool on) {
    RegisterIn(previewInstance, this, on);
}

void PreviewCamera::GoTo(const TargetPreset& target) {
    // A tween still running from an earlier preset would go on writing the same destination.
    angTween_.Kill();
    disTween_.Kill();
    panTween_.Kill();
    // The tweens drive destinations, so Update still clamps them and the view settles a little
    // after the tween ends.
    angTween_ = Tweens().To(destAngles, target.angles, kPresetSeconds).Ease(engine::Ease::OutCubic);
    disTween_ =
        Tweens().To(destDistance, target.distance, kPresetSeconds).Ease(engine::Ease::OutCubic);
    panTween_ = Tweens().To(destPan, target.pan, kPresetSeconds).Ease(engine::Ease::OutCubic);
}

void PreviewCamera::SaveTarget(const std::string& name) {
    // Stores destinations, not shown values, so a preset saved in mid-movement records where the
    // view is heading. A repeated name adds a second entry.
    targets.push_back(TargetPreset{name, destAngles, destDistance, destPan, nullptr});
}

// ---- PreviewSideCamera

PreviewSideCamera* PreviewSideCamera::instance() {
    return sideInstance;
}

void PreviewSideCamera::Register(bool on) {
    RegisterIn(sideInstance, this, on);
}

// ---- ConstructorCamera

ConstructorCamera* ConstructorCamera::instance() {
    return constructorInstance;
}

void ConstructorCamera::Register(bool on) {
    RegisterIn(constructorInstance, this, on);
}

void ConstructorCamera::Focus(float height, float dist) {
    destPosition = {0.f, height, 0.f};
    destAngles.x = initAngles.x;
    destPan = initPan;
    destDistance = dist;
    // The limits must move with the distance, or Update would pull it back: under 1.6 to 2.2, a
    // focus at 5 would stop at 2.2.
    minDistance = dist - minDistanceDelta;
    maxDistance = dist + maxDistanceDelta;
}
