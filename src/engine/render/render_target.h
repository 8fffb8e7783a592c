#pragma once
// RenderTarget: an off-screen picture a camera or a custom pass draws into: a
// color texture and, optionally, a depth buffer, which another target of the
// same size may share (a pass that draws chosen objects over the camera's own
// depth). A target may be multisampled, for pictures that are stored (the
// screen never is): it draws into its samples and resolves into colorTexture()
// when read or sampled. Read back gives RGBA rows from the bottom. It is not a Texture: its
// colorTexture() is one, for sampling. Owned through std::shared_ptr; needs a
// GL context to exist.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace engine {

enum class DepthMode { None, Own, Shared };

class RenderTarget {
public:
    // A target of `width` x `height` pixels with its own depth buffer (or none),
    // `samples` a pixel (1: not multisampled; more than the GPU offers are capped).
    RenderTarget(int width, int height, bool depth = true, TextureFilter filter = TextureFilter::Bilinear, int samples = 1);
    // A target that draws into its own color but tests and writes `depthOf`'s
    // depth buffer; it has as many samples as `depthOf`.
    RenderTarget(int width, int height, const RenderTarget& depthOf);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const { return height_ > 0 ? float(width_) / float(height_) : 1.f; }
    DepthMode depthMode() const { return depthMode_; }
    int samples() const { return samples_; }
    const std::shared_ptr<Texture>& colorTexture() const { return color_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Binds the target for drawing and sets the viewport to all of it.
    void Bind() const;
    // Binds the target to draw into its color and `beside`'s at once, `beside`'s as the second
    // output (location 1), testing the depth the two share. DrawInto picks which of the two the
    // draws that follow write. False for targets of several samples a pixel, or a pair the GL
    // cannot draw into (then the target is bound alone).
    bool BindWith(const RenderTarget& beside) const;
    // Which outputs of the target bound with BindWith the draws that follow write.
    static void DrawInto(bool first, bool second);
    // Clears the second output of the target bound with BindWith.
    static void ClearSecond(const float rgba[4]);
    // Brings colorTexture() up to date with what was drawn (multisampled targets only).
    void Resolve() const;
    // Clears color (sRGB as authored is not converted here: the value is stored) and depth.
    void Clear(bool color, bool depth, const float rgba[4]) const;

    // Every pixel, RGBA, bottom row first.
    Image Read() const;
    // The pixels inside a rectangle from the bottom left, clipped to the target.
    Image Read(int x, int y, int width, int height) const;
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

    bool SharesDepthWith(const RenderTarget& other) const { return depth_ && depth_ == other.depth_; }

    unsigned glFramebuffer() const { return framebuffer_; }

private:
    struct DepthBuffer;
    void Create(TextureFilter filter);
    void MakeDepth();
    int width_, height_;
    DepthMode depthMode_;
    int samples_ = 1;
    unsigned framebuffer_ = 0;  // draws into colorTexture(), or receives the resolve
    unsigned colorHandle_ = 0;
    unsigned msaaFramebuffer_ = 0, msaaColor_ = 0;
    // Draws into this target's color and another's (BindWith), made on first use.
    mutable unsigned pairFramebuffer_ = 0;
    mutable std::weak_ptr<Texture> pairedColor_;
    mutable bool unresolved_ = false;
    std::shared_ptr<DepthBuffer> depth_;
    std::shared_ptr<Texture> color_;
    std::uint32_t generation_ = 0;
    std::string name_;
};

}  // namespace engine
