#include "render_fixture.h"

#include "engine/render/layers.h"
#include "engine/render/render_pass.h"
#include "engine/render/texture.h"
#include "engine/support/temp_dir.h"

namespace engine::test {
namespace {

// The shape of a selection outline: draw the layer's objects as a mask over the
// camera's depth, spread it through two pooled targets, add it onto the picture.
class MaskPass : public CustomPass {
public:
    std::shared_ptr<Material> maskMaterial = [] {
        auto m = std::make_shared<Material>("Unlit");
        m->SetColor("_BaseColor", {1, 1, 1, 1});
        m->SetFloat("_ZWrite", 0);
        return m;
    }();
    std::shared_ptr<Material> addMaterial = [] {
        auto m = std::make_shared<Material>("Hidden/Blit");
        m->SetFloat("_SrcBlend", float(BlendFactor::One));
        m->SetFloat("_DstBlend", float(BlendFactor::One));
        return m;
    }();
    std::vector<const RenderTarget*> used;

    void Execute(RenderPassContext& ctx) override {
        auto mask = ctx.GetTemporary(0, 0, DepthMode::Shared);
        ctx.Clear(*mask, {0, 0, 0, 0});
        ctx.DrawRenderers(*mask, Layers::GetMask({"Outline"}), maskMaterial.get());
        auto a = ctx.GetTemporary(mask->width() / 2, mask->height() / 2);
        auto b = ctx.GetTemporary(mask->width() / 2, mask->height() / 2);
        ctx.Blit(*mask->colorTexture(), *a);
        ctx.Blit(*a->colorTexture(), *b);
        Renderer::SetGlobalTexture("_SelectionMask", b->colorTexture());
        ctx.Blit(*b->colorTexture(), ctx.cameraTarget(), addMaterial.get());
        used = {mask.get(), a.get(), b.get()};
    }
};

TEST_F(RenderTest, CustomPassMasksALayerThroughTheCameraDepth) {
    // A blue part on the outline layer, half hidden behind a red one in front.
    Node& part = Object("Part", Mesh::Quad(2.f), Unlit({0, 0, 1, 1}), {0, 0, 3});
    part.SetLayer(Layers::kOutline);
    Object("Occluder", Mesh::Quad(2.f), Unlit({1, 0, 0, 1}), {-1, 0, 2});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 64);
    auto pass = std::make_shared<MaskPass>();
    renderer_->AddCustomPass(pass);

    renderer_->Render();
    const Image img = cam.targetTexture()->Read();
    EXPECT_EQ(Px(img, 48, 32), glm::ivec4(255, 255, 255, 255));  // visible part of the layer: masked
    EXPECT_EQ(Px(img, 20, 32), glm::ivec4(255, 0, 0, 255));      // hidden behind the occluder: not
    EXPECT_EQ(Px(img, 2, 62), glm::ivec4(0, 0, 0, 255));          // background: not

    // Temporaries come from a pool: the next frame reuses the same three, all distinct.
    const auto first = pass->used;
    renderer_->Render();
    EXPECT_EQ(pass->used, first);
    EXPECT_NE(first[1], first[2]);

    renderer_->RemoveCustomPass(pass);
    renderer_->Render();
    EXPECT_EQ(Px(cam.targetTexture()->Read(), 48, 32), glm::ivec4(0, 0, 255, 255));
}

// Paints white over the pixels a layer's objects can cover, and nowhere else.
class CoverPass : public CustomPass {
public:
    PixelRect covered;
    void Execute(RenderPassContext& ctx) override {
        covered = ctx.CoveredBy(Layers::GetMask({"Outline"}));
        ctx.Blit(*Texture::White(), ctx.cameraTarget(), nullptr, &covered);
    }
};

TEST_F(RenderTest, APassKeepsToThePixelsALayersObjectsCover) {
    // A small part on the outline layer to the right, a wide one elsewhere that must not count.
    Node& part = Object("Part", Mesh::Quad(0.5f), Unlit({0, 0, 1, 1}), {0.6f, 0, 3});
    part.SetLayer(Layers::kOutline);
    Object("Other", Mesh::Quad(6.f), Unlit({1, 0, 0, 1}), {0, 0, 4});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 64);
    auto pass = std::make_shared<CoverPass>();
    renderer_->AddCustomPass(pass);
    renderer_->Render();
    const Image img = cam.targetTexture()->Read();
    const glm::vec3 at = cam.WorldToScreenPoint({0.6f, 0, 3});
    EXPECT_EQ(Px(img, int(at.x), int(at.y)), glm::ivec4(255, 255, 255, 255));
    EXPECT_EQ(Px(img, 4, 32), glm::ivec4(255, 0, 0, 255));  // far from the part: untouched
    const glm::vec3 corner = cam.WorldToScreenPoint({0.6f - 0.25f, -0.25f, 3});
    EXPECT_LE(pass->covered.x, int(corner.x));
    EXPECT_LE(pass->covered.y, int(corner.y));
    EXPECT_LT(pass->covered.area(), 64 * 64 / 4);

    // With nothing on the layer in view there is nothing to cover, and the blit draws nothing.
    part.SetActive(false);
    renderer_->Render();
    EXPECT_TRUE(pass->covered.empty());
    EXPECT_EQ(Px(cam.targetTexture()->Read(), int(at.x), int(at.y)), glm::ivec4(255, 0, 0, 255));
    renderer_->RemoveCustomPass(pass);
}

// An overlay tells, before the cameras draw, which screen pixels it leaves showing; a pass of a
// camera drawing to the screen in that frame sees what every overlay leaves, any other camera
// or frame all of its target.
TEST_F(RenderTest, APassSeesWhichScreenPixelsTheOverlaysLeaveShowing) {
    struct Probe : CustomPass {
        std::vector<std::pair<const Camera*, PixelRect>> seen;
        void Execute(RenderPassContext& ctx) override {
            seen.push_back({&ctx.camera(), ctx.shownRect()});
        }
    };
    Object("Quad", Mesh::Quad(4.f), Unlit({1, 1, 1, 1}), {0, 0, 2});
    Camera& picture = MakeCamera({0, 0, 0}, {0, 0, 1}, 64);
    Node& onScreen = CreateNode("Screen");
    auto& screen = onScreen.AddComponent<Camera>();
    screen.depth = 1;
    const int w = renderer_->screenTarget().width(), h = renderer_->screenTarget().height();
    const int under = renderer_->AddOverlayPass([] {}, [&] { return PixelRect{0, 10, w, h - 10}; });
    const int over = renderer_->AddOverlayPass([] {}, [&] { return PixelRect{0, 0, w, h - 20}; });
    renderer_->AddOverlayPass([] {});  // one that cannot tell hides nothing
    auto probe = std::make_shared<Probe>();
    renderer_->AddCustomPass(probe);
    renderer_->Render();
    ASSERT_EQ(probe->seen.size(), 2u);
    EXPECT_EQ(probe->seen[0],
              std::pair(static_cast<const Camera*>(&picture), PixelRect{0, 0, 64, 64}));
    EXPECT_EQ(probe->seen[1],
              std::pair(static_cast<const Camera*>(&screen), PixelRect{0, 10, w, h - 30}));
    probe->seen.clear();
    renderer_->RenderCamera(screen);  // outside a frame no overlay is drawn after it
    ASSERT_EQ(probe->seen.size(), 1u);
    EXPECT_EQ(probe->seen[0].second, (PixelRect{0, 0, w, h}));
    renderer_->RemoveOverlayPass(under);
    renderer_->RemoveOverlayPass(over);
    renderer_->RemoveCustomPass(probe);
}

// The vertex stage of this file's looks, and the start of their fragment stage: the mesh where
// its instance places it.
constexpr const char* kPlacedMesh = R"(
#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 4) in vec4 a_Model0;
layout(location = 5) in vec4 a_Model1;
layout(location = 6) in vec4 a_Model2;
layout(location = 7) in vec4 a_Model3;
uniform mat4 u_ViewProj;
invariant gl_Position;
void main() { gl_Position = u_ViewProj * mat4(a_Model0, a_Model1, a_Model2, a_Model3) * vec4(a_Position, 1.0); }
#else
)";

// A look whose "Mark" pass writes a flat color, and whose colors can write it beside them.
std::shared_ptr<Material> Marked(Color paper, Color mark) {
    static const std::shared_ptr<Shader> shader =
        Shader::FromSource("Test/Marked", std::string(R"(// Tags: Queue=2450
// Passes: Mark
// Keywords: _BESIDE_TARGET
uniform vec4 _BaseColor;  // Color 1 1 1 1
uniform vec4 _MarkColor;  // Color 0 0 0 1
)") + kPlacedMesh + R"(#if defined(_BESIDE_TARGET) && !defined(PASS_MARK)
layout(location = 0) out vec4 fragColor;
layout(location = 1) out vec4 markColor;
#else
out vec4 fragColor;
#endif
void main() {
#ifdef PASS_MARK
    fragColor = _MarkColor;
#else
    fragColor = _BaseColor;
#ifdef _BESIDE_TARGET
    markColor = _MarkColor;
#endif
#endif
}
#endif
)");
    auto m = std::make_shared<Material>(shader);
    m->SetColor("_BaseColor", paper);
    m->SetColor("_MarkColor", mark);
    return m;
}

// Reads the marks of what the camera sees: as the opaques drew them, or drawn on its own.
class MarkPass : public CustomPass {
  public:
    RenderPassEvent event() const override { return RenderPassEvent::AfterOpaques; }
    std::string_view drawnWithOpaques() const override { return "Mark"; }
    void Execute(RenderPassContext& ctx) override {
        RenderTarget* drawn = ctx.DrawnWithOpaques("Mark");
        foundDrawn = drawn != nullptr;
        std::shared_ptr<RenderTarget> own;
        if (!drawn) {
            own = ctx.GetTemporary(0, 0, DepthMode::Shared);
            ctx.Clear(*own, {0, 0, 0, 0});
        }
        RenderTarget& marks = drawn ? *drawn : *own;
        if (draws) ctx.DrawRenderers(marks, ~0u, nullptr, QueueRange::All(), "Mark");
        if (reads) read = marks.Read();
    }
    bool draws = true, reads = true;
    bool foundDrawn = false;
    Image read;
};

TEST_F(RenderTest, APassFindsWhatTheOpaquesDrewBesideTheirColors) {
    // A green-marked wall, and a red-marked part before its left half.
    Object("Wall", Mesh::Quad(2.f), Marked({1, 1, 1, 1}, {0, 1, 0, 1}), {0, 0, 3});
    Object("Part", Mesh::Quad(1.f), Marked({1, 1, 1, 1}, {1, 0, 0, 1}), {-0.5f, 0, 2});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 64);
    auto pass = std::make_shared<MarkPass>();
    renderer_->AddCustomPass(pass);
    auto at = [&](glm::vec3 p) {
        const glm::vec3 s = cam.WorldToScreenPoint(p);
        return Px(pass->read, int(s.x), int(s.y));
    };
    const glm::vec3 onPart{-0.5f, 0, 2}, onWall{0.2f, 0, 3};

    // Each drew once, for its color and its mark together; the pass drew nothing again.
    renderer_->Render();
    EXPECT_TRUE(pass->foundDrawn);
    EXPECT_EQ(renderer_->stats().besideDraws, 2);
    EXPECT_EQ(renderer_->stats().drawCalls, 2);
    EXPECT_EQ(at(onPart), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(at(onWall), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(Px(pass->read, 1, 1), glm::ivec4(0, 0, 0, 0));  // nothing there: no mark
    // Nor does it turn to the marks' target to draw nothing there: the frame ends no more
    // passes than one whose pass only finds the marks.
    pass->reads = false;
    pass->draws = false;
    renderer_->Render();
    const int findingOnly = renderer_->stats().passEnds;
    pass->draws = true;
    renderer_->Render();
    EXPECT_EQ(renderer_->stats().passEnds, findingOnly);
    EXPECT_GT(findingOnly, 0);
    pass->reads = true;

    // Opaques that show no mark, in front of the marked ones, drawn before them by their queue
    // or after: they go after those that write marks, and blank the marks they cover beside
    // their colors. The pass still finds every mark drawn, and none shows through what hides it.
    const auto colorAt = [&](glm::vec3 p) {
        const glm::vec3 s = cam.WorldToScreenPoint(p);
        return Px(cam.targetTexture()->Read(), int(s.x), int(s.y));
    };
    auto blue = Unlit({0, 0, 1, 1});
    blue->SetRenderQueue(2460);
    Node& late = Object("Late", Mesh::Quad(0.5f), blue, {0.4f, 0, 1});
    // In queue 2000, before the part.
    Object("Early", Mesh::Quad(0.2f), Unlit({1, 1, 0, 1}), {-0.1f, 0.15f, 1});
    renderer_->Render();
    EXPECT_TRUE(pass->foundDrawn);
    EXPECT_EQ(renderer_->stats().drawCalls, 4) << "each drawn once";
    EXPECT_EQ(at({0.2f, 0, 1}), glm::ivec4(0, 0, 0, 0));  // before the wall
    EXPECT_EQ(at({-0.1f, 0.15f, 1}), glm::ivec4(0, 0, 0, 0));
    EXPECT_EQ(at(onPart), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(at(onWall), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(colorAt({0.4f, 0, 1}), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(colorAt({-0.1f, 0.15f, 1}), glm::ivec4(255, 255, 0, 255));

    // One that cannot blank them, drawn after them, covers the wall's mark: the pass draws the
    // marks itself, so no mark shows through what hides it.
    static const std::shared_ptr<Shader> plain =
        Shader::FromSource("Test/Plain", std::string(R"(// Tags: Queue=2460
uniform vec4 _BaseColor;  // Color 1 1 1 1
)") + kPlacedMesh + R"(
out vec4 fragColor;
void main() { fragColor = _BaseColor; }
#endif
)");
    auto plainBlue = std::make_shared<Material>(plain);
    plainBlue->SetColor("_BaseColor", {0, 0, 1, 1});
    late.GetComponent<MeshRenderer>()->SetSharedMaterial(plainBlue);
    renderer_->Render();
    EXPECT_FALSE(pass->foundDrawn);
    EXPECT_EQ(at({0.2f, 0, 1}), glm::ivec4(0, 0, 0, 0));
    EXPECT_EQ(at(onPart), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(at(onWall), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(colorAt({0.4f, 0, 1}), glm::ivec4(0, 0, 255, 255));

    // A multisampled picture cannot hold them beside its colors: they are drawn apart.
    cam.SetTargetTexture(std::make_shared<RenderTarget>(64, 64, true, TextureFilter::Bilinear, 4));
    renderer_->Render();
    EXPECT_FALSE(pass->foundDrawn);
    EXPECT_EQ(renderer_->stats().besideDraws, 0);
    renderer_->RemoveCustomPass(pass);
}

// Marks a square in the stencil, drawing no color, then paints white where the mark is, inside
// a square that takes in only a part of it.
class StencilPass : public CustomPass {
public:
    bool marks = true;
    PixelRect square{16, 16, 16, 16}, painted{0, 0, 24, 24};
    std::shared_ptr<Material> mark = [] {
        auto m = std::make_shared<Material>("Hidden/Blit");
        m->SetFloat("_ColorMask", 0);
        m->SetFloat("_StencilPass", float(StencilOp::Replace));
        m->SetFloat("_StencilRef", 3);
        return m;
    }();
    std::shared_ptr<Material> paint = [] {
        auto m = std::make_shared<Material>("Hidden/Blit");
        m->SetFloat("_StencilComp", float(CompareFunction::Equal));
        m->SetFloat("_StencilRef", 3);
        return m;
    }();
    void Execute(RenderPassContext& ctx) override {
        if (marks) ctx.Blit(*Texture::White(), ctx.cameraTarget(), mark.get(), &square);
        ctx.Blit(*Texture::White(), ctx.cameraTarget(), paint.get(), &painted);
    }
};

TEST_F(RenderTest, AMaterialsStencilStateMarksPixelsForALaterDrawUntilTheCameraClears) {
    Object("Wall", Mesh::Quad(4.f), Unlit({1, 0, 0, 1}), {0, 0, 2});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 64);
    auto pass = std::make_shared<StencilPass>();
    renderer_->AddCustomPass(pass);
    renderer_->Render();
    Image img = cam.targetTexture()->Read();
    EXPECT_EQ(Px(img, 20, 20), glm::ivec4(255, 255, 255, 255));  // marked, then painted
    EXPECT_EQ(Px(img, 8, 8), glm::ivec4(255, 0, 0, 255));        // painted over, not marked
    EXPECT_EQ(Px(img, 28, 28), glm::ivec4(255, 0, 0, 255));      // marked without a color
    EXPECT_EQ(Px(img, 40, 40), glm::ivec4(255, 0, 0, 255));

    // The camera clears the stencil with its depth, so last frame's mark lets nothing through,
    // and the test stays with the draw that asked for it: the wall is drawn whole again.
    pass->marks = false;
    renderer_->Render();
    img = cam.targetTexture()->Read();
    EXPECT_EQ(Px(img, 20, 20), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(Px(img, 40, 40), glm::ivec4(255, 0, 0, 255));
    renderer_->RemoveCustomPass(pass);
}

TEST_F(RenderTest, MaterialsReadGlobalValuesTheyDoNotSet) {
    auto red = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 0, 0, 255});
    Renderer::SetGlobalTexture("_BaseMap", red);
    Object("Quad", Mesh::Quad(4.f), Unlit({1, 1, 1, 1}), {0, 0, 2});
    auto own = Unlit({1, 1, 1, 1});
    own->SetTexture("_BaseMap", Texture::White());
    Object("Own", Mesh::Quad(0.5f), own, {0.5f, 0, 1.9f});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 64);
    const Image img = Shot(cam);
    EXPECT_EQ(Px(img, 20, 32), glm::ivec4(255, 0, 0, 255));
    const glm::vec3 s = cam.WorldToScreenPoint({0.5f, 0, 1.9f});
    EXPECT_EQ(Px(img, int(s.x), int(s.y)), glm::ivec4(255, 255, 255, 255));
}

TEST_F(RenderTest, ATargetReadsBackCroppedAndSaves) {
    RenderTarget t(8, 4);
    const float green[4] = {0, 1, 0, 1};
    t.Clear(true, true, green);
    const Image all = t.Read();
    ASSERT_EQ(all.width, 8);
    EXPECT_EQ(Px(all, 7, 3), glm::ivec4(0, 255, 0, 255));
    const Image part = t.Read(6, 2, 10, 10);
    EXPECT_EQ(part.width, 2);
    EXPECT_EQ(part.height, 2);
    std::string error;
    const engine::testing::TempDir dir;
    const std::string file = (dir / "target.png").string();
    ASSERT_TRUE(t.SavePng(file, &error)) << error;
    auto back = Texture::FromFile(file, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->pixels(), all.pixels);
    EXPECT_THROW(RenderTarget(4, 4, t), std::invalid_argument);  // a shared depth needs the same size
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

TEST_F(RenderTest, MultisampledCaptureSmoothsEdgesAndStillSharesItsDepth) {
    // A tilted blue square on black: without samples every pixel is black or blue.
    Node& n = Object("Square", Mesh::Quad(1.f), Unlit({0, 0, 1, 1}), {0, 0, 3});
    n.transform().SetEulerAngles({0, 0, 20});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 64);
    auto countGreys = [](const Image& img) {
        int greys = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.At(x, y)[2] > 20 && img.At(x, y)[2] < 235) ++greys;
        return greys;
    };
    EXPECT_EQ(countGreys(Shot(cam)), 0);
    cam.SetTargetTexture(std::make_shared<RenderTarget>(64, 64, true, TextureFilter::Bilinear, 4));
    EXPECT_GT(cam.targetTexture()->samples(), 1);
    EXPECT_GT(countGreys(Shot(cam)), 20);

    // Custom passes still mask through the camera's (multisampled) depth: blue turns white.
    n.SetLayer(Layers::kOutline);
    auto pass = std::make_shared<MaskPass>();
    renderer_->AddCustomPass(pass);
    const Image img = Shot(cam);
    EXPECT_EQ(Px(img, 32, 32), glm::ivec4(255, 255, 255, 255));
    EXPECT_EQ(Px(img, 2, 2), glm::ivec4(0, 0, 0, 255));
}

}  // namespace
}  // namespace engine::test
