// A number label's digits as the picture draws them, against how much of each pixel the whole
// digits cover: a digit a few pixels high keeps the ink of every stroke wherever it falls between
// the pixels, and a large one is drawn as the glyph is.

#include "cake/live/number_text_mesh.h"

#include <engine/render/camera.h>
#include <engine/render/image.h>
#include <engine/render/material.h>
#include <engine/render/mesh_renderer.h>
#include <engine/render/render_target.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "live_fixture.h"

using namespace engine;

namespace caketest {
namespace {

constexpr int kSide = 64;  // the picture's side, in pixels

class NumberTextMeshTest : public LiveCakeTest {
  protected:
    void SetUp() override {
        Start(true);
        Node& eye = CreateNode("Camera");
        eye.transform().SetPosition({0, 0, -1});
        eye.transform().LookAt({0, 0, 0});
        camera_ = &eye.AddComponent<Camera>();
        camera_->orthographic = true;
        camera_->orthographicSize = 1.f;
        camera_->backgroundColor = {0, 0, 0, 1};
        camera_->SetTargetTexture(std::make_shared<RenderTarget>(kSide, kSide));
        label_ = &CreateNode("Label");
        text_ = &label_->AddComponent<MeshRenderer>();
        text_->SetSharedMaterial(NumberTextMesh::MakeMaterial());
    }

    // Ink a row or a column of pixels holds: as drawn, and as the whole digits cover it.
    struct Ink {
        std::vector<float> drawnRows, wholeRows, drawnColumns, wholeColumns;
        float drawn = 0.f, whole = 0.f;
        float largestMiss = 0.f;  // the most any one pixel is drawn off its whole coverage
    };

    // `text` drawn in white on black, its digits `height` pixels high, shifted by `shift` pixels.
    Ink Draw(const std::string& text, float height, glm::vec2 shift) {
        const float perUnit = kSide / (2.f * camera_->orthographicSize);
        label_->transform().SetLocalScale(
            glm::vec3(height / (NumberTextMesh::kDigitHeight * perUnit)));
        label_->transform().SetPosition(
            camera_->ScreenToWorldPoint({kSide / 2.f + shift.x, kSide / 2.f + shift.y, 1.f}) -
            camera_->ScreenToWorldPoint({kSide / 2.f, kSide / 2.f, 1.f}));
        text_->SetMesh(NumberTextMesh::Build(text));
        camera_->Render();
        const Image picture = camera_->targetTexture()->Read();
        Ink ink;
        ink.drawnRows.assign(kSide, 0.f);
        ink.wholeRows.assign(kSide, 0.f);
        ink.drawnColumns.assign(kSide, 0.f);
        ink.wholeColumns.assign(kSide, 0.f);
        constexpr int kSamples = 6;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                float whole = 0.f;
                for (int j = 0; j < kSamples; ++j)
                    for (int i = 0; i < kSamples; ++i) {
                        const glm::vec3 world = camera_->ScreenToWorldPoint(
                            {x + (i + 0.5f) / kSamples, y + (j + 0.5f) / kSamples, 1.f});
                        const glm::vec3 em = label_->transform().InverseTransformPoint(world);
                        whole += NumberTextMesh::CoverageAt(text, em.x, em.y);
                    }
                whole /= kSamples * kSamples;
                const float drawn = picture.At(x, y)[0] / 255.f;
                ink.drawnRows[y] += drawn;
                ink.wholeRows[y] += whole;
                ink.drawnColumns[x] += drawn;
                ink.wholeColumns[x] += whole;
                ink.drawn += drawn;
                ink.whole += whole;
                ink.largestMiss = std::max(ink.largestMiss, std::abs(drawn - whole));
            }
        return ink;
    }

    Camera* camera_ = nullptr;
    Node* label_ = nullptr;
    MeshRenderer* text_ = nullptr;
};

// Every row and column of pixels that the whole digit inks by half a pixel or more keeps most of
// that ink: a "4" that lost its bar, or a "1" its stem, would miss most of a row or a column.
void ExpectEveryStrokeKept(const std::vector<float>& drawn, const std::vector<float>& whole,
                           const std::string& what) {
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (whole[i] >= 0.5f) {
            EXPECT_GE(drawn[i], 0.75f * whole[i]) << what << ", line " << i;
        }
    }
}

TEST_F(NumberTextMeshTest, ASmallDigitKeepsTheInkOfEachStrokeWhereverItFallsOnThePixels) {
    for (const float height : {8.f, 11.f, 15.f})
        for (int digit = 0; digit < 10; ++digit) {
            const std::string text = std::to_string(digit);
            float least = 1e9f, most = 0.f;
            for (int step = 0; step < 8; ++step) {
                // A quarter of a pixel at a time across, an eighth up, so that the shifts cover
                // the pixel two ways.
                const glm::vec2 shift(0.25f * (step % 4), 0.125f * step);
                const Ink ink = Draw(text, height, shift);
                const std::string what = "\"" + text + "\" " + std::to_string(height) +
                                         " px high, shifted " + std::to_string(shift.x) + ", " +
                                         std::to_string(shift.y);
                ExpectEveryStrokeKept(ink.drawnRows, ink.wholeRows, what + ", rows");
                ExpectEveryStrokeKept(ink.drawnColumns, ink.wholeColumns, what + ", columns");
                // Bolder where it is small, yet no blot.
                EXPECT_GE(ink.drawn, 0.95f * ink.whole) << what;
                EXPECT_LE(ink.drawn, 2.5f * ink.whole) << what;
                least = std::min(least, ink.drawn);
                most = std::max(most, ink.drawn);
            }
            // The same digit inks as much wherever it falls: it does not flicker as the cake turns.
            EXPECT_LE(most, 1.1f * least) << "\"" << text << "\" " << height << " px high";
        }
}

TEST_F(NumberTextMeshTest, ALargeDigitIsDrawnAsTheGlyphCoversThePixels) {
    for (const char* text : {"4", "8", "13"}) {
        const Ink ink = Draw(text, 40.f, {0.3f, 0.6f});
        EXPECT_NEAR(ink.drawn, ink.whole, 0.04f * ink.whole) << text;
        EXPECT_LT(ink.largestMiss, 0.3f) << text;
    }
}

// The strokes' width the material grows thin strokes against is the width of the glyphs' own
// strokes, most of whose length stands upright: measured short, a digit of ordinary size is
// grown and drawn bolder than its font.
TEST_F(NumberTextMeshTest, TheStrokeWidthIsTheGlyphsOwn) {
    // The "0"'s ink across its left side at its middle height: an upright stroke's width, in ems.
    const float half = NumberTextMesh::Width("0") / 2.f;
    constexpr int kSteps = 400;
    float upright = 0.f;
    for (int i = 0; i < kSteps; ++i)
        upright += NumberTextMesh::CoverageAt("0", -half + (i + 0.5f) * half / kSteps, 0.f) * half / kSteps;
    const float field =
        NumberTextMesh::MakeMaterial()->GetVector("_Field").z / NumberTextMesh::kStripPixelsPerEm;
    EXPECT_NEAR(field, upright, 0.2f * upright);
}

}  // namespace
}  // namespace caketest
