#include "base/layout_adjusters.h"
#include "cake/cake_info.h"
#include "camera/game_camera_adjuster.h"
#include "camera_fixture.h"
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
