#include "engine/render/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/render/color_space.h"
#include "engine/storage/atomic_file.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {

namespace {

bool SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

namespace {

constexpr std::uint8_t kJpegSignature[3] = {0xFF, 0xD8, 0xFF};

bool Starts(const std::vector<std::uint8_t>& bytes, const std::uint8_t* signature,
            std::size_t size) {
    return bytes.size() >= size && std::memcmp(bytes.data(), signature, size) == 0;
}

// Both formats through the one decoder, `kind` naming the format in the errors.
bool Decode(const std::vector<std::uint8_t>& bytes, Image& out, std::string* error,
            const std::string& kind) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return SetError(error, kind + " too large");
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels))
        return SetError(error, "damaged " + kind + ": " + stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide)
        return SetError(error, kind + " size out of range");
    std::uint8_t* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!data) return SetError(error, "damaged " + kind + ": " + stbi_failure_reason());
    out.width = w;
    out.height = h;
    // Files store the top row first; pictures here start at the bottom. The rows are copied out
    // in reverse, the decoder's buffer let go of at once.
    const std::size_t stride = static_cast<std::size_t>(w) * 4;
    out.pixels.resize(stride * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y)
        std::memcpy(out.pixels.data() + stride * static_cast<std::size_t>(y),
                    data + stride * static_cast<std::size_t>(h - 1 - y), stride);
    stbi_image_free(data);
    return true;
}

}  // namespace

bool DecodePng(const std::vector<std::uint8_t>& bytes, Image& out, std::string* error) {
    if (!Starts(bytes, kPngSignature, sizeof kPngSignature))
        return SetError(error, "not a PNG picture");
    return Decode(bytes, out, error, "PNG");
}

namespace {

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           p[3];
}

}  // namespace

bool CheckPng(const std::vector<std::uint8_t>& bytes, int& width, int& height, std::string* error) {
    if (!Starts(bytes, kPngSignature, sizeof kPngSignature))
        return SetError(error, "not a PNG picture");
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return SetError(error, "PNG too large");
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels))
        return SetError(error, std::string("damaged PNG: ") + stbi_failure_reason());
    if (w <= 0 || h <= 0 || w > kMaxImageSide || h > kMaxImageSide)
        return SetError(error, "PNG size out of range");
    // Every chunk whole and matching its checksum, the picture's data among them, up to the
    // end marker: what a decoder would stumble on later is found here.
    bool data = false;
    for (std::size_t at = sizeof kPngSignature;;) {
        if (bytes.size() - at < 12) return SetError(error, "damaged PNG: cut short");
        const std::uint32_t length = BigEndian32(&bytes[at]);
        if (length > bytes.size() - at - 12) return SetError(error, "damaged PNG: cut short");
        auto* typeAndData = const_cast<std::uint8_t*>(&bytes[at + 4]);
        if (stbiw__crc32(typeAndData, static_cast<int>(length) + 4) !=
            BigEndian32(typeAndData + 4 + length))
            return SetError(error, "damaged PNG: a chunk does not match its checksum");
        const std::string type(typeAndData, typeAndData + 4);
        data = data || type == "IDAT";
        at += 12 + length;
        if (type == "IEND") break;
    }
    if (!data) return SetError(error, "damaged PNG: no picture data");
    width = w;
    height = h;
    return true;
}

bool DecodePicture(const std::vector<std::uint8_t>& bytes, Image& out, std::string* error) {
    if (Starts(bytes, kPngSignature, sizeof kPngSignature)) return Decode(bytes, out, error, "PNG");
    if (Starts(bytes, kJpegSignature, sizeof kJpegSignature))
        return Decode(bytes, out, error, "JPEG");
    return SetError(error, "neither a PNG nor a JPEG picture");
}

std::vector<std::uint8_t> EncodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) return out;
    // Writing with a negative stride from the last row stores the top row first.
    const int stride = image.width * 4;
    const std::uint8_t* last = image.pixels.data() + static_cast<std::size_t>(stride) * (image.height - 1);
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
            auto* p = static_cast<std::uint8_t*>(data);
            bytes->insert(bytes->end(), p, p + size);
        },
        &out, image.width, image.height, 4, last, -stride);
    return out;
}

bool SavePng(const Image& image, const std::string& path, std::string* error) {
    std::vector<std::uint8_t> bytes = EncodePng(image);
    if (bytes.empty()) return SetError(error, "nothing to save");
    // A picture can be made again: no flush to the disk, but never a torn file either.
    std::string reason;
    AtomicWriteOptions options;
    options.sync = false;
    if (!WriteFileAtomically(path, bytes, &reason, options)) return SetError(error, reason);
    return true;
}

Image Crop(const Image& image, int x, int y, int width, int height) {
    const int x0 = std::clamp(x, 0, image.width), y0 = std::clamp(y, 0, image.height);
    const int x1 = std::clamp(x + width, 0, image.width), y1 = std::clamp(y + height, 0, image.height);
    Image out;
    out.width = std::max(0, x1 - x0);
    out.height = std::max(0, y1 - y0);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (int row = 0; row < out.height; ++row)
        std::memcpy(&out.pixels[static_cast<std::size_t>(row) * out.width * 4], image.At(x0, y0 + row),
                    static_cast<std::size_t>(out.width) * 4);
    return out;
}

Image HalfSize(const Image& src) { return HalfSize(src.pixels.data(), src.width, src.height); }

namespace {

// The sRGB curve for bytes, in whole numbers: each byte's light (linear, 0 to 65535), and for
// each light the byte it rounds to. A step of light is far finer than the gap between two bytes
// anywhere on the curve, so a flat color comes back as the byte it was.
struct SrgbBytes {
    std::array<std::uint16_t, 256> light{};
    std::array<std::uint8_t, 65536> byte{};

    SrgbBytes() {
        for (int k = 0; k < 256; ++k)
            light[k] = static_cast<std::uint16_t>(std::lround(SrgbToLinear(float(k) / 255.f) * 65535.f));
        // The light at which rounding moves on to the next byte.
        const auto bound = [](int k) { return SrgbToLinear((float(k) + 0.5f) / 255.f) * 65535.f; };
        int k = 0;
        float next = bound(0);
        for (int i = 0; i < 65536; ++i) {
            while (k < 255 && float(i) >= next) next = bound(++k);
            byte[i] = static_cast<std::uint8_t>(k);
        }
    }
};

const SrgbBytes& Srgb() {
    static const SrgbBytes tables;
    return tables;
}

}  // namespace

Image HalfSize(const std::uint8_t* pixels, int width, int height) {
    // The pictures hold sRGB colors with straight alpha. A block is averaged in linear light, as
    // the eye would mix it from afar: in bytes, a thin light line on a darker ground would fade
    // into the ground as the picture shrinks. Each texel counts by its alpha, so the color of
    // a clear texel does not darken the edge of a shape beside it; a block whose texels are all
    // as opaque (the whole of most pictures, or nothing at all) takes the plain mean of its
    // colors. Alpha itself is a plain mean.
    const SrgbBytes& srgb = Srgb();
    Image out;
    out.width = std::max(1, width / 2);
    out.height = std::max(1, height / 2);
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    const auto at = [&](int x, int y) { return pixels + (static_cast<std::size_t>(y) * width + x) * 4; };
    for (int y = 0; y < out.height; ++y) {
        const int sy = std::min(y * 2, height - 1), sy1 = std::min(sy + 1, height - 1);
        for (int x = 0; x < out.width; ++x) {
            const int sx = std::min(x * 2, width - 1), sx1 = std::min(sx + 1, width - 1);
            const std::uint8_t *p0 = at(sx, sy), *p1 = at(sx1, sy), *p2 = at(sx, sy1), *p3 = at(sx1, sy1);
            std::uint8_t* to = &out.pixels[(static_cast<std::size_t>(y) * out.width + x) * 4];
            const unsigned alpha = p0[3] + p1[3] + p2[3] + p3[3];
            const auto l = [&](const std::uint8_t* p, int c) -> unsigned { return srgb.light[p[c]]; };
            if (p0[3] == p1[3] && p0[3] == p2[3] && p0[3] == p3[3]) {
                for (int c = 0; c < 3; ++c)
                    to[c] = srgb.byte[(l(p0, c) + l(p1, c) + l(p2, c) + l(p3, c) + 2u) / 4u];
            } else {
                for (int c = 0; c < 3; ++c)
                    to[c] = srgb.byte[(l(p0, c) * p0[3] + l(p1, c) * p1[3] + l(p2, c) * p2[3] +
                                       l(p3, c) * p3[3] + alpha / 2u) /
                                      alpha];
            }
            to[3] = static_cast<std::uint8_t>((alpha + 2u) / 4u);
        }
    }
    return out;
}

namespace {

// Bilinear sample at texel-space coordinates (pixel centres at .5), clamped at the edges.
void SampleBilinear(const Image& img, float u, float v, float out[4]) {
    const float fx = std::clamp(u * img.width - 0.5f, 0.f, float(img.width - 1));
    const float fy = std::clamp(v * img.height - 0.5f, 0.f, float(img.height - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, img.width - 1), y1 = std::min(y0 + 1, img.height - 1);
    const float tx = fx - x0, ty = fy - y0;
    for (int c = 0; c < 4; ++c) {
        const float top = img.At(x0, y1)[c] * (1 - tx) + img.At(x1, y1)[c] * tx;
        const float bottom = img.At(x0, y0)[c] * (1 - tx) + img.At(x1, y0)[c] * tx;
        out[c] = bottom * (1 - ty) + top * ty;
    }
}

}  // namespace

Image ResizeTrilinear(const Image& image, int width, int height) {
    Image out;
    if (image.empty() || width <= 0 || height <= 0) return out;
    std::vector<Image> levels{image};
    while (levels.back().width > 1 || levels.back().height > 1) levels.push_back(HalfSize(levels.back()));
    // Level of detail from the larger of the two shrink factors, as a GPU would pick it.
    const float scale = std::max(float(image.width) / width, float(image.height) / height);
    const float lod = std::clamp(std::log2(std::max(scale, 1.f)), 0.f, float(levels.size() - 1));
    const int l0 = static_cast<int>(lod);
    const int l1 = std::min(l0 + 1, static_cast<int>(levels.size()) - 1);
    const float t = lod - l0;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
            float a[4], b[4];
            SampleBilinear(levels[l0], u, v, a);
            SampleBilinear(levels[l1], u, v, b);
            for (int c = 0; c < 4; ++c)
                out.pixels[(static_cast<std::size_t>(y) * width + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::clamp(a[c] * (1 - t) + b[c] * t + 0.5f, 0.f, 255.f));
        }
    return out;
}

void MakeOpaque(Image& image) {
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
}

}  // namespace engine
