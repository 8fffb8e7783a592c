// The game's renderer rings whatever stands on the "Outline" layer (a hinted part, the
// designer's selection) in every camera's picture, and a game installed again on the same
// engine rings it once, not twice.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_setup.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/layers.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "look_fixture.h"
#include "platform/platform.h"

namespace {

class OutlineInstallTest : public LookTest {
protected:
    OutlineInstallTest() {
        if (!MakeDrawingGame(skip_)) return;
        engine_->scenes().LoadScene("Empty");
        Frames(2);
    }
    ~OutlineInstallTest() override {
        engine_.reset();
        platform::Platform::Install(nullptr);
        engine::Renderer::ClearGlobals();
    }

    // A blue square on the "Outline" layer before a black background, seen by its own camera.
    engine::Camera& Stage() {
        engine::Node& part = engine::CreateNode("HintedPart");
        part.transform().SetPosition({0.f, 0.f, 3.f});
        auto& r = part.AddComponent<engine::MeshRenderer>();
        r.SetMesh(engine::Mesh::Quad(1.f));
        auto blue = std::make_shared<engine::Material>("Unlit");
        blue->SetColor("_BaseColor", {0.f, 0.f, 1.f, 1.f});
        r.SetSharedMaterial(blue);
        part.SetLayer(engine::Layers::kOutline);
        engine::Node& eye = engine::CreateNode("Eye");
        eye.transform().LookAt({0.f, 0.f, 1.f});
        auto& cam = eye.AddComponent<engine::Camera>();
        cam.backgroundColor = {0.f, 0.f, 0.f, 1.f};
        cam.SetTargetTexture(std::make_shared<engine::RenderTarget>(kSize, kSize));
        return cam;
    }
    // Pixels of the middle row that the ring tints: neither the black background nor the blue part.
    static int Ringed(const engine::Image& img) {
        int ringed = 0;
        for (int x = 0; x < kSize; ++x) {
            const std::uint8_t* p = img.At(x, kSize / 2);
            if (p[0] > 20 && p[2] < 250 && p[1] < 200) ++ringed;
        }
        return ringed;
    }

    static constexpr int kSize = 128;
    std::string skip_;
};

TEST_F(OutlineInstallTest, APartOnTheOutlineLayerIsRingedOnceEvenAfterASecondInstall) {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    engine::Camera& cam = Stage();
    engine_->renderer().Render();
    const engine::Image once = cam.targetTexture()->Read();
    EXPECT_GT(Ringed(once), 0) << "the hinted part has no ring";

    GameSetup::Install(*engine_);
    engine_->renderer().Render();
    const engine::Image again = cam.targetTexture()->Read();
    ASSERT_EQ(again.pixels.size(), once.pixels.size());
    EXPECT_EQ(again.pixels, once.pixels) << "a second install rings the part twice";
}

}  // namespace
