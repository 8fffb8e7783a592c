/*
 * Each frame turns touch input and destination values into the camera's pose. Start seeds the
 * clock, the limits and the resting pose from the scene; after that FrameUpdate reads the touches,
 * holds the destinations within their limits, eases the current values toward them and writes the
 * result to the pivot, camera, cake and rig nodes. Input and Focus change destinations and let the
 * view glide, while the Set functions write current and destination alike and so jump. Within a
 * frame the order matters: limits come before easing, and the ground check comes last because it
 * needs the finished pose.
 */
#include "camera/game_camera.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "base/banner_space.h"
#include "camera/game_camera_rotator.h"
#include "camera/portrait_view.h"
#include "camera/touch/camera_zoom_blocker.h"
#include "camera/touch/touch_manager.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace {

GameCamera* live = nullptr;  // not owned

constexpr float kFollowRate = 10.f;       // distance, pan and rig height, per second
constexpr float kAngleFollowRate = 20.f;  // per second
// Without a rotator this holds the sideways turn to 0.075 * 130 = 9.75 degrees a frame.
constexpr float kDragDeltaCap = 0.075f;
constexpr float kDragTurnDegrees = 130.f;  // a full screen width of drag
constexpr float kCoastStopSeconds = 0.1f;
constexpr float kMinDragDelta = 0.01f;

// The share of the remaining way to cover in this frame. At rate 10 and 1/60 s it is about 0.17;
// the cap at 1 makes a long frame land on the target instead of passing it.
float Step(double rate, double dt) {
    return static_cast<float>(std::min(1.0, rate * dt));
}

// The difference b - a taken the short way round, in (-180, 180].
float ShortAngle(float a, float b) {
    // fmod keeps the sign of its first argument and leaves d between -360 and 360, so one
    // correction is enough. From 350 to 10, d is -340 and becomes 20; from 10 to 350 it is 340 and
    // becomes -20.
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

}  // namespace

GameCamera* GameCamera::instance() {
    return live;
}

engine::Event<>& GameCamera::OnStartComplete() {
    // One event serves all cameras and outlives each of them, so a listener has to remove itself.
    static engine::Event<> event;
    return event;
}

glm::vec2 GameCamera::ScreenSize() {
    return {static_cast<float>(engine::Screen::width()),
            static_cast<float>(engine::Screen::height())};
}

// Drag presses are timed on this clock, while the motion steps run on ClockTicks.
float GameCamera::GameTime() const {
    return engine::Time().time();
}

void GameCamera::Awake() {
    live = this;
    rotator = GetComponent<GameCameraRotator>();
}

void GameCamera::OnDestroy() {
    TouchManager::OnZoom().Remove(this, &GameCamera::OnZoom);
    BannerSpace::OnBannerShown().Remove(this, &GameCamera::OnBannerChanged);
    BannerSpace::OnBannerHidden().Remove(this, &GameCamera::OnBannerChanged);
    // Another camera may have woken before this one goes; its registration must stay.
    if (live == this) live = nullptr;
}

void GameCamera::Start() {
    if (!rotator) rotator = GetComponent<GameCameraRotator>();
    // Seeded before the first UpdateDeltaTime, which would otherwise measure from tick zero.
    ticksLastFrame = ClockTicks();
    BannerSpace::OnBannerShown().Add(this, &GameCamera::OnBannerChanged);
    BannerSpace::OnBannerHidden().Add(this, &GameCamera::OnBannerChanged);
    OnBannerChanged();
    UpdateDeltaTime();
    Adjust();
    TouchManager::OnZoom().Add(this, &GameCamera::OnZoom);
    // The destinations start at the pose the scene was laid out in, so the first frames have
    // nothing to glide to.
    destPosition = transform().localPosition();
    cakePosition = destPosition.y;
    if (pivot) initAngles = pivot->transform().eulerAngles();
    angles = destAngles = initAngles;
    initPan = glm::vec3(0.f);
    // The camera sits at local z = -distance, hence the sign.
    if (camera) destDistance = distance = cakeDistance = -camera->transform().localPosition().z;
    // With the default modifiers this gives 0.3 * 1.2 = 0.36 and 1.25 * 1.2 = 1.5, replacing
    // whatever limits were set before Start.
    minDistance = distanceMinModifier * 1.2f;
    maxDistance = distanceMaxModifier * 1.2f;
    if (camera) {
        camera->nearClipPlane = kNearClipPlane;
        camera->farClipPlane = kFarClipPlane;
    }
    started_ = true;
}

float GameCamera::WidthFactorFor(float aspect) {
    return aspect > kPortraitAspect ? aspect / kPortraitAspect : 1.f;
}

float GameCamera::FieldOfViewFor(float aspect) {
    return PortraitFieldOfView(aspect, kFieldOfView);
}

// The height must not be zero. A 1080 by 1920 screen gives an aspect of 0.5625, 30 degrees and a
// tangent of about 0.268.
GameCamera::Lens GameCamera::LensFor(glm::vec2 size) {
    Lens lens;
    lens.aspect = size.x / size.y;
    lens.fieldOfView = FieldOfViewFor(lens.aspect);
    lens.tanHalfHeight = std::tan(glm::radians(lens.fieldOfView) * 0.5f);
    return lens;
}

void GameCamera::Adjust() {
    const Lens lens = LensFor(ScreenSize());
    screenWidthFactor = WidthFactorFor(lens.aspect);
    if (camera) camera->fieldOfView = lens.fieldOfView;
}

// The engine's real-time clock in 100 ns ticks: steady, unaffected by the
// time scale, and driven by the fixed step in tests and scripts.
std::int64_t GameCamera::ClockTicks() {
    return static_cast<std::int64_t>(engine::Time().realtimeSinceStartup() * tickPerSecond);
}

void GameCamera::UpdateDeltaTime() {
    const std::int64_t ticks = ClockTicks();
    deltaTime = static_cast<double>(ticks - ticksLastFrame) / tickPerSecond;
    // Advanced on every call, so a second call within a frame, as from ForceDestPosition, counts
    // only the time since the first, and a long stall is not counted again.
    ticksLastFrame = ticks;
    if (deltaTime > kMaxCameraFrameSeconds) deltaTime = engine::Time().deltaTime();
}

void GameCamera::Update() {
    UpdateDeltaTime();
    FrameUpdate();
}

void GameCamera::FrameUpdate() {
    UpdateWin();
    const auto& scene = TouchManager::sceneTouches();
    // One finger turns the cake; a pinch arrives through OnZoom instead.
    if (isInteractive && scene.size() == 1) HandleTouch();
    // A drag that a pinch took over, or that lost its last finger without a
    // release, ends here rather than leaving the rotator dragging for ever.
    if (scene.empty() && isDown) ReleaseDrag();
    ApplyLimits();

    distance += (destDistance - distance) * Step(kFollowRate, deltaTime);
    pan += (destPan - pan) * Step(kFollowRate, deltaTime);
    // The banner's offset is a share of the distance, so it shifts the picture equally at every
    // zoom: -0.05 lowers the camera by 0.05 at distance 1 and by 0.025 at distance 0.5.
    if (camera)
        camera->transform().SetLocalPosition({pan.x, pan.y + distance * panOffsetY, -distance});

    if (rotator) {
        rotator->UpdateFrame(angles, destAngles, dragDeltaX, dragDeltaY, lockRotateFactors.x,
                             lockRotateFactors.y, lockRotateFactors.z);
    } else {
        // The last drag delta keeps turning the cake after release, fading by about a thirtieth of
        // itself per frame at 60 frames a second.
        destAngles.y += dragDeltaX * lockRotateFactors.y * kDragTurnDegrees;
        dragDeltaX += (0.f - dragDeltaX) * Step(2.0, deltaTime);
    }

    if (dragMode == DragMode::Rotate) {
        // A drag may overshoot the limits by the springs; once released, the pitch settles back.
        const float lower = minVerticalAngle - springVerticalAngle * springVerticalFactor;
        // With the default values a drag may reach from -5 - 4 * 2.5 = -15 up to 84 + 4 = 88
        // degrees, still short of looking straight down.
        const float upper = maxVerticalAngle + springVerticalAngle;
        destAngles.x = std::clamp(destAngles.x, lower, upper);
        angles.x = std::max(angles.x, lower);
    } else {
        destAngles.x = std::clamp(destAngles.x, minVerticalAngle, maxVerticalAngle);
    }
    // Both angles shift by the same turn, so the gap left to ease stays the same: destination 190
    // and current 175 become -170 and -185, still 15 apart.
    if (destAngles.y > 180.f) {
        destAngles.y -= 360.f;
        angles.y -= 360.f;
    }
    if (destAngles.y < -180.f) {
        destAngles.y += 360.f;
        angles.y += 360.f;
    }
    const float k = Step(kAngleFollowRate, deltaTime);
    angles.x += ShortAngle(angles.x, destAngles.x) * k;
    angles.y += ShortAngle(angles.y, destAngles.y) * k;
    angles.z = 0.f;
    PlaceRig();
    transform().SetLocalPosition(transform().localPosition() +
                                 (destPosition - transform().localPosition()) *
                                     Step(kFollowRate, deltaTime));
    // Small deltas leave the direction alone, so the way of the last real drag is remembered after
    // the cake stops.
    if (std::abs(dragDeltaX) > kMinDragDelta) dragDirection = dragDeltaX >= 0.f ? 1.f : -1.f;
    // Runs after the pivot and the rig have moved, since it reads the eye's world position. It
    // lifts only the camera node, and the next frame places that again from distance and pan.
    KeepAboveTheGround();
}

void GameCamera::KeepAboveTheGround() {
    engine::PhysicsWorld* world = engine::PhysicsWorld::current();
    if (!camera || !pivot || !world) return;
    const glm::vec3 eye = camera->transform().position();
    // Straight down from the cake's middle height (or the eye's, when higher) over the eye: the
    // first thing of the scene there is what the cake stands on, and the eye stays above it.
    const glm::vec3 over(eye.x, std::max(eye.y, pivot->transform().position().y), eye.z);
    const engine::Node* cake = cakePivot.get();
    // The cake itself and the numbers' own colliders are not ground.
    const std::function<bool(const engine::Collider&)> cakes = [cake](const engine::Collider& c) {
        if (c.node().CompareTag("Number")) return true;
        // Colliders may sit at any depth under the turntable, so the whole chain of parents is
        // searched.
        for (const engine::Node* n = &c.node(); n; n = n->parent())
            if (n == cake) return true;
        return false;
    };
    engine::RaycastHit ground;
    if (!world->Raycast({over, {0.f, -1.f, 0.f}}, ground, engine::kUnlimitedDistance,
                        engine::kAllLayers, cakes))
        return;
    // With the ground at 0 and the eye at -0.05, the eye is raised to 0.01; an eye already higher
    // is not moved.
    const float lowest = ground.point.y + kEyeOverGround;
    if (eye.y < lowest) camera->transform().SetPosition({eye.x, lowest, eye.z});
}

void GameCamera::PlaceRig() {
    if (pivot) pivot->transform().SetEulerAngles({angles.x, 0.f, 0.f});
    if (cakePivot) cakePivot->transform().SetEulerAngles({0.f, -angles.y, 0.f});
}

void GameCamera::ApplyLimits() {
    const auto& scene = TouchManager::sceneTouches();
    // While a pinch is held the destinations may pass the limits by the springs, by default out to
    // 1.5 + 0.1 = 1.6. Once the fingers lift, the firm limits below pull the destination back to
    // 1.5 and the view eases after it.
    if (!scene.empty() && dragMode == DragMode::Zoom) {
        destDistance = std::clamp(destDistance, minDistance - minSpringDistance,
                                  maxDistance + maxSpringDistance);
        destPan.x = std::clamp(destPan.x, minPanX - springPanX, maxPanX + springPanX);
        destPan.y = std::clamp(destPan.y, minPanY - springPanY, maxPanY + springPanY);
        return;
    }
    if (scene.empty()) {
        dragMode = DragMode::None;
        // OnZoom forbids turning, so a finger left over from a pinch cannot swing the cake; only
        // lifting all fingers allows it again.
        canRotate = true;
    }
    // std::clamp needs each minimum to be no greater than its maximum, so code that sets the
    // limits has to keep them in order.
    destDistance = std::clamp(destDistance, minDistance, maxDistance);
    destPan.x = std::clamp(destPan.x, minPanX, maxPanX);
    destPan.y = std::clamp(destPan.y, minPanY, maxPanY);
}

void GameCamera::HandleTouch() {
    engine::Input& in = engine::Engine::Get().input();
    const glm::vec2 mouse = in.mousePosition();
    const glm::vec3 pointer{mouse.x, mouse.y, 0.f};
    const float width = ScreenSize().x;

    // Only the start of a drag is barred over the UI; one already running goes on when the finger
    // crosses a button.
    if (!isWinFirst && !TouchManager::IsPointerOverUIObject()) {
        if (in.GetMouseButtonDown(engine::MouseButton::Left)) {
            if (canStopAnimation) StartDrag(pointer);
        } else {
            // A frame without a new press arms the next one, which ends the effect of
            // IgnoreCurrentTouch.
            canStopAnimation = true;
        }
    }
    if (!isWinFirst && isDown && in.GetMouseButton(engine::MouseButton::Left) && canRotate) {
        if (rotator) rotator->OnTouchContinue(pointer);
        if (!isStopped && GameTime() - downTime > kCoastStopSeconds) isStopped = true;
        // A press may land while the cake still coasts. The finger takes over once the coast has
        // faded below 0.01 or 0.1 s has passed; until then downPos stays at the press, so the
        // first delta covers all the movement since.
        if (std::abs(dragDeltaX) < kMinDragDelta || isStopped) {
            isStopped = true;
            if (!isBothDirection && std::abs(dragDeltaX) <= kMinDragDelta) isBothDirection = true;
            currPos = pointer;
            // On a 1080 pixel wide screen with both factors at 1, 54 pixels give 0.05, and the cap
            // is met at 81. The vertical delta is divided by the width too, so equal finger travel
            // counts equally on both axes.
            dragDeltaX =
                std::clamp(screenWidthFactor * rotateFactor * (currPos.x - downPos.x) / width,
                           -kDragDeltaCap, kDragDeltaCap);
            dragDeltaY = -screenWidthFactor * rotateFactor * (currPos.y - downPos.y) / width;
            if (!rotator && isBothDirection)
                destAngles.x += lockRotateFactors.x * dragDeltaY * kDragTurnDegrees;
            downPos = currPos;
        }
    }
    if ((isDown || isWinFirst) && in.GetMouseButtonUp(engine::MouseButton::Left)) ReleaseDrag();
}

void GameCamera::StartDrag(glm::vec3 pointer) {
    isDown = true;
    isStopped = false;
    downPos = pointer;
    downTime = GameTime();
    dragMode = DragMode::Rotate;
    isBothDirection = false;
    // Running tweens would go on writing the values the finger now steers.
    KillAllTweens();
    if (rotator) rotator->OnTouchStart(pointer);
}

void GameCamera::ReleaseDrag() {
    isWinFirst = false;
    isDown = false;
    isStopped = true;
    dragMode = DragMode::None;
    if (rotator) rotator->OnTouchRelease();
    // A finger that had come to rest leaves no drift; a larger delta stays and becomes the coast.
    if (std::abs(dragDeltaX) < kMinDragDelta) dragDeltaX = 0.f;
}

void GameCamera::OnZoom(const ZoomGesture& g) {
    if (!isInteractive && !isWinFirst) return;
    for (const auto& hit : TouchManager::GetUIObjectUnderPointer())
        if (hit.node && hit.node->GetComponent<CameraZoomBlocker>()) return;
    // A pinch ends any one-finger drag it grew out of.
    if (isDown) ReleaseDrag();
    // Set after ReleaseDrag, which resets the mode to None.
    dragMode = DragMode::Zoom;
    const float width = ScreenSize().x;
    // Fingers spreading by 216 pixels on a 1080 pixel wide screen bring the camera 0.5 * 0.2 = 0.1
    // nearer. A lock factor of 0 cancels the change, and ApplyLimits bounds it in the next frame
    // update.
    destDistance -= screenWidthFactor * zoomFactor * (g.zoomDelta / width) * lockZoomFactor;
    destPan.x -= (g.panDelta.x / width) * panFactor * screenWidthFactor * lockPanFactor;
    destPan.y -= (g.panDelta.y / width) * panFactor * screenWidthFactor * lockPanFactor;
    canRotate = false;
}

void GameCamera::IgnoreCurrentTouch() {
    // Covers the case where HandleTouch has yet to see this press; the release below covers the
    // one where it already has.
    canStopAnimation = false;
    isWinFirst = false;
    // The camera may already have taken this very press for a drag earlier in the frame; that
    // drag is not the player's (a winning fill would otherwise hold the win spin off for a while).
    if (isDown && engine::Engine::Get().input().GetMouseButtonDown(engine::MouseButton::Left))
        ReleaseDrag();
}

// Starts a drag without the UI and canStopAnimation checks. If no finger is on the scene, the next
// FrameUpdate releases it.
void GameCamera::FakeTouch() {
    const glm::vec2 mouse = engine::Engine::Get().input().mousePosition();
    StartDrag({mouse.x, mouse.y, 0.f});
}

void GameCamera::SetAngles(glm::vec3 value) {
    angles = destAngles = value;
    // A leftover coast would turn the cake away from the angles just set.
    dragDeltaX = 0.f;
}

void GameCamera::SetPan(glm::vec3 value) {
    pan = destPan = value;
}

// Moves the camera only; cakeDistance, which GetCakeDistance returns, keeps its value.
void GameCamera::SetCakeDistance(float dist) {
    distance = destDistance = dist;
}

void GameCamera::ForceDestPosition() {
    angles = destAngles;
    distance = destDistance;
    pan = destPan;
    dragDeltaX = 0.f;
    UpdateDeltaTime();
    // Writes the pose to the nodes at once. The rig's height is not snapped and takes one ordinary
    // easing step.
    FrameUpdate();
}

// panOffsetYTween is not among these, so starting a drag leaves it running.
void GameCamera::KillAllTweens() {
    posTween.Kill();
    disTween.Kill();
    angTween.Kill();
    panTween.Kill();
    paramsTween.Kill();
    paramsTween = {};
}

void GameCamera::Focus(float height, float dist) {
    destPosition = {0.f, height, 0.f};
    destAngles.x = initAngles.x;
    destDistance = dist;
    destPan = initPan;
    // The limits move with the distance, or ApplyLimits would pull the new destination back into
    // the old range. A distance of 1.2 gives 0.36 to 1.5 by default.
    minDistance = distanceMinModifier * dist;
    maxDistance = distanceMaxModifier * dist;
    dragDeltaX = 0.f;
}

void GameCamera::RotateTo(glm::vec3 value) {
    // Only the pitch is taken from the value; the yaw stays where it is heading.
    destAngles.x = value.x;
    dragDeltaX = 0.f;
}

// Takes the current values, not the destinations, so restoring a state saved during a glide holds
// the view where it was at that moment.
GameCameraExtensions::GameCameraState GameCameraExtensions::GetState(const GameCamera& camera) {
    return {camera.angles, camera.pan, camera.distance};
}

// The rig height, the limits and cakeDistance are not part of the state and stay as they are.
void GameCameraExtensions::SetState(GameCamera& camera, const GameCameraState& state) {
    camera.SetAngles(state.angles);
    camera.SetPan(state.pan);
    camera.SetCakeDistance(state.distance);
}
