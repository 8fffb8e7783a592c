#include "engine/render/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/render/color_space.h"
#include "engine/render/texture.h"
#include "engine/support/temp_dir.h"

namespace engine {
namespace {

Image Gradient(int w, int h) {
    Image img{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.pixels.insert(img.pixels.end(), {std::uint8_t(x * 255 / std::max(1, w - 1)), std::uint8_t(y * 255 / std::max(1, h - 1)),
                                                 std::uint8_t((x + y) & 0xFF), std::uint8_t(200)});
    return img;
}

TEST(Png, RoundTripKeepsEveryPixelAndBottomRowFirst) {
    const Image original = Gradient(7, 5);  // odd sizes catch stride mistakes
    const std::vector<std::uint8_t> png = EncodePng(original);
    ASSERT_FALSE(png.empty());
    Image decoded;
    std::string error;
    ASSERT_TRUE(DecodePng(png, decoded, &error)) << error;
    EXPECT_EQ(decoded.width, 7);
    EXPECT_EQ(decoded.height, 5);
    EXPECT_EQ(decoded.pixels, original.pixels);
    // Row 0 is the bottom: green (y) is 0 there.
    EXPECT_EQ(decoded.At(0, 0)[1], 0);
    EXPECT_EQ(decoded.At(0, 4)[1], 255);
}

TEST(Png, TextureRoundTripWithoutContextKeepsPixels) {
    const Image original = Gradient(4, 3);
    Texture t(4, 3, original.pixels, /*keepPixels=*/false);
    EXPECT_EQ(t.glHandle(), 0u);  // no context in this test
    EXPECT_EQ(t.pixels(), original.pixels);
    std::string error;
    auto back = Texture::FromPng(t.EncodePng(), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->pixels(), original.pixels);
}

TEST(Png, DamagedBytesAreAnErrorNotACrash) {
    const std::vector<std::uint8_t> good = EncodePng(Gradient(16, 16));
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<std::uint8_t> corrupted = good;
    for (std::size_t i = 40; i < corrupted.size() - 20; i += 7) corrupted[i] ^= 0x5A;
    std::vector<std::uint8_t> huge = good;  // IHDR claims 100000 x 100000
    huge[16] = 0, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    huge[20] = 0, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;
    const std::vector<std::uint8_t> jpegLike = {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'};
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"signature only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
        {"truncated", truncated},
        {"corrupted data", corrupted},
        {"absurd size", huge},
        {"not a png", jpegLike},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(Texture::FromPng(c.bytes, &error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

TEST(Png, BytesThatCheckOutButDoNotDecodeReadAsAClearPicture) {
    // The picture's data swapped for bytes no decoder takes, its checksum made to match: the
    // check before decoding cannot tell, so the decode, when the pixels are first needed, must.
    std::vector<std::uint8_t> png = EncodePng(Gradient(7, 5));
    std::size_t at = 8;
    while (std::string(png.begin() + at + 4, png.begin() + at + 8) != "IDAT")
        at += 12 + (png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]);
    const std::size_t length = png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    for (std::size_t i = 0; i < length; ++i) png[at + 8 + i] = 0xFF;
    const std::uint32_t crc = Crc32(&png[at + 4], length + 4);
    for (int i = 0; i < 4; ++i) png[at + 8 + length + i] = std::uint8_t(crc >> (24 - 8 * i));

    std::vector<std::string> warnings;
    const auto listening = Log::OnMessage().Add([&](const LogEntry& e) {
        if (e.level == LogLevel::Warning) warnings.push_back(e.message);
    });
    std::string error;
    const auto texture = Texture::FromPng(png, &error);
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->width(), 7);
    EXPECT_EQ(texture->pixels(), std::vector<std::uint8_t>(7 * 5 * 4, 0));
    EXPECT_EQ(texture->pixels().size(), 7u * 5u * 4u) << "read again";
    Log::OnMessage().Remove(listening);
    EXPECT_EQ(warnings.size(), 1u) << "said once";
}

TEST(Png, MissingFileIsAnError) {
    std::string error;
    EXPECT_EQ(Texture::FromFile("/nonexistent/picture.png", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/picture.png"), std::string::npos);
}

TEST(Png, SaveWritesAFileThatLoadsBack) {
    const engine::testing::TempDir dir;
    const auto path = dir / "image.png";
    const Image img = Gradient(3, 2);
    std::string error;
    ASSERT_TRUE(SavePng(img, path.string(), &error)) << error;
    auto t = Texture::FromFile(path.string(), &error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->pixels(), img.pixels);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
}

TEST(ImageOps, CropCountsFromTheBottomLeftAndClips) {
    const Image img = Gradient(8, 8);
    const Image c = Crop(img, 2, 3, 4, 2);
    ASSERT_EQ(c.width, 4);
    ASSERT_EQ(c.height, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(c.At(0, 0), c.At(0, 0) + 4), std::vector<std::uint8_t>(img.At(2, 3), img.At(2, 3) + 4));
    EXPECT_EQ(std::vector<std::uint8_t>(c.At(3, 1), c.At(3, 1) + 4), std::vector<std::uint8_t>(img.At(5, 4), img.At(5, 4) + 4));
    const Image clipped = Crop(img, 6, -2, 10, 4);
    EXPECT_EQ(clipped.width, 2);
    EXPECT_EQ(clipped.height, 2);
}

TEST(ImageOps, TrilinearShrinkAveragesInsteadOfAliasing) {
    // A one-pixel checkerboard shrunk 8x must come out an even grey of half the light (188 in
    // sRGB), where point or plain bilinear sampling would pick black or white.
    Image checker{64, 64, {}};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t v = (x + y) % 2 ? 255 : 0;
            checker.pixels.insert(checker.pixels.end(), {v, v, v, 255});
        }
    const Image small = ResizeTrilinear(checker, 8, 8);
    ASSERT_EQ(small.width, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_NEAR(small.At(x, y)[0], 188, 3) << x << "," << y;

    // Growing keeps a flat picture flat and the corners of a gradient in place.
    const Image g = Gradient(4, 4);
    const Image big = ResizeTrilinear(g, 16, 16);
    EXPECT_LE(big.At(0, 0)[0], 20);
    EXPECT_GE(big.At(15, 0)[0], 235);
}

// The byte that holds the mean light of two sRGB bytes.
int MeanOfLight(int a, int b) {
    const float light = (SrgbToLinear(a / 255.f) + SrgbToLinear(b / 255.f)) / 2.f;
    return static_cast<int>(std::lround(LinearToSrgb(light) * 255.f));
}

TEST(ImageOps, HalfSizeMakesEachMipLevelFromTheBlocksItCovers) {
    // Red is x, green is y: each level pixel mixes the light of its block, and a side of one
    // pixel or an odd last column and row stay in bounds, down to 1 x 1 as a mip chain must.
    struct Case {
        int width, height, halfWidth, halfHeight;
    };
    for (const Case c : {Case{4, 4, 2, 2}, Case{5, 3, 2, 1}, Case{1, 4, 1, 2}, Case{4, 1, 2, 1},
                         Case{1, 1, 1, 1}}) {
        Image image{c.width, c.height, {}};
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                image.pixels.insert(image.pixels.end(), {static_cast<std::uint8_t>(x * 40),
                                                         static_cast<std::uint8_t>(y * 40), 7, 255});
        const Image half = HalfSize(image);
        ASSERT_EQ(half.width, c.halfWidth) << c.width << "x" << c.height;
        ASSERT_EQ(half.height, c.halfHeight) << c.width << "x" << c.height;
        ASSERT_EQ(half.pixels.size(), static_cast<std::size_t>(c.halfWidth) * c.halfHeight * 4);
        for (int y = 0; y < half.height; ++y)
            for (int x = 0; x < half.width; ++x) {
                const int x1 = std::min(2 * x + 1, c.width - 1), y1 = std::min(2 * y + 1, c.height - 1);
                EXPECT_NEAR(half.At(x, y)[0], MeanOfLight(2 * x * 40, x1 * 40), 1) << c.width << "x" << c.height;
                EXPECT_NEAR(half.At(x, y)[1], MeanOfLight(2 * y * 40, y1 * 40), 1) << c.width << "x" << c.height;
                EXPECT_EQ(half.At(x, y)[2], 7);
                EXPECT_EQ(half.At(x, y)[3], 255);
            }
    }
}

TEST(ImageOps, HalfSizeKeepsTheLightOfAStripeAndOfEveryFlatColor) {
    // White stripes every other row on pink, halved down to one pixel: every level holds the
    // stripes' and the pink's mean light. The mean of the bytes is a darker pink, in which the
    // stripe fades.
    Image stripes{8, 8, {}};
    const std::uint8_t pink[3] = {244, 166, 184};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            for (int c = 0; c < 4; ++c) stripes.pixels.push_back(c == 3 || y % 2 ? 255 : pink[c]);
    for (Image level = HalfSize(stripes);; level = HalfSize(level)) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(level.At(0, 0)[c], MeanOfLight(pink[c], 255), 1) << level.width << " " << c;
        if (level.width == 1) break;
    }
    // A flat picture of any byte halves to that byte, so that no level of a plain picture drifts.
    Image flat{2, 2, {}};
    for (int v = 0; v < 256; ++v) {
        flat.pixels.assign(16, static_cast<std::uint8_t>(v));
        EXPECT_EQ(HalfSize(flat).pixels, std::vector<std::uint8_t>(4, static_cast<std::uint8_t>(v))) << v;
    }
}

TEST(ImageOps, HalfSizeCountsEachColorByItsAlpha) {
    // Beside clear black, an opaque red keeps its red at the edge of the shape instead of
    // darkening it; a block with nothing in it keeps the mean of its colors.
    struct Case {
        std::vector<std::uint8_t> block;  // four RGBA texels
        std::vector<std::uint8_t> half;
    };
    const Case cases[] = {
        {{255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0}, {255, 0, 0, 128}},
        {{255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {255, 0, 0, 64}},
        {{200, 40, 40, 51, 200, 40, 40, 51, 0, 0, 0, 0, 0, 0, 0, 0}, {200, 40, 40, 26}},
        {{255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0}, {255, 255, 255, 0}},
    };
    for (const Case& c : cases) {
        const Image half = HalfSize(Image{2, 2, c.block});
        EXPECT_EQ(half.pixels, c.half) << int(c.block[0]) << " " << int(c.block[3]);
    }
}

}  // namespace
}  // namespace engine
