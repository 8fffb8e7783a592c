#pragma once
// Image: RGBA8 pixels in memory, bottom row first, with the few operations a
// captured picture needs before it is stored (crop, rescale, PNG). It is not a
// GPU object; Texture is. Plain value type.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4, bottom row first

    bool empty() const { return width <= 0 || height <= 0; }
    // RGBA of one pixel; (0, 0) is bottom left.
    const std::uint8_t* At(int x, int y) const { return &pixels[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

// The largest side a decoded picture may have; bigger headers are refused
// before anything is allocated.
inline constexpr int kMaxImageSide = 16384;

// Decodes PNG bytes; false with `error` set when they are not a sound PNG.
bool DecodePng(const std::vector<std::uint8_t>& bytes, Image& out, std::string* error = nullptr);
// Checks PNG bytes without decoding them: the signature, the size in the header, and every
// chunk whole and matching its checksum. False with `error` set when they are damaged.
bool CheckPng(const std::vector<std::uint8_t>& bytes, int& width, int& height,
              std::string* error = nullptr);
// Decodes PNG or JPEG bytes, told apart by their signature: pictures from the web come in either.
bool DecodePicture(const std::vector<std::uint8_t>& bytes, Image& out,
                   std::string* error = nullptr);
std::vector<std::uint8_t> EncodePng(const Image& image);
// Writes to a temporary name and renames, so a crash leaves no half file.
bool SavePng(const Image& image, const std::string& path, std::string* error = nullptr);

// The part of `image` inside the rectangle (pixels from the bottom left), clipped to the image.
Image Crop(const Image& image, int x, int y, int width, int height);
// The next level of a mip chain: half the size in each direction (at least 1), each pixel the
// mean of the 2 x 2 block it covers (clamped at an odd or single-pixel edge). Colors are sRGB
// with straight alpha: they are mixed in linear light, each by its alpha; alpha is the plain mean.
Image HalfSize(const Image& image);
// The same from `width` x `height` RGBA pixels held elsewhere, so a picture whose pixels are
// already in a buffer of their own is not copied to start its chain.
Image HalfSize(const std::uint8_t* pixels, int width, int height);
// Rescales with trilinear filtering: a box-filtered mip chain, bilinear within
// the two nearest levels and linear between them, so shrinking a capture for a
// thumbnail neither aliases nor blurs more than it must.
Image ResizeTrilinear(const Image& image, int width, int height);
// Sets every alpha to 255 (captures are stored opaque).
void MakeOpaque(Image& image);

}  // namespace engine
