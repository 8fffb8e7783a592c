#include <algorithm>
#include <vector>

#include "base/layout_adjusters.h"
#include "cake/cake_info.h"
#include "cake/live/colored_object.h"
#include "camera/game_camera_adjuster.h"
#include "camera_fixture.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace cameratest {
namespace {

// A tier body of the given size on the turntable, and a focus rectangle
// stretched over a 1125 x 2000 canvas.
class AdjusterTest : public CameraTest {
  protected:
    AdjusterTest() {
        ui.SetScreenSize({540.f, 960.f});
        engine::Node& canvas = engine::Scenes().persistentScene().root().AddChild("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::CanvasScaler>();
        ui.Layout();
        engine::Node& holder = canvas.AddChild("Holder");
        holder.AddComponent<engine::RectTransform>().StretchToParent();
        engine::Node& rectNode = holder.AddChild("FocusRect");
        rectNode.AddComponent<engine::RectTransform>().StretchToParent();
        focus = &rectNode.AddComponent<FocusRect>();
        ui.Layout();
    }
    engine::Node& Tier(glm::vec3 size) {
        engine::Node& n = turntable->AddChild("Base");
        n.transform().SetLocalScale(size);
        n.AddComponent<engine::MeshRenderer>().SetMesh(engine::Mesh::Cube(1.f));
        return n;
    }
    GameCameraAdjuster& Attach(GameCamera& cam, engine::Node& tier, std::string shape = "Round") {
        auto& adj = rig->AddComponent<GameCameraAdjuster>();
        adj.focusRect = *focus;
        adj.cakeParts = [&tier, this, shape] {
            return GameCameraAdjuster::CakeParts{{&tier}, turntable, nullptr, shape};
        };
        cam.adjuster = adj;
        return adj;
    }

    engine::UiSystem ui;
    FocusRect* focus = nullptr;
};

TEST_F(AdjusterTest, TheBoxIsTheTierBodyWidenedForASquareBottom) {
    GameCamera& cam = MakeRig(false);
    engine::Node& tier = Tier({0.3f, 0.11f, 0.3f});
    auto& adj = Attach(cam, tier);
    EXPECT_NEAR(adj.GetBounds().size().x, 0.3f, 1e-5f);
    EXPECT_NEAR(adj.GetBounds().size().y, 0.11f, 1e-5f);
    auto& square = Attach(cam, tier, "Square");
    EXPECT_NEAR(square.GetBounds().size().x, 0.3f * 1.2071068f, 1e-5f);
    EXPECT_NEAR(square.GetBounds().size().z, 0.3f * 1.2071068f, 1e-5f);
}

TEST_F(AdjusterTest, AWideCakeIsFittedByItsWidthAndATallNarrowOneKeepsTwoThirdsOfTheWidth) {
    GameCamera& cam = MakeRig(false);
    engine::Node& wide = Tier({0.4f, 0.1f, 0.4f});
    auto& adj = Attach(cam, wide);
    const auto p = adj.GetAdjustParams(*cam.camera, 0.f, 200.f, CakeInfo{}, false, false);
    EXPECT_TRUE(p.matchWidth);
    EXPECT_NEAR(p.height, 0.1f, 1e-5f);
    cam.AdjustToCake(CakeInfo{}, true);
    EXPECT_NEAR(cam.cakeDistance, p.dist - 0.2f, 1e-5f);
    EXPECT_NEAR(cam.distance, p.dist - 0.2f, 1e-5f);
    EXPECT_NEAR(cam.maxPanX, 0.1f * cam.cakeDistance / 0.8f, 1e-5f);

    engine::DestroyImmediate(wide);
    engine::Node& tall = Tier({0.1f, 1.5f, 0.1f});
    auto& tallAdj = Attach(cam, tall);
    const auto t = tallAdj.GetAdjustParams(*cam.camera, 0.f, 200.f, CakeInfo{}, false, false);
    EXPECT_FALSE(t.matchWidth);
    // The width then fills exactly 66 % of the view narrowed by 400 units.
    const float width = focus->rectTransform()->rect().width;
    const float hNarrow = 2.f * std::atan(std::tan(glm::radians(cam.camera->fieldOfView) / 2.f) *
                                          (width - 400.f) / (width / 0.5625f));
    const float dW = 0.1f / (2.f * std::tan(hNarrow / 2.f));
    EXPECT_NEAR(t.dist, dW / 0.66f, 1e-4f);
}

}  // namespace
}  // namespace cameratest

namespace cameratest {
namespace {

// The coloring level's layout: a canvas that keeps the 1125 x 2000 reference area on screen, an
// area the size of the canvas and in it the focus rectangle, 40 units in from each side. The
// palette takes the bottom 370 units during play and the win window's buttons the bottom 520.
class CakeOnScreenTest : public CameraTest {
  protected:
    static constexpr float kPalette = 370.f;
    static constexpr float kWinButtons = 520.f;

    void Layout(glm::ivec2 screen) {
        engine::Screen::SetSize(screen);
        ui.SetScreenSize(glm::vec2(screen));
        engine::Node& canvasNode = engine::Scenes().persistentScene().root().AddChild("Canvas");
        canvasNode.AddComponent<engine::Canvas>();
        canvasNode.AddComponent<engine::CanvasScaler>().matchByAspect = true;
        ui.Layout();
        canvas = canvasNode.GetComponent<engine::RectTransform>();
        engine::Node& area = canvasNode.AddChild("FocusArea");
        area.AddComponent<engine::RectTransform>().StretchToParent();
        engine::Node& rectNode = area.AddChild("FocusRect");
        auto& rect = rectNode.AddComponent<engine::RectTransform>();
        rect.StretchToParent();
        rect.SetOffsetMin({40.f, 0.f});
        rect.SetOffsetMax({-40.f, 0.f});
        auto& focus = rectNode.AddComponent<FocusRect>();
        ui.Layout();

        cam = &MakeRig(false);
        // A round tier as wide as a one-tier level's, on a square plate half as wide again, as
        // the shipped plates are.
        engine::Node& tier = turntable->AddChild("Base");
        tier.transform().SetLocalScale({0.34f, 0.16f, 0.34f});
        tier.transform().SetLocalPosition({0.f, 0.08f, 0.f});
        tier.AddComponent<engine::MeshRenderer>().SetMesh(engine::Mesh::Cube(1.f));
        // The plate is a part, which keeps its look hidden for its first frames: the cake is
        // framed before it shows.
        engine::Node& plate = turntable->AddChild("PlatePivot");
        plate.transform().SetLocalScale({2.f * kPlateHalf, 0.05f, 2.f * kPlateHalf});
        plate.transform().SetLocalPosition({0.f, -0.025f, 0.f});
        plate.AddComponent<engine::MeshRenderer>().SetMesh(engine::Mesh::Cube(1.f));
        plate.AddComponent<ColoredObject>();
        auto& adjuster = rig->AddComponent<GameCameraAdjuster>();
        adjuster.focusRect = focus;
        engine::Node* cake = turntable;
        engine::Node* platePivot = &plate;
        adjuster.cakeParts = [&tier, cake, platePivot] {
            return GameCameraAdjuster::CakeParts{{&tier}, cake, platePivot, "Round"};
        };
        adjuster.showsLater = &ColoredObject::ShowsLater;
        cam->adjuster = adjuster;
        cam->bottomOffset = kPalette;
        cam->winBottomOffset = kWinButtons;
    }

    static constexpr float kPlateHalf = 0.255f;

    // Where the cake and its plate stand as drawn, from their meshes' points, and where the
    // middle of the box they are framed by stands, in canvas units above the bottom edge.
    struct Span {
        float low = 1e9f, high = -1e9f, middle = 0.f;
    };
    Span OnScreen() const {
        const float unitsPerPixel =
            canvas->rect().height / static_cast<float>(engine::Screen::height());
        Span s;
        for (const auto* r : turntable->GetComponentsInChildren<engine::MeshRenderer>()) {
            const glm::mat4& world = r->node().transform().localToWorld();
            for (const glm::vec3& v : r->mesh()->vertices()) {
                const glm::vec3 at =
                    cam->camera->WorldToScreenPoint(glm::vec3(world * glm::vec4(v, 1.f)));
                s.low = std::min(s.low, at.y * unitsPerPixel);
                s.high = std::max(s.high, at.y * unitsPerPixel);
            }
        }
        s.middle = cam->camera->WorldToScreenPoint({0.f, 0.055f, 0.f}).y * unitsPerPixel;
        return s;
    }
    float Height() const { return canvas->rect().height; }

    engine::UiSystem ui;
    engine::RectTransform* canvas = nullptr;
    GameCamera* cam = nullptr;
};

const glm::ivec2 kScreens[] = {{540, 960}, {540, 1200}, {768, 1024}};

TEST_F(CakeOnScreenTest, ASavedPictureHasTheCakeInTheMiddleOnEveryScreen) {
    for (const glm::ivec2 screen : kScreens) {
        SCOPED_TRACE(screen.y);
        Layout(screen);
        cam->bottomOffset = 0.f;
        cam->AdjustToCake(CakeInfo{}, false, false, true);
        Frames(1);
        const Span s = OnScreen();
        EXPECT_NEAR(s.middle, Height() / 2.f, 2.f)
            << "where the canvas sits on screen moves nothing";
        EXPECT_GT(s.low, 0.f);
        EXPECT_LT(s.high, Height());
        engine::DestroyImmediate(*rig);
        engine::DestroyImmediate(*turntable);
        engine::DestroyImmediate(canvas->node());
    }
}

// Every view keeps the cake between the controls: the opening stands it in the middle of the
// room above the palette, with as much room above it as below, the playing view raises it with the
// rectangle above the palette, and the won cake stands above the win window's buttons.
TEST_F(CakeOnScreenTest, EveryViewKeepsTheWholeCakeClearOfTheControls) {
    for (const glm::ivec2 screen : kScreens) {
        SCOPED_TRACE(screen.y);
        Layout(screen);
        // The opening: an immediate framing for the opening move, which then swings to pitch 55.
        cam->AdjustToCake(CakeInfo{}, true, false, true);
        cam->ShowStart(true);
        Seconds(2.5f);
        ASSERT_NEAR(cam->angles.x, 55.f, 0.1f);
        Span s = OnScreen();
        EXPECT_GT(s.low, kPalette) << "the opening view's foot is clear of the palette";
        EXPECT_NEAR(Height() - s.high, s.low - kPalette, 2.f)
            << "the opening stands the drawn cake in the middle of the room above the palette";

        cam->AdjustToCake(CakeInfo{}, false);  // the full view
        Seconds(3.f);
        s = OnScreen();
        EXPECT_GT(s.low, kPalette);
        EXPECT_LT(s.high, Height());
        EXPECT_GT(s.middle, Height() / 2.f + 10.f) << "raised with the rectangle over the palette";

        cam->AdjustToCake(CakeInfo{}, false, true,
                          false);  // the win view, once its tweens have run
        Seconds(5.f);
        s = OnScreen();
        EXPECT_GT(s.low, kWinButtons) << "the won cake stands above the win window's buttons";
        EXPECT_LT(s.high, Height());
        engine::DestroyImmediate(*rig);
        engine::DestroyImmediate(*turntable);
        engine::DestroyImmediate(canvas->node());
    }
}

// The development aid: a box's twelve edges in their colors, gone once the time is up.
TEST_F(AdjusterTest, DrawBoundsOutlinesTheBoxForItsTime) {
    GameCamera& cam = MakeRig(false);
    auto& adj = Attach(cam, Tier({0.3f, 0.11f, 0.3f}));
    adj.DrawBounds(engine::Bounds::FromMinMax({-1.f, 0.f, -2.f}, {1.f, 0.5f, 2.f}), 1.f);
    const auto lines = rig->GetComponentsInChildren<engine::LineRenderer>();
    ASSERT_EQ(lines.size(), 12u);
    const engine::Color blue{0, 0, 1, 1}, cyan{0, 1, 1, 1};
    EXPECT_EQ(lines[0]->startColor, blue) << "the first bottom edge";
    EXPECT_EQ(lines[0]->GetPosition(0), glm::vec3(-1.f, 0.f, -2.f));
    EXPECT_EQ(lines[0]->GetPosition(1), glm::vec3(1.f, 0.f, -2.f));
    EXPECT_EQ(lines[4]->startColor, blue) << "the first top edge";
    EXPECT_EQ(lines[4]->GetPosition(0), glm::vec3(-1.f, 0.5f, -2.f));
    EXPECT_EQ(lines[11]->startColor, cyan) << "the last upright edge";
    EXPECT_EQ(lines[11]->GetPosition(0), glm::vec3(-1.f, 0.f, 2.f));
    EXPECT_EQ(lines[11]->GetPosition(1), glm::vec3(-1.f, 0.5f, 2.f));
    Seconds(0.9f);
    EXPECT_EQ(rig->GetComponentsInChildren<engine::LineRenderer>().size(), 12u);
    Seconds(0.2f);
    EXPECT_TRUE(rig->GetComponentsInChildren<engine::LineRenderer>().empty());
}

}  // namespace
}  // namespace cameratest
