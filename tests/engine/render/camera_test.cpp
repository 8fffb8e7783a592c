/*
 * Checks a camera's conversions between screen pixels, viewport fractions and world points, in
 * perspective and orthographic views. Each test builds its cameras on nodes of the fixture's scene
 * and draws nothing: it sets fields, then compares what the camera computes. The later tests cover
 * how pixel size follows a target texture, and how the main camera and the list of cameras are
 * found.
 */
#include "render_fixture.h"

#include "engine/render/screen.h"

namespace engine::test {
namespace {

// The tolerance bounds each axis by itself, not the distance between the two points.
void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(RenderTest, ScreenPointsStartBottomLeftAndRaysGoThroughThem) {
    Node& n = CreateNode("Camera");
    n.transform().SetPosition({1, 2, -3});
    // Moved and turned, so a conversion that ignored the camera's transform would fail.
    n.transform().SetEulerAngles({20, 35, 0});
    auto& cam = n.AddComponent<Camera>();
    for (bool ortho : {false, true}) {
        cam.orthographic = ortho;
        const glm::vec2 size = Screen::size();
        // The middle of the screen looks straight ahead.
        const Ray mid = cam.ScreenPointToRay(size * 0.5f);
        ExpectNear(mid.direction, n.transform().forward());
        // Pixel (0, 0) is the bottom left: left of and below the view axis.
        const Ray corner = cam.ScreenPointToRay({0, 0});
        // Orthographic rays run parallel, so the corner shows in where its ray starts; in
        // perspective it shows in the direction.
        const glm::vec3 local = n.transform().InverseTransformDirection(ortho ? corner.origin - mid.origin : corner.direction);
        EXPECT_LT(local.x, 0.f) << ortho;
        EXPECT_LT(local.y, 0.f) << ortho;
        // Any point along a ray lands back on the pixel it came from, at its distance.
        for (glm::vec2 p : {glm::vec2(10, 20), glm::vec2(500, 900), glm::vec2(270, 100)}) {
            const Ray r = cam.ScreenPointToRay(p);
            const glm::vec3 world = r.At(4.f);
            const glm::vec3 back = cam.WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, p.x, 0.05f) << ortho;
            EXPECT_NEAR(back.y, p.y, 0.05f) << ortho;
            // Depth is measured along the view axis, not along a slanted ray, so the 4 given to At
            // is not the expected value.
            const float along = glm::dot(world - n.transform().position(), n.transform().forward());
            EXPECT_NEAR(back.z, along, 1e-3f) << ortho;
            ExpectNear(cam.ScreenToWorldPoint(back), world);
        }
    }
}

TEST_F(RenderTest, ViewportPointsAndFieldOfViewIsVertical) {
    Node& n = CreateNode("Camera");
    auto& cam = n.AddComponent<Camera>();
    cam.fieldOfView = 90.f;
    // At distance 1 with a 90 degree vertical view the top edge is 1 above the axis.
    ExpectNear(cam.ViewportToWorldPoint({0.5f, 1.f, 1.f}), {0, 1, 1});
    ExpectNear(cam.ViewportToWorldPoint({1.f, 0.5f, 1.f}), {cam.aspect(), 0, 1});
    // At distance 2 the half height is 2, so y = -2 is the bottom edge.
    ExpectNear(cam.WorldToViewportPoint({0, -2, 2}), {0.5f, 0.f, 2.f});
    cam.orthographic = true;
    // Half the view's height, whatever the distance: the top edge is at 3 even 5 away.
    cam.orthographicSize = 3.f;
    ExpectNear(cam.ViewportToWorldPoint({0.5f, 1.f, 5.f}), {0, 3, 5});
}

TEST_F(RenderTest, PixelSizeAndAspectFollowTheTarget) {
    Node& n = CreateNode("Camera");
    auto& cam = n.AddComponent<Camera>();
    EXPECT_EQ(cam.pixelWidth(), Screen::width());
    EXPECT_NEAR(cam.aspect(), 540.f / 960.f, 1e-6f);
    cam.SetTargetTexture(std::make_shared<RenderTarget>(200, 100));
    EXPECT_EQ(cam.pixelWidth(), 200);
    EXPECT_EQ(cam.pixelHeight(), 100);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.f);
    EXPECT_NEAR(cam.WorldToScreenPoint(n.transform().forward() * 5.f).x, 100.f, 1e-3f);
    // Fractions of the 200 by 100 target: the view starts at 100 and is 100 wide, so its middle is
    // pixel 150, still counted from the target's left edge.
    cam.rect = {0.5f, 0.f, 0.5f, 1.f};
    EXPECT_EQ(cam.pixelRect(), (Rect{100, 0, 100, 100}));
    EXPECT_NEAR(cam.WorldToScreenPoint(n.transform().forward() * 5.f).x, 150.f, 1e-3f);
}

TEST_F(RenderTest, MainCameraIsTheTaggedOneAndCamerasSortByDepth) {
    Node& a = CreateNode("A");
    auto& ca = a.AddComponent<Camera>();
    ca.depth = 5;
    Node& b = CreateNode("B");
    auto& cb = b.AddComponent<Camera>();
    cb.depth = -1;
    EXPECT_EQ(Camera::main(), nullptr);
    a.SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &ca);
    // Lower depth comes first, though ca was added earlier.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&cb, &ca}));
    cb.SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&ca}));
}

}  // namespace
}  // namespace engine::test
