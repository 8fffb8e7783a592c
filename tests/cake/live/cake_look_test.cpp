// The coloring-book look, drawn: a two-tier cake in its outline look, part
// way through filling and fully colored. The pictures land in /tmp for a look.

#include <engine/physics/collider.h>
#include <engine/render/camera.h>
#include <engine/render/image.h>
#include <engine/render/light.h>
#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>
#include <engine/render/render_target.h>

#include <map>
#include <memory>
#include <set>

#include "app/look/ui_palette.h"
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
    // The palette's own ink, and a small camera at `at` over green ground, looking at `target`.
    Camera& InkCamera(glm::vec3 at, glm::vec3 target) {
        OutlineLook::palette = [](std::string_view key, int theme) {
            return UIPalette::GetColor(key, theme < 0 ? UIPalette::kLight : theme);
        };
        Node& camNode = CreateNode("Camera");
        camNode.transform().SetPosition(at);
        camNode.transform().LookAt(target);
        Camera& camera = camNode.AddComponent<Camera>();
        camera.nearClipPlane = 0.05f;
        camera.fieldOfView = 40.f;
        camera.backgroundColor = {0.f, 0.5f, 0.f, 1};
        camera.SetTargetTexture(std::make_shared<RenderTarget>(270, 480));
        return camera;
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

// Paper, selection and ink read back from the screen as the scheme's own colors, in both schemes:
// the lower tier outlined, the upper one selected (with the steady Grey highlight).
TEST_F(CakeLookTest, InkPaperAndSelectionAreThePalettesColorsOnScreen) {
    OutlineLook::selectionHighlight = SelectionHighlight::Grey;
    int scheme = UIPalette::kLight;
    OutlineLook::palette = [&scheme](std::string_view key, int theme) {
        return UIPalette::GetColor(key, theme < 0 ? scheme : theme);
    };
    CakeModel& cake = MakeCake({{kHeight, 1.f}, {kHeight, 1.5f}});
    cake.LoadLayers(false);
    CakeBase& upper = PutBase(*cake.GetLayer(0),
                              TierBody("upper", 6, {0.9f, 0.5f, 0.6f, 1}, {0.9f, 0.5f, 0.6f, 1}));
    CakeBase& lower = PutBase(*cake.GetLayer(1),
                              TierBody("lower", 6, {0.5f, 0.3f, 0.2f, 1}, {0.5f, 0.3f, 0.2f, 1}));
    Node& camNode = CreateNode("Camera");
    camNode.transform().SetPosition({0, 0.25f, -0.9f});
    camNode.transform().LookAt({0, -0.08f, 0});
    Camera& camera = camNode.AddComponent<Camera>();
    camera.nearClipPlane = 0.05f;
    camera.fieldOfView = 40.f;
    camera.backgroundColor = {0.f, 0.5f, 0.f, 1};  // nothing of the look is green
    camera.SetTargetTexture(std::make_shared<RenderTarget>(270, 480));
    Frames(2);
    upper.ShowSelection(true);
    // A point in the middle of each tier's front piece, clear of the lines between pieces.
    auto middleOf = [&](CakeBase& base) {
        Node& front = base.children()[0]->node();
        const float a = glm::radians(30.f);
        return camera.WorldToScreenPoint(front.transform().TransformPoint(
            {kRadius * std::sin(a), kHeight * 0.45f, kRadius * std::cos(a)}));
    };
    auto srgb = [](Color c) { return glm::ivec3(glm::round(glm::vec3(c) * 255.f)); };
    auto near = [](glm::ivec3 a, glm::ivec3 b) {
        return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::ivec3(1)));
    };
    for (int s : {UIPalette::kLight, UIPalette::kDark}) {
        scheme = s;
        SCOPED_TRACE(scheme == UIPalette::kLight ? "Light" : "Dark");
        upper.UpdateColors();
        lower.UpdateColors();
        Frames(1);
        const Image img = Shot(camera, scheme == UIPalette::kLight ? "frostory_ink_light.png"
                                                                   : "frostory_ink_dark.png");
        const glm::ivec3 paper = srgb(UIPalette::GetColor("OutlineObject_Unselected", scheme));
        const glm::ivec3 selected = srgb(UIPalette::GetColor("OutlineObject_Selected", scheme));
        const glm::ivec3 ink = srgb(UIPalette::GetColor("OutlineObject_Outline", scheme));
        const glm::ivec3 onLower = Px(img, middleOf(lower)), onUpper = Px(img, middleOf(upper));
        EXPECT_TRUE(near(onLower, paper)) << onLower.r << " " << onLower.g << " " << onLower.b;
        EXPECT_TRUE(near(onUpper, selected)) << onUpper.r << " " << onUpper.g << " " << onUpper.b;
        // The lines, drawn two ways: on the paper (silhouettes within, creases, seams between
        // pieces) and as the rim round the cake against the ground. Of the colors each leaves,
        // neither ground nor paper, the commonest is the ink itself (the rest are soft edges).
        auto color = [&](int x, int y) {
            const std::uint8_t* p = img.At(x, y);
            return glm::ivec3{p[0], p[1], p[2]};
        };
        auto ground = [&](int x, int y) {
            const glm::ivec3 c = color(x, y);
            return c.g > c.r + 40 && c.g > c.b + 40;
        };
        std::map<std::tuple<int, int, int>, int> within, rim;
        for (int y = 1; y + 1 < img.height; ++y)
            for (int x = 1; x + 1 < img.width; ++x) {
                const glm::ivec3 c = color(x, y);
                if (ground(x, y) || near(c, paper) || near(c, selected)) continue;
                const bool edge =
                    ground(x - 1, y) || ground(x + 1, y) || ground(x, y - 1) || ground(x, y + 1);
                ++(edge ? rim : within)[{c.r, c.g, c.b}];
            }
        for (const auto* counts : {&within, &rim}) {
            SCOPED_TRACE(counts == &rim ? "the rim" : "the lines within");
            ASSERT_FALSE(counts->empty());
            const auto commonest =
                std::max_element(counts->begin(), counts->end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
            const auto [r, g, b] = commonest->first;
            EXPECT_TRUE(near({r, g, b}, ink))
                << r << " " << g << " " << b << " (" << commonest->second << " pixels)";
        }
    }
}

// The ink's edges are soft: going up from below, the first pixel of a round tier's bottom line
// that is not the ground is, in many columns, ink only partly over the ground. A line cut off at
// the pixels would start with pure ink in every column.
TEST_F(CakeLookTest, TheInkAlongARoundTierIsSmooth) {
    OutlineLook::palette = [](std::string_view key, int theme) {
        return UIPalette::GetColor(key, theme < 0 ? UIPalette::kLight : theme);
    };
    CakeModel& cake = MakeCake({{kHeight, 1.5f}});
    cake.LoadLayers(false);
    PutBase(*cake.GetLayer(0), TierBody("tier", 6, {0.5f, 0.3f, 0.2f, 1}, {0.5f, 0.3f, 0.2f, 1}));
    Node& camNode = CreateNode("Camera");
    camNode.transform().SetPosition({0, 0.3f, -0.8f});
    camNode.transform().LookAt({0, kHeight * 0.5f, 0});
    Camera& camera = camNode.AddComponent<Camera>();
    camera.nearClipPlane = 0.05f;
    camera.fieldOfView = 40.f;
    const glm::ivec3 ground{0, 128, 0};
    camera.backgroundColor = {0.f, 128.f / 255.f, 0.f, 1};
    camera.SetTargetTexture(std::make_shared<RenderTarget>(270, 480));
    Frames(2);
    const Image img = Shot(camera, "frostory_ink_curve.png");
    const Color inkColor = UIPalette::GetColor("OutlineObject_Outline", UIPalette::kLight);
    const glm::ivec3 ink(glm::round(glm::vec3(inkColor) * 255.f));
    auto off = [](glm::ivec3 a, glm::ivec3 b, int by) {
        return glm::any(glm::greaterThan(glm::abs(a - b), glm::ivec3(by)));
    };
    int columns = 0, soft = 0;
    for (int x = 0; x < img.width; ++x)
        for (int y = 0; y < img.height; ++y) {  // rows from the bottom
            const std::uint8_t* p = img.At(x, y);
            const glm::ivec3 c{p[0], p[1], p[2]};
            if (!off(c, ground, 8)) continue;
            ++columns;
            if (off(c, ink, 12)) ++soft;
            break;
        }
    ASSERT_GT(columns, 100) << "the tier fills the middle of the picture";
    EXPECT_GE(soft, columns / 3) << soft << " of " << columns << " columns start soft";
}

// One part whose mesh holds a lower and an upper band as two pieces, as a layered tier's body
// does: the side is one smooth surface, so only the pieces themselves can put a line between them.
std::shared_ptr<ModelData> TwoBandBody() {
    auto model = std::make_shared<ModelData>();
    model->name = "banded";
    const int sponge = AddMaterial(*model, "Sponge", {0.9f, 0.8f, 0.6f, 1}, 0.4f);
    const int cream = AddMaterial(*model, "Cream", {1, 1, 1, 1}, 0.4f);
    const int root = AddNode(*model, "banded", -1, -1, glm::vec3(0.f), R"({"tag":"CakeTouch"})");
    const float half = kHeight * 0.5f;
    const std::vector<glm::vec4> lower{
        {0, 0, 0, -1}, {kRadius, 0, 0, -1}, {kRadius, 0, 1, 0}, {kRadius, half, 1, 0}};
    const std::vector<glm::vec4> upper{
        {kRadius, half, 1, 0}, {kRadius, kHeight, 1, 0}, {kRadius, kHeight, 0, 1}, {0, kHeight, 0, 1}};
    const float turn = glm::two_pi<float>();
    const int mesh = AddSweep(*model, "Body", lower, 0.f, turn, 48, 0.f, sponge);
    AddSweep(*model, "Top", upper, 0.f, turn, 48, 0.f, cream);
    ModelMesh top = std::move(model->meshes.back());
    model->meshes.pop_back();
    ModelMesh& body = model->meshes[mesh];
    const auto offset = static_cast<std::uint32_t>(body.positions.size());
    body.positions.insert(body.positions.end(), top.positions.begin(), top.positions.end());
    body.normals.insert(body.normals.end(), top.normals.begin(), top.normals.end());
    ModelSubmesh second = top.submeshes.front();
    for (auto& i : second.indices) i += offset;
    body.submeshes.push_back(std::move(second));
    body.boundsMin = glm::min(body.boundsMin, top.boundsMin);
    body.boundsMax = glm::max(body.boundsMax, top.boundsMax);
    const int piece = AddNode(
        *model, "Body", root, mesh, glm::vec3(0.f),
        R"({"components":["CakePiece"],"tag":"CakePiece","collider":"mesh","numberPivot":"Number"})");
    AddNode(*model, "Number", piece, -1, {0.f, kHeight * 0.7f, kRadius + 0.002f});
    return model;
}

TEST_F(CakeLookTest, ThePiecesOfOnePartsMeshAreInkedApart) {
    CakeModel& cake = MakeCake({{kHeight, 1.f}});
    cake.LoadLayers(false);
    PutBase(*cake.GetLayer(0), TwoBandBody());
    Camera& camera = InkCamera({0, 0.2f, -0.8f}, {0, kHeight * 0.5f, 0});
    Frames(2);
    const Image img = Shot(camera, "frostory_ink_bands.png");
    // The darkest pixel in a few rows round a point on the tier's front.
    auto darkest = [&](float height) {
        const glm::vec3 at = camera.WorldToScreenPoint({0.f, height, -kRadius});
        int least = 255 * 3;
        for (int dy = -3; dy <= 3; ++dy) {
            const std::uint8_t* p = img.At(static_cast<int>(at.x), static_cast<int>(at.y) + dy);
            least = std::min(least, p[0] + p[1] + p[2]);
        }
        return least;
    };
    const int seam = darkest(kHeight * 0.5f), plain = darkest(kHeight * 0.25f);
    EXPECT_GT(plain, 3 * 200) << "the band's face is paper";
    EXPECT_LT(seam, plain - 3 * 60) << "a line runs where the two bands meet";
}

// The same two bands in one piece of the mesh and one material, as the petals of a flower share
// their bud's: the upper band's vertices marked as a piece of its own (255 less the piece in the
// vertex color's alpha) or not.
std::shared_ptr<ModelData> OneSubmeshBands(bool marked) {
    auto model = TwoBandBody();
    for (ModelMesh& body : model->meshes) {
        if (body.submeshes.size() != 2) continue;
        const ModelSubmesh upper = body.submeshes.back();
        body.submeshes.pop_back();
        auto& indices = body.submeshes.front().indices;
        indices.insert(indices.end(), upper.indices.begin(), upper.indices.end());
        body.colors.assign(body.positions.size(), glm::vec4(1.f));
        if (marked)
            for (std::uint32_t i : upper.indices) body.colors[i].a = 254.f / 255.f;
    }
    return model;
}

TEST_F(CakeLookTest, PiecesOfOneMaterialAreInkedApartWhereTheMeshMarksThem) {
    // Side by side: the marked body on the left, the plain one on the right.
    for (const bool marked : {true, false}) {
        CakeModel& cake = MakeCake({{kHeight, 1.f}});
        cake.LoadLayers(false);
        PutBase(*cake.GetLayer(0), OneSubmeshBands(marked));
        cake.node().transform().SetLocalPosition({(marked ? -1.3f : 1.3f) * kRadius, 0, 0});
    }
    Camera& camera = InkCamera({0, 0.2f, -1.2f}, {0, kHeight * 0.5f, 0});
    Frames(2);
    const Image img = Shot(camera, "frostory_ink_marked_pieces.png");
    auto darkest = [&](float x, float height) {
        const glm::vec3 at = camera.WorldToScreenPoint({x, height, -kRadius});
        int least = 255 * 3;
        for (int dy = -3; dy <= 3; ++dy) {
            const std::uint8_t* p = img.At(static_cast<int>(at.x), static_cast<int>(at.y) + dy);
            least = std::min(least, p[0] + p[1] + p[2]);
        }
        return least;
    };
    for (const auto& [x, marked] :
         {std::pair{-kRadius * 1.3f, true}, std::pair{kRadius * 1.3f, false}}) {
        const int seam = darkest(x, kHeight * 0.5f), plain = darkest(x, kHeight * 0.25f);
        EXPECT_GT(plain, 3 * 200) << "the band's face is paper";
        if (marked)
            EXPECT_LT(seam, plain - 3 * 60) << "a line runs where the marked band begins";
        else
            EXPECT_GT(seam, plain - 3 * 20) << "one unmarked surface has no line across it";
    }
}

// A glaze that runs a little way down its tier, as a drip does: the glaze and the tier stand in
// one place and their faces turn the same way where the glaze ends, so seen from above no crease
// shows there and only the parts can put a line where the glaze ends.
std::shared_ptr<ModelData> GlazeSkirt() {
    auto model = std::make_shared<ModelData>();
    model->name = "skirt";
    const int glaze = AddMaterial(*model, "Glaze", {0.5f, 0.3f, 0.2f, 1}, 0.2f);
    constexpr float kOut = kRadius + 0.002f, kFoot = kHeight - 0.035f, kTop = kHeight + 0.004f;
    const std::vector<glm::vec4> profile{{kRadius - 0.002f, kFoot, 0, -1},
                                         {kOut, kFoot, 0, -1},
                                         {kOut, kFoot, 1, 0},
                                         {kOut, kTop, 1, 0},
                                         {kOut, kTop, 0, 1},
                                         {0, kTop, 0, 1}};
    const int mesh = AddSweep(*model, "Glaze", profile, 0.f, glm::two_pi<float>(), 64, 0.f, glaze);
    const int root = AddNode(
        *model, "skirt", -1, mesh, glm::vec3(0.f),
        R"({"components":["CakeTopping"],"tag":"Topping","collider":"mesh","numberPivot":"Number"})");
    AddNode(*model, "Number", root, -1, glm::vec3(0, kTop + 0.002f, 0));
    return model;
}

TEST_F(CakeLookTest, AGlazeOnItsTierIsInkedWhereItEndsSeenFromAbove) {
    CakeModel& cake = MakeCake({{kHeight, 1.f}});
    cake.LoadLayers(false);
    PutBase(*cake.GetLayer(0), TierBody("tier", 1, {0.9f, 0.8f, 0.6f, 1}, {0.9f, 0.8f, 0.6f, 1}));
    PutPart<CakeTopping>(cake.GetLayer(0)->node(), GlazeSkirt(), true);
    Camera& camera = InkCamera({0, 0.75f, -0.45f}, {0, kHeight, 0});
    Frames(2);
    const Image img = Shot(camera, "frostory_ink_glaze_above.png");
    // The darkest pixel in the rows between two points down the tier's front.
    auto darkest = [&](float from, float to) {
        const int a = static_cast<int>(camera.WorldToScreenPoint({0.f, from, -kRadius}).y),
                  b = static_cast<int>(camera.WorldToScreenPoint({0.f, to, -kRadius}).y);
        const int x = static_cast<int>(camera.WorldToScreenPoint({0.f, from, -kRadius}).x);
        int least = 255 * 3;
        for (int y = std::min(a, b); y <= std::max(a, b); ++y) {
            const std::uint8_t* p = img.At(x, y);
            least = std::min(least, p[0] + p[1] + p[2]);
        }
        return least;
    };
    const float end = kHeight - 0.035f;
    const int glazeFace = darkest(end + 0.008f, end + 0.02f),
              tierFace = darkest(0.02f, end - 0.01f),
              glazeEnd = darkest(end - 0.004f, end + 0.004f);
    EXPECT_GT(std::min(glazeFace, tierFace), 3 * 200) << "both faces are paper";
    EXPECT_LT(glazeEnd, std::min(glazeFace, tierFace) - 3 * 60)
        << "a line runs where the glaze ends";
}

// Two drums one on the other make one smooth side, so no crease shows where they meet, and only
// the parts can put a line there. As the cake turns, a full circle a degree at a time, that line
// is there at every angle.
TEST_F(CakeLookTest, TheLineBetweenTwoPartsThatMeetWithoutACreaseHoldsAsTheCakeTurns) {
    Node& turntable = CreateNode("Turntable");
    PutPart<CakeBackground>(turntable, Drum("lower"), true);
    PutPart<CakeBackground>(turntable, Drum("upper"), true)
        .transform()
        .SetLocalPosition({0, kHeight, 0});
    Camera& camera = InkCamera({0, kHeight, -0.6f}, {0, kHeight, 0});
    Frames(2);
    const glm::vec3 seam = camera.WorldToScreenPoint({0.f, kHeight, -kRadius}),
                    face = camera.WorldToScreenPoint({0.f, kHeight * 0.5f, -kRadius});
    auto darkest = [](const Image& img, glm::vec3 at) {
        int least = 255 * 3;
        for (int dy = -3; dy <= 3; ++dy) {
            const std::uint8_t* p = img.At(static_cast<int>(at.x), static_cast<int>(at.y) + dy);
            least = std::min(least, p[0] + p[1] + p[2]);
        }
        return least;
    };
    std::vector<int> lost;
    for (int angle = 0; angle < 360; ++angle) {
        turntable.transform().SetLocalEulerAngles({0.f, float(angle), 0.f});
        camera.Render();
        const Image img = camera.targetTexture()->Read();
        const int plain = darkest(img, face);
        ASSERT_GT(plain, 3 * 200) << "the side is paper at " << angle << " degrees";
        if (darkest(img, seam) > plain - 3 * 60) lost.push_back(angle);
    }
    EXPECT_TRUE(lost.empty()) << "no line where the drums meet at "
                              << ::testing::PrintToString(lost) << " degrees";
}

// Berries of one item each hold keys of their own, selected or not, and all draw in one call.
TEST_F(CakeLookTest, PartsOfOneItemTellTheirInkApartAndStillDrawInOneCall) {
    Node& tray = CreateNode("Tray");
    const auto item = Dome("berry", {0.75f, 0.05f, 0.2f, 1});
    for (int i = 0; i < 12; ++i) {
        auto& berry = PutPart<CakeDecor>(tray, item, true);
        berry.decorInfo = std::make_shared<DecorInfo>(2, glm::vec3(0), glm::vec3(0), 0, i + 1);
        berry.decorInfo->scale = glm::vec3(1.f);
        berry.transform().SetLocalPosition(
            {0.03f * float(i % 4) - 0.045f, 0.f, 0.03f * float(i / 4)});
    }
    Camera& camera = InkCamera({0, 0.25f, -0.3f}, {0, 0, 0.03f});
    Frames(2);
    std::set<float> firstKeys;
    const auto berries = tray.GetComponentsInChildren<CakeDecor>(false);
    for (const auto* part : berries)
        for (const auto* r : part->meshRenders())
            firstKeys.insert(r->sharedMaterial()->GetVector("_InkKey").x);
    EXPECT_EQ(firstKeys.size(), 12u);
    camera.Render();
    EXPECT_EQ(renderer_->stats().instances, 12);
    const int calls = renderer_->stats().drawCalls;
    // With one berry left the frame makes as many calls: the twelve went in the call it makes.
    for (std::size_t i = 1; i < berries.size(); ++i) berries[i]->node().SetActive(false);
    camera.Render();
    EXPECT_EQ(renderer_->stats().instances, 1);
    EXPECT_EQ(renderer_->stats().drawCalls, calls);
    // Selected, a berry keeps its keys.
    const auto keyOf = [](const CakeDecor& berry) {
        return berry.meshRenders().front()->sharedMaterial()->GetVector("_InkKey");
    };
    const glm::vec4 before = keyOf(*berries[0]);
    berries[0]->ShowSelection(true);
    ASSERT_TRUE(berries[0]->isSelected());
    EXPECT_EQ(keyOf(*berries[0]), before);
}

// A multisampled picture (a hardware GPU's screen) keeps the same lines: the parts are found
// one sample a pixel, and a part behind another stays hidden.
TEST_F(CakeLookTest, TheInkOverAMultisampledPictureIsTheSame) {
    CakeModel& cake = MakeCake({{kHeight, 1.5f}, {kHeight, 1.f}});
    cake.LoadLayers(false);
    PutBase(*cake.GetLayer(0), TierBody("bottom", 6, {0.5f, 0.3f, 0.2f, 1}, {0.5f, 0.3f, 0.2f, 1}));
    PutBase(*cake.GetLayer(1), TierBody("top", 6, {0.5f, 0.3f, 0.2f, 1}, {0.5f, 0.3f, 0.2f, 1}));
    Node& camNode = CreateNode("Camera");
    camNode.transform().SetPosition({0, 0.5f, -0.9f});
    camNode.transform().LookAt({0, kHeight, 0});
    Camera& camera = camNode.AddComponent<Camera>();
    camera.nearClipPlane = 0.05f;
    camera.backgroundColor = {0.f, 0.5f, 0.f, 1};
    const auto shot = [&](int samples) {
        camera.SetTargetTexture(
            std::make_shared<RenderTarget>(270, 480, true, TextureFilter::Bilinear, samples));
        Frames(2);
        return Shot(camera,
                    samples > 1 ? "frostory_ink_multisampled.png" : "frostory_ink_one_sample.png");
    };
    const Image one = shot(1), many = shot(4);
    ASSERT_GT(camera.targetTexture()->samples(), 1);
    int inked = 0, apart = 0;
    for (std::size_t i = 0; i < one.pixels.size(); i += 4) {
        const bool dark = one.pixels[i] < 128 && one.pixels[i + 1] < 100;
        const bool darkToo = many.pixels[i] < 128 && many.pixels[i + 1] < 100;
        inked += dark;
        apart += dark != darkToo;
    }
    ASSERT_GT(inked, 500) << "the tiers are drawn in ink";
    EXPECT_LT(apart, inked / 20) << apart << " of " << inked << " ink pixels differ";
}

}  // namespace
}  // namespace caketest
