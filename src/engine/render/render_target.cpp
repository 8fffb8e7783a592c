/*
 * Owns the GL objects behind an off-screen picture: a color texture with its framebuffer, an
 * optional depth and stencil buffer that several targets can share, and a second, multisampled
 * framebuffer when more than one sample is asked for. Bind sends drawing to the multisampled
 * framebuffer if there is one, and Resolve then copies the result into the texture, so it must run
 * before the texture is used; Read does this itself. BindWith adds a third framebuffer that draws
 * into two targets at once over their common depth. GL objects are deleted only in the context
 * generation that made them.
 */
#include "engine/render/render_target.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/gl.h"

namespace engine {

// Held through a shared pointer, so the renderbuffer lives until the last target using it is gone,
// whichever target made it.
struct RenderTarget::DepthBuffer {
    GLuint handle = 0;
    std::uint32_t generation = 0;
    ~DepthBuffer() {
        // After the context has been replaced, the same number may name another object there, so a
        // handle from an earlier generation is left alone.
        if (handle && gl::HasContext() && generation == gl::ContextGeneration()) glDeleteRenderbuffers(1, &handle);
    }
};

// Width and height are raised to at least 1, and the sample count is held to what the driver
// offers: asking for 4 where it allows 2 gives 2.
RenderTarget::RenderTarget(int width, int height, bool depth, TextureFilter filter, int samples)
    : width_(std::max(1, width)), height_(std::max(1, height)), depthMode_(depth ? DepthMode::Own : DepthMode::None) {
    if (!gl::HasContext()) throw std::runtime_error("a render target needs a GL context");
    if (samples > 1) {
        GLint most = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        samples_ = std::clamp(samples, 1, std::max(1, static_cast<int>(most)));
    }
    // Must come before Create, which attaches the depth buffer, and after samples_ is settled,
    // since color and depth need the same count.
    if (depth) MakeDepth();
    Create(filter);
}

// Takes the sample count from depthOf too, because the attachments of one framebuffer must agree
// on it. Throws before making any GL object when depthOf has no depth or its size differs.
RenderTarget::RenderTarget(int width, int height, const RenderTarget& depthOf)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      depthMode_(DepthMode::Shared),
      samples_(depthOf.samples_),
      depth_(depthOf.depth_) {
    if (!depth_ || depthOf.width_ != width_ || depthOf.height_ != height_)
        throw std::invalid_argument("a shared depth buffer needs a target of the same size with depth");
    Create(TextureFilter::Bilinear);
}

void RenderTarget::MakeDepth() {
    depth_ = std::make_shared<DepthBuffer>();
    glGenRenderbuffers(1, &depth_->handle);
    depth_->generation = gl::ContextGeneration();
    glBindRenderbuffer(GL_RENDERBUFFER, depth_->handle);
    if (samples_ > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_,
                                         height_);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
}

// Expects samples_ and depth_ to be settled. Throws when the driver finds a framebuffer
// incomplete, so a finished target can be drawn into.
void RenderTarget::Create(TextureFilter filter) {
    if (!gl::HasContext()) throw std::runtime_error("a render target needs a GL context");
    generation_ = gl::ContextGeneration();
    glGenTextures(1, &colorHandle_);
    glBindTexture(GL_TEXTURE_2D, colorHandle_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    color_ = Texture::WrapGl(colorHandle_, width_, height_);
    // Only mip level 0 is allocated here, so trilinear filtering falls back to bilinear.
    color_->SetFilter(filter == TextureFilter::Trilinear ? TextureFilter::Bilinear : filter);
    color_->glHandle();  // sets sampling state
    auto check = [&] {
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("render target " + std::to_string(width_) + "x" + std::to_string(height_) +
                                     " is incomplete");
    };
    glGenFramebuffers(1, &framebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorHandle_, 0);
    // With several samples the depth belongs to the multisampled framebuffer below. This one then
    // only receives the resolved color, and a multisampled depth beside its single-sample texture
    // would make it incomplete.
    if (samples_ == 1 && depth_)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_->handle);
    check();
    // Drawing goes to this renderbuffer, and the texture gets the picture only when Resolve runs.
    if (samples_ > 1) {
        glGenRenderbuffers(1, &msaaColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
        glGenFramebuffers(1, &msaaFramebuffer_);
        gl::BindFramebuffer(GL_FRAMEBUFFER, msaaFramebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
        if (depth_)
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                      depth_->handle);
        check();
    }
}

RenderTarget::~RenderTarget() {
    // The handles mean nothing without the context that made them. The depth buffer is not deleted
    // here, as other targets may still hold it, and does its own check.
    if (!gl::HasContext() || generation_ != gl::ContextGeneration()) return;
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &colorHandle_);
    if (msaaFramebuffer_) glDeleteFramebuffers(1, &msaaFramebuffer_);
    if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
    if (pairFramebuffer_) glDeleteFramebuffers(1, &pairFramebuffer_);
}

void RenderTarget::Bind() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, samples_ > 1 ? msaaFramebuffer_ : framebuffer_);
    glViewport(0, 0, width_, height_);
    // Set on every bind, whether or not anything is then drawn, so the next Resolve copies again.
    unresolved_ = samples_ > 1;
    // Bound to be drawn into: whatever showed its picture must look again.
    color_->MarkContentChanged();
}

// Binds this target's color as output 0 and beside's as output 1. False means the pair can't be
// drawn together: either nothing was changed, or, when the driver refused the pair, this target
// alone is bound. The viewport is set only in that last case, through Bind.
bool RenderTarget::BindWith(const RenderTarget& beside) const {
    if (samples_ > 1 || beside.samples_ > 1 || !SharesDepthWith(beside)) return false;
    const bool made = !pairFramebuffer_;
    if (made) glGenFramebuffers(1, &pairFramebuffer_);
    // Bound as every other framebuffer is, so that the turn to it ends the pass before.
    gl::BindFramebuffer(GL_FRAMEBUFFER, pairFramebuffer_);
    // Color 0 and depth stay the same for this target's whole life, so they are attached once.
    if (made) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorHandle_,
                               0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth_->handle);
    }
    // The same partner as last time keeps its attachment: a frame then changes no framebuffer.
    if (pairedColor_.lock() != beside.color_) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D,
                               beside.colorHandle_, 0);
        // Remembered by the texture object rather than its handle. If the partner is destroyed,
        // the pointer locks to null and a new texture that reuses the number is still attached
        // afresh.
        pairedColor_ = beside.color_;
        // Which outputs are on is stored in the framebuffer itself, so this holds until another
        // DrawInto while it is bound.
        DrawInto(true, true);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            // Forgetting and detaching the partner makes the next call try again instead of taking
            // the refused pair as ready.
            pairedColor_.reset();
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, 0, 0);
            Bind();
            return false;
        }
    }
    color_->MarkContentChanged();
    beside.color_->MarkContentChanged();
    return true;
}

// Works on whichever framebuffer is bound. An output switched off keeps its place: with (false,
// true) the list is none, attachment 1, so shader location 1 still reaches the second target.
void RenderTarget::DrawInto(bool first, bool second) {
    const GLenum buffers[2] = {first ? GLenum(GL_COLOR_ATTACHMENT0) : GLenum(GL_NONE),
                               second ? GLenum(GL_COLOR_ATTACHMENT1) : GLenum(GL_NONE)};
    glDrawBuffers(2, buffers);
}

// Needs the pair bound with its second output on. The clear obeys the color mask and the scissor,
// so both are opened first, and they stay that way afterwards.
void RenderTarget::ClearSecond(const float rgba[4]) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glClearBufferfv(GL_COLOR, 1, rgba);
}

// Does nothing for a single-sample target or when nothing was bound since the last resolve.
// Otherwise it leaves framebuffer 0 bound, so a caller that goes on drawing must bind its target
// again. Depth is not resolved.
void RenderTarget::Resolve() const {
    if (!unresolved_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFramebuffer_);
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    unresolved_ = false;
    color_->MarkContentChanged();
}

// Leaves the target bound for drawing. The write masks are opened and the scissor switched off
// because glClear obeys them, and a mask left by an earlier draw would keep old pixels.
void RenderTarget::Clear(bool color, bool depth, const float rgba[4]) const {
    Bind();
    GLbitfield bits = 0;
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    // Stencil is cleared along with depth. When the buffer is shared, this clears it for the other
    // targets that use it too.
    if (depth && depth_) {
        glDepthMask(GL_TRUE);
        glClearDepthf(1.f);
        glStencilMask(0xFF);
        glClearStencil(0);
        bits |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    }
    glDisable(GL_SCISSOR_TEST);
    if (bits) glClear(bits);
}

Image RenderTarget::Read() const { return Read(0, 0, width_, height_); }

// The rectangle is cut to the target, so the image can be smaller than asked: x -10 with width 30
// gives columns 0 to 19. One wholly outside gives an empty image without touching GL.
Image RenderTarget::Read(int x, int y, int width, int height) const {
    const int x0 = std::clamp(x, 0, width_), y0 = std::clamp(y, 0, height_);
    const int x1 = std::clamp(x + width, 0, width_), y1 = std::clamp(y + height, 0, height_);
    Image image;
    image.width = x1 - x0;
    image.height = y1 - y0;
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (image.empty()) return image;
    // Comes before the bind below because Resolve leaves framebuffer 0 bound. Pixels are read from
    // the single-sample framebuffer, as glReadPixels can't read a multisampled one.
    Resolve();
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL rows already start at the bottom, as ours do.
    glReadPixels(x0, y0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    return image;
}

bool RenderTarget::SavePng(const std::string& path, std::string* error) const {
    return engine::SavePng(Read(), path, error);
}

}  // namespace engine
