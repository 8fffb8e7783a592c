/*
 * Checks how many samples the screen gets, first as a plain choice from renderer name and offered
 * count, then by drawing a tilted quad with one sample and with four and comparing how many
 * in-between pixels each picture holds.
 */
#include "engine/render/multisample.h"

#include <gtest/gtest.h>

#include "render_fixture.h"

namespace engine::test {
namespace {

TEST(ScreenSamples, HardwareMultisamplesAndSoftwareRasterisersKeepOne) {
    struct Case {
        const char* renderer;
        int offered;
        int samples;
    };
    // Software rasterisers get 1 even when 8 are offered. The Radeon row names LLVM too and still
    // multisamples, so that word alone must not mark a renderer as software.
    const Case cases[] = {
        {"Mali-G78", 16, kScreenSamples},
        {"Adreno (TM) 650", 8, kScreenSamples},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", 8, kScreenSamples},
        {"PowerVR Rogue GE8320", 2, 2},  // no more than the GPU offers
        {"Mali-400 MP", 1, 1},
        {"Mali-G52", 0, 1},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 8, 1},
        {"softpipe", 8, 1},
        {"Google SwiftShader", 4, 1},
        {"Software Rasterizer", 4, 1},
        {"", 8, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenSamplesFor(c.renderer, c.offered), c.samples) << c.renderer;
}

// A slanted edge on the screen as a GPU that multisamples draws it: with in-between tones.
TEST_F(RenderTest, AMultisampledScreenSmoothsEdges) {
    Node& eye = CreateNode("Camera");
    eye.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
    Node& quad = Object("Quad", Mesh::Quad(1.f), Unlit({1, 1, 1, 1}), {0, 0, 3});
    quad.transform().SetEulerAngles({0, 0, 20});
    // White on black keeps the color channels equal, so red alone tells; 21 to 234 counts as
    // in-between.
    const auto between = [&] {
        const Image img = renderer_->ReadScreen();
        int count = 0;
        for (std::size_t i = 0; i < img.pixels.size(); i += 4)
            count += img.pixels[i] > 20 && img.pixels[i] < 235;
        return count;
    };
    renderer_->SetScreenSamples(1);
    renderer_->Render();
    const int hard = between();
    renderer_->SetScreenSamples(4);
    renderer_->Render();
    EXPECT_EQ(renderer_->screenTarget().samples(), 4);
    EXPECT_GT(between(), hard + 100);
}

}  // namespace
}  // namespace engine::test
