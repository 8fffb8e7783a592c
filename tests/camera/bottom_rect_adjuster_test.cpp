/*
 * Takes one bottom-anchored strip through a banner showing and hiding, then a safe-area inset,
 * checking its lower offset after each; every stage starts from the state the last one left.
 */
#include "camera/bottom_rect_adjuster.h"

#include "base/banner_space.h"
#include "camera_fixture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace cameratest {
namespace {

TEST_F(CameraTest, ABottomRectangleRisesClearOfTheBannerAndComesBack) {
    engine::UiSystem ui;
    ui.SetScreenSize({540.f, 960.f});
    engine::Node& canvas = engine::Scenes().persistentScene().root().AddChild("Canvas");
    canvas.AddComponent<engine::Canvas>();
    ui.Layout();
    engine::Node& strip = canvas.AddChild("Strip");
    auto& rt = strip.AddComponent<engine::RectTransform>();
    rt.SetAnchorMin({0.f, 0.f});
    rt.SetAnchorMax({1.f, 0.f});
    rt.SetPivot({0.5f, 0.f});
    rt.SetSizeDelta({0.f, 300.f});
    // Not zero, so the first check can tell an untouched layout from one overwritten with 0.
    rt.SetOffsetMin({0.f, 30.f});
    auto& adjuster = strip.AddComponent<BottomRectAdjuster>();
    Frames(1);
    EXPECT_EQ(rt.offsetMin(), glm::vec2(0.f, 30.f))
        << "a first offset of zero keeps the scene's layout";

    BannerSpace::SetBannerShown(150.f);
    // Two frames catch the strip mid-move; a jump straight to 150 would fail here.
    Frames(2);
    EXPECT_GT(rt.offsetMin().y, 0.f);
    EXPECT_LT(rt.offsetMin().y, 150.f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(rt.offsetMin().y, 150.f);

    BannerSpace::SetBannerHidden();
    Seconds(0.25f);
    // The strip returns to 0, not to the 30 it was laid out with.
    EXPECT_FLOAT_EQ(rt.offsetMin().y, 0.f);

    // A safe-area inset that the layout absorbs entirely gives no offset, never a negative one.
    adjuster.lastSafeArea = {0.f, 40.f, 540.f, 900.f};
    adjuster.safeAreaIntersection = 1000.f;
    adjuster.Adjust(true);
    EXPECT_FLOAT_EQ(rt.offsetMin().y, 0.f);
    adjuster.safeAreaIntersection = 0.f;
    adjuster.Adjust(true);
    EXPECT_GT(rt.offsetMin().y, 0.f);
    // With nothing absorbed, 40 of 960 screen pixels become 1/24 of the canvas height.
    EXPECT_NEAR(adjuster.GetSafeAreaBottomOffset(),
                40.f / 960.f * adjuster.canvasRect->rect().height, 1e-3f);
}

}  // namespace
}  // namespace cameratest
