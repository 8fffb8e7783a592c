// The framing check's verdict on where a level's cake stands on screen: tiers or the plate's front
// that run past a side of the screen or under the palette strip are named, with by how much and
// how much farther the camera must rest to bring them in; a cake inside, or cut by less than its
// last line's soft edge, passes. The free play area is read from the level's controls.

#include "content/framing_check.h"

#include <gtest/gtest.h>

#include "dev/dev_probe.h"

namespace content {
namespace {

// A 540 x 960 screen whose palette strip's top stands 253 px above its foot and whose top
// buttons' feet stand 86 px below its top, as a phone shows a level.
CakeInView Phone(engine::Rect tiers, engine::Rect plateFront, float stepBack = 0.f) {
    CakeInView view;
    view.area = {0.f, 253.f, 540.f, 621.f};
    view.tiers = tiers;
    view.plateFront = plateFront;
    view.stepBack = stepBack;
    return view;
}

TEST(FramingCheck, NamesTiersAndAPlateFrontTheScreenCutsAndHowFarBackBringsThemIn) {
    struct Case {
        const char* what;
        CakeInView view;
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {"the whole cake with paper round it", Phone({63, 277, 414, 460}, {36, 263, 468, 200}), {}},
        {"the plate's rim under the strip",
         Phone({63, 277, 414, 460}, {36, 241, 468, 200}, 0.034f),
         {"the plate's front runs 12 px under the palette strip",
          "resting 0.034 farther (a cameraOffset that much larger) brings the cake into view"}},
        {"a bottom tier wider than the screen and under the strip",
         Phone({-23, 213, 568, 500}, {-40, 200, 620, 200}, 0.21f),
         {"the cake runs 23 px past the left side, 5 px past the right side and 40 px under "
          "the palette strip",
          "the plate's front runs 40 px past the left side, 40 px past the right side and 53 px "
          "under the palette strip",
          "resting 0.210 farther (a cameraOffset that much larger) brings the cake into view"}},
        {"its outline's soft edge on the strip", Phone({63, 252.4f, 414, 460}, {}), {}},
        {"a cake no distance frames",
         Phone({600, 300, 10, 10}, {}, -1.f),
         {"the cake runs 70 px past the right side",
          "no resting distance brings the cake into view"}},
    };
    for (const Case& c : cases) EXPECT_EQ(FramingProblems(c.view), c.problems) << c.what;
}

TEST(FramingCheck, TheFreeAreaLiesAboveTheStripOrTheBannerAndBelowTheTopButtons) {
    const auto node = [](const char* path, engine::Rect rect) {
        DevUiNode n;
        n.path = path;
        n.rect = rect;
        return n;
    };
    const glm::vec2 screen(540.f, 960.f);
    engine::Rect area;
    ASSERT_TRUE(FreePlayArea({node("ColoringUI/BackButton", {19, 873, 67, 67}),
                              node("ColoringUI/Controls/FullViewButton", {453, 874, 67, 67}),
                              node("ColoringUI/Controls/DecorsList", {0, 95, 540, 158}),
                              node("HouseAds/Banner", {0, 0, 540, 75})},
                             screen, area));
    EXPECT_EQ(area, (engine::Rect{0, 253, 540, 620}));
    // The strip hidden under a banner that covers it: the banner's top bounds the area.
    ASSERT_TRUE(FreePlayArea({node("ColoringUI/Controls/DecorsList", {0, -300, 540, 158}),
                              node("HouseAds/Banner", {0, 0, 540, 75})},
                             screen, area));
    EXPECT_EQ(area, (engine::Rect{0, 75, 540, 885}));
    EXPECT_FALSE(FreePlayArea({node("LevelList/Grid", {0, 0, 540, 960})}, screen, area))
        << "no level's controls";
}

}  // namespace
}  // namespace content
