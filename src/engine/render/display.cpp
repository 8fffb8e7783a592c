#include "engine/render/display.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/screen.h"

namespace engine {

namespace gl {
namespace {
bool contextAlive = false;
std::uint32_t generation = 0;
// The framebuffer drawn into, and the end of the pass drawn before it, while it is unfinished.
GLuint drawnInto = 0;
bool drawnIntoKnown = false;
GLsync passBefore = nullptr;
// A driver that takes longer than this for a pass is not waited for any further.
constexpr GLuint64 kPassWaitNs = 1'000'000'000;
// Triangles drawn into the framebuffer since its pass began, and how many make a pass long
// enough to be ended there: a cake's camera pass draws tens of thousands, and the driver holds
// a pass binned, a few hundred bytes a triangle, while it is queued and after. Every pass ended
// costs a frame time of its own besides (the driver's threads start on it together and wait for
// the last of them), so a pass is as long as its memory allows: the largest cake's shadow map,
// its colored parts and its paper, some 23,000 triangles each, are a pass apiece.
long long trianglesInPass = 0;
constexpr long long kTrianglesAPass = 24'000;
std::uint64_t passesEnded = 0;
void ForgetPasses() {
    drawnIntoKnown = false;
    passBefore = nullptr;  // a fence of a context that is gone
    trianglesInPass = 0;
}
// Ends the pass drawn so far and lets the one before it finish.
void EndPass() {
    glFlush();
    const GLsync passEnd = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (passBefore) {
        glClientWaitSync(passBefore, GL_SYNC_FLUSH_COMMANDS_BIT, kPassWaitNs);
        glDeleteSync(passBefore);
    }
    passBefore = passEnd;
    trianglesInPass = 0;
    ++passesEnded;
}
}  // namespace
bool HasContext() {
    return contextAlive;
}
std::uint32_t ContextGeneration() {
    return generation;
}
void ContextCreated() {
    contextAlive = true;
    ++generation;
    ForgetPasses();
}
void ContextDestroyed() {
    contextAlive = false;
    ForgetPasses();
}
void BindFramebuffer(GLenum target, GLuint framebuffer) {
    if (drawnIntoKnown && framebuffer != drawnInto) EndPass();
    drawnInto = framebuffer;
    drawnIntoKnown = true;
    glBindFramebuffer(target, framebuffer);
}
std::uint64_t PassesEnded() {
    return passesEnded;
}
void Drew(long long triangles) {
    trianglesInPass += triangles;
    if (drawnIntoKnown && trianglesInPass >= kTrianglesAPass) EndPass();
}
}  // namespace gl

struct Display::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what);
}
}  // namespace

Display::Display(const DisplayOptions& options) : impl_(std::make_unique<Impl>()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail(std::string("No display available: ") + SDL_GetError());

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    // Loaded once and kept, like the video subsystem (see the destructor).
    static const bool glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)glLoaded;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Cameras draw into their own targets; the window only receives the finished picture, so
    // it needs no depth buffer (a second one of the screen's size) and no samples.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    impl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!impl_->window) {
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("No display available: " + err);
    }
    impl_->context = SDL_GL_CreateContext(impl_->window);
    const char* version =
        impl_->context ? reinterpret_cast<const char*>(glGetString(GL_VERSION)) : nullptr;
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        std::string err = impl_->context ? std::string("got ") + (version ? version : "no version")
                                         : std::string(SDL_GetError());
        if (impl_->context) SDL_GL_DeleteContext(impl_->context);
        SDL_DestroyWindow(impl_->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("OpenGL ES 3.0 is not available: " + err);
    }
    // The frame loop paces itself; waiting for the monitor would hide its timing.
    SDL_GL_SetSwapInterval(0);
    gl::ContextCreated();
    UpdateScreenSize();
    Screen::SetFullScreenApplier([window = impl_->window](bool on) {
        if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
            return true;
        Log::Warning("Display: cannot switch full screen: {}", SDL_GetError());
        return false;
    });
    Log::Info("Display {}x{}: {}", drawableSize().x, drawableSize().y, version);
}

Display::~Display() {
    Screen::SetFullScreenApplier(nullptr);
    gl::ContextDestroyed();
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    // The video subsystem and the GL library stay loaded for the process: unloading
    // the driver leaves its one-time allocations unattributable to leak checkers,
    // and a later Display (tests make several) would load it all over again.
}

void Display::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closeRequested_ = true;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    UpdateScreenSize();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    focused_ = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    focused_ = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    closeRequested_ = true;
                    break;
                default:
                    break;
            }
        }
        if (handler_) handler_(e);
    }
}

void Display::Present() {
    SDL_GL_SwapWindow(impl_->window);
}

glm::ivec2 Display::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return {w, h};
}

glm::ivec2 Display::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(impl_->window, &w, &h);
    return {w, h};
}

void Display::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(impl_->window, title.c_str());
}

void Display::UpdateScreenSize() {
    Screen::SetSize(drawableSize());
}

}  // namespace engine
