// The coloring-book look, drawn: a two-tier cake in its outline look, part
// way through filling and fully colored. The pictures land in /tmp for a look.

#include <engine/physics/collider.h>
#include <engine/render/camera.h>
#include <engine/render/image.h>
#include <engine/render/light.h>
#include <engine/render/render_target.h>

#include <memory>

#include "cake/live/cake_decor.h"
#include "cake/live/cake_garniture.h"
#include "cake/live/environment_parts.h"
#include "cake/live/outline_number.h"
#include "cake/live/outline_object_updater.h"
#include "live_fixture.h"

using namespace engine;

namespace caketest {
namespace {

class CakeLookTest : public LiveCakeTest {
  protected:
    void SetUp() override { Start(true); }

    struct Scene {
        CakeModel* cake = nullptr;
        std::vector<CakeBase*> bases;
        CakeTopping* topping = nullptr;
        CakeRibbon* ribbon = nullptr;
        CakePlate* plate = nullptr;
        Camera* camera = nullptr;
    };

    Scene Build() {
        Scene s;
        OutlineLook::inColoringGame = true;
        // The numbers are asked for frames later, after Build has returned.
        auto next = std::make_shared<int>(0);
        OutlineLook::colorNumber = [next](Component&) { return ++*next % 6 + 1; };
        Node& managers = CreateNode("Managers");
        managers.AddComponent<OutlineNumberManager>();
        managers.AddComponent<OutlineObjectUpdater>();

        s.cake = &MakeCake({{kHeight, 1.f}, {kHeight * 0.9f, 1.4f}});
        s.cake->LoadLayers(false);
        s.bases.push_back(
            &PutBase(*s.cake->GetLayer(0),
                     TierBody("gloss_pink", 8, {0.96f, 0.62f, 0.7f, 1}, {0.98f, 0.86f, 0.74f, 1})));
        s.bases.push_back(&PutBase(
            *s.cake->GetLayer(1),
            TierBody("gloss_brown", 12, {0.48f, 0.27f, 0.18f, 1}, {0.62f, 0.38f, 0.24f, 1})));
        s.topping = &PutPart<CakeTopping>(s.cake->GetLayer(0)->node(),
                                          ToppingRing("cream_ring", {0.99f, 0.96f, 0.9f, 1}), true);
        s.ribbon = &PutPart<CakeRibbon>(s.cake->GetLayer(1)->node(),
                                        RibbonBand("satin_red", {0.82f, 0.12f, 0.3f, 1}), true);
        s.plate = &PutPart<CakePlate>(*s.cake->plateParent, Plate("platedouble_1"), true);
        // Rosettes round the lower tier's rim and berries on top.
        CakeLayer& lower = *s.cake->GetLayer(1);
        for (int i = 0; i < 10; ++i) {
            auto& rosette = PutPart<CakeGarniture>(
                lower.node(), Rosette("rosette", {0.99f, 0.93f, 0.85f, 1}), true);
            rosette.garnitureInfo =
                std::make_shared<GarnitureInfo>(1, 36.f * i + 18.f, 0.f, 1, i + 1);
            lower.cakeGarnitures.emplace_back(&rosette);
        }
        for (int i = 0; i < 3; ++i) {
            auto& berry =
                PutPart<CakeDecor>(s.cake->node(), Dome("berry", {0.75f, 0.05f, 0.2f, 1}), true);
            berry.decorInfo = std::make_shared<DecorInfo>(2, glm::vec3(0), glm::vec3(0), 0, i + 1);
            berry.decorInfo->scale = glm::vec3(1.f);
            const float a = glm::radians(120.f * i + 30.f);
            berry.transform().SetLocalPosition(
                {0.04f * std::sin(a), kHeight + 0.004f, 0.04f * std::cos(a)});
        }

        Node& light = CreateNode("Key");
        light.transform().SetEulerAngles({50, -30, 0});
        light.AddComponent<Light>();
        RenderSettings::ambientSky = {0.72f, 0.72f, 0.78f, 1};
        RenderSettings::ambientGround = {0.5f, 0.45f, 0.42f, 1};

        Node& camNode = CreateNode("Camera");
        camNode.SetTag("MainCamera");
        camNode.transform().SetPosition({0, 0.36f, -0.98f});
        camNode.transform().LookAt({0, -0.035f, 0});
        s.camera = &camNode.AddComponent<Camera>();
        s.camera->nearClipPlane = 0.05f;
        s.camera->fieldOfView = 40.f;
        s.camera->backgroundColor = {0.99f, 0.96f, 0.92f, 1};
        s.camera->SetTargetTexture(std::make_shared<RenderTarget>(540, 960));
        OutlineNumberManager::camera = s.camera;
        OutlineNumberManager::colorNumberTarget = &camNode;
        return s;
    }

    Image Shot(Camera& cam, const std::string& file) {
        cam.Render();
        Image img = cam.targetTexture()->Read();
        std::string error;
        EXPECT_TRUE(SavePng(img, "/tmp/" + file, &error)) << error;
        return img;
    }
    static glm::ivec3 Px(const Image& img, glm::vec3 screen) {
        const std::uint8_t* p = img.At(static_cast<int>(screen.x), static_cast<int>(screen.y));
        return {p[0], p[1], p[2]};
    }
    static int Spread(glm::ivec3 c) {
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    }
};

TEST_F(CakeLookTest, ACakeIsPaperAndInkUntilFilledThenShowsItsOwnColors) {
    Scene s = Build();
    Frames(4);  // first frames: outline look on, renderers shown, labels made
    OutlineNumberManager::OnStartComplete.Invoke();
    Frames(30);

    // A point on the lower tier's side, in the middle of its front piece.
    CakeBase& lower = *s.bases[1];
    Node& front = lower.children()[0]->node();
    const glm::vec3 onSide = front.transform().TransformPoint({0, kHeight * 0.35f, kRadius});
    const glm::vec3 px = s.camera->WorldToScreenPoint(onSide);
    // A point on the side of a piece that stays uncolored: the odd pieces are left, and of the
    // lower tier's the one nearest the camera faces it. Pieces share their tier's placement, so
    // each is found by its collider, pushed out to the tier's side.
    glm::vec3 paper{0.f};
    float nearest = 1e9f;
    const glm::vec3 axis = lower.node().transform().position();
    for (std::size_t i = 1; i < lower.children().size(); i += 2) {
        const glm::vec3 c = lower.children()[i]->node().GetComponent<Collider>()->bounds().center;
        const glm::vec2 out = glm::normalize(glm::vec2(c.x - axis.x, c.z - axis.z)) * kRadius;
        const glm::vec3 screen =
            s.camera->WorldToScreenPoint({axis.x + out.x, c.y, axis.z + out.y});
        if (screen.z < nearest) {
            nearest = screen.z;
            paper = screen;
        }
    }

    const Image outline = Shot(*s.camera, "frostory_cake_outline.png");
    EXPECT_LT(Spread(Px(outline, px)), 40) << "uncolored parts are paper, not glaze";
    EXPECT_TRUE(lower.isOutline());
    ASSERT_FALSE(OutlineNumberManager::Instance->numbers().empty());

    // Fill every other piece of both tiers from its own middle.
    for (CakeBase* base : s.bases)
        for (std::size_t i = 0; i < base->children().size(); i += 2) {
            Node& piece = base->children()[i]->node();
            const glm::vec3 v = s.camera->WorldToViewportPoint(
                piece.transform().TransformPoint({0, kHeight * 0.5f, kRadius}));
            base->FadeOutline({v.x, v.y}, &piece);
        }
    Frames(4);
    const Image early = Shot(*s.camera, "frostory_cake_filling.png");
    Seconds(0.6f);
    const Image half = Shot(*s.camera, "frostory_cake_half.png");
    EXPECT_GT(Spread(Px(half, px)), 40) << "a filled piece shows its glaze";
    EXPECT_LT(Spread(Px(half, paper)), 40) << "a piece not filled stays paper";
    EXPECT_NE(Px(early, px), Px(half, px)) << "the fill is still opening four frames in";
    EXPECT_TRUE(lower.isOutline()) << "half its pieces are still to color";

    for (CakeBase* base : s.bases) base->HideOutline();
    s.topping->HideOutline();
    s.ribbon->HideOutline();
    s.plate->HideOutline();
    for (auto* o : s.cake->node().GetComponentsInChildren<CakeGarniture>()) o->HideOutline();
    for (auto* o : s.cake->node().GetComponentsInChildren<CakeDecor>()) o->HideOutline();
    Frames(2);
    const Image colored = Shot(*s.camera, "frostory_cake_colored.png");
    EXPECT_GT(Spread(Px(colored, px)), 40);
    EXPECT_FALSE(lower.isOutline());
}

}  // namespace
}  // namespace caketest
