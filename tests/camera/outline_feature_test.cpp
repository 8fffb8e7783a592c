#include "camera/outline_feature.h"

#include "engine/render/layers.h"
#include "engine/render/mesh.h"
#include "engine/render/render_fixture.h"
#include "engine/render/renderer.h"

namespace engine::test {
namespace {

TEST(OutlineBlurSize, DownSampleShiftsTheCameraSizeButNeverBelowAPixel) {
    struct Case {
        int size, downSample, expect;
    };
    for (const Case c :
         {Case{128, 0, 128}, Case{128, 1, 64}, Case{128, 2, 32}, Case{3, 2, 1}, Case{1, 5, 1}})
        EXPECT_EQ(BlurPass::Reduced(c.size, c.downSample), c.expect)
            << c.size << " >> " << c.downSample;
}

// A pink ring around the hinted part, none on the part itself or far from it.
TEST_F(RenderTest, TheOutlineRingsAnOutlinedPartAndNothingElse) {
    Node& part = Object("Part", Mesh::Quad(1.f), Unlit({0, 0, 1, 1}), {0, 0, 3});
    part.SetLayer(Layers::kOutline);
    Object("Other", Mesh::Quad(0.5f), Unlit({0, 1, 0, 1}), {1.6f, 0, 3});
    Camera& cam = MakeCamera({0, 0, 0}, {0, 0, 1}, 128);
    auto feature = OutlineFeature::MakeDefault();
    renderer_->AddCustomPass(feature);
    renderer_->Render();
    const Image img = cam.targetTexture()->Read();
    EXPECT_EQ(Px(img, 64, 64), glm::ivec4(0, 0, 255, 255)) << "the part itself is untouched";
    EXPECT_EQ(Px(img, 2, 2), glm::ivec4(0, 0, 0, 255)) << "far background untouched";
    // Just outside the part's edge the ring tints the background.
    int ringed = 0;
    for (int x = 0; x < 128; ++x) {
        const auto p = Px(img, x, 64);
        if (p.r > 20 && p.b < 250 && p.g < 200) ++ringed;
    }
    EXPECT_GT(ringed, 0);

    // With no passes the blur is a plain copy of the silhouette: nothing spreads, no ring.
    feature->_blurSettings.PassesCount = 0;
    feature->_blurSettings.DownSample = 0;  // full size, so the copy matches texel for texel
    feature->Create();
    renderer_->Render();
    const Image hard = cam.targetTexture()->Read();
    for (int x = 0; x < 128; ++x) {
        const auto p = Px(hard, x, 64);
        EXPECT_FALSE(p.r > 20 && p.b < 250 && p.g < 200) << x;
    }
}

}  // namespace
}  // namespace engine::test
