/*
 * Exercises material blend setup, copying between components, mesh bounds and texture scaling.
 * Blend setup is checked by reading back what it wrote into the material: properties, keywords,
 * tag, queue and shadow pass. FixShaders then applies that setup through a tree of renderers.
 * CopyOf depends on a class having registered its fields and properties first, so registration
 * opens that test.
 */
#include "base/rendering_utils.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/support/headless_engine.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"

using Tortavia::GameObjectUtils;

namespace {

// Gives a test that makes nodes its own fresh engine; materials and textures are tested here
// without one.
class EngineTest : public testing::Test {
  protected:
    void SetUp() override { engine_ = base_testing::HeadlessEngine(1.f / 60.f); }
    std::unique_ptr<engine::Engine> engine_;
};

// surface 1 means transparent and 0 opaque; blend picks one of four modes, 0 to 3; alphaClip 1
// asks for the alpha-test keyword.
std::shared_ptr<engine::Material> Surface(float surface, float blend, float alphaClip) {
    // The shipped lit shader has the shadow pass that transparent surfaces switch off.
    auto m = std::make_shared<engine::Material>("Lit");
    m->SetFloat("_Surface", surface);
    m->SetFloat("_Blend", blend);
    m->SetFloat("_AlphaClip", alphaClip);
    return m;
}

// Materials hold blend factors as floats, so the enum is turned into its number for comparing.
int Blend(engine::BlendFactor f) {
    return static_cast<int>(f);
}

// level stands for a property: it is copied through its getter and setter, not as a field. level_
// is public so a test can plant a value the setter would refuse.
struct Sprinkle : engine::Cloneable<Sprinkle> {
    int count = 0;
    float size = 0.f;
    std::string color;
    int hidden = 0;  // not registered: never copied
    int level() const { return level_; }
    void SetLevel(int level) {
        if (level < 0) throw std::invalid_argument("level");
        level_ = level;
    }
    int level_ = 0;
};
// Shares the name count with Sprinkle, which shows that CopyOf goes by class and not by matching
// names.
struct Glaze : engine::Cloneable<Glaze> {
    int count = 0;
};

}  // namespace

TEST(GameObjectUtils, BlendModesFollowSurfaceAndBlend) {
    using engine::BlendFactor;
    struct Case {
        float blend;
        BlendFactor src, dst;
        bool premultiply;
    };
    const Case transparent[] = {
        {0, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false},
        {1, BlendFactor::One, BlendFactor::OneMinusSrcAlpha, true},
        {2, BlendFactor::SrcAlpha, BlendFactor::One, false},
        {3, BlendFactor::DstColor, BlendFactor::Zero, false},
    };
    for (const Case& c : transparent) {
        auto m = Surface(1, c.blend, 0);
        GameObjectUtils::SetupMaterialBlendMode(m.get());
        EXPECT_EQ(m->GetFloat("_SrcBlend"), Blend(c.src)) << c.blend;
        EXPECT_EQ(m->GetFloat("_DstBlend"), Blend(c.dst)) << c.blend;
        EXPECT_EQ(m->GetFloat("_ZWrite"), 0.f);
        EXPECT_EQ(m->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), c.premultiply);
        EXPECT_EQ(m->GetTag("RenderType"), "Transparent");
        EXPECT_EQ(m->rawRenderQueue(), 3000);
        EXPECT_FALSE(m->GetShaderPassEnabled("ShadowCaster"));
        EXPECT_FALSE(m->renderState().zWrite);
        EXPECT_TRUE(m->renderState().blend);
    }

    // Opaque with alpha clipping: the keyword, the shader's queue and shadows.
    auto opaque = Surface(1, 0, 1);
    GameObjectUtils::SetupMaterialBlendMode(opaque.get());  // first transparent...
    opaque->SetFloat("_Surface", 0);
    GameObjectUtils::SetupMaterialBlendMode(opaque.get());  // ...then back to opaque
    EXPECT_TRUE(opaque->IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_EQ(opaque->rawRenderQueue(), -1);
    EXPECT_TRUE(opaque->GetShaderPassEnabled("ShadowCaster"));
    EXPECT_EQ(opaque->GetFloat("_SrcBlend"), Blend(BlendFactor::One));
    EXPECT_EQ(opaque->GetFloat("_DstBlend"), Blend(BlendFactor::Zero));
    EXPECT_EQ(opaque->GetFloat("_ZWrite"), 1.f);
    EXPECT_FALSE(opaque->IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"));
    // The override is cleared: the shader's own tag shows through.
    EXPECT_EQ(opaque->GetTag("RenderType"), "Opaque");

    // An unknown blend only gets its alpha-clip keyword.
    auto odd = Surface(1, 4, 1);
    // Read first, because the check is that these keep whatever values they had.
    const float srcBefore = odd->GetFloat("_SrcBlend"), zWriteBefore = odd->GetFloat("_ZWrite");
    GameObjectUtils::SetupMaterialBlendMode(odd.get());
    EXPECT_TRUE(odd->IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_EQ(odd->GetFloat("_SrcBlend"), srcBefore);
    EXPECT_EQ(odd->GetFloat("_ZWrite"), zWriteBefore);
    EXPECT_TRUE(odd->GetShaderPassEnabled("ShadowCaster"));
    EXPECT_EQ(odd->rawRenderQueue(), -1);

    // No "_Surface": untouched.
    auto plain = std::make_shared<engine::Material>(std::shared_ptr<engine::Shader>());
    // The material has no shader and so no "_Surface"; even the alpha-clip value set here must
    // have no effect.
    plain->SetFloat("_AlphaClip", 1);
    GameObjectUtils::SetupMaterialBlendMode(plain.get());
    EXPECT_FALSE(plain->IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_THROW(GameObjectUtils::SetupMaterialBlendMode(nullptr), std::invalid_argument);
}

TEST_F(EngineTest, FixShadersReachesInactiveRenderers) {
    engine::Node& root = engine::CreateNode("Cake");
    engine::Node& hidden = root.AddChild("Topping");
    hidden.SetActive(false);
    auto a = Surface(1, 2, 0), b = Surface(0, 0, 1);
    // The empty slot has to be stepped over without stopping the walk.
    root.AddComponent<engine::MeshRenderer>().SetSharedMaterials({a, nullptr});
    hidden.AddComponent<engine::MeshRenderer>().SetSharedMaterials({b});
    // A bundle's material arrives with its own copy of a shader this build ships.
    auto bundled = engine::Shader::FromSource("Unlit", "// Tags: RenderType=Opaque\n");
    auto c = std::make_shared<engine::Material>(bundled);
    hidden.AddChild("Sprinkles").AddComponent<engine::MeshRenderer>().SetSharedMaterials({c});
    GameObjectUtils::FixShaders(root);
    // Blend mode 2 ends in One, so the blend setup ran as well as the shader lookup.
    EXPECT_EQ(a->GetFloat("_DstBlend"), Blend(engine::BlendFactor::One));
    EXPECT_EQ(c->shader(), engine::Shader::Find("Unlit"));
    EXPECT_NE(c->shader(), bundled);
    EXPECT_TRUE(b->IsKeywordEnabled("_ALPHATEST_ON"));
}

TEST_F(EngineTest, CopyOfCopiesRegisteredStateOfTheSameClass) {
    // Member pointers tell CopyOf what to copy; hidden is left out and therefore stays 0 in the
    // target.
    GameObjectUtils::RegisterCopyFields<Sprinkle>(&Sprinkle::count, &Sprinkle::size,
                                                  &Sprinkle::color);
    GameObjectUtils::RegisterCopyProperty<Sprinkle, int>(&Sprinkle::level, &Sprinkle::SetLevel);
    engine::Node& node = engine::CreateNode("Decor");
    Sprinkle& from = node.AddComponent<Sprinkle>();
    Sprinkle& to = node.AddComponent<Sprinkle>();
    from.count = 3;
    from.size = 0.5f;
    from.color = "FF00AA";
    from.hidden = 9;
    from.level_ = 4;
    GameObjectUtils::CopyOf(to, from);
    EXPECT_EQ(to.count, 3);
    EXPECT_EQ(to.size, 0.5f);
    EXPECT_EQ(to.color, "FF00AA");
    EXPECT_EQ(to.level(), 4);
    EXPECT_EQ(to.hidden, 0);

    // A property that throws is skipped; the rest still copy.
    from.level_ = -1;
    from.count = 8;
    // The getter hands over -1 and the setter throws on the target, so level stays 4 while count
    // still becomes 8.
    GameObjectUtils::CopyOf(to, from);
    EXPECT_EQ(to.count, 8);
    EXPECT_EQ(to.level(), 4);

    Glaze& glaze = node.AddComponent<Glaze>();
    GameObjectUtils::CopyOf(glaze, from);  // different classes: nothing
    EXPECT_EQ(glaze.count, 0);
}

TEST_F(EngineTest, MeshBoundsFollowScaleAndPositionNotRotation) {
    engine::Node& parent = engine::CreateNode("Plate");
    // Together the scales are (2, 3, 1), and the node's position x = 1 becomes 2 under the
    // parent's scale.
    parent.transform().SetLocalScale(glm::vec3(2.f, 1.f, 1.f));
    engine::Node& node = parent.AddChild("Tier");
    node.transform().SetLocalPosition({1.f, 2.f, 3.f});
    node.transform().SetLocalScale(glm::vec3(1.f, 3.f, 1.f));
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{0, 0, 0}, {1, 2, 4}});  // centre (0.5, 1, 2), extents (0.5, 1, 2)
    auto& renderer = node.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(mesh);

    engine::Bounds b = RendererUtils::CalculateMeshBounds(renderer);
    // Centre: 0.5 * 2 + 2 = 3, 1 * 3 + 2 = 5 and 2 + 3 = 5. The half-sizes (0.5, 1, 2) take the
    // scale alone: (1, 3, 2).
    EXPECT_EQ(b.center, glm::vec3(0.5f * 2 + 2.f, 1.f * 3 + 2.f, 2.f + 3.f));
    EXPECT_EQ(b.extents, glm::vec3(1.f, 3.f, 2.f));
    // Bounds that followed this quarter turn would have half-sizes of 4 in x and 0.5 in z instead
    // of 1 and 2.
    node.transform().SetLocalEulerAngles({0, 90, 0});
    const engine::Bounds turned = RendererUtils::CalculateMeshBounds(renderer);
    EXPECT_NEAR(turned.extents.x, b.extents.x, 1e-5f);  // rotation ignored
    EXPECT_NEAR(turned.extents.z, b.extents.z, 1e-5f);
}

TEST(TextureScaler, ScalesCopiesAndInPlace) {
    // 4 x 2: left half red, right half blue.
    std::vector<std::uint8_t> pixels;
    // Four bytes per pixel, red, green, blue, alpha, row after row. Both rows are alike, so the
    // expected results do not depend on which row comes first.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool left = x < 2;
            pixels.insert(pixels.end(),
                          {std::uint8_t(left ? 255 : 0), 0, std::uint8_t(left ? 0 : 255), 255});
        }
    engine::Texture source(4, 2, pixels);
    // scaled returns a new texture and leaves the source 4 pixels wide. Each 2 x 2 block has one
    // colour, so the nearest sample gives a pure red and a pure blue pixel.
    auto half = TextureScaler::scaled(source, 2, 1, engine::TextureFilter::Nearest);
    EXPECT_EQ(source.width(), 4);
    ASSERT_EQ(half->width(), 2);
    ASSERT_EQ(half->height(), 1);
    EXPECT_EQ(half->pixels(), (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
    EXPECT_EQ(source.filter(), engine::TextureFilter::Nearest);

    auto smooth = TextureScaler::scaled(source, 8, 4, engine::TextureFilter::Bilinear);
    EXPECT_EQ(smooth->width(), 8);
    EXPECT_EQ(smooth->pixels()[0], 255);  // far left stays red

    auto shared = std::make_shared<engine::Texture>(4, 2, pixels);
    shared->SetName("preview");
    // Scaling to the same size must give back the same bytes and keep the name.
    TextureScaler::scale(shared, 4, 2, engine::TextureFilter::Nearest);
    EXPECT_EQ(shared->pixels(), pixels);
    EXPECT_EQ(shared->name(), "preview");
    // A second pointer to the same object: it sees the new size only if scale changes the texture
    // itself instead of putting another one into shared.
    const std::shared_ptr<engine::Texture> shownElsewhere = shared;
    TextureScaler::scale(shared, 1, 1, engine::TextureFilter::Bilinear);
    EXPECT_EQ(shared->width(), 1);
    EXPECT_EQ(shownElsewhere->width(), 1) << "the texture is resized where it is used";
    EXPECT_EQ(shownElsewhere->pixels().size(), 4u);

    EXPECT_THROW(TextureScaler::scaled(source, 0, 4, engine::TextureFilter::Nearest),
                 std::invalid_argument);
}
