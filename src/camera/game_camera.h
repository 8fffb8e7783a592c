#pragma once
// GameCamera: the orbit camera of every scene that shows a whole cake. The
// player orbits, tilts, zooms and pans with touch; the game frames the cake,
// plays an opening swing and a win spin and replays recorded camera paths.
// All of these act on one small model: current values (pitch, yaw,
// distance, pan, rig height) that follow destination values every frame at
// fixed rates, inside limits that a pinch or a drag may overshoot by small
// spring margins and that hold firmly otherwise.
//
// The cake turns, not the camera: the rig node carries this component, its
// child `pivot` takes the pitch, the `camera` under it sits `distance`
// behind, and the separate turntable `cakePivot` takes minus the yaw.
// Motion runs on real time (the engine's frame time for frames above 35 ms).
// It does not frame a cake by itself (callers set the limits and the resting
// pose), and its full inertia model is GameCameraRotator, optional, on the
// same node; without one a simpler yaw drift runs.
//
// One per cake scene, reachable through instance(); its tweens and routines
// end with it. Main thread only.

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "base/easing_params.h"
#include "camera/game_camera_adjuster.h"
#include "engine/core/component.h"
#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"

namespace engine {
class Camera;
class ClipPlayer;
class Node;
struct RaycastHit;
}  // namespace engine

class CakeInfo;
struct ZoomGesture;
class GameCameraRotator;

class GameCamera : public engine::Cloneable<GameCamera> {
  public:
    enum class DragMode { None = 0, Rotate = 1, Zoom = 2 };
    enum class FocusMode {
        Decor = 0,
        DecorPart = 1,
        Base = 2,
        Topping = 3,
        ToppingPart = 4,
        Ribbon = 5,
        RibbonPart = 6,
        Plate = 7,
        Piece = 8,
        TableDecor = 9,
        Background = 10,
        BackgroundPart = 11,
        Table = 12,
        Garniture = 13,
    };
    // What a hint needs to know of the cake's parts. They start as the live
    // cake's own (its decorations, garnishes, tiers and the scene's cake);
    // a test may put others in. Each hook is given a node; an empty hook or
    // a null answer means "none".
    struct HintLookups {
        // The decoration or garnish nearest above a node. A sight line is
        // clear when the item above the first collider it meets is the
        // hinted one.
        std::function<engine::Node*(engine::Node& obj)> itemOf;
        // The body of the tier that carries `obj` (a garnish's own tier).
        std::function<engine::Node*(engine::Node& obj)> tierBodyOf;
        // The x scale of the tier that carries `obj`; 1 without one.
        std::function<float(engine::Node& obj)> tierScaleOf;
        // A garnish's sideways view: the offset in degrees, when it asks for one.
        std::function<std::optional<float>(engine::Node& obj)> hintAngleOffsetOf;
        // The cake model, whose frame the hint measures in; the turntable without one.
        std::function<engine::Node*()> cakeModel;
        // Half the width and height, in the world, of the number that stands at a hint's
        // target, which the view must show whole; zero where none stands there.
        std::function<glm::vec2(engine::Node& target)> numberHalfSizeOf;
    };
    static HintLookups& hintLookups();

    // The five replay curves, keyed in seconds from the replay's start.
    struct ParamCurves {
        engine::Curve curveAnglesX, curveAnglesY, curvePanX, curvePanY, curveDist;
    };

    static GameCamera* instance();
    // Raised when the opening move ends (and again when its tween is killed after ending).
    static engine::Event<>& OnStartComplete();

    // ---- scene references
    engine::Ref<engine::Node> pivot;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::Node> cakePivot;
    engine::Ref<engine::Node> colorNumberTarget;
    engine::Ref<GameCameraAdjuster> adjuster;
    engine::Ref<GameCameraRotator> rotator;

    // ---- scene values and limits
    float topOffset = 500.f;
    float bottomOffset = 200.f;
    // The margins of the win view, in UI units: what the scene shows above and below a won cake
    // (a win window's message and buttons). None unless the scene sets them.
    float winTopOffset = 0.f;
    float winBottomOffset = 0.f;
    bool isInteractive = true;
    float minVerticalAngle = kLowestPitch;
    float maxVerticalAngle = kHighestPitch;
    float springVerticalAngle = 4.f;
    float springVerticalFactor = 2.5f;
    float minDistance = 0.36f;
    float maxDistance = 1.5f;
    float minSpringDistance = 0.06f;
    float maxSpringDistance = 0.1f;
    float minPanX = -0.1f, maxPanX = 0.1f;
    float minPanY = -0.2f, maxPanY = 0.2f;
    float springPanX = 0.01f, springPanY = 0.01f;
    float rotateFactor = 1.f;
    float zoomFactor = 0.5f;
    float panFactor = 0.2f;
    glm::vec3 lockRotateFactors{1.f, 1.f, 1.f};
    float lockZoomFactor = 1.f;
    float lockPanFactor = 1.f;

    // ---- the model
    glm::vec3 initAngles{0.f};
    glm::vec3 initPan{0.f};
    glm::vec3 angles{0.f};
    glm::vec3 destAngles{0.f};
    glm::vec3 destPosition{0.f};
    float destDistance = 0.f;
    float distance = 0.f;
    glm::vec3 destPan{0.f};
    glm::vec3 pan{0.f};
    float panOffsetY = 0.f;
    engine::Tween panOffsetYTween;
    DragMode dragMode = DragMode::None;
    bool isWin = false;
    bool isWinFirst = false;
    bool autoMode = false;
    float winDragTime = 0.f;
    engine::Tween angTween, posTween, panTween, disTween;
    bool canStopAnimation = true;
    bool isAnimationFirst = false, isManualFirst = false;
    bool isStart = false;
    float cakePosition = 0.f;
    float cakeDistance = 0.f;
    float screenWidthFactor = 1.f;
    float downTime = 0.f;
    float dragDeltaX = 0.f, dragDeltaY = 0.f;
    float dragDirection = 1.f;
    float winDelay = 0.1f;
    glm::vec3 downPos{0.f}, currPos{0.f};
    bool isDown = false, isStopped = false, isBothDirection = false;
    bool canRotate = true;
    std::int64_t ticksLastFrame = 0;
    static constexpr double tickPerSecond = 10'000'000.0;
    double deltaTime = 0.0;
    float distanceMaxModifier = kDistanceMaxModifier;
    float distanceMinModifier = kDistanceMinModifier;
    EasingParams autoFillEasingParams;
    bool continiousCameraMovement = false;
    engine::Tween paramsTween;
    std::shared_ptr<ParamCurves> paramsCurves;

    // The cake is a few tenths of a unit across and the camera may close in
    // to a quarter of that, so the near plane sits well inside the nearest pose.
    static constexpr float kNearClipPlane = 0.01f;
    static constexpr float kFarClipPlane = 30.f;
    static constexpr float kMaxCameraFrameSeconds = 0.035f;

    // The rig height that stands a cake's drawn `points` (turned as the opening move leaves them,
    // framed at the rig height `pos`) in the middle of a room `roomRise` half screen heights above
    // the screen's, seen at `pitch` from `distance` through `fieldOfView` with the eye panned
    // `panUp` along its own up: the opening view's without a banner.
    static float OpeningRigHeightFor(const std::vector<glm::vec3>& points, float pos,
                                     float roomRise, float pitch, float distance,
                                     float fieldOfView, float panUp);

    // ---- the figures of the camera's views, which the content tools read to foresee them
    // How much farther than its rest the player may pull the camera back, and how much nearer
    // than its rest bring it.
    static constexpr float kDistanceMaxModifier = 1.25f, kDistanceMinModifier = 0.3f;
    // The lowest and the highest the camera looks down on the cake from, in degrees.
    static constexpr float kLowestPitch = -5.f, kHighestPitch = 84.f;
    // How far a number's paper halo reaches past its digits, in shares of their half size: a
    // hint's view keeps the halo whole.
    static constexpr float kNumberRim = 1.25f;
    // A hint on a piece of the scene behind the cake looks at it from this pitch and from as far
    // as it is, but no nearer than this.
    static constexpr float kScenePartHintPitch = 15.f, kScenePartHintNearest = 0.55f;
    // A pose a hint flies to: the pitch, the distance it closes in to, and the pan.
    struct HintPose {
        float pitch = 0.f;
        float distance = 0.f;
        glm::vec3 pan{0.f};
    };
    // The limits a hint's pose is kept within, each the least and the most.
    struct HintLimits {
        glm::vec2 pitch{0.f}, panX{0.f}, panY{0.f}, distance{0.f};
    };
    // The pose a hint on a piece of the scene flies to before the limits: the piece's number at
    // `at` in the world and at `local` in its part, the rig at `rig`, the rest pan `restPan`.
    static HintPose ScenePartHintPose(glm::vec3 at, glm::vec3 local, glm::vec3 rig,
                                      glm::vec3 restPan);
    static HintPose Clamped(HintPose pose, const HintLimits& limits);
    HintLimits CurrentHintLimits() const;
    // The limits of the play view of a cake framed at `cakeDistance` and resting at
    // `restDistance` (its camera offset added), with the pan shares sideways and up, on the
    // background `backgroundId`; `matchWidth` for a cake framed by its width.
    static HintLimits PlayLimits(float cakeDistance, float restDistance, float panSide, float panUp,
                                 bool matchWidth, std::string_view backgroundId);
    // `limits` as the background `backgroundId` holds them in.
    static HintLimits ForBackground(HintLimits limits, std::string_view backgroundId,
                                    bool matchWidth);
    // The picture a hint's pose is seen in: the tangent of half the vertical field of view, the
    // width over the height, the banner's offset (in shares of the distance) and the room the
    // controls leave free, in shares of the picture from its bottom left.
    struct HintView {
        float tanHalfHeight = 0.f;
        float aspect = 1.f;
        float panOffset = 0.f;
        engine::Rect room;
    };
    // `pose` moved the least it must for the hint's target at `target` (from the rig, the cake
    // turned as the pose turns it) to stand in the view's room with `halfSize` whole around it,
    // within the limits: the pan first, then the distance backs off, and where neither does, the
    // view turns up or down as little as it can. A pose that shows the target already comes back
    // as it was, and so does one that nothing within the limits mends.
    static HintPose KeptInRoom(HintPose pose, glm::vec3 target, glm::vec2 halfSize,
                               const HintView& view, const HintLimits& limits);
    // Where a hint's `pose` ends: held in the limits, and where there is a view, kept in its room.
    static HintPose HintEnd(HintPose pose, glm::vec3 target, glm::vec2 halfSize,
                            const HintLimits& limits, const HintView* view);
    // The view the hint's pose will be seen in, the controls at rest; none without a framing
    // room (a scene that frames no cake in a part of the screen).
    std::optional<HintView> CurrentHintView() const;
    // Where the camera of a pose stands from the rig, the cake unturned, with a banner's offset
    // `panOffset` (in shares of the distance).
    static glm::vec3 PoseOffset(const HintPose& pose, float panOffset);
    // Where a hint on a piece of the scene puts the camera, from the rig, and the pitch it looks
    // down at: the piece's number at `at` in the world (at `local` in its part, `halfSize` its
    // digits' half size), the rig at `rig` resting at `restPan`, within `limits`, seen in `view`.
    // The flight to the piece ends there.
    static HintPose ScenePartHintEnd(glm::vec3 at, glm::vec3 local, glm::vec2 halfSize,
                                     glm::vec3 rig, glm::vec3 restPan, const HintLimits& limits,
                                     const HintView& view);
    // The one background that holds the camera higher and nearer: the lowest pitch, the share
    // of the lower pan limit kept for a cake framed by its width and for another, and the share
    // of the farthest distance kept.
    static bool LimitsCamera(std::string_view backgroundId);
    static constexpr float kLimitedMinPitch = 10.f, kLimitedPanDownByWidth = 0.25f,
                           kLimitedPanDown = 0.5f, kLimitedFarthest = 0.9f;
    // The framing's pan limits, in shares of the framed distance: sideways on a screen no wider
    // than 9:16, up as a rule and for a cake framed by its width, and down, in shares of up.
    static constexpr float kPanSideShare = 0.1f, kPanUpShare = 0.12f, kPanUpShareByWidth = 0.08f,
                           kPanDownShare = 0.9f;
    // The distance the framing of a cake that the adjuster fitted as `params` stands it at: a
    // little nearer than the fit, and at the opening of a cake framed by its height nearer still.
    static float FramedDistance(const GameCameraAdjuster::AdjustParams& params, bool start,
                                bool win);
    // The share of that distance `cakeDistance` the camera pans up for it, seen by a camera
    // `fieldOfView` degrees high: less for a cake framed by its width or that fills the view.
    static float PanUpShareFor(const GameCameraAdjuster::AdjustParams& params, float cakeDistance,
                               float fieldOfView);
    // The pan limits for a cake framed at `cakeDistance`, with the shares sideways and up: x the
    // farthest either side, y up, z down (negative).
    static glm::vec3 PanLimits(float cakeDistance, float side, float up);
    // The share of the framed distance the camera pans sideways on a screen of `aspect` (width
    // over height): less on a screen wider than 9:16, whose view already shows more beside the
    // cake.
    static float PanSideShareFor(float aspect);
    // How much wider than 9:16 a screen of `aspect` (width over height) is; 1 for one as narrow
    // or narrower. Drags, zoom and the sideways pan scale with it.
    static float WidthFactorFor(float aspect);
    // The vertical field of view on a screen of `aspect` (width over height): kFieldOfView on a
    // screen of 9:16 or wider, and on a narrower one as much as keeps the width that shows.
    static constexpr float kFieldOfView = 30.f;
    static float FieldOfViewFor(float aspect);
    // The lens the camera takes on a screen `size` pixels wide and high: the width over the
    // height, the vertical field of view in degrees, and the tangent of half of it.
    struct Lens {
        float aspect = 1.f;
        float fieldOfView = 0.f;
        float tanHalfHeight = 0.f;
    };
    static Lens LensFor(glm::vec2 size);
    // How far a bottom banner `bannerUnits` tall (UI units) lowers the camera on a screen
    // `screenHeight` pixels high, in shares of the camera's distance (negative).
    static float BannerPanOffset(float bannerUnits, float screenHeight);

    // ---- properties and direct setters
    glm::vec3 Angles() const { return angles; }
    float Distance() const { return distance; }
    glm::vec3 Pan() const { return pan; }
    glm::vec3 GetAngles() const { return angles; }
    void SetAngles(glm::vec3 value);
    void SetPan(glm::vec3 value);
    void SetCakeDistance(float dist);
    float GetCakeDistance() const { return cakeDistance; }
    void ForceDestPosition();
    void KillAllTweens();
    void LockZoom() { lockZoomFactor = 0.f; }
    void UnlockZoom() { lockZoomFactor = 1.f; }
    void LockPan() { lockPanFactor = 0.f; }
    void UnlockPan() { lockPanFactor = 1.f; }
    void LockRotation() { lockRotateFactors = glm::vec3(0.f); }
    void LockHorizontalRotation() { lockRotateFactors = {1.f, 0.f, 0.f}; }
    void LockVerticalRotation() { lockRotateFactors = {0.f, 1.f, 0.f}; }
    void UnlockRotation() { lockRotateFactors = {1.f, 1.f, 0.f}; }
    void Focus(float height, float dist);
    void RotateTo(glm::vec3 value);

    // ---- framing and banner room
    // Frames the cake - by its measured box with an adjuster, else by its
    // tiers' heights: rest distance, rig height, zoom and pan limits and the
    // resting pitch, at once or gliding there.
    void AdjustToCake(const CakeInfo& cake, bool start, bool win, bool immediate);
    void AdjustToCake(const CakeInfo& cake, bool immediate) {
        AdjustToCake(cake, false, false, immediate);
    }
    // The UI margins the win view keeps clear above and below the cake: x the top, y the bottom.
    glm::vec2 WinMargins() const {
        return {isWinFirst ? topOffset : winTopOffset, winBottomOffset};
    }
    // Where the framing's glide leaves the camera: the win view's glide ends at the playing
    // pitch, the win distance and the starting pan; otherwise the destination as it stands.
    struct RestPose {
        float pitch = 0.f;
        float distance = 0.f;
        glm::vec3 pan{0.f};
    };
    RestPose RestingPose() const;
    // Scales the framed distance and the zoom limits; a running win glide is aimed at the new
    // distance over the time it has left.
    void ScaleFramedDistance(float factor);
    // A banner lowers the camera in proportion to its distance, so the cake
    // sits higher on screen, clear of it.
    void OnBannerChanged();
    void SetPanOffsetImmediately(float newOffset);

    // ---- hint focus
    void FocusOn(FocusMode mode, engine::Node& obj, float deltaY, bool isTutorial,
                 glm::vec3& targetAngles, glm::vec3& targetPan, float& targetDistance);
    void FocusOn(FocusMode mode, engine::Node& obj, float deltaY, bool isTutorial);
    void RestoreAfterHint(float distanceNew, glm::vec3 panoramaNew);
    void ClampRotationAngleForHint(float& angle) const;
    void AdjustCameraPositionForDecorHint(float& pitch, float& yaw, float& dist,
                                          glm::vec3& panValue, float realDist, float seenAngle,
                                          float projDist, bool capTop) const;
    glm::vec3 EvaluateCameraPosition(float pitch, float yaw, float z, float dist, float panX,
                                     float panY, float panZ) const;
    static glm::vec3 EvaluateCameraPositionStatic(float pitch, float yaw, float z, float dist,
                                                  float panX, float panY, float panZ);
    std::vector<engine::RaycastHit> GetRaycastResults(const engine::Node& obj, float pitch,
                                                      float yaw, float dist,
                                                      glm::vec3 panValue) const;
    // The nearest item above the first collider that the sight line from
    // that pose to `obj` meets is `item`.
    bool ItemCastCheck(const engine::Node& obj, const engine::Node& item, float pitch, float yaw,
                       float dist, glm::vec3 panValue) const;

    // ---- touch
    void IgnoreCurrentTouch();
    void FakeTouch();
    void OnZoom(const ZoomGesture& zoomGesture);

    // ---- scripted moves and replay curves
    void ShowStart(bool fromTop);
    // The same for the framed `cake`: a banner that comes or goes while the move runs changes the
    // room the cake is framed in, and the move then closes in on the framing of that room.
    void ShowStart(bool fromTop, std::shared_ptr<const CakeInfo> cake);
    void FireStartComplete();
    // Enters the win view: the next frames frame `cake` for it while it
    // spins the way of the last drag; the spin stops while the player turns
    // it, and spin and framing resume winDelay after the last drag frame.
    void ShowWin(std::shared_ptr<const CakeInfo> cake, bool start);
    void ShowWin(float height, float dist, glm::vec3 toAngles);
    void SetAutoMode(bool mode) { autoMode = mode; }
    void ToParams(glm::vec3 toAngles, glm::vec3 toPan, float dist, float duration);
    void ToParamsWithFocusTweens(glm::vec3 toAngles, glm::vec3 toPan, float dist,
                                 std::function<void()> onComplete);
    void BuildParamsCurves(const std::vector<glm::vec3>& anglesArray,
                           const std::vector<glm::vec3>& panArray,
                           const std::vector<float>& distArray,
                           const std::vector<float>& durationArray);
    void BuildParamsCurvesBasic(const std::vector<glm::vec3>& anglesArray,
                                const std::vector<glm::vec3>& panArray,
                                const std::vector<float>& distArray,
                                const std::vector<float>& durationArray);
    engine::ClipPlayer& CreateAnimation();
    void ToParamsContinious(float totalTime, std::function<void(float)> onStep);
    void PauseContiniousParams();
    void ResumeContiniousParams();
    void StopContiniouesParams();

    // The screen size the camera works with, in pixels.
    static glm::vec2 ScreenSize();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    friend class GameCameraRotator;
    void Adjust();
    void UpdateDeltaTime();
    static std::int64_t ClockTicks();
    void FrameUpdate();
    void UpdateWin();
    void HandleTouch();
    void StartDrag(glm::vec3 pointer);
    void ReleaseDrag();
    void ApplyLimits();
    void PlaceRig();
    // The pitch, pan and zoom limits let a low view of a short cake sink the eye under the floor
    // or table top the cake stands on, where that surface's underside is not drawn and its
    // collider stands between the eye and every number. The eye rises back to just above it.
    void KeepAboveTheGround();
    static constexpr float kEyeOverGround = 0.01f;
    float GameTime() const;
    bool FitToFocus(const CakeInfo& cake, bool win, bool start, float kx, bool& matchWidth,
                    const engine::Bounds* box = nullptr);
    // The rig height that stands the opening view's cake (its drawn `points`, framed at the rig
    // height `pos`) in the middle of a room `roomRise` half screen heights above the screen's.
    float OpeningRigHeight(const CakeInfo& cake, std::vector<glm::vec3> points, float pos,
                           float roomRise) const;
    // The turn that takes what stands on the turntable from where it stands now to where it
    // stands once the cake has turned to `yaw`; there must be a turntable.
    glm::quat TurntableTurnTo(float yaw) const;
    // Moves the cake's `points` to where they stand once the opening move has turned the cake.
    void TurnToOpeningEnd(const CakeInfo& cake, std::vector<glm::vec3>& points) const;
    // The banner's offset the eye is heading for: none without a banner.
    static float BannerPanTarget();
    bool FrameByTiers(const CakeInfo& cake, bool win, bool start, float kx);
    void Place(const CakeInfo& cake, bool win, bool immediate, bool matchWidth);
    void LimitForBackground(const CakeInfo& cake, bool matchWidth);
    float PanSideShare() const;
    void ReframeOpening();
    void SetOpeningEnd(float dist);
    engine::Routine SetDistanceAfter(float seconds, float dist, bool tween);
    float FacingYaw(float x, float z) const;
    // Where `obj` stands in the world once the cake has turned to `yaw`: where it stands, off
    // the turntable.
    glm::vec3 TurnedTo(const engine::Node& obj, float yaw) const;
    bool started_ = false;
    // The cake the win view frames.
    std::shared_ptr<const CakeInfo> winCake_;
    // The distance the win view's glide ends at.
    float winDistance_ = 0.f;
    // The cake the opening move frames, and its distance glide: from `from` at the move's share
    // `base` to `to` at its end.
    std::shared_ptr<const CakeInfo> startCake_;
    float openingYaw_ = 0.f;    // the yaw the opening move turns to
    engine::Bounds framedBox_;  // the cake's box the last fit measured
    struct OpeningGlide {
        float share = 0.f;
        float base = 0.f;
        float from = 0.f;
        float to = 0.f;
    } opening_;
};

// The camera's pose as a value, for putting the view back after pictures.
class GameCameraExtensions {
  public:
    struct GameCameraState {
        glm::vec3 angles{0.f};
        glm::vec3 pan{0.f};
        float distance = 0.f;
    };
    static GameCameraState GetState(const GameCamera& camera);
    static void SetState(GameCamera& camera, const GameCameraState& state);
};
