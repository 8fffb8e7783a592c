/*
 * Checks how the camera frames a whole cake: the view in play, the view after a win, and the shift
 * that makes room for a banner. Tests give the rig a cake described by little more than its tier
 * heights, run frames at the fixed step and read the result. Destinations and shown values are
 * checked apart, because a framing can either be placed at once or be approached over later
 * frames. Loops that build several rigs destroy the old one first, since MakeRig adds its nodes to
 * one persistent root.
 */
#include <gtest/gtest.h>

#include "base/banner_space.h"
#include "cake/cake_info.h"
#include "cake/layer_info.h"
#include "camera_fixture.h"

namespace cameratest {
namespace {

CakeInfo TiersOf(std::vector<float> heights, std::string background = "") {
    CakeInfo cake;
    for (float h : heights) {
        auto layer = std::make_shared<LayerInfo>(1);
        layer->height = h;
        cake.layerInfos.push_back(layer);
    }
    cake.backgroundId = std::move(background);
    return cake;
}

TEST_F(CameraTest, AOneTierCakeIsFramedByTheFormula) {
    struct Case {
        glm::ivec2 screen;
        float panX;
    };
    // The second screen is broader than the phone's by (768 / 1024) / (540 / 960) = 1.3333, yet
    // its pan limit of about 0.0667 is tighter than the phone's 0.1.
    for (const Case c : {Case{{540, 960}, 0.1f}, Case{{768, 1024}, 0.05f * 1.33333f}}) {
        SCOPED_TRACE(c.screen.x);
        engine::Screen::SetSize(c.screen);
        GameCamera& cam = MakeRig(false, 40.f, 1.f);
        cam.AdjustToCake(TiersOf({0.11f}), true);
        EXPECT_NEAR(cam.cakePosition, 0.05f, 1e-6f);
        EXPECT_NEAR(cam.cakeDistance, 0.65f, 1e-6f);
        EXPECT_NEAR(cam.maxPanX, c.panX, 1e-4f);
        EXPECT_NEAR(cam.minPanX, -c.panX, 1e-4f);
        EXPECT_NEAR(cam.minPanY, -0.108f, 1e-6f);
        EXPECT_NEAR(cam.maxPanY, 0.12f, 1e-6f);
        EXPECT_NEAR(cam.angles.x, 25.f, 1e-6f) << "placed at once";
        EXPECT_NEAR(cam.distance, 0.65f, 1e-6f);
        EXPECT_NEAR(cam.minDistance, 0.3f * 0.65f, 1e-6f);
        EXPECT_NEAR(cam.maxDistance, 1.25f * 0.65f, 1e-6f);
        EXPECT_NEAR(rig->transform().localPosition().y, 0.05f, 1e-6f);
        engine::DestroyImmediate(*rig);
    }
}

TEST_F(CameraTest, TheFullViewGlidesToPitch25AndAGrassyBackgroundLimitsTheView) {
    GameCamera& cam = MakeRig(false, 50.f, 1.f);
    cam.AdjustToCake(TiersOf({0.11f, 0.1375f}), false);
    EXPECT_NEAR(cam.destAngles.x, 25.f, 1e-6f);
    EXPECT_NEAR(cam.angles.x, 50.f, 1e-4f);
    // Four frames are 1/16 s: the pitch must have left 50 but not yet reached 25, so both a jump
    // and a stall fail here.
    Frames(4);
    EXPECT_LT(cam.angles.x, 50.f);
    EXPECT_GT(cam.angles.x, 25.5f);
    Seconds(1.f);
    EXPECT_NEAR(cam.angles.x, 25.f, 0.01f);
    EXPECT_EQ(cam.minVerticalAngle, -5.f);

    // The tiers stay the same, so the background alone accounts for the tighter limits that
    // follow.
    const float far = cam.maxDistance;
    cam.AdjustToCake(TiersOf({0.11f, 0.1375f}, "GrassGlade"), true);
    EXPECT_EQ(cam.minVerticalAngle, 10.f);
    EXPECT_EQ(cam.springVerticalFactor, 0.8f);
    EXPECT_NEAR(cam.maxDistance, far * 0.9f, 1e-5f);
}

TEST_F(CameraTest, TheWinFramingTweensWhileKeepingItsLimitsAndADragStopsIt) {
    GameCamera& cam = MakeRig(false, 25.f, 1.f);
    cam.AdjustToCake(TiersOf({0.11f}), true, true, true);
    EXPECT_EQ(cam.angles.x, 55.f);
    // Starts from the pitch of 55 that the call above placed at once, and tweens from there.
    cam.AdjustToCake(TiersOf({0.11f}), false, true, false);
    const float limit = cam.maxDistance;
    Seconds(2.f);
    EXPECT_GT(cam.destAngles.x, 25.f);
    EXPECT_LT(cam.destAngles.x, 55.f);
    EXPECT_EQ(cam.maxDistance, limit);
    // The drag is level, so the pitch read next owes nothing to the finger; a tween still alive
    // would go on changing it during the 2 s after release.
    Drag({270, 480}, {280, 480}, 2);
    const float pitch = cam.destAngles.x;
    MouseUp({280, 480});
    Seconds(2.f);
    EXPECT_NEAR(cam.destAngles.x, pitch, 0.5f) << "the tweens died with the drag";
}

TEST_F(CameraTest, TheWinViewFramesTheCakeItselfAndAgainAfterTheLastDrag) {
    for (const bool start : {true, false}) {
        SCOPED_TRACE(start);
        GameCamera& cam = MakeRig(true, 25.f, 1.f);
        const auto cake = std::make_shared<CakeInfo>(TiersOf({0.11f}));
        // A level opened already won stands at pitch 55; the placement level wins from play.
        cam.AdjustToCake(*cake, start, start, true);
        cam.ShowWin(cake, start);
        Seconds(4.2f);
        EXPECT_NEAR(cam.angles.x, 25.f, 0.05f) << "eased into the win framing";
        // For a win from play the 0.11 tier gives 1.05 + 0.3 * (-0.14) / 0.4 = 0.945, nearer than
        // the 1.05 of a level opened already won.
        EXPECT_NEAR(cam.destDistance, start ? 1.05f : 1.05f + 0.3f * (0.11f - 0.25f) / 0.4f, 1e-4f);
        engine::DestroyImmediate(*rig);
        engine::DestroyImmediate(*turntable);
    }

    GameCamera& cam = MakeRig(true, 25.f, 1.f);
    const auto cake = std::make_shared<CakeInfo>(TiersOf({0.11f}));
    cam.AdjustToCake(*cake, true, true, true);
    cam.ShowWin(cake, true);
    Seconds(4.2f);
    // The player tilts the cake; the framing lets go and comes back 4 s after the drag.
    Drag({270, 480}, {270, 330}, 10);
    MouseUp({270, 330});
    const float tilted = cam.destAngles.x;
    ASSERT_GT(std::abs(tilted - 25.f), 5.f);
    Seconds(3.5f);
    EXPECT_GT(std::abs(cam.destAngles.x - 25.f), 4.f) << "still where the player left it";
    // With the 3.5 s above this makes 8.1 s since the release: the 4 s wait and then the ease
    // back.
    Seconds(4.6f);
    EXPECT_NEAR(cam.destAngles.x, 25.f, 0.05f);
}

TEST_F(CameraTest, ABannerRaisesTheCakeInAFifthOfASecondAndHidingItReturns) {
    engine::Screen::SetSize({900, 1600});
    GameCamera& cam = MakeRig(false);
    BannerSpace::SetBannerShown(150.f);
    Frames(1);
    EXPECT_LT(cam.panOffsetY, 0.f);
    Seconds(0.2f);
    // The banner takes 150 / 1600 = 0.09375 of the screen's height, and the offset is a quarter of
    // that, downward: lowering the camera raises the cake in view.
    EXPECT_FLOAT_EQ(cam.panOffsetY, -0.0234375f);
    EXPECT_NEAR(cam.camera->transform().localPosition().y, cam.distance * -0.0234375f, 1e-5f);
    BannerSpace::SetBannerHidden();
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(cam.panOffsetY, 0.f);
    cam.SetPanOffsetImmediately(-0.5f);
    EXPECT_EQ(cam.panOffsetY, -0.5f);
}

}  // namespace
}  // namespace cameratest
