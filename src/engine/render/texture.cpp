#include "engine/render/texture.h"

#include <atomic>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/image.h"
#include "engine/storage/atomic_file.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> lastContentVersion{0};
}

void Texture::MarkContentChanged() const { contentVersion_ = ++lastContentVersion; }

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, bool keepPixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
    if (width_ < 0 || height_ < 0) width_ = height_ = 0;
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    // Without a context the pixels are the only copy, so they stay until the first upload.
    if (!keepPixels && gl::HasContext()) {
        Upload();
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

Texture::~Texture() {
    if (handle_ && ownsHandle_ && gl::HasContext() && generation_ == gl::ContextGeneration()) {
        GLuint h = handle_;
        glDeleteTextures(1, &h);
    }
}

std::shared_ptr<Texture> Texture::FromPng(const std::vector<std::uint8_t>& bytes, std::string* error) {
    int width = 0, height = 0;
    if (!CheckPng(bytes, width, height, error)) return nullptr;
    // The pixels are decoded when first drawn or read: a picture that is loaded and never shown
    // (the material of an item whose look the coloring replaces, an icon of a list out of
    // sight) holds its PNG bytes alone.
    std::shared_ptr<Texture> texture(new Texture());
    texture->width_ = width;
    texture->height_ = height;
    texture->png_ = std::make_shared<const std::vector<std::uint8_t>>(bytes);
    return texture;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    RestorePixels();
    return pixels_;
}

bool Texture::RestorePixels() const {
    if (!png_ || !pixels_.empty() || width_ <= 0 || height_ <= 0) return false;
    Image image;
    std::string error;
    if (DecodePng(*png_, image, &error) && image.width == width_ && image.height == height_) {
        pixels_ = std::move(image.pixels);
        return true;
    }
    // Bytes whose every chunk checked out and that still do not decode: the picture is clear,
    // and these pixels are its only copy from now on.
    Log::Warning("Picture '{}' could not be decoded: {}", name_,
                 error.empty() ? "its size changed" : error);
    png_.reset();
    pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    return true;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path, std::string* error) {
    const auto bytes = ReadFileBytes(path, error);
    if (!bytes) return nullptr;
    auto texture = FromPng(*bytes, error);
    if (texture) texture->SetName(path);
    return texture;
}

std::shared_ptr<Texture> Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
        t->SetName("white");
        return t;
    }();
    return white;
}

void Texture::SetFilter(TextureFilter f) {
    if (filter_ == f) return;
    filter_ = f;
    dirty_ = true;
}

void Texture::SetWrap(TextureWrap w) {
    if (wrap_ == w) return;
    wrap_ = w;
    dirty_ = true;
}

void Texture::SetPixels(std::vector<std::uint8_t> pixels) {
    png_.reset();  // the new pixels are the picture now
    pixels_ = std::move(pixels);
    pixels_.resize(static_cast<std::size_t>(width_) * height_ * 4);
    dirty_ = true;
}

void Texture::Reshape(int width, int height, std::vector<std::uint8_t> pixels) {
    width_ = width;
    height_ = height;
    SetPixels(std::move(pixels));
}

std::vector<std::uint8_t> Texture::EncodePng() const {
    Image image{width_, height_, pixels()};
    return engine::EncodePng(image);
}

void Texture::Destroy() {
    if (handle_ && ownsHandle_ && gl::HasContext() && generation_ == gl::ContextGeneration()) {
        GLuint h = handle_;
        glDeleteTextures(1, &h);
    }
    handle_ = 0;
    png_.reset();
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = height_ = 0;
    dirty_ = false;
}

unsigned Texture::glHandle() const {
    if (!gl::HasContext()) return 0;
    if (width_ <= 0 || height_ <= 0) return 0;
    if (handle_ && generation_ != gl::ContextGeneration()) {
        // Made in a context that is gone: its pixels (if kept) go up again.
        if (!ownsHandle_) return 0;
        handle_ = 0;
        dirty_ = true;
    }
    if (!handle_ || dirty_) Upload();
    return handle_;
}

std::shared_ptr<Texture> Texture::WrapGl(unsigned handle, int width, int height) {
    std::shared_ptr<Texture> t(new Texture());
    t->handle_ = handle;
    t->width_ = width;
    t->height_ = height;
    t->ownsHandle_ = false;
    t->dirty_ = true;  // its sampling state is set on first use
    t->generation_ = gl::ContextGeneration();
    return t;
}

void Texture::Upload() const {
    if (!gl::HasContext()) return;
    const bool fresh = handle_ == 0;
    if (fresh) {
        GLuint h = 0;
        glGenTextures(1, &h);
        handle_ = h;
        generation_ = gl::ContextGeneration();
    }
    MarkContentChanged();
    // A new name gets the picture again, and so does one whose levels are made from it.
    if (fresh || filter_ == TextureFilter::Trilinear) RestorePixels();
    glBindTexture(GL_TEXTURE_2D, handle_);
    const bool mipmaps = filter_ == TextureFilter::Trilinear;
    bool levelsUploaded = false;
    if (ownsHandle_ && (fresh || !pixels_.empty()) && width_ > 0 && height_ > 0) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels_.empty() ? nullptr : pixels_.data());
        // With the pixels at hand the smaller levels are made here: a driver that renders in
        // software builds a filter program for every texture it is asked to make levels of,
        // which took the larger part of opening a level. The chain starts from the texture's
        // own pixels, not from a copy of them: an upload holds two small levels beside them.
        if (mipmaps && !pixels_.empty()) {
            Image level;
            const std::uint8_t* from = pixels_.data();
            for (int i = 1, w = width_, h = height_; w > 1 || h > 1; ++i) {
                level = HalfSize(from, w, h);
                glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                             GL_UNSIGNED_BYTE, level.pixels.data());
                from = level.pixels.data();
                w = level.width;
                h = level.height;
            }
            levelsUploaded = true;
        }
    }
    if (mipmaps && !levelsUploaded) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint minFilter = filter_ == TextureFilter::Nearest    ? GL_NEAREST
                            : filter_ == TextureFilter::Bilinear ? GL_LINEAR
                                                                 : GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter_ == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = wrap_ == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    dirty_ = false;
    // On the GPU the picture's pixels are a second copy: its PNG bytes bring them back.
    if (png_ && ownsHandle_) {
        pixels_.clear();
        pixels_.shrink_to_fit();
    }
}

}  // namespace engine
