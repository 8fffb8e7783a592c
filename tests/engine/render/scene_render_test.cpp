#include "render_fixture.h"

#include <cstdlib>
#include <functional>

#include "engine/render/gl.h"
#include "engine/render/image.h"
#include "engine/render/layers.h"
#include "engine/render/render_pass.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"

namespace engine::test {
namespace {

// Where a world point lands in a camera's picture, in whole pixels.
glm::ivec2 PixelOf(const Camera& cam, glm::vec3 world) {
    const glm::vec3 s = cam.WorldToScreenPoint(world);
    return {static_cast<int>(s.x), static_cast<int>(s.y)};
}

// The colors a camera's picture shows at world points, in their order.
template <std::size_t N>
std::vector<glm::ivec4> ColorsAt(const Image& img, const Camera& cam, const glm::vec3 (&at)[N]) {
    std::vector<glm::ivec4> out;
    for (const glm::vec3& p : at) {
        const std::uint8_t* px = img.At(PixelOf(cam, p).x, PixelOf(cam, p).y);
        out.push_back({px[0], px[1], px[2], px[3]});
    }
    return out;
}

TEST_F(RenderTest, LitCubeIsLitOnTheKeySideAndShadowsThePlane) {
    RenderSettings::ambientSky = {0.35f, 0.35f, 0.4f, 1};
    RenderSettings::ambientGround = {0.25f, 0.22f, 0.2f, 1};
    Object("Plane", Mesh::Plane(6.f), Lit({0.85f, 0.8f, 0.75f, 1}), {0, 0, 0});
    Node& cube = Object("Cube", Mesh::Cube(1.f), Lit({0.9f, 0.45f, 0.55f, 1}), {0, 0.5f, 0});
    Light& key = KeyLight({40, -90, 0});  // shines down and towards -X
    Camera& cam = MakeCamera({-3, 3, -4}, {0, 0.4f, 0}, 0);
    cam.SetTargetTexture(std::make_shared<RenderTarget>(360, 640));
    cam.backgroundColor = {0.95f, 0.92f, 0.86f, 1};

    const Image img = Shot(cam);
    std::string error;
    ASSERT_TRUE(SavePng(img, "/tmp/frostory_lit_cube.png", &error)) << error;

    const glm::ivec2 top = PixelOf(cam, {0, 1, 0});             // faces the light
    const glm::ivec2 awaySide = PixelOf(cam, {-0.5f, 0.5f, 0});  // faces away
    EXPECT_GT(Luma(img, top.x, top.y), Luma(img, awaySide.x, awaySide.y) + 40);

    const glm::vec3 d = key.transform().forward();
    ASSERT_LT(d.y, 0.f);
    // The shadow of a point inside the cube, cast along the light onto the plane.
    const glm::vec3 inside(0, 0.6f, 0);
    const glm::vec3 shadowed = inside + d * (-inside.y / d.y);
    const glm::ivec2 s = PixelOf(cam, shadowed);
    const glm::ivec2 open = PixelOf(cam, {0.3f, 0, -1.6f});
    EXPECT_LT(Luma(img, s.x, s.y) + 40, Luma(img, open.x, open.y));

    // Who casts: the light, the renderer's mode and the material's pass all decide.
    auto& renderer = *cube.GetComponent<MeshRenderer>();
    const glm::ivec2 cubeFace = PixelOf(cam, {0, 0.5f, -0.5f});
    const struct {
        const char* what;
        LightShadows light;
        ShadowCastingMode mode;
        bool pass;
        bool shadow, cubeSeen;
    } cases[] = {
        {"light without shadows", LightShadows::None, ShadowCastingMode::On, true, false, true},
        {"hard shadows", LightShadows::Hard, ShadowCastingMode::On, true, true, true},
        {"renderer casts none", LightShadows::Soft, ShadowCastingMode::Off, true, false, true},
        {"shadow pass switched off", LightShadows::Soft, ShadowCastingMode::On, false, false, true},
        {"shadow only", LightShadows::Soft, ShadowCastingMode::ShadowsOnly, true, true, false},
    };
    for (const auto& c : cases) {
        key.shadows = c.light;
        renderer.SetShadowCastingMode(c.mode);
        renderer.sharedMaterial()->SetShaderPassEnabled("ShadowCaster", c.pass);
        const Image shot = Shot(cam);
        const int gap = Luma(shot, open.x, open.y) - Luma(shot, s.x, s.y);
        if (c.shadow)
            EXPECT_GT(gap, 40) << c.what;
        else
            EXPECT_LT(std::abs(gap), 12) << c.what;
        // Without the cube the ray from the camera meets the plane, not the cube's face.
        EXPECT_EQ(Px(shot, cubeFace.x, cubeFace.y) == Px(img, cubeFace.x, cubeFace.y), c.cubeSeen) << c.what;
    }
}

TEST_F(RenderTest, ColorsAreSrgbInAndOutWithLinearLightBetween) {
    // Unlit: an sRGB value comes out as it went in (converted once each way).
    Object("Quad", Mesh::Quad(10.f), Unlit({0.5f, 0.25f, 0.75f, 1}), {0, 0, 2});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 16);
    Image img = Shot(cam);
    EXPECT_NEAR(Px(img, 8, 8).r, 128, 1);
    EXPECT_NEAR(Px(img, 8, 8).g, 64, 1);
    EXPECT_NEAR(Px(img, 8, 8).b, 191, 1);
    EXPECT_EQ(Px(img, 8, 8).a, 255);
}

TEST_F(RenderTest, HalfTheLightIsMoreThanHalfTheValue) {
    // Lambert at 60 degrees gives half the linear light; encoded, that reads about 188, not 128.
    RenderSettings::ambientSky = RenderSettings::ambientGround = {0, 0, 0, 1};
    auto m = Lit({1, 1, 1, 1});
    m->SetFloat("_Specular", 0);
    Object("Floor", Mesh::Plane(20.f), m, {0, 0, 0});
    KeyLight({30, 0, 0}, LightShadows::None);  // 30 degrees above the horizon: N.L = 0.5
    Camera& cam = MakeCamera({0, 5, 0}, {0, 0, 0.001f}, 16);
    Image img = Shot(cam);
    EXPECT_NEAR(Px(img, 8, 8).r, 188, 3);
}

TEST_F(RenderTest, TransparentQueueDrawsBackToFrontAndQueuesComeFirst) {
    auto blended = [](Color c, int queue) {
        auto m = std::make_shared<Material>("Unlit");
        m->SetColor("_BaseColor", c);
        m->SetFloat("_Surface", 1);
        m->SetFloat("_SrcBlend", float(BlendFactor::SrcAlpha));
        m->SetFloat("_DstBlend", float(BlendFactor::OneMinusSrcAlpha));
        m->SetFloat("_ZWrite", 0);
        m->SetRenderQueue(queue);
        return m;
    };
    // Added near first, so drawing in the order added would put the far one on top.
    Node& nearQuad = Object("Near", Mesh::Quad(4.f), blended({1, 0, 0, 0.5f}, 3000), {0, 0, 2});
    Node& farQuad = Object("Far", Mesh::Quad(4.f), blended({0, 0, 1, 0.5f}, 3000), {0, 0, 3});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 16);
    Image img = Shot(cam);
    // Far blue over black, then near red over that: red 50%, blue 25%.
    EXPECT_GT(Px(img, 8, 8).r, Px(img, 8, 8).b + 40);
    EXPECT_EQ(Px(img, 8, 8).a, 255);  // still opaque where the background was

    // A higher queue draws later whatever the distance.
    farQuad.GetComponent<MeshRenderer>()->sharedMaterial()->SetRenderQueue(3100);
    img = Shot(cam);
    EXPECT_GT(Px(img, 8, 8).b, Px(img, 8, 8).r + 40);

    // From one frame to the next the two change places, and the order follows, whatever order
    // the frame before drew them in.
    farQuad.GetComponent<MeshRenderer>()->sharedMaterial()->SetRenderQueue(3000);
    for (const float nearAt : {2.f, 4.f, 2.f, 4.f}) {
        nearQuad.transform().SetPosition({0, 0, nearAt});
        img = Shot(cam);
        const glm::ivec4 px = Px(img, 8, 8);
        if (nearAt < 3.f)
            EXPECT_GT(px.r, px.b + 40) << nearAt;
        else
            EXPECT_GT(px.b, px.r + 40) << nearAt;
    }
}

TEST_F(RenderTest, OpaqueUsesDepthWhateverTheOrder) {
    Object("Far", Mesh::Quad(4.f), Unlit({0, 0, 1, 1}), {0, 0, 3});
    Object("Near", Mesh::Quad(4.f), Unlit({1, 0, 0, 1}), {0, 0, 2});
    Object("Farther", Mesh::Quad(4.f), Unlit({0, 1, 0, 1}), {0, 0, 4});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 16);
    const Image img = Shot(cam);
    EXPECT_EQ(Px(img, 8, 8), glm::ivec4(255, 0, 0, 255));
}

// Two materials of one mesh drawn over the same triangles, as where a model's pieces meet:
// the later one covers the earlier, whatever memory the materials and shaders were given.
// Each part's materials differ in a value that keeps them out of one batch, so a part whose
// order followed the batches' would show its first color about half the time.
TEST_F(RenderTest, SurfacesMeetingAtOneDepthCoverEachOtherInTheirMaterialsOrder) {
    auto mesh = std::make_shared<Mesh>();
    const float h = 0.15f;
    mesh->SetVertices({{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}});
    mesh->SetSubMeshCount(2);
    for (int s = 0; s < 2; ++s) mesh->SetTriangles({0, 1, 2, 0, 2, 3}, s);
    mesh->RecalculateNormals();
    const int kColumns = 6, kRows = 4;
    std::vector<glm::vec3> places;
    for (int i = 0; i < kColumns * kRows; ++i) {
        const glm::vec3 at((i % kColumns) * 0.4f - 1.f, (i / kColumns) * 0.4f - 0.6f, 4.f);
        auto under = Unlit({1, 0, 0, 1}), over = Unlit({0, 0, 1, 1});
        under->SetFloat("_Cutoff", 0.01f * float(i));
        over->SetFloat("_Cutoff", 0.01f * float(i) + 0.005f);
        Object("Part", mesh, nullptr, at)
            .GetComponent<MeshRenderer>()
            ->SetSharedMaterials({under, over});
        places.push_back(at);
    }
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 96);
    const Image img = Shot(cam);
    for (std::size_t i = 0; i < places.size(); ++i) {
        const glm::ivec2 p = PixelOf(cam, places[i]);
        EXPECT_EQ(Px(img, p.x, p.y), glm::ivec4(0, 0, 255, 255)) << "part " << i;
    }
}

TEST_F(RenderTest, MissingOrBrokenShadersDrawMagenta) {
    auto broken = Shader::FromSource("Broken", "#include \"common.glsl\"\nvoid main() { this is not glsl; }\n");
    auto quad = Mesh::Quad(4.f);
    Node& n = Object("Part", quad, std::make_shared<Material>("Does Not Exist"), {0, 0, 2});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 16);
    EXPECT_EQ(Px(Shot(cam), 8, 8), glm::ivec4(255, 0, 255, 255));
    n.GetComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(broken));
    EXPECT_EQ(Px(Shot(cam), 8, 8), glm::ivec4(255, 0, 255, 255));
}

TEST_F(RenderTest, CullingMaskLayersAndDisabledRenderersHide) {
    Node& a = Object("A", Mesh::Quad(4.f), Unlit({1, 0, 0, 1}), {0, 0, 2});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 16);
    const struct {
        const char* what;
        int layer;
        unsigned mask;
        bool enabled;
        bool active;
        bool drawn;
    } cases[] = {
        {"default", Layers::kDefault, Layers::kEverything, true, true, true},
        {"layer outside mask", Layers::kOutline, Layers::GetMask({"Default"}), true, true, false},
        {"layer inside mask", Layers::kOutline, Layers::GetMask({"Outline"}), true, true, true},
        {"renderer disabled", Layers::kDefault, Layers::kEverything, false, true, false},
        {"node inactive", Layers::kDefault, Layers::kEverything, true, false, false},
    };
    for (const auto& c : cases) {
        a.SetLayer(c.layer);
        cam.cullingMask = c.mask;
        a.GetComponent<MeshRenderer>()->SetEnabled(c.enabled);
        a.SetActive(c.active);
        EXPECT_EQ(Px(Shot(cam), 8, 8).r == 255, c.drawn) << c.what;
        a.SetActive(true);
        a.GetComponent<MeshRenderer>()->SetEnabled(true);
    }
}

TEST_F(RenderTest, MirroredModelStaysVisible) {
    Node& n = Object("Mirrored", Mesh::Cube(1.f), Unlit({0, 1, 0, 1}), {0, 0, 3});
    n.transform().SetLocalScale({-1, 1, 1});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 16);
    EXPECT_EQ(Px(Shot(cam), 8, 8), glm::ivec4(0, 255, 0, 255));
}

TEST_F(RenderTest, SlotsBeyondTheSubmeshesRedrawTheWholeMesh) {
    auto overlay = std::make_shared<Material>("Unlit");
    overlay->SetColor("_BaseColor", {0, 0, 1, 1});
    overlay->SetFloat("_ZTest", float(CompareFunction::LessEqual));
    Node& n = Object("Part", Mesh::Quad(4.f), Unlit({1, 0, 0, 1}), {0, 0, 2});
    n.GetComponent<MeshRenderer>()->SetSharedMaterials({Unlit({1, 0, 0, 1}), overlay});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 16);
    EXPECT_EQ(Px(Shot(cam), 8, 8), glm::ivec4(0, 0, 255, 255));
}

TEST_F(RenderTest, ManyPartsBatchIntoFewDrawCallsEvenWithColorsOfTheirOwn) {
    auto mesh = Mesh::Sphere(0.05f, 12);
    auto mat = Unlit({0.9f, 0.6f, 0.7f, 1});
    std::vector<MeshRenderer*> parts;
    for (int i = 0; i < 1000; ++i)
        parts.push_back(Object("Part", mesh, mat, {(i % 40) * 0.1f - 2.f, (i / 40) * 0.1f - 1.25f, 4.f})
                            .GetComponent<MeshRenderer>());
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 64);
    renderer_->RenderCamera(cam);
    EXPECT_EQ(renderer_->stats().instances, 1000);
    EXPECT_LE(renderer_->stats().drawCalls, 2);

    // Colored pieces have private materials differing only in color: still one call.
    for (std::size_t i = 0; i < parts.size(); ++i)
        parts[i]->material()->SetColor("_BaseColor", i % 40 < 20 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
    const Image img = Shot(cam);
    EXPECT_LE(renderer_->stats().drawCalls, 2);
    const glm::vec3 left = cam.WorldToScreenPoint({-1.f, 0.05f, 4.f}), right = cam.WorldToScreenPoint({1.f, 0.05f, 4.f});
    EXPECT_EQ(Px(img, int(left.x), int(left.y)), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(Px(img, int(right.x), int(right.y)), glm::ivec4(0, 255, 0, 255));

    // A private material that differs in anything else draws on its own.
    parts[0]->material()->SetFloat("_Cutoff", 0.25f);
    renderer_->RenderCamera(cam);
    EXPECT_EQ(renderer_->stats().instances, 1000);
    EXPECT_EQ(renderer_->stats().drawCalls, 2);
}

TEST_F(RenderTest, SharedMaterialsChangeEveryUserAndPrivateOnesOnlyTheirOwn) {
    auto shared = Unlit({1, 0, 0, 1});
    Node& left = Object("Left", Mesh::Quad(1.f), shared, {-1, 0, 3});
    Node& right = Object("Right", Mesh::Quad(1.f), shared, {1, 0, 3});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 64);
    const glm::ivec2 l = PixelOf(cam, {-1, 0, 3}), r = PixelOf(cam, {1, 0, 3});

    auto& own = left.GetComponent<MeshRenderer>()->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(left.GetComponent<MeshRenderer>()->material(), own);  // copied once
    own->SetColor("_BaseColor", {0, 1, 0, 1});
    Image img = Shot(cam);
    EXPECT_EQ(Px(img, l.x, l.y), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(Px(img, r.x, r.y), glm::ivec4(255, 0, 0, 255));

    shared->SetColor("_BaseColor", {0, 0, 1, 1});
    img = Shot(cam);
    EXPECT_EQ(Px(img, l.x, l.y), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(Px(img, r.x, r.y), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(right.GetComponent<MeshRenderer>()->sharedMaterial(), shared);
}

// Parts with meshes of their own draw one after the other with one program; the values bound
// for one part hold for the next only while their materials differ in instanced values alone.
TEST_F(RenderTest, PartsDrawnInTurnWithOneProgramEachShowTheirOwnValues) {
    auto blue = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{0, 0, 255, 255});
    auto base = Unlit({1, 1, 1, 1});
    const glm::vec3 at[] = {{-1.5f, 0, 3}, {-0.5f, 0, 3}, {0.5f, 0, 3}, {1.5f, 0, 3}};
    std::vector<std::shared_ptr<Material>> own;
    for (const glm::vec3& p : at)
        own.push_back(Object("Part", Mesh::Quad(0.9f), base, p).GetComponent<MeshRenderer>()->material());
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 64);
    auto colors = [&] { return ColorsAt(Shot(cam), cam, at); };
    const glm::ivec4 white(255, 255, 255, 255), red(255, 0, 0, 255), blueish(0, 0, 255, 255), black(0, 0, 0, 255);
    own[1]->SetTexture("_BaseMap", blue);
    own[2]->SetColor("_BaseColor", {1, 0, 0, 1});
    EXPECT_EQ(colors(), (std::vector{white, blueish, red, white}));

    // Changed between frames: the new values show, the old ones go.
    own[1]->SetTexture("_BaseMap", nullptr);
    own[3]->SetTexture("_BaseMap", blue);
    own[0]->SetFloat("_AlphaClip", 1.f);
    own[0]->SetFloat("_Cutoff", 2.f);  // every pixel is cut away
    EXPECT_EQ(colors(), (std::vector{black, white, red, blueish}));
}

// Only a material that clips by alpha, by its value or its keyword, has pixels cut away: the
// renderer draws it by the one program of its shader that discards, and a clipped surface leaves
// no depth, so what is behind it shows. Turning the clip off again shows the part.
TEST_F(RenderTest, PartsClipByAlphaOnlyWhenTheirMaterialSaysSo) {
    auto clear = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 0, 0, 0});
    enum class Clip { ByValue, ByKeyword, None };
    const struct {
        const char* what;
        bool lit;
        Clip clip;
    } cases[] = {
        {"lit, by value", true, Clip::ByValue},        {"lit, by keyword", true, Clip::ByKeyword},
        {"lit, not clipped", true, Clip::None},        {"unlit, by value", false, Clip::ByValue},
        {"unlit, by keyword", false, Clip::ByKeyword}, {"unlit, not clipped", false, Clip::None},
    };
    Object("Behind", Mesh::Quad(4.f), Unlit({0, 0, 1, 1}), {0, 0, 4});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 32);
    for (const auto& c : cases) {
        Node& part = Object("Part", Mesh::Quad(2.f),
                            c.lit ? Lit({1, 1, 1, 1}) : Unlit({1, 1, 1, 1}), {0, 0, 2});
        Material& m = *part.GetComponent<MeshRenderer>()->material();
        m.SetTexture("_BaseMap", clear);
        if (c.clip == Clip::ByValue) m.SetFloat("_AlphaClip", 1.f);
        if (c.clip == Clip::ByKeyword) m.EnableKeyword("_ALPHATEST_ON");
        const bool cut = Px(Shot(cam), 16, 16) == glm::ivec4(0, 0, 255, 255);
        EXPECT_EQ(cut, c.clip != Clip::None) << c.what;
        m.SetFloat("_AlphaClip", 0.f);
        m.DisableKeyword("_ALPHATEST_ON");
        EXPECT_NE(Px(Shot(cam), 16, 16), glm::ivec4(0, 0, 255, 255)) << c.what << ", clip off";
        DestroyImmediate(part);
    }
}

// Lit parts without a picture draw by a program that skips the base map's look-up: a part given
// a picture, or having it taken away, changes program with it, and white stays white.
TEST_F(RenderTest, LitPartsShowTheirPictureOnlyWhileTheyHaveOne) {
    auto blue = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{0, 0, 255, 255});
    const glm::vec3 at[] = {{-1.f, 0, 3}, {0.f, 0, 3}, {1.f, 0, 3}};
    std::vector<std::shared_ptr<Material>> own;
    for (const glm::vec3& p : at)
        own.push_back(Object("Part", Mesh::Quad(0.9f), Lit({1, 1, 1, 1}), p).GetComponent<MeshRenderer>()->material());
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 64);
    auto colors = [&] { return ColorsAt(Shot(cam), cam, at); };
    own[1]->SetTexture("_BaseMap", blue);
    own[2]->SetTexture("_BaseMap", Texture::White());
    const std::vector<glm::ivec4> first = colors();
    EXPECT_EQ(first[2], first[0]) << "a white picture lights as no picture does";
    EXPECT_LT(first[1].r, first[0].r / 4);
    EXPECT_GT(first[1].b, first[1].r + 20);

    own[1]->SetTexture("_BaseMap", nullptr);
    own[0]->SetTexture("_BaseMap", blue);
    const std::vector<glm::ivec4> second = colors();
    EXPECT_EQ(second[1], first[2]);
    EXPECT_EQ(second[0], first[1]);
}

TEST_F(RenderTest, CameraStackAndScreenFrame) {
    Object("Back", Mesh::Quad(40.f), Unlit({0, 0, 1, 1}), {0, 0, 10});
    Node& front = Object("Front", Mesh::Quad(1.f), Unlit({1, 1, 0, 1}), {0, 0, 2});
    front.SetLayer(Layers::kUi);
    Node& baseNode = CreateNode("Base");
    auto& base = baseNode.AddComponent<Camera>();
    base.cullingMask = ~Layers::MaskOf(Layers::kUi);
    base.backgroundColor = {1, 0, 0, 1};
    Node& topNode = CreateNode("Top");
    auto& top = topNode.AddComponent<Camera>();
    top.depth = 1;
    top.clearFlags = CameraClearFlags::Depth;
    top.cullingMask = Layers::MaskOf(Layers::kUi);
    bool overlayRan = false;
    renderer_->AddOverlayPass([&] { overlayRan = true; });
    renderer_->Render();
    EXPECT_TRUE(overlayRan);
    EXPECT_EQ(renderer_->stats().cameras, 2);
    const Image screen = renderer_->ReadScreen();
    ASSERT_EQ(screen.width, Screen::width());
    EXPECT_EQ(Px(screen, screen.width / 2, screen.height / 2), glm::ivec4(255, 255, 0, 255));  // top camera's
    EXPECT_EQ(Px(screen, 5, 5), glm::ivec4(0, 0, 255, 255));                                  // base camera's
}

// The driver draws a frame behind the game and keeps the queued work of each pass until it
// draws into that pass's slot again; a game let run ahead leaves it holding more frames of work,
// as many as it fell behind. A frame therefore begins its drawing once the last one is drawn.
TEST_F(RenderTest, AFrameDrawsOnlyOnceTheLastIsDrawn) {
    // Asks, without waiting, whether everything before `last` is drawn when a camera draws.
    struct Probe : CustomPass {
        GLsync last = nullptr;
        bool asked = false, lastDrawn = false;
        RenderPassEvent event() const override { return RenderPassEvent::AfterOpaques; }
        void Execute(RenderPassContext&) override {
            if (!last) return;
            GLint status = 0;
            glGetSynciv(last, GL_SYNC_STATUS, 1, nullptr, &status);
            asked = true;
            lastDrawn = status == GL_SIGNALED;
        }
    };
    auto blended = std::make_shared<Material>("Unlit");
    blended->SetColor("_BaseColor", {1, 0, 0, 0.05f});
    blended->SetFloat("_Surface", 1);
    blended->SetFloat("_SrcBlend", float(BlendFactor::SrcAlpha));
    blended->SetFloat("_DstBlend", float(BlendFactor::OneMinusSrcAlpha));
    blended->SetFloat("_ZWrite", 0);
    // Screenfuls of blended layers: a frame the driver is still drawing when its calls return.
    for (int i = 0; i < 64; ++i)
        Object("Layer", Mesh::Quad(40.f), blended, {0, 0, 10.f - 0.1f * static_cast<float>(i)});
    CreateNode("Camera").AddComponent<Camera>();
    auto probe = std::make_shared<Probe>();
    renderer_->AddCustomPass(probe);
    for (int frame = 0; frame < 3; ++frame) {
        renderer_->Render();
        if (probe->last) {
            ASSERT_TRUE(probe->asked);
            EXPECT_TRUE(probe->lastDrawn) << "frame " << frame;
            glDeleteSync(probe->last);
        }
        probe->asked = false;
        probe->last = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }
    glDeleteSync(probe->last);
    renderer_->RemoveCustomPass(probe);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// The screen's picture starts black each frame wherever its first camera does not clear it:
// nothing of the frame before shows through.
TEST_F(RenderTest, WhatTheFirstCameraLeavesOfTheScreenIsBlackAgainEachFrame) {
    struct Case {
        const char* what;
        Rect rect;
        CameraClearFlags clear;
        glm::vec2 leftBehind;  // a pixel, in 0..1 of the screen, that the camera leaves alone
    };
    const Case cases[] = {
        {"a camera over the left half", {0.f, 0.f, 0.5f, 1.f}, CameraClearFlags::SolidColor, {0.75f, 0.5f}},
        {"a camera that clears depth only", {0.f, 0.f, 1.f, 1.f}, CameraClearFlags::Depth, {0.5f, 0.5f}},
        {"a camera that clears nothing", {0.f, 0.f, 1.f, 1.f}, CameraClearFlags::Nothing, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node& n = CreateNode("Camera");
        auto& camera = n.AddComponent<Camera>();
        camera.backgroundColor = {1, 0, 0, 1};
        renderer_->Render();
        const Image red = renderer_->ReadScreen();
        EXPECT_EQ(Px(red, red.width / 2, red.height / 2), glm::ivec4(255, 0, 0, 255));

        camera.rect = c.rect;
        camera.clearFlags = c.clear;
        renderer_->Render();
        const Image screen = renderer_->ReadScreen();
        const glm::ivec2 at(c.leftBehind.x * screen.width, c.leftBehind.y * screen.height);
        EXPECT_EQ(Px(screen, at.x, at.y), glm::ivec4(0, 0, 0, 255));
        DestroyImmediate(n);
    }
}

TEST_F(RenderTest, GlossShowsAHighlightWhereTheLightReflects) {
    auto plate = Lit({0.96f, 0.94f, 0.9f, 1});
    plate->SetFloat("_Smoothness", 0.3f);
    Object("Plate", Mesh::Plane(3.f), plate, {0, 0, 0});
    auto glaze = Lit({0.55f, 0.2f, 0.28f, 1});
    glaze->SetFloat("_Smoothness", 0.9f);
    glaze->SetFloat("_Specular", 0.5f);
    Node& ball = Object("Glaze", Mesh::Sphere(0.5f, 48), glaze, {0, 0.5f, 0});
    auto matte = Lit({0.55f, 0.2f, 0.28f, 1});
    matte->SetFloat("_Smoothness", 0.9f);
    matte->SetFloat("_Specular", 0.f);
    Light& key = KeyLight({45, -30, 0});
    Camera& cam = MakeCamera({0, 1.4f, -2.2f}, {0, 0.35f, 0}, 0);
    cam.SetTargetTexture(std::make_shared<RenderTarget>(270, 480));
    cam.backgroundColor = {0.97f, 0.93f, 0.87f, 1};
    const Image glossy = Shot(cam);
    std::string error;
    ASSERT_TRUE(SavePng(glossy, "/tmp/frostory_gloss.png", &error)) << error;

    // The highlight sits where the half vector between light and eye meets the sphere's normal.
    const glm::vec3 toLight = -key.transform().forward();
    const glm::vec3 toEye = glm::normalize(cam.transform().position() - glm::vec3(0, 0.5f, 0));
    const glm::vec3 h = glm::normalize(toLight + toEye);
    const glm::ivec2 spot = PixelOf(cam, glm::vec3(0, 0.5f, 0) + h * 0.5f);
    ball.GetComponent<MeshRenderer>()->SetSharedMaterial(matte);
    const Image flat = Shot(cam);
    EXPECT_GT(Luma(glossy, spot.x, spot.y), Luma(flat, spot.x, spot.y) + 50);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(RenderTest, EmissionShowsOnlyWithItsKeyword) {
    RenderSettings::ambientSky = RenderSettings::ambientGround = {0, 0, 0, 1};
    auto m = Lit({0, 0, 0, 1});
    m->SetColor("_EmissionColor", {1, 0.5f, 0, 1});
    Object("Glow", Mesh::Quad(4.f), m, {0, 0, 2});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 16);
    EXPECT_EQ(Px(Shot(cam), 8, 8), glm::ivec4(0, 0, 0, 255));
    m->EnableKeyword("_EMISSION");
    const glm::ivec4 lit = Px(Shot(cam), 8, 8);
    EXPECT_EQ(lit.r, 255);
    EXPECT_NEAR(lit.g, 128, 1);
    EXPECT_EQ(lit.b, 0);
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(RenderTest, ASmallCasterOnAWideFloorKeepsASharpShadow) {
    // The floor is a kilometre across; a map spread over all of it would lose the cube.
    Node& floor = Object("Floor", Mesh::Plane(1000.f), Lit({0.8f, 0.8f, 0.8f, 1}), {0, 0, 0});
    floor.GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);
    Object("Cube", Mesh::Cube(0.2f), Lit({0.8f, 0.8f, 0.8f, 1}), {0, 0.1f, 0});
    Light& key = KeyLight({25, 180, 0});  // low, from behind: a long shadow towards the camera
    Camera& cam = MakeCamera({0, 1.2f, -1.2f}, {0, 0, 0}, 128);
    const Image img = Shot(cam);
    const glm::vec3 d = key.transform().forward();
    const glm::vec3 inside(0, 0.19f, 0);
    const glm::ivec2 s = PixelOf(cam, inside + d * (-inside.y / d.y));
    const glm::ivec2 open = PixelOf(cam, {0.3f, 0, -0.4f});
    EXPECT_LT(Luma(img, s.x, s.y) + 25, Luma(img, open.x, open.y));  // a low light: the fill lifts the shadow
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(RenderTest, CullAndDepthTestFollowTheMaterial) {
    // A quad turned away from the camera, behind a grey wall that covers the left half.
    Object("Wall", Mesh::Quad(2.f), Unlit({0.5f, 0.5f, 0.5f, 1}), {-1, 0, 2});
    auto m = Unlit({0, 1, 0, 1});
    Node& q = Object("Sign", Mesh::Quad(4.f), m, {0, 0, 3});
    q.transform().SetEulerAngles({0, 180, 0});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 32);
    const glm::ivec4 green(0, 255, 0, 255), black(0, 0, 0, 255), grey(128, 128, 128, 255);
    const struct {
        const char* what;
        CullMode cull;
        CompareFunction zTest;
        glm::ivec4 open, behindWall;
    } cases[] = {
        {"back faces culled", CullMode::Back, CompareFunction::LessEqual, black, grey},
        {"front faces culled", CullMode::Front, CompareFunction::LessEqual, green, grey},
        {"both sides", CullMode::Off, CompareFunction::LessEqual, green, grey},
        {"no depth test: drawn over the wall", CullMode::Off, CompareFunction::Always, green, green},
    };
    for (const auto& c : cases) {
        m->SetFloat("_Cull", float(c.cull));
        m->SetFloat("_ZTest", float(c.zTest));
        m->SetRenderQueue(c.zTest == CompareFunction::Always ? 3000 : -1);  // after the wall
        const Image img = Shot(cam);
        EXPECT_EQ(Px(img, 24, 16), c.open) << c.what;
        EXPECT_EQ(Px(img, 8, 16), c.behindWall) << c.what;
    }
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(RenderTest, ACopiedPartDrawsAndMakesItsOwnPrivateCopy) {
    Node& original = Object("Part", Mesh::Quad(1.f), Unlit({1, 0, 0, 1}), {-1, 0, 3});
    auto& own = original.GetComponent<MeshRenderer>()->material();
    own->SetColor("_BaseColor", {0, 1, 0, 1});
    Node& copy = Instantiate(original);
    copy.transform().SetPosition({1, 0, 3});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 64);
    const glm::vec3 l = cam.WorldToScreenPoint({-1, 0, 3}), r = cam.WorldToScreenPoint({1, 0, 3});
    Image img = Shot(cam);
    EXPECT_EQ(Px(img, int(l.x), int(l.y)), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(Px(img, int(r.x), int(r.y)), glm::ivec4(0, 255, 0, 255));  // the look it had when copied

    copy.GetComponent<MeshRenderer>()->material()->SetColor("_BaseColor", {0, 0, 1, 1});
    img = Shot(cam);
    EXPECT_EQ(Px(img, int(l.x), int(l.y)), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(Px(img, int(r.x), int(r.y)), glm::ivec4(0, 0, 255, 255));

    DestroyImmediate(copy);
    img = Shot(cam);
    EXPECT_EQ(Px(img, int(r.x), int(r.y)), glm::ivec4(0, 0, 0, 255));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(RenderTest, TheShadowMapIsDrawnAgainOnlyWhenACasterOrTheLightChanges) {
    Node& floor = Object("Floor", Mesh::Plane(20.f), Lit({0.8f, 0.8f, 0.8f, 1}), {0, 0, 0});
    floor.GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);
    Node& low = Object("Low", Mesh::Cube(0.3f), Lit({0.8f, 0.8f, 0.8f, 1}), {-1.5f, 0.15f, 0});
    // A little taller: out of the camera's view, the receivers it sees reach a little less high.
    Node& other = Object("Other", Mesh::Cube(0.34f), Lit({0.8f, 0.8f, 0.8f, 1}), {1.5f, 0.17f, 0});
    Material& otherLook = *other.GetComponent<MeshRenderer>()->sharedMaterial();
    Light& key = KeyLight({50, 30, 0});
    Camera& cam = MakeCamera({0, 2.5f, -5}, {0, 0.3f, 0}, 128);
    const RenderStats& stats = renderer_->stats();
    // The low cube's shadow and open floor beside it, as the light lays them down.
    auto lowShadowIsDark = [&](const Image& img) {
        const glm::vec3 d = key.transform().forward();
        const glm::vec3 inside = low.transform().position() + glm::vec3(0, 0.1f, 0);
        const glm::ivec2 s = PixelOf(cam, inside + d * (-inside.y / d.y));
        const glm::vec3 across = glm::normalize(glm::vec3(-d.z, 0, d.x));  // beside the cube, not behind it
        const glm::ivec2 open = PixelOf(cam, glm::vec3(low.transform().position().x, 0, low.transform().position().z) + 0.6f * across);
        return Luma(img, s.x, s.y) + 20 < Luma(img, open.x, open.y);
    };
    EXPECT_TRUE(lowShadowIsDark(Shot(cam)));
    EXPECT_EQ(stats.shadowMapDraws, 1);
    const int allSeen = stats.instances;

    const struct {
        const char* what;
        std::function<void()> change;
        int draws;
        bool fewerSeen;
    } cases[] = {
        {"the camera turns to the low cube, the other out of its view",
         [&] {
             cam.transform().SetPosition({-2.2f, 0.9f, -1.4f});
             cam.transform().LookAt({-1.6f, 0.f, 0.2f});
         },
         0, true},
        {"the camera goes back",
         [&] {
             cam.transform().SetPosition({0, 2.5f, -5});
             cam.transform().LookAt({0, 0.3f, 0});
         },
         0, false},
        {"nothing changes", [] {}, 0, false},
        {"a caster moves", [&] { low.transform().SetPosition({-1.3f, 0.15f, 0.1f}); }, 1, false},
        {"a caster turns where it stands, as a cake on its turntable",
         [&] { low.transform().SetEulerAngles({0, 30, 0}); }, 1, false},
        {"a caster takes another color",
         [&] { otherLook.SetColor("_BaseColor", {0.9f, 0.2f, 0.3f, 1}); }, 0, false},
        {"a caster takes a look that casts no shadow",
         [&] { otherLook.SetShaderPassEnabled("ShadowCaster", false); }, 1, false},
        {"and then one that casts again",
         [&] { otherLook.SetShaderPassEnabled("ShadowCaster", true); }, 1, false},
        {"the light turns", [&] { key.transform().SetEulerAngles({55, 35, 0}); }, 1, false},
    };
    // A frame that keeps the map ends the passes one that draws it does, but for the map's own:
    // the camera's clear goes in the pass it draws in.
    renderer_->Render();
    ASSERT_EQ(stats.shadowMapDraws, 0);
    const int keptPassEnds = stats.passEnds;
    for (const auto& c : cases) {
        c.change();
        renderer_->Render();
        const Image img = cam.targetTexture()->Read();
        EXPECT_EQ(stats.shadowMapDraws, c.draws) << c.what;
        EXPECT_EQ(stats.passEnds, keptPassEnds + c.draws) << c.what;
        EXPECT_TRUE(lowShadowIsDark(img)) << c.what;
        if (c.fewerSeen) {
            EXPECT_LT(stats.instances, allSeen) << c.what;
        }
    }
}

// A rippled ball, as a piped rosette is: `ripples` ridges round it, `depth` of its radius deep.
// Where a point of it lies at `direction` from its middle.
glm::vec3 OnRippledBall(glm::vec3 direction, float radius, int ripples, float depth) {
    const float around = std::atan2(direction.z, direction.x);
    const float out = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    return direction * radius * (1.f + depth * std::cos(float(ripples) * around) * out);
}

// A ball finer than the shadow map can show casts by a coarser stand-in, with fewer triangles in
// the map: its shadow falls as before, and the ball's own lit side, down to the hollows between
// its ridges, shows none of it. A ball no finer than the map casts with all of its triangles.
TEST_F(RenderTest, AFineCasterCastsWithFewerTrianglesAndLooksTheSame) {
    Node& floor = Object("Floor", Mesh::Plane(4.f), Lit({0.8f, 0.8f, 0.8f, 1}), {0, 0, 0});
    floor.GetComponent<MeshRenderer>()->SetShadowCastingMode(ShadowCastingMode::Off);
    Light& key = KeyLight({50, 150, 0});  // from behind the ball: its shadow falls towards the camera
    const glm::vec3 eye(0, 2.4f, -2.f), middle(0, 0.4f, 0);
    constexpr float kRadius = 0.4f, kDepth = 0.03f;
    constexpr int kRipples = 8;
    Camera& cam = MakeCamera(eye, middle, 256);
    const RenderStats& stats = renderer_->stats();
    const struct {
        const char* what;
        int segments;
        bool fewer;
    } cases[] = {
        {"a ball finer than the map", 192, true},
        {"a ball as coarse as the map shows", 16, false},
    };
    for (const auto& c : cases) {
        auto mesh = Mesh::Sphere(kRadius, c.segments);
        std::vector<glm::vec3> rippled = mesh->vertices();
        for (glm::vec3& p : rippled) p = OnRippledBall(p / kRadius, kRadius, kRipples, kDepth);
        mesh->SetVertices(std::move(rippled));
        mesh->RecalculateNormals();
        Node& ball = Object("Ball", mesh, Lit({0.9f, 0.45f, 0.55f, 1}), middle);
        key.shadows = LightShadows::Soft;
        renderer_->Render();  // a new caster: the map is drawn
        ASSERT_EQ(stats.shadowMapDraws, 1) << c.what;
        const long long withMap = stats.triangles;
        const Image shadowed = cam.targetTexture()->Read();
        key.shadows = LightShadows::None;
        renderer_->Render();
        const Image plain = cam.targetTexture()->Read();
        // The floor is drawn in up to five parts round its shadow, two triangles each.
        const long long inMap = withMap - stats.triangles;
        const auto all = static_cast<long long>(mesh->triangleCount());
        if (c.fewer) {
            EXPECT_LT(inMap, all * 3 / 4) << c.what;
        } else {
            EXPECT_GE(inMap, all) << c.what;
            EXPECT_LE(inMap, all + 8) << c.what;
        }
        // Where the ball faces the light (and the camera), the shadow takes nothing of its light.
        const glm::vec3 toLight = -key.transform().forward();
        int compared = 0;
        for (int i = 1; i < 32; ++i)
            for (int j = 0; j < 96; ++j) {
                const float phi = 3.14159265f * float(i) / 32.f, theta = 6.28318531f * float(j) / 96.f;
                const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
                const glm::vec3 p = middle + OnRippledBall(n, kRadius, kRipples, kDepth);
                if (glm::dot(n, toLight) < 0.45f || glm::dot(n, glm::normalize(eye - p)) < 0.3f) continue;
                const glm::ivec2 px = PixelOf(cam, p);
                EXPECT_LE(std::abs(Luma(shadowed, px.x, px.y) - Luma(plain, px.x, px.y)), 2)
                    << c.what << " at " << px.x << "," << px.y;
                ++compared;
            }
        EXPECT_GT(compared, 200) << c.what;
        // Its shadow on the floor: dark under its middle, open beside it.
        const glm::vec3 d = key.transform().forward();
        const glm::ivec2 under = PixelOf(cam, middle + d * (-middle.y / d.y));
        const glm::ivec2 open = PixelOf(cam, {-0.7f, 0, -0.5f});
        EXPECT_LT(Luma(shadowed, under.x, under.y) + 30, Luma(shadowed, open.x, open.y)) << c.what;
        EXPECT_EQ(Luma(shadowed, open.x, open.y), Luma(plain, open.x, open.y)) << c.what;
        DestroyImmediate(ball);
    }
}

// The window takes the finished picture pixel for pixel, frame after frame, and drawing it there
// leaves nothing behind that changes the next frame.
TEST_F(RenderTest, TheWindowShowsTheScreensPictureExactly) {
    Node& eye = CreateNode("Camera");
    eye.AddComponent<Camera>().backgroundColor = {0.2f, 0.3f, 0.4f, 1};
    CreateNode("Sun").AddComponent<Light>();
    Node& quad = Object("Quad", Mesh::Quad(1.f), Lit({0.9f, 0.5f, 0.2f, 1}), {0, 0, 3});
    const auto window = [] {
        const glm::ivec2 size = Screen::size();
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.x) * size.y * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    };
    for (const float turn : {20.f, 55.f}) {
        SCOPED_TRACE(testing::Message() << "turned " << turn);
        quad.transform().SetEulerAngles({0, turn, turn});
        renderer_->Render();
        const Image screen = renderer_->ReadScreen();
        const std::vector<std::uint8_t> shown = window();
        ASSERT_EQ(shown.size(), screen.pixels.size());
        int differ = 0, lit = 0;
        for (std::size_t i = 0; i < shown.size(); i += 4) {
            differ += shown[i] != screen.pixels[i] || shown[i + 1] != screen.pixels[i + 1] ||
                      shown[i + 2] != screen.pixels[i + 2];
            lit += screen.pixels[i] > 150;
        }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(lit, 1000);  // the quad is in the picture
    }
}

}  // namespace
}  // namespace engine::test
