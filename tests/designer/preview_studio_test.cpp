// The preview studio's pictures: file names, the transparent cut-out from a
// black and a white render, the mask, and the name taken from an object.

#include <gtest/gtest.h>

#include <engine/core/engine.h>
#include <engine/core/node.h>
#include <engine/render/image.h>
#include <engine/text/date_time.h>

#include <array>
#include <memory>

#include "designer/tools/cake_preview.h"

namespace {

// The tests run the studio's picture and naming code on tiny images and fixed inputs, so each
// expected byte or name can be worked out by hand. The fixture starts an engine without video or
// audio and puts one studio component on a node. The engine has to be created before that node,
// and the plain studio pointer is good only while the engine lives.
class PreviewStudioTest : public ::testing::Test {
  protected:
    PreviewStudioTest() {
        engine::EngineOptions options;
        options.video = false;
        options.audio = false;
        options.fixedStep = 1.f / 60.f;
        engine_ = std::make_unique<engine::Engine>(options);
        studio = &engine::CreateNode("CakePreview").AddComponent<CakePreview>();
    }
    static engine::Image Filled(int w, int h, std::array<std::uint8_t, 4> rgba) {
        engine::Image image;
        image.width = w;
        image.height = h;
        // Pixels are appended as four bytes each, so pixel i starts at byte 4 * i; byte 8 is the
        // red of pixel 2.
        for (int i = 0; i < w * h; ++i) image.pixels.insert(image.pixels.end(), rgba.begin(), rgba.end());
        return image;
    }
    std::unique_ptr<engine::Engine> engine_;
    CakePreview* studio = nullptr;
};

TEST_F(PreviewStudioTest, FileNamesTakeTheScreenSizeAndTheLocalTimeAndStayInTheirFolder) {
    // Single-digit parts show the zero padding: hour 7 has to appear as 07.
    const engine::DateTime t = *engine::DateTime::FromParts(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(studio->ScreenshotName({1080, 1920}, t), "Screenshot");
    studio->addScreenSize = true;
    studio->addDateTime = true;
    EXPECT_EQ(studio->ScreenshotName({1080, 1920}, t), "Screenshot_1080x1920_2024-03-05_07-08-09");
    studio->addScreenSize = studio->addDateTime = false;
    studio->fileBaseName = "../../etc/cherry";
    EXPECT_EQ(studio->ScreenshotName({1, 1}, t), "etccherry") << "no path separators reach the file name";
    EXPECT_EQ(studio->folder, CakePreview::DefaultFolder());
    EXPECT_EQ(studio->folder.filename(), "Screenshots");
}

TEST_F(PreviewStudioTest, TheCutOutKeepsTheBlackRendersColourWithTheAlphaOfTheDifference) {
    // Pixel 0: nothing drawn; 1: an opaque red item; 2: a half-covered grey.
    engine::Image black = Filled(3, 1, {0, 0, 0, 255});
    engine::Image white = Filled(3, 1, {255, 255, 255, 255});
    // Pixel 1 is the same in both renders, so no background shows through: 255 - 0 gives alpha
    // 255.
    black.pixels[4] = white.pixels[4] = 200;
    black.pixels[5] = white.pixels[5] = black.pixels[6] = white.pixels[6] = 0;
    // Pixel 2 differs by 191 - 64 = 127, which gives alpha 255 - 127 = 128. Dividing the colour by
    // that alpha would turn 64 into about 127.
    black.pixels[8] = black.pixels[9] = black.pixels[10] = 64;
    white.pixels[8] = white.pixels[9] = white.pixels[10] = 191;
    const engine::Image out = CakePreview::CutOut(black, white);
    EXPECT_EQ(std::vector<std::uint8_t>(out.pixels.begin(), out.pixels.begin() + 4), (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_EQ(std::vector<std::uint8_t>(out.pixels.begin() + 4, out.pixels.begin() + 8),
              (std::vector<std::uint8_t>{200, 0, 0, 255}));
    EXPECT_EQ(out.pixels[8], 64) << "the colour is not divided by alpha";
    EXPECT_NEAR(out.pixels[11], 128, 1);

    engine::Image picture = Filled(4, 4, {10, 20, 30, 255});
    // The mask is smaller than the picture and is not stretched over it: (1, 1) takes alpha 7
    // while (2, 1) keeps 255. Only alpha is taken, so red stays 10 although the mask's red is 0.
    const engine::Image mask = Filled(2, 2, {0, 0, 0, 7});
    CakePreview::ApplyMask(picture, mask);
    EXPECT_EQ(picture.At(1, 1)[3], 7);
    EXPECT_EQ(picture.At(1, 1)[0], 10);
    EXPECT_EQ(picture.At(2, 1)[3], 255) << "outside the mask the alpha stays";
    EXPECT_EQ(picture.At(0, 3)[3], 255);
}

TEST_F(PreviewStudioTest, TheNameTakenFromAnObjectDropsCloneMarksAndBlanks) {
    engine::Node& source = engine::CreateNode("cherry_red(Clone) ");
    studio->nameSource = source;
    studio->appendTh = true;
    studio->PeekNameFromSource();
    EXPECT_EQ(studio->fileBaseName, "cherry_red_th");
    // The source is cleared once its name has been read.
    EXPECT_FALSE(studio->nameSource);
}

}  // namespace
