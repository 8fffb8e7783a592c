// GameCamera's scripted moves: the opening swing, the win spin, moves to a
// given pose, and the replay of recorded camera paths along curves.

#include <algorithm>
#include <cmath>
#include <limits>

#include "camera/game_camera.h"
#include "camera/game_camera_rotator.h"
#include "engine/core/clip_player.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/camera.h"

namespace {

constexpr float kStartSeconds = 2.f;
constexpr float kStartYawOffset = 60.f;
constexpr float kStartPitchFromTop = 30.f;
constexpr float kStartExtraDistance = 0.4f;
// Not a number marks a start distance not read yet, since every ordinary value could be a real
// one. It never equals itself, hence the isnan tests.
constexpr float kUnread = std::numeric_limits<float>::quiet_NaN();
constexpr float kFocusMoveSeconds = 0.25f;
constexpr float kWinDelayAfterFirstFrame = 4.f;
constexpr float kReplayKeyWeight = 0.85f;

engine::CurveKey ReplayKey(float time, float value) {
    engine::CurveKey k;
    k.time = time;
    k.value = value;
    k.inWeight = k.outWeight = kReplayKeyWeight;
    k.weightedIn = k.weightedOut = true;
    return k;
}

}  // namespace

// Notifies the listeners without an opening having run; isStart and startCake_ stay as they are.
void GameCamera::FireStartComplete() {
    if (!OnStartComplete().empty()) OnStartComplete().Invoke();
}

void GameCamera::ShowStart(bool fromTop) {
    ShowStart(fromTop, nullptr);
}

// Expects destAngles and destDistance to hold the resting pose already: they are read as the end
// of the move, then overwritten with its start.
void GameCamera::ShowStart(bool fromTop, std::shared_ptr<const CakeInfo> cake) {
    // Has to come before the new state is set: killing an opening still in progress runs its
    // finish, which would clear isStart and drop the new cake.
    KillAllTweens();
    startCake_ = std::move(cake);
    glm::vec3 target = destAngles;
    if (fromTop) target.x += kStartPitchFromTop;
    openingYaw_ = target.y;
    // The swing starts 60 degrees to one side, or to the other where that would pass -180: a
    // resting yaw of 0 starts at -60, one of -150 at -90 instead of -210.
    float yaw = destAngles.y - kStartYawOffset;
    if (yaw < -180.f) yaw = destAngles.y + kStartYawOffset;
    angles = destAngles = {destAngles.x, yaw, 0.f};
    // The resting distance is kept before the extra is added, as the glide ends there: 5 starts at
    // 5.4 and returns to 5.
    const float d = destDistance;
    distance = destDistance = d + kStartExtraDistance;
    isStart = true;
    isWin = false;
    isWinFirst = false;
    angTween = Tweens().To(destAngles, target, kStartSeconds).Ease(engine::Ease::InOutQuad);
    // Hooked to both completion and kill, so an interrupted opening also ends properly. The state
    // is cleared before the event, so listeners already find the opening over.
    const auto finish = [this] {
        isStart = false;
        startCake_.reset();
        OnStartComplete().Invoke();
    };
    // The distance follows the move's eased share, so that a new end (ReframeOpening) bends the
    // glide from where it stands instead of starting it again. Like any tween's, its start is
    // the distance as it stands at the first step, within the zoom limits.
    opening_ = {0.f, 0.f, kUnread, d};
    disTween = Tweens()
                   .To(opening_.share, 1.f, kStartSeconds)
                   .Ease(engine::Ease::InOutQuad)
                   .OnUpdate([this] {
                       if (std::isnan(opening_.from)) opening_.from = destDistance;
                       // The share still to go is stretched over the distance still to go. From
                       // 5.4 to 5, half the share gives 5.2; if the end then becomes 6, base is
                       // 0.5 and share 0.75 gives 5.2 + 0.8 * 0.25 / 0.5 = 5.6. The floor avoids
                       // dividing by zero when the end changes at share 1.
                       const float left = std::max(1.f - opening_.base, 1e-6f);
                       destDistance = opening_.from + (opening_.to - opening_.from) *
                                                          (opening_.share - opening_.base) / left;
                   })
                   .OnComplete(finish)
                   .OnKill(finish);
}

// Before the first step there is no start to rebase, so only the end changes. Later the present
// share and distance become the new start, which keeps the glide free of a jump.
void GameCamera::SetOpeningEnd(float dist) {
    if (!std::isnan(opening_.from)) {
        opening_.base = opening_.share;
        opening_.from = destDistance;
    }
    opening_.to = dist;
}

// Only sets state; UpdateWin does the turning and the framing on its next calls. Without `start`
// the spin needs no wait, as isWinFirst bypasses the drag and delay tests.
void GameCamera::ShowWin(std::shared_ptr<const CakeInfo> cake, bool start) {
    winCake_ = std::move(cake);
    isWin = true;
    isWinFirst = !start;
    isStart = start;
    // Dated ten seconds back, so any winDelay below ten counts as already served.
    winDragTime = GameTime() - 10.f;
    isAnimationFirst = true;
}

// Moves the rig, camera and pivot transforms themselves over one second, not the dest values the
// other moves drive. toAngles is used as given, without the nearest-turn shift of ToParams.
void GameCamera::ShowWin(float height, float dist, glm::vec3 toAngles) {
    isWin = true;
    isInteractive = false;
    winDragTime = GameTime() - 10.f;
    KillAllTweens();
    engine::Transform& rig = transform();
    posTween = Tweens()
                   .To([&rig] { return rig.localPosition().y; },
                       [&rig](float y) {
                           // The position is read afresh at each step, so x and z keep whatever
                           // they hold by then.
                           auto p = rig.localPosition();
                           p.y = y;
                           rig.SetLocalPosition(p);
                       },
                       height, 1.f)
                   .Ease(engine::Ease::InOutQuad);
    if (camera) {
        engine::Transform& cam = camera->transform();
        // The camera ends on the local z axis, `dist` behind the origin, so any sideways or
        // vertical offset is tweened away too.
        disTween = Tweens()
                       .To([&cam] { return cam.localPosition(); },
                           [&cam](glm::vec3 p) { cam.SetLocalPosition(p); },
                           glm::vec3(0.f, 0.f, -dist), 1.f)
                       .Ease(engine::Ease::InOutQuad);
    }
    if (pivot) {
        engine::Transform& piv = pivot->transform();
        angTween = Tweens()
                       .To([&piv] { return piv.localEulerAngles(); },
                           [&piv](glm::vec3 a) { piv.SetLocalEulerAngles(a); }, toAngles, 1.f)
                       .Ease(engine::Ease::InOutQuad);
    }
}

// Alternates between spinning and yielding to the player. isAnimationFirst and isManualFirst arm
// each other, so the work of each changeover is done once and not on every call.
void GameCamera::UpdateWin() {
    const auto spin = [this] {
        if (rotator) rotator->RotateForWin(angles, destAngles, dragDirection);
    };
    if (isWin) {
        if (isWinFirst || (dragMode == DragMode::None && GameTime() - winDragTime > winDelay)) {
            spin();
            if (isAnimationFirst) {
                // From the first spin on, a drag holds the spin off for four seconds: one last
                // seen at 20 s lets it resume just after 24 s.
                winDelay = kWinDelayAfterFirstFrame;
                isAnimationFirst = false;
                isManualFirst = true;
                // Framed once per resumed spin, since the drag may have left the camera elsewhere.
                if (winCake_) AdjustToCake(*winCake_, isStart, true, false);
            }
        } else if (dragMode != DragMode::None) {
            // Refreshed throughout the drag, so the delay counts from its end and not from its
            // beginning.
            winDragTime = GameTime();
            if (isManualFirst) {
                isAnimationFirst = true;
                isManualFirst = false;
                // Stops moves still in progress, such as the framing, from working against the
                // drag.
                KillAllTweens();
            }
        }
    } else if (autoMode) {
        spin();
    }
}

void GameCamera::ToParams(glm::vec3 toAngles, glm::vec3 toPan, float dist, float duration) {
    // Takes the shorter way round: from 350 to 10 the gap is -340, so the goal becomes 370 and the
    // camera turns 20 degrees. Only one turn is shifted, so a gap beyond 540 stays longer than
    // half a turn, and destAngles.y may end outside the usual range.
    if (toAngles.y - destAngles.y >= 180.f)
        toAngles.y -= 360.f;
    else if (toAngles.y - destAngles.y <= -180.f)
        toAngles.y += 360.f;
    KillAllTweens();
    angTween = Tweens().To(destAngles, toAngles, duration);
    autoFillEasingParams.ApplyEase(angTween);
    disTween = Tweens().To(destDistance, dist, duration);
    autoFillEasingParams.ApplyEase(disTween);
    panTween = Tweens().To(destPan, toPan, duration);
    autoFillEasingParams.ApplyEase(panTween);
}

void GameCamera::ToParamsWithFocusTweens(glm::vec3 toAngles, glm::vec3 toPan, float dist,
                                         std::function<void()> onComplete) {
    // The rotator is stopped first, so that its own turning does not disturb the angles tweened
    // here.
    if (rotator) rotator->ForceStop();
    KillAllTweens();
    angTween = Tweens().To(destAngles, toAngles, kFocusMoveSeconds).Ease(engine::Ease::InOutCubic);
    disTween = Tweens().To(destDistance, dist, kFocusMoveSeconds).Ease(engine::Ease::InOutCubic);
    // The three tweens last equally long, so the end of this one stands for all. No kill hook is
    // set, so an interrupted move does not report completion here.
    panTween = Tweens()
                   .To(destPan, toPan, kFocusMoveSeconds)
                   .Ease(engine::Ease::InOutCubic)
                   .OnComplete([onComplete] {
                       if (onComplete) onComplete();
                   });
}

namespace {

// Keys the five curves from the current destinations; `everyStep` keys
// unchanged values too.
std::shared_ptr<GameCamera::ParamCurves> BuildCurves(const GameCamera& cam,
                                                     const std::vector<glm::vec3>& anglesArray,
                                                     const std::vector<glm::vec3>& panArray,
                                                     const std::vector<float>& distArray,
                                                     const std::vector<float>& durationArray,
                                                     bool everyStep) {
    auto curves = std::make_shared<GameCamera::ParamCurves>();
    // The order of this list must match that of `last` and `values` below, as one index runs
    // through all three.
    engine::Curve* list[5] = {&curves->curveAnglesX, &curves->curveAnglesY, &curves->curvePanX,
                              &curves->curvePanY, &curves->curveDist};
    float last[5] = {cam.destAngles.x, cam.destAngles.y, cam.destPan.x, cam.destPan.y,
                     cam.destDistance};
    // A key at time 0 with the present pose makes the replay start from where the camera is
    // heading now.
    for (int c = 0; c < 5; ++c) list[c]->AddKey(ReplayKey(0.f, last[c]));
    // The shortest array sets the number of steps; with an empty one the curves hold only their
    // starting keys.
    const std::size_t n =
        std::min({anglesArray.size(), panArray.size(), distArray.size(), durationArray.size()});
    float t = 0.f;
    for (std::size_t i = 0; i < n; ++i) {
        // Durations are per step and key times are running sums: 1 and 0.5 put keys at 1 and 1.5.
        t += durationArray[i];
        const float values[5] = {anglesArray[i].x, anglesArray[i].y, panArray[i].x, panArray[i].y,
                                 distArray[i]};
        for (int c = 0; c < 5; ++c) {
            // Skipping repeats changes the path: from 5, the values 5, 5, 3 at times 1, 2, 3 leave
            // keys at 0 and 3 only, so the change spreads over the whole time. With everyStep
            // there are keys at 1 and 2 as well.
            if (everyStep || values[c] != last[c]) list[c]->AddKey(ReplayKey(t, values[c]));
            last[c] = values[c];
        }
    }
    return curves;
}

}  // namespace

void GameCamera::BuildParamsCurves(const std::vector<glm::vec3>& anglesArray,
                                   const std::vector<glm::vec3>& panArray,
                                   const std::vector<float>& distArray,
                                   const std::vector<float>& durationArray) {
    // A replay in progress reads paramsCurves at each step, so it goes over to the new curves at
    // once.
    paramsCurves = BuildCurves(*this, anglesArray, panArray, distArray, durationArray, false);
}

void GameCamera::BuildParamsCurvesBasic(const std::vector<glm::vec3>& anglesArray,
                                        const std::vector<glm::vec3>& panArray,
                                        const std::vector<float>& distArray,
                                        const std::vector<float>& durationArray) {
    paramsCurves = BuildCurves(*this, anglesArray, panArray, distArray, durationArray, true);
}

// Needs the curves built beforehand, otherwise the clip has none. It prepares the player and
// returns it without starting it.
engine::ClipPlayer& GameCamera::CreateAnimation() {
    engine::ClipPlayer* player = GetComponent<engine::ClipPlayer>();
    if (!player) player = &node().AddComponent<engine::ClipPlayer>();
    // These names tie the curves set below to the fields, so both places must spell them alike.
    player->BindProperty("destDistance", [this](float v) { destDistance = v; });
    player->BindProperty("destAngles.x", [this](float v) { destAngles.x = v; });
    player->BindProperty("destAngles.y", [this](float v) { destAngles.y = v; });
    player->BindProperty("destPan.x", [this](float v) { destPan.x = v; });
    player->BindProperty("destPan.y", [this](float v) { destPan.y = v; });
    auto clip = std::make_shared<engine::AnimationClip>("Temp");
    if (paramsCurves) {
        clip->SetCurve("destDistance", paramsCurves->curveDist);
        clip->SetCurve("destAngles.x", paramsCurves->curveAnglesX);
        clip->SetCurve("destAngles.y", paramsCurves->curveAnglesY);
        clip->SetCurve("destPan.x", paramsCurves->curvePanX);
        clip->SetCurve("destPan.y", paramsCurves->curvePanY);
    }
    player->AddClip(clip, "Temp");
    player->SetDefaultClip("Temp");
    return *player;
}

void GameCamera::ToParamsContinious(float totalTime, std::function<void(float)> onStep) {
    engine::Log::Info("Expected camera time: {}", totalTime);
    KillAllTweens();
    // Shared with the update callback, which keeps the value alive after this method returns,
    // while the tween still writes to it.
    auto time = std::make_shared<float>(0.f);
    // Running from 0 to totalTime in totalTime seconds makes the value a clock for the curves,
    // which the easing may then bend.
    paramsTween = Tweens().To(*time, totalTime, totalTime);
    autoFillEasingParams.ApplyEase(paramsTween);
    paramsTween
        .OnUpdate([this, time, onStep] {
            // Without curves the camera stays put and onStep is not called during the run, though
            // completion still calls it once.
            if (!paramsCurves) return;
            const float t = *time;
            destAngles = {paramsCurves->curveAnglesX.Evaluate(t),
                          paramsCurves->curveAnglesY.Evaluate(t), 0.f};
            destPan = {paramsCurves->curvePanX.Evaluate(t), paramsCurves->curvePanY.Evaluate(t),
                       0.f};
            destDistance = paramsCurves->curveDist.Evaluate(t);
            if (onStep) onStep(t);
        })
        .OnComplete([this, totalTime, onStep] {
            // Clears the handle before the last onStep, so that callback can start another replay
            // without its handle being wiped afterwards.
            paramsTween = {};
            engine::Log::Info("Camera complete: {}", engine::Time().time());
            if (onStep) onStep(totalTime);
        });
}

void GameCamera::PauseContiniousParams() {
    paramsTween.Pause();
}
void GameCamera::ResumeContiniousParams() {
    paramsTween.Play();
}
// The camera keeps the last destination evaluated, and onStep gets no closing call, as only
// completion makes one.
void GameCamera::StopContiniouesParams() {
    paramsTween.Kill();
    paramsTween = {};
}
