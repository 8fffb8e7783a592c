#include "camera/game_camera.h"
#include "camera_fixture.h"
#include "engine/physics/box_collider.h"

namespace cameratest {
namespace {

class HintFocusTest : public CameraTest {
  protected:
    // A decoration on the turntable, on the camera's side of the cake.
    engine::Node& Decoration(glm::vec3 at, float size) {
        engine::Node& n = turntable->AddChild("Decor");
        n.transform().SetLocalPosition(at);
        n.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(size));
        return n;
    }
    void Occluder(glm::vec3 at, float size) {
        engine::Node& n = engine::Scenes().persistentScene().root().AddChild("Occluder");
        n.transform().SetLocalPosition(at);
        n.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(size));
    }
};

TEST_F(HintFocusTest, AHiddenDecorationIsViewedFromTheFirstClearTurnArrivingTooFarAndClosingIn) {
    GameCamera& cam = MakeRig(false, 25.f, 1.f);
    engine::Node& decor = Decoration({0.f, 0.f, -0.25f}, 0.06f);
    GameCamera::hintLookups() = {};
    GameCamera::hintLookups().itemOf = [&decor](engine::Node& n) {
        return &n == &decor || n.IsChildOf(decor) ? &decor : nullptr;
    };

    // In plain sight: the facing view itself, 0.3 beyond the part.
    glm::vec3 angles, pan;
    float dist = 0.f;
    cam.FocusOn(GameCamera::FocusMode::Decor, decor, 0.f, false, angles, pan, dist);
    EXPECT_NEAR(angles.y, 0.f, 1e-4f);
    EXPECT_NEAR(angles.x, 0.f, 1e-4f);
    EXPECT_NEAR(dist, 0.25f + 0.3f + 0.15f, 1e-4f) << "aims 0.15 too far";

    Seconds(1.f);
    EXPECT_NEAR(cam.destDistance, 0.55f, 1e-4f);

    // A small box in the direct line: the first clear turn is +6 degrees.
    Occluder({0.f, 0.f, -0.42f}, 0.02f);
    Frames(1);
    cam.FocusOn(GameCamera::FocusMode::Decor, decor, 0.f, false, angles, pan, dist);
    EXPECT_NEAR(angles.y, 6.f, 1e-4f);
    EXPECT_GT(pan.x, 0.f) << "the pan keeps the decoration centred";
    float farthest = 0.f;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        farthest = std::max(farthest, cam.destDistance);
    }
    EXPECT_NEAR(farthest, 0.55f + 0.15f, 0.01f) << "arrives 0.15 too far";
    Frames(3);
    EXPECT_NEAR(cam.destAngles.y, 6.f, 1e-3f);
    EXPECT_NEAR(cam.destDistance, 0.55f, 1e-4f) << "then closes in";
    GameCamera::hintLookups() = {};
}

TEST_F(HintFocusTest, ADecorationOnTopOfTheCakeIsSeenWholeNotCutByTheNearPlane) {
    // A small figure at the middle of the top, as the tutorial cake has: the
    // flight looks down at 45 degrees and closes in to about 0.3.
    GameCamera& cam = MakeRig(false, 25.f, 0.875f);
    engine::Node& decor = Decoration({0.f, 0.048f, 0.f}, 0.06f);
    GameCamera::hintLookups() = {};
    GameCamera::hintLookups().itemOf = [&decor](engine::Node& n) {
        return &n == &decor || n.IsChildOf(decor) ? &decor : nullptr;
    };
    cam.FocusOn(GameCamera::FocusMode::Decor, decor, 0.f, true);
    Seconds(3.f);
    const engine::Transform& eye = cam.camera->transform();
    const float depth = glm::dot(decor.transform().position() - eye.position(), eye.forward());
    EXPECT_GT(depth - 0.03f, cam.camera->nearClipPlane) << "the figure's near side is in view";
    EXPECT_LT(depth, 0.5f) << "and the flight did close in on it";
    GameCamera::hintLookups() = {};
}

TEST_F(HintFocusTest, FixedViewsAreClampedIntoTheLimitsAndTheBackgroundGoesToThePanCorner) {
    GameCamera& cam = MakeRig(false, 25.f, 1.f);
    engine::Node& bg = turntable->AddChild("Background");
    glm::vec3 angles, pan;
    float dist = 0.f;
    cam.FocusOn(GameCamera::FocusMode::Background, bg, 0.f, false, angles, pan, dist);
    EXPECT_EQ(angles.x, 15.f);
    EXPECT_EQ(pan, glm::vec3(cam.minPanX, cam.maxPanY, 0.f));
    EXPECT_NEAR(dist, 0.65f + 0.15f, 1e-5f);

    cam.maxDistance = 0.6f;
    cam.FocusOn(GameCamera::FocusMode::Base, bg, 0.f, false, angles, pan, dist);
    EXPECT_NEAR(dist, 0.6f + 0.15f, 1e-5f) << "0.75 clamped to the farthest distance";
}

// The content tool places the scene's numbers where it foresees a hint's view from the camera's
// own pose and limits: the flight must end there, banner and clamping included.
TEST_F(HintFocusTest, AHintOnAPieceOfTheSceneEndsWhereItsForeseenPosePutsTheCamera) {
    struct Case {
        const char* what;
        glm::vec3 piece, number;  // the piece on the turntable, its number in it
    };
    const Case cases[] = {
        {"far below and aside: pan and distance clamped", {-0.4f, -1.3f, 1.5f}, {0.f, 0.f, 1.2f}},
        {"near and above: no nearer than the least", {0.05f, 0.2f, 0.1f}, {0.f, 0.05f, 0.02f}},
    };
    for (const Case& c : cases) {
        GameCamera& cam = MakeRig(false, 25.f, 1.f);
        cam.minPanX = -0.12f, cam.maxPanX = 0.12f, cam.minPanY = -0.04f, cam.maxPanY = 0.15f;
        cam.minDistance = 0.3f, cam.maxDistance = 1.2f;
        cam.SetPanOffsetImmediately(-0.04f);
        engine::Node& piece = turntable->AddChild("Piece");
        piece.transform().SetLocalPosition(c.piece);
        engine::Node& number = piece.AddChild("Number");
        number.transform().SetLocalPosition(c.number);
        const glm::vec3 rig = cam.transform().position();
        const GameCamera::HintPose pose =
            GameCamera::Clamped(GameCamera::ScenePartHintPose(number.transform().position(),
                                                              c.number, rig, cam.initPan),
                                cam.CurrentHintLimits());
        cam.FocusOn(GameCamera::FocusMode::BackgroundPart, number, 0.f, false);
        Seconds(3.f);
        const glm::vec3 foreseen = rig + GameCamera::PoseOffset(pose, cam.panOffsetY);
        EXPECT_LT(glm::distance(cam.camera->transform().position(), foreseen), 1e-3f) << c.what;
        EXPECT_GT(glm::distance(foreseen, rig + GameCamera::PoseOffset(pose, 0.f)), 0.01f)
            << c.what << ": the banner lowers the camera";
    }
}

// A hint's view must show its target, number whole, in the room the controls leave: the pose
// pans the least it must, backs off only where the pan cannot, turns up or down only where
// neither can, and stays as it was when it shows the target already or when nothing within the
// limits would.
TEST_F(HintFocusTest, AHintsPoseMovesTheLeastItMustToShowItsTargetInTheControlsRoom) {
    GameCamera& cam = MakeRig(false, 15.f, 0.6f);
    const engine::Camera& eye = *cam.camera;
    cam.minPanX = -0.2f, cam.maxPanX = 0.2f, cam.minPanY = -0.25f, cam.maxPanY = 0.25f;
    cam.minDistance = 0.4f, cam.maxDistance = 2.f;
    const GameCamera::HintLimits limits = cam.CurrentHintLimits();
    GameCamera::HintView view;
    view.tanHalfHeight = std::tan(glm::radians(eye.fieldOfView) / 2.f);
    view.aspect = eye.aspect();
    view.panOffset = -0.04f;
    view.room = {0.05f, 0.25f, 0.9f, 0.6f};  // above a strip, below the top buttons
    const glm::vec2 half(0.02f, 0.012f);
    enum class Moves { Not, Pan, Back, Turn };
    struct Case {
        const char* what;
        glm::vec3 target;  // from the rig
        GameCamera::HintPose pose;
        Moves moves;
    };
    const Case cases[] = {
        {"in the room already", {0.05f, 0.f, 0.1f}, {15.f, 0.6f, {0.f, -0.05f, 0.f}}, Moves::Not},
        {"low in front: the view pans down", {0.f, -0.3f, -0.1f}, {15.f, 0.6f, {}}, Moves::Pan},
        {"off to the side: the view pans across", {0.25f, 0.f, 0.f}, {15.f, 0.6f, {}}, Moves::Pan},
        {"lower than the pan reaches: it backs off",
         {0.f, -0.5f, -0.2f},
         {15.f, 0.6f, {0.f, -0.25f, 0.f}},
         Moves::Back},
        {"low on a far wall, from the farthest: it looks further down",
         {0.f, -1.3f, 1.2f},
         {15.f, 2.f, {0.f, -0.25f, 0.f}},
         Moves::Turn},
        {"far aside, beyond every pose", {3.f, 0.f, 0.f}, {15.f, 0.6f, {}}, Moves::Not},
    };
    for (const Case& c : cases) {
        const GameCamera::HintPose out =
            GameCamera::KeptInRoom(c.pose, c.target, half, view, limits);
        EXPECT_EQ(out.pitch > c.pose.pitch, c.moves == Moves::Turn) << c.what;
        if (c.moves == Moves::Not) {
            EXPECT_EQ(out.pitch, c.pose.pitch) << c.what;
            EXPECT_EQ(out.distance, c.pose.distance) << c.what;
            EXPECT_EQ(out.pan, c.pose.pan) << c.what;
            continue;
        }
        EXPECT_EQ(out.distance > c.pose.distance, c.moves == Moves::Back) << c.what;
        // Seen from the camera the pose puts there, the number stands whole in the room, against
        // its edge: a smaller move would leave it out.
        cam.SetPanOffsetImmediately(view.panOffset);
        cam.SetAngles({out.pitch, 0.f, 0.f});
        cam.SetPan(out.pan);
        cam.SetCakeDistance(out.distance);
        Frames(1);
        const glm::vec3 at = cam.transform().position() + c.target;
        const glm::vec3 across = eye.transform().right() * half.x;
        const glm::vec3 up = eye.transform().up() * half.y;
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec3 corner : {at - across - up, at + across + up}) {
            const glm::vec3 v = eye.WorldToViewportPoint(corner);
            ASSERT_GT(v.z, 0.f) << c.what;
            lo = glm::min(lo, glm::vec2(v)), hi = glm::max(hi, glm::vec2(v));
        }
        constexpr float kEdge = 1e-3f;
        EXPECT_GE(lo.x, view.room.x - kEdge) << c.what;
        EXPECT_GE(lo.y, view.room.y - kEdge) << c.what;
        EXPECT_LE(hi.x, view.room.xMax() + kEdge) << c.what;
        EXPECT_LE(hi.y, view.room.yMax() + kEdge) << c.what;
        const float gap = std::min({lo.x - view.room.x, lo.y - view.room.y, view.room.xMax() - hi.x,
                                    view.room.yMax() - hi.y});
        // A turn goes by whole degrees.
        if (c.moves != Moves::Turn) {
            EXPECT_LT(gap, kEdge) << c.what << ": moved farther than it must";
        }
    }
}

TEST_F(HintFocusTest, TheFacingYawTakesTheShortWayAndTheTutorialFliesSlower) {
    GameCamera& cam = MakeRig(false, 25.f, 1.f);
    cam.SetAngles({25.f, -170.f, 0.f});
    float a = 170.f;
    cam.ClampRotationAngleForHint(a);
    EXPECT_EQ(a, -190.f);

    engine::Node& part = turntable->AddChild("Part");
    part.transform().SetLocalPosition({0.f, 0.f, -0.2f});
    cam.FocusOn(GameCamera::FocusMode::Base, part, 0.f, true);
    Seconds(0.5f);
    EXPECT_GT(cam.destDistance, 0.75f) << "still flying at 0.5 s";
    Seconds(0.6f);
    EXPECT_NEAR(cam.destDistance, 0.75f, 1e-3f) << "eased in after the 0.75 s flight";
}

TEST_F(HintFocusTest, RestoringAfterAHintBacksOffByAtLeastAFifthAndAtMostAHalf) {
    GameCamera& cam = MakeRig(false, 25.f, 1.f);
    struct Case {
        float distanceNew, expect;
    };
    for (const Case c : {Case{0.5f, 1.2f}, Case{2.f, 1.5f}, Case{1.3f, 1.3f}}) {
        cam.KillAllTweens();
        cam.destDistance = 1.f;
        cam.RestoreAfterHint(c.distanceNew, {0.3f, 0.2f, 0.f});
        Seconds(0.55f);
        EXPECT_NEAR(cam.destDistance, std::min(c.expect, cam.maxDistance), 1e-4f) << c.distanceNew;
        EXPECT_NEAR(cam.destPan.y, 0.1f, 1e-5f);
        EXPECT_EQ(cam.destPan.x, 0.f);
    }
}

}  // namespace
}  // namespace cameratest
