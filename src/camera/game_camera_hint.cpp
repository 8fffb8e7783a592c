// GameCamera's flight to a hinted part: a view in which the part is plainly
// visible, turned by sight-line tests until nothing hides it, arriving a
// little too far and closing in.

#include <algorithm>
#include <cmath>

#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/cake_layer.h"
#include "cake/live/cake_model.h"
#include "cake/live/colored_objects_tracker.h"
#include "cake/live/outline_number.h"
#include "cake/live/outline_object.h"
#include "camera/focus_room.h"
#include "camera/game_camera.h"
#include "camera/game_camera_rotator.h"
#include "coloring/hint_override.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"

namespace {

// Chooses a pitch, yaw, pan and distance for the kind of thing hinted at, bends that pose to the
// limits and to the free room on screen, and tweens the camera there. FocusOn drives it: its cases
// measure the target from the rig, and for decorations and garnishes cast rays from trial poses.
// HintEnd then clamps the pose and has KeptInRoom correct it. The scene is reached through one
// shared HintLookups table, and the pan and distance limits come from fields set when the cake is
// framed. The flight tweens the dest fields, and SetDistanceAfter writes the last distance
// afterwards.
constexpr float kHintSeconds = 0.25f;
constexpr float kTutorialHintSeconds = 0.75f;
constexpr float kOvershoot = 0.15f;  // the flight ends this much farther, then closes in
constexpr float kDecorTurnStep = 6.f;
constexpr int kDecorTurnSteps = 15;  // up to 90 degrees either way
constexpr float kRestoreSeconds = 0.5f;
// Each search halves the span of distances, so 24 of them narrow it about 17 million times.
constexpr int kRoomSearches = 24;
// A hint turns its view up or down by whole degrees, this far at most, where neither its pan nor
// its distance shows its target.
constexpr int kMostRoomTurn = 20;

// The poses here are in degrees, so these helpers convert on the way into and out of the standard
// functions.
float Sin(float deg) {
    return std::sin(glm::radians(deg));
}
float Cos(float deg) {
    return std::cos(glm::radians(deg));
}
float Atan2(float y, float x) {
    return glm::degrees(std::atan2(y, x));
}
// Adds or takes off one turn at most, which is enough for angles within 540 degrees of zero: -270
// becomes 90.
float Wrap(float a) {
    if (a > 180.f) a -= 360.f;
    if (a < -180.f) a += 360.f;
    return a;
}
// Zero counts as positive, so the result is never 0 and can be used as a factor.
float SignOf(float v) {
    return v >= 0.f ? 1.f : -1.f;
}

// The lookups of the live cake: its decorations, garnishes and tiers as the
// scene's components place them.
GameCamera::HintLookups CakeLookups() {
    // Entries may stay empty, as cakeModel does here: FocusOn tests each one before calling it and
    // has a fallback, which for cakeModel is cakePivot.
    GameCamera::HintLookups look;
    look.itemOf = [](engine::Node& n) -> engine::Node* {
        // A decoration is looked for before a garnish, so a node that has both above it belongs to
        // the decoration.
        if (auto* decor = n.GetComponentInParent<CakeDecor>(true)) return &decor->node();
        if (auto* garnish = n.GetComponentInParent<CakeGarniture>(true)) return &garnish->node();
        return nullptr;
    };
    look.tierBodyOf = [](engine::Node& n) -> engine::Node* {
        auto* layer = n.GetComponentInParent<CakeLayer>(true);
        return layer && layer->cakeBase ? &layer->cakeBase->node() : nullptr;
    };
    look.tierScaleOf = [](engine::Node& n) {
        auto* layer = n.GetComponentInParent<CakeLayer>(true);
        return layer ? layer->transform().localScale().x : 1.f;
    };
    look.hintAngleOffsetOf = [](engine::Node& n) -> std::optional<float> {
        auto* o = n.GetComponentInParent<HintOverride>(true);
        if (o && o->overrideAngle) return o->angleOffset;
        return std::nullopt;
    };
    look.numberHalfSizeOf = [](engine::Node& target) {
        // Only a part's own number stands at the target: a tier's body is aimed at by its node.
        const auto* part = target.GetComponentInParent<OutlineObject>(true);
        const OutlineNumber* label =
            part && OutlineObjectExtensions::GetHintTarget(*part, nullptr) == &target
                ? part->outlineNumber()
                : nullptr;
        // A zero size makes the room test treat the target as a bare point.
        if (!label || !label->textMesh) return glm::vec2(0.f);
        const glm::vec3 half =
            label->textMesh->localBounds().extents * label->textMesh->transform().lossyScale();
        // The absolute value keeps the size positive where a mirrored node has a negative scale.
        return GameCamera::kNumberRim * glm::abs(glm::vec2(half));
    };
    return look;
}

// Where a hint's target stands from the camera of a pose, across and up in the pose's own axes,
// and how far the room reaches either way at its depth, its number's half size kept whole.
struct SeenInRoom {
    glm::vec2 at, least, most;
    bool Shows() const {
        constexpr float kSlack = 1e-5f;
        // A pan that puts the target exactly on the room's edge can miss it by a rounding error,
        // and the slack lets that pass.
        return glm::all(glm::greaterThanEqual(at, least - kSlack)) &&
               glm::all(glm::lessThanEqual(at, most + kSlack));
    }
};

// None behind the camera.
std::optional<SeenInRoom> SeenFrom(const GameCamera::HintPose& pose, glm::vec3 target,
                                   glm::vec2 halfSize, const GameCamera::HintView& view) {
    // The target in the pose's axes (across, up, along the view) from the point it orbits.
    const glm::vec3 q = glm::inverse(engine::EulerToQuat({pose.pitch, 0.f, 0.f})) * target;
    // The camera stands `distance` behind the orbited point along the view, so a target at q.z =
    // -0.4 seen from 1.0 is 0.6 deep. There is no yaw here: the caller passes a target already
    // turned to the pose's yaw and measured from the rig.
    const float depth = q.z + pose.distance;
    if (depth <= 0.f) return std::nullopt;
    // Turns fractions of the picture into the -1 to 1 span that `reach` scales. A room from 0.2 to
    // 1.0 of the height gives -0.6 to 1.
    const glm::vec2 lo = 2.f * glm::vec2(view.room.x, view.room.y) - 1.f;
    const glm::vec2 hi = 2.f * glm::vec2(view.room.xMax(), view.room.yMax()) - 1.f;
    const glm::vec2 reach = glm::vec2(view.tanHalfHeight * view.aspect, view.tanHalfHeight) * depth;
    // The banner's shift grows with the distance, exactly as in PoseOffset. If the two differed,
    // this test would judge a view the camera does not take.
    return SeenInRoom{{q.x - pose.pan.x, q.y - pose.pan.y - pose.distance * view.panOffset},
                      lo * reach + halfSize,
                      hi * reach - halfSize};
}

// `pose` with the pan nearest its own that shows the target in the room, within the limits;
// whether it does.
bool PannedToRoom(GameCamera::HintPose& pose, glm::vec3 target, glm::vec2 halfSize,
                  const GameCamera::HintView& view, const GameCamera::HintLimits& limits) {
    const auto s = SeenFrom(pose, target, halfSize, view);
    if (!s) return false;
    // The nearest place in the room that will do on each axis. Where the number is larger than the
    // room, least exceeds most and std::clamp may not be called, so the middle is taken instead.
    glm::vec2 want = s->at;
    for (int k = 0; k < 2; ++k)
        want[k] = s->least[k] <= s->most[k] ? std::clamp(want[k], s->least[k], s->most[k])
                                            : 0.5f * (s->least[k] + s->most[k]);
    // Panning moves the target the opposite way on the screen: a target at 0.5 with the room
    // ending at 0.3 needs the pan raised by 0.2. The depth does not change, so least and most
    // still hold afterwards.
    pose.pan.x = std::clamp(pose.pan.x + s->at.x - want.x, limits.panX.x, limits.panX.y);
    pose.pan.y = std::clamp(pose.pan.y + s->at.y - want.y, limits.panY.x, limits.panY.y);
    // The limits may have cut the pan short, so the target is tested again. `pose` has been
    // changed even when the answer is false, and callers must pass a copy if they still need the
    // old one.
    const auto now = SeenFrom(pose, target, halfSize, view);
    return now && now->Shows();
}

// At `pose`'s pitch, the pose that shows the target in the room: panned, and backed off no
// farther than it must where the pan alone does not; none when the farthest does not either.
std::optional<GameCamera::HintPose> FittedAtPitch(GameCamera::HintPose pose, glm::vec3 target,
                                                  glm::vec2 halfSize,
                                                  const GameCamera::HintView& view,
                                                  const GameCamera::HintLimits& limits) {
    const auto panned = [&](float dist) -> std::optional<GameCamera::HintPose> {
        GameCamera::HintPose tried = pose;
        tried.distance = dist;
        if (PannedToRoom(tried, target, halfSize, view, limits)) return tried;
        return std::nullopt;
    };
    // The pose's own distance wins if a pan is enough, so the view does not back off without need.
    if (const auto fit = panned(pose.distance)) return fit;
    auto farthest = panned(limits.distance.y);
    if (!farthest || limits.distance.y <= pose.distance) return farthest;
    // Backing off widens the room at the target's depth.
    float nearer = pose.distance, farther = limits.distance.y;
    // `farther` is a distance that fits and `nearer` one that does not, and each step keeps it so.
    // `farthest` holds the last pose that passed the test, so what is returned has been checked
    // and is not an untested midpoint.
    for (int i = 0; i < kRoomSearches; ++i) {
        const float mid = 0.5f * (nearer + farther);
        if (const auto fit = panned(mid)) {
            farther = mid;
            farthest = fit;
        } else {
            nearer = mid;
        }
    }
    return farthest;
}

bool ShowsInRoom(const GameCamera::HintPose& pose, glm::vec3 target, glm::vec2 halfSize,
                 const GameCamera::HintView& view) {
    const auto s = SeenFrom(pose, target, halfSize, view);
    return s && s->Shows();
}

}  // namespace

// The table is built on the first call and shared by every camera. It is returned as a changeable
// reference, so an entry replaced by one caller stays replaced for the rest.
GameCamera::HintLookups& GameCamera::hintLookups() {
    static HintLookups lookups = CakeLookups();
    return lookups;
}

// Brings the angle to the turn nearest the present yaw, so that the tween goes the short way
// round. With destAngles.y at 170, an angle of -170 becomes 190: a turn of 20 degrees instead of
// 340.
void GameCamera::ClampRotationAngleForHint(float& angle) const {
    angle = Wrap(angle);
    if (std::abs(angle - destAngles.y) > 180.f) angle += angle < destAngles.y ? 360.f : -360.f;
}

float GameCamera::FacingYaw(float x, float z) const {
    // A camera at yaw 0 stands on the negative z side, hence the quarter turn. A point at x = 1, z
    // = 0 gives -90, which puts the camera on the positive x side, in front of it.
    float a = -90.f - Atan2(z, x);
    ClampRotationAngleForHint(a);
    return a;
}

// The offset from the rig to the camera. The pan is applied before the pitch and yaw, so it runs
// along the view's own axes. With no pan and a distance of 2, pitch 0 and yaw 0 give (0, 0, -2),
// and pitch 90 gives (0, 2, 0), straight above.
glm::vec3 GameCamera::EvaluateCameraPositionStatic(float pitch, float yaw, float z, float dist,
                                                   float panX, float panY, float panZ) {
    // The roll and the pan's depth take no part in where the camera stands.
    (void)z;
    (void)panZ;
    return engine::EulerToQuat({0.f, yaw, 0.f}) *
           (engine::EulerToQuat({pitch, 0.f, 0.f}) * glm::vec3(panX, panY, -dist));
}

// Lets a yaw be tested without turning the cake: with the present yaw at 30, a trial at 40 is seen
// from 10 degrees round. The colliders can then stay where they are while the rays are cast.
glm::vec3 GameCamera::EvaluateCameraPosition(float pitch, float yaw, float z, float dist,
                                             float panX, float panY, float panZ) const {
    // The cake turns under the camera, so the world view of a pose depends on its present turn.
    return engine::EulerToQuat({0.f, -angles.y, 0.f}) *
           EvaluateCameraPositionStatic(pitch, yaw, z, dist, panX, panY, panZ);
}

std::vector<engine::RaycastHit> GameCamera::GetRaycastResults(const engine::Node& obj, float pitch,
                                                              float yaw, float dist,
                                                              glm::vec3 p) const {
    const glm::vec3 from =
        transform().position() + EvaluateCameraPosition(pitch, yaw, 0.f, dist, p.x, p.y, p.z);
    const glm::vec3 to = obj.transform().position();
    // A ray needs a direction, and normalizing a zero vector gives none. The empty result makes
    // ItemCastCheck count the view as blocked.
    if (glm::distance(from, to) < 1e-6f) return {};
    return engine::Engine::Get().physics().RaycastAll(engine::Ray{from, glm::normalize(to - from)});
}

bool GameCamera::ItemCastCheck(const engine::Node& obj, const engine::Node& item, float pitch,
                               float yaw, float dist, glm::vec3 p) const {
    const auto hits = GetRaycastResults(obj, pitch, yaw, dist, p);
    // Hitting nothing counts as not seen. Otherwise only the front hit decides, which relies on
    // RaycastAll giving the nearest first.
    if (hits.empty()) return false;
    engine::Node& first = hits.front().node();
    // The nearest item above the collider: a decoration standing on another is not the other.
    const HintLookups& look = hintLookups();
    if (look.itemOf) return look.itemOf(first) == &item;
    return &first == &item || first.IsChildOf(item);
}

// Reads and rewrites `pitch` and `p`, overwrites `dist` whatever it held, and leaves `yaw` alone.
// A caller trying several yaws must therefore reset the pitch and pan each time.
void GameCamera::AdjustCameraPositionForDecorHint(float& pitch, float& yaw, float& dist,
                                                  glm::vec3& p, float realDist, float seenAngle,
                                                  float projDist, bool capTop) const {
    dist = realDist + 0.3f;
    // A target below the rig would need a view from underneath, so the pitch is held at 15 and the
    // pan goes down to the target instead. With pitch -20 and realDist 1, theta is 35, the
    // distance 1.3 + 0.82 = 2.12 and p.y -0.57.
    if (pitch < 0.f) {
        const float theta = std::abs(pitch) + 15.f;
        pitch = 15.f;
        dist += realDist * Cos(theta);
        p.y = -realDist * Sin(theta);
    } else if (pitch > 45.f && capTop) {
        const float theta = pitch - 45.f;
        pitch = 45.f;
        dist -= realDist * Cos(theta);
        p.y = realDist * Sin(theta);
    }
    // Slides the view sideways to keep the target straight ahead when the yaw is turned off it. At
    // 6 degrees past seenAngle the pan is 0.105 of projDist, and with no turn it is 0.
    p.x = SignOf(seenAngle - yaw) * projDist * Sin(-std::abs(seenAngle - yaw));
}

// For callers that do not need to know where the flight ends.
void GameCamera::FocusOn(FocusMode mode, engine::Node& obj, float deltaY, bool isTutorial) {
    glm::vec3 a, p;
    float d;
    FocusOn(mode, obj, deltaY, isTutorial, a, p, d);
}

void GameCamera::FocusOn(FocusMode mode, engine::Node& obj, float deltaY, bool isTutorial,
                         glm::vec3& targetAngles, glm::vec3& targetPan, float& targetDistance) {
    const HintLookups& look = hintLookups();
    dragDeltaX = 0.f;
    // What a case does not set keeps these values: Base, Topping and Ribbon use this pitch, and
    // they hold the present yaw.
    float P = 25.f, Y = destAngles.y, V = cakeDistance;
    glm::vec3 pn = initPan;

    const glm::vec3 rigPos = transform().position();
    const glm::vec3 objPos = obj.transform().position();
    const float d = glm::distance(objPos, rigPos);
    const float hy = objPos.y - rigPos.y;
    const glm::vec3 local = obj.transform().localPosition();
    const float lx = glm::length(glm::vec2(local.x, local.z));
    engine::Node* model = look.cakeModel ? look.cakeModel() : nullptr;
    if (!model) model = cakePivot.get();
    // The model's own space takes out the cake's present turn, so the yaw worked out from `c` does
    // not depend on how the cake stands now.
    const glm::vec3 c = model ? model->transform().InverseTransformPoint(objPos) : objPos;
    const float lc = glm::length(glm::vec2(c.x, c.z));
    const glm::vec3 parentScale =
        obj.parent() ? obj.parent()->transform().localScale() : glm::vec3(1.f);
    const float tierScale = look.tierScaleOf ? look.tierScaleOf(obj) : 1.f;
    // The camera's field of view is vertical, and this widens or narrows it by the picture's
    // shape: 60 degrees at an aspect of 0.5 gives about 32 across.
    const float hfov = camera ? 2.f * glm::degrees(std::atan(
                                          std::tan(glm::radians(camera->fieldOfView / 2.f)) *
                                          static_cast<float>(camera->pixelWidth()) /
                                          std::max(1.f, static_cast<float>(camera->pixelHeight()))))
                              : 30.f;

    // For cases that set the pitch to 15. `sign` times `n` is always e - 15, the target's angle
    // off the view, and the pan follows it. With e at 45, d at 0.4 and a tier scale of 1, the pan
    // rises 0.2 and the distance is 0.35 + 0.4 + 0.5 = 1.25.
    const auto tierRelative = [&](float e) {
        float n, sign;
        if (e < 0.f) {
            n = std::abs(e) + 15.f;
            sign = -1.f;
        } else {
            n = std::abs(e - 15.f);
            sign = e >= 15.f ? 1.f : -1.f;
        }
        V = std::max(0.65f * tierScale, d * Cos(n) + d + 0.5f * tierScale);
        pn.y = initPan.y + sign * d * Sin(n);
        pn.x = initPan.x;
    };

    switch (mode) {
        case FocusMode::Decor: {
            const float pitch0 = Atan2(hy, lc);
            const float yaw0 = FacingYaw(c.x, c.z);
            engine::Node* item = look.itemOf ? look.itemOf(obj) : nullptr;
            if (!item) item = &obj;
            // Starts over from pitch0 and initPan for each yaw, because the helper changes both.
            const auto pose = [&](float yaw, float& pitch, float& dist, glm::vec3& pv) {
                pitch = pitch0;
                pv = initPan;
                AdjustCameraPositionForDecorHint(pitch, yaw, dist, pv, d, yaw0, lc, true);
            };
            pose(yaw0, P, V, pn);
            Y = yaw0;
            if (!ItemCastCheck(obj, *item, P, Y, V, pn)) {
                bool found = false;
                // Tries 6 degrees one way, then the other, then 12, so the smallest turn that
                // clears the sight line wins. If none does, the straight view set above stays.
                for (int i = 1; i <= kDecorTurnSteps && !found; ++i) {
                    for (float sign : {1.f, -1.f}) {
                        float yaw = yaw0 + sign * kDecorTurnStep * static_cast<float>(i);
                        ClampRotationAngleForHint(yaw);
                        float pitch, dist;
                        glm::vec3 pv;
                        pose(yaw, pitch, dist, pv);
                        if (ItemCastCheck(obj, *item, pitch, yaw, dist, pv)) {
                            P = pitch, Y = yaw, V = dist, pn = pv;
                            found = true;
                            break;
                        }
                    }
                }
            }
            break;
        }
        case FocusMode::DecorPart: {
            const float e = Atan2(hy, lc);
            // The raw elevation may lie outside the pitch limits; HintEnd brings it back in.
            P = e;
            Y = FacingYaw(c.x, c.z);
            V = d + 0.3f + (e < 0.f ? 0.3f : 0.f);
            pn = initPan;
            break;
        }
        case FocusMode::Base:
            V = 0.75f;
            break;
        case FocusMode::Topping:
        case FocusMode::Ribbon:
            // A height h above the rig splits, at a pitch of 25, into h * Cos(25) up the view and
            // h * Sin(25) toward the camera. The pan takes the first and the distance the second,
            // so the depth stays 0.75 of the parent's scale. For h = 0.2 they add 0.18 and 0.08.
            V = 0.75f * parentScale.y + (deltaY / 2.f + hy) * Sin(25.f);
            pn.x = initPan.x;
            pn.y = initPan.y + (deltaY / 2.f + hy) * Cos(25.f);
            break;
        case FocusMode::ToppingPart:
            P = 15.f;
            Y = FacingYaw(c.x, c.z);
            tierRelative(Atan2(hy, lc));
            break;
        case FocusMode::RibbonPart:
            P = Atan2(hy, lc);
            Y = FacingYaw(c.x, c.z);
            V = 0.75f;
            break;
        case FocusMode::Plate:
            P = 15.f;
            V = 0.75f * parentScale.x + (hy - 0.045f) * Sin(-15.f);
            pn.x = initPan.x;
            pn.y = initPan.y + (hy - 0.045f) * Cos(15.f);
            break;
        case FocusMode::Piece: {
            P = 15.f;
            // The local position knows nothing of the turns above it, so those of the nodes two
            // and four levels up are added. A level that is not there adds nothing.
            float yaw = -90.f - Atan2(local.z, local.x);
            engine::Node* grand = obj.parent() ? obj.parent()->parent() : nullptr;
            engine::Node* greatGreat =
                grand && grand->parent() ? grand->parent()->parent() : nullptr;
            if (grand) yaw += grand->transform().localEulerAngles().y;
            if (greatGreat) yaw += greatGreat->transform().localEulerAngles().y;
            ClampRotationAngleForHint(yaw);
            Y = yaw;
            tierRelative(Atan2(hy, lx));
            break;
        }
        case FocusMode::TableDecor:
            P = 15.f;
            pn = {objPos.x - rigPos.x, d * Sin(-(std::abs(Atan2(hy, lx)) + 15.f)), 0.f};
            // At |x| / tan(hfov / 2) half the view's width equals the sideways offset, and a fifth
            // more is added. An offset of 0.6 at 60 degrees gives 1.04 * 1.2 = 1.25.
            V = std::max(0.5f, 1.2f * std::abs(pn.x / std::tan(glm::radians(hfov / 2.f))));
            break;
        case FocusMode::Background:
            P = 15.f;
            V = 0.65f;
            pn = {minPanX, maxPanY, 0.f};
            break;
        case FocusMode::BackgroundPart: {
            const HintPose pose = ScenePartHintPose(objPos, local, rigPos, initPan);
            P = pose.pitch, V = pose.distance, pn = pose.pan;
            break;
        }
        case FocusMode::Table:
            P = 15.f;
            pn = {std::clamp(objPos.x - rigPos.x, minPanX, maxPanX), (hy - 0.045f) * Cos(15.f),
                  initPan.z};
            V = std::max(0.75f * parentScale.x + (hy - 0.045f) * Sin(-15.f),
                         1.2f * std::abs(pn.x / std::tan(glm::radians(hfov / 2.f))));
            break;
        case FocusMode::Garniture: {
            Y = FacingYaw(c.x, c.z);
            const float e = Atan2(hy, glm::length(glm::vec2(objPos.x, objPos.z)));
            V = d + 0.3f * tierScale;
            pn = {initPan.x, (e > 45.f ? 1.f : -1.f) * d * Sin(std::abs(e - 45.f)), initPan.z};
            engine::Node* item = look.itemOf ? look.itemOf(obj) : nullptr;
            if (!item) item = &obj;
            const auto offset = look.hintAngleOffsetOf ? look.hintAngleOffsetOf(obj) : std::nullopt;
            if (offset) {
                float yaw = Y + *offset;
                ClampRotationAngleForHint(yaw);
                engine::Node* body = look.tierBodyOf ? look.tierBodyOf(obj) : nullptr;
                // Walks the hits from the front. If the tier's body comes before the garnish, the
                // view turns by the same offset to the other side, which is taken without a test;
                // if the garnish comes first, the yaw stands.
                for (const auto& hit : GetRaycastResults(obj, 45.f, yaw, V, pn)) {
                    const engine::Node& n = hit.node();
                    if (body && (&n == body || n.IsChildOf(*body))) {
                        yaw = Y - *offset;
                        ClampRotationAngleForHint(yaw);
                        break;
                    }
                    if (&n == item || n.IsChildOf(*item)) break;
                }
                P = 45.f;
                Y = yaw;
            } else {
                P = 45.f;
                // Steeper views are tried before flatter ones, with pan and distance unchanged. If
                // every one is blocked, the pitch stays at 45.
                for (float pitch : {45.f, 50.f, 55.f, 60.f, 65.f, 70.f, 75.f, 80.f, 85.f, 40.f,
                                    35.f, 30.f, 25.f, 20.f}) {
                    if (ItemCastCheck(obj, *item, pitch, Y, V, pn)) {
                        P = pitch;
                        break;
                    }
                }
            }
            break;
        }
    }

    const auto view = CurrentHintView();
    const glm::vec2 half = look.numberHalfSizeOf ? look.numberHalfSizeOf(obj) : glm::vec2(0.f);
    // The target is taken where it will stand once the cake has turned to Y, not where it is now;
    // otherwise the room test would be made for the wrong place. Without a view the pose is only
    // clamped.
    const HintPose end = HintEnd({P, V, pn}, TurnedTo(obj, Y) - rigPos, half, CurrentHintLimits(),
                                 view ? &*view : nullptr);
    P = end.pitch, V = end.distance, pn = end.pan;

    const float duration = isTutorial ? kTutorialHintSeconds : kHintSeconds;
    StartRoutine(SetDistanceAfter(duration, V, isTutorial));
    if (rotator) rotator->ForceStop();
    // Has to come before the new tweens are made, or it would kill them too.
    KillAllTweens();
    const glm::vec3 toAngles{P, Y, destAngles.z};
    angTween = Tweens().To(destAngles, toAngles, duration).Ease(engine::Ease::InOutCubic);
    disTween = Tweens().To(destDistance, V + kOvershoot, duration).Ease(engine::Ease::InOutCubic);
    // The pose was worked out from the rig's present place, so the rig is held there and any move
    // it was making is dropped.
    posTween = Tweens().To(destPosition, rigPos, duration).Ease(engine::Ease::InOutCubic);
    panTween = Tweens().To(destPan, pn, duration).Ease(engine::Ease::InOutCubic);
    targetAngles = toAngles;
    targetPan = pn;
    // Callers get the distance at the end of the flight, overshoot included. The camera then
    // closes in to V: for V = 1 the flight ends at 1.15.
    targetDistance = V + kOvershoot;
}

// `local` serves only to find the elevation. An elevation of 20 at a distance of 2 pans up by 2 *
// Sin(35) = 1.15, and one of exactly 0 pans down by 0.52.
GameCamera::HintPose GameCamera::ScenePartHintPose(glm::vec3 at, glm::vec3 local, glm::vec3 rig,
                                                   glm::vec3 restPan) {
    const float dist = std::max(kScenePartHintNearest, glm::distance(at, rig));
    // The pan points the view up or down toward the piece; the limits hold it in.
    const float e = Atan2(at.y - rig.y, glm::length(glm::vec2(local.x, local.z)));
    return {kScenePartHintPitch,
            dist,
            {at.x - rig.x, (e > 0.f ? 1.f : -1.f) * dist * Sin(std::abs(e) + 15.f), restPan.z}};
}

// Takes the same steps as FocusOn's BackgroundPart case but works from plain values, and the
// target is not turned with the cake.
GameCamera::HintPose GameCamera::ScenePartHintEnd(glm::vec3 at, glm::vec3 local, glm::vec2 halfSize,
                                                  glm::vec3 rig, glm::vec3 restPan,
                                                  const HintLimits& limits, const HintView& view) {
    return HintEnd(ScenePartHintPose(at, local, rig, restPan), at - rig, halfSize, limits, &view);
}

GameCamera::HintPose GameCamera::HintEnd(HintPose pose, glm::vec3 target, glm::vec2 halfSize,
                                         const HintLimits& limits, const HintView* view) {
    // Clamping comes first because the search in KeptInRoom starts from this pose and only backs
    // off from its distance.
    pose = Clamped(pose, limits);
    // The target must show in the room the controls leave, or the view misses what it is for.
    return view ? KeptInRoom(pose, target, halfSize, *view, limits) : pose;
}

// Each limit pair must have its lower value first, as std::clamp requires.
GameCamera::HintPose GameCamera::Clamped(HintPose pose, const HintLimits& limits) {
    pose.pitch = std::clamp(pose.pitch, limits.pitch.x, limits.pitch.y);
    pose.pan.x = std::clamp(pose.pan.x, limits.panX.x, limits.panX.y);
    pose.pan.y = std::clamp(pose.pan.y, limits.panY.x, limits.panY.y);
    pose.distance = std::clamp(pose.distance, limits.distance.x, limits.distance.y);
    return pose;
}

GameCamera::HintLimits GameCamera::CurrentHintLimits() const {
    return {{minVerticalAngle, maxVerticalAngle},
            {minPanX, maxPanX},
            {minPanY, maxPanY},
            {minDistance, maxDistance}};
}

GameCamera::HintPose GameCamera::KeptInRoom(HintPose pose, glm::vec3 target, glm::vec2 halfSize,
                                            const HintView& view, const HintLimits& limits) {
    // A pose that already shows the target is returned untouched, so the search alters only views
    // that need it.
    if (ShowsInRoom(pose, target, halfSize, view)) return pose;
    // The least turn first: the pan and the distance alone, then a degree up or down at a time.
    for (int turn = 0; turn <= kMostRoomTurn; ++turn)
        for (const float sign : {1.f, -1.f}) {
            // Turn 0 has no second direction. The order is 0, +1, -1, +2 and so on to 20, each
            // counted from the original pitch, and all the distances are tried at one pitch before
            // the next.
            if (turn == 0 && sign < 0.f) continue;
            HintPose tried = pose;
            tried.pitch = pose.pitch + sign * static_cast<float>(turn);
            if (tried.pitch < limits.pitch.x || tried.pitch > limits.pitch.y) continue;
            if (const auto fit = FittedAtPitch(tried, target, halfSize, view, limits)) return *fit;
        }
    // When no turn shows the target, the clamped pose is used as it came.
    return pose;
}

std::optional<GameCamera::HintView> GameCamera::CurrentHintView() const {
    if (!camera || !adjuster) return std::nullopt;
    const auto room = FocusRoomOnScreen(*adjuster);
    const engine::Rect picture = camera->pixelRect();
    // An empty picture would make the divisions below fail.
    if (!room || picture.width <= 0.f || picture.height <= 0.f) return std::nullopt;
    HintView view;
    view.tanHalfHeight = std::tan(glm::radians(camera->fieldOfView) / 2.f);
    view.aspect = picture.width / picture.height;
    // A banner that is coming or going lowers the camera as it will once it has.
    view.panOffset = panOffsetYTween.IsActive() ? BannerPanTarget() : panOffsetY;
    // The room becomes fractions of the camera's picture, not of the whole screen. In a picture
    // 1000 high starting at 0, a room from 200 that is 800 high becomes 0.2 and 0.8.
    view.room = {(room->x - picture.x) / picture.width, (room->y - picture.y) / picture.height,
                 room->width / picture.width, room->height / picture.height};
    return view;
}

glm::vec3 GameCamera::TurnedTo(const engine::Node& obj, float yaw) const {
    // The cake turns under the camera: what stands on the turntable moves with it.
    const glm::vec3 at = obj.transform().position();
    // Anything that does not hang under the pivot stays put when the cake turns.
    if (!cakePivot || !obj.IsChildOf(*cakePivot)) return at;
    const glm::vec3 centre = cakePivot->transform().position();
    // The turn is counted from the pivot's present rotation, so the result also holds while the
    // cake is still turning.
    return centre + TurntableTurnTo(yaw) * (at - centre);
}

glm::vec3 GameCamera::PoseOffset(const HintPose& pose, float panOffset) {
    // The banner lowers the camera along its own up, in proportion to its distance.
    return EvaluateCameraPositionStatic(pose.pitch, 0.f, 0.f, pose.distance, pose.pan.x,
                                        pose.pan.y + pose.distance * panOffset, pose.pan.z);
}

// Waits for the frame to end and then for `seconds` of real time, so the write follows the flight,
// whose tween drives the same destDistance. A tutorial eases in over a further quarter second;
// other hints set the value at once.
engine::Routine GameCamera::SetDistanceAfter(float seconds, float dist, bool tween) {
    co_await engine::EndOfFrame();
    co_await engine::RealSeconds(seconds);
    // Not one of the camera's tweens: killing those leaves this write standing.
    if (tween)
        Tweens().To(destDistance, dist, 0.25f).Ease(engine::Ease::InOutCubic);
    else
        destDistance = dist;
}

void GameCamera::RestoreAfterHint(float distanceNew, glm::vec3 panoramaNew) {
    if (rotator) rotator->ForceStop();
    KillAllTweens();
    const float D = destDistance;
    // The camera backs away by half a unit at most and does not close in. From D = 1, a
    // distanceNew of 2 gives 1.5, 1.3 gives 1.3, and 0.8, being nearer, gives 1.2.
    float target = std::min(distanceNew, D + 0.5f);
    if (target < D) target = D + 0.2f;
    disTween = Tweens().To(destDistance, target, kRestoreSeconds).Ease(engine::Ease::InOutCubic);
    // Centres the view sideways and goes to half of the given height. The angles get no tween, so
    // pitch and yaw stay where the hint left them.
    panTween =
        Tweens()
            .To(destPan, glm::vec3(0.f, panoramaNew.y * 0.5f, panoramaNew.z), kRestoreSeconds)
            .Ease(engine::Ease::InOutCubic);
}
