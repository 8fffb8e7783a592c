#pragma once
// Texture: an RGBA8 picture on the GPU (or only in memory when there is no
// GL context), shared by 3D materials and the UI. Rows start at the bottom.
// A picture from PNG keeps its PNG bytes, and its pixels only while they are
// needed: they are decoded when it is first drawn or read, let go of once they
// are on the GPU (they are several times the size), and decoded again whenever
// the pixels are read or a new context needs them.
// Owned through std::shared_ptr; the GL object is released with the last owner.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class TextureFilter { Nearest, Bilinear, Trilinear };
enum class TextureWrap { Clamp, Repeat };

class Texture {
public:
    // `pixels` is width * height RGBA8, bottom row first.
    Texture(int width, int height, std::vector<std::uint8_t> pixels, bool keepPixels = true);
    ~Texture();
    Texture(const Texture&) = delete;

    // Checks PNG bytes, to decode them when first needed; null and `error` set when they are
    // damaged.
    static std::shared_ptr<Texture> FromPng(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    static std::shared_ptr<Texture> FromFile(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Texture> White();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetFilter(TextureFilter f);
    void SetWrap(TextureWrap w);
    TextureFilter filter() const { return filter_; }

    // Pixels kept in memory (empty when not kept); a picture from PNG decodes them again.
    const std::vector<std::uint8_t>& pixels() const;
    void SetPixels(std::vector<std::uint8_t> pixels);
    // New size and pixels for this same texture: whoever holds it sees the change.
    void Reshape(int width, int height, std::vector<std::uint8_t> pixels);
    // PNG encoding of the kept pixels.
    std::vector<std::uint8_t> EncodePng() const;

    // Frees the pixels and the GPU storage; the texture is 0 x 0 from then on
    // and draws as nothing bound.
    void Destroy();
    bool isDestroyed() const { return width_ == 0 && height_ == 0; }

    // The GL name, uploading on first use; 0 without a GL context.
    unsigned glHandle() const;
    // Grows whenever the pixels on the GPU may have changed (an upload, or a render target drawn
    // into). Unique across all textures, so a picture made from this one can tell it is still
    // current even after the texture is gone and another took its GL name.
    std::uint64_t contentVersion() const { return contentVersion_; }
    void MarkContentChanged() const;

    // For render targets: wraps an existing GL texture.
    static std::shared_ptr<Texture> WrapGl(unsigned handle, int width, int height);

private:
    Texture() = default;
    void Upload() const;
    // Decodes the PNG bytes into the pixels when they are not held; false when there is none.
    bool RestorePixels() const;
    int width_ = 0, height_ = 0;
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::shared_ptr<const std::vector<std::uint8_t>>
        png_;  // the source of a picture from PNG
    std::string name_;
    TextureFilter filter_ = TextureFilter::Bilinear;
    TextureWrap wrap_ = TextureWrap::Clamp;
    mutable unsigned handle_ = 0;
    mutable bool dirty_ = true;
    mutable std::uint32_t generation_ = 0;  // the GL context the handle was made in
    mutable std::uint64_t contentVersion_ = 0;
    bool ownsHandle_ = true;
};

}  // namespace engine
