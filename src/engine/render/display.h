#pragma once
// Display: the game's one window and its OpenGL ES 3.0 context. It pumps the
// window system's events, handing each to the event handler (the input system
// turns them into touches and keys), and presents the finished frame. It is
// not a renderer: drawing belongs to Renderer. Owned by the Engine; works with
// SDL_VIDEODRIVER=offscreen and under Xvfb, so tests and headless runs render.

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

union SDL_Event;

namespace engine {

struct DisplayOptions {
    std::string title = "Frostory";
    int width = 540;  // portrait phone proportions
    int height = 960;
    bool visible = true;
};

class Display {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    // Throws std::runtime_error with one clear line when there is no display
    // or no OpenGL ES 3 context can be had.
    explicit Display(const DisplayOptions& options = {});
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Receives every event PumpEvents takes from the window system.
    void SetEventHandler(EventHandler handler) { handler_ = std::move(handler); }
    // Takes all pending window events; call at the start of a frame.
    void PumpEvents();
    // Shows the finished frame; call at its end.
    void Present();

    // Size of the GL drawable in pixels (the screen the cameras draw to).
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    void SetTitle(const std::string& title);
    bool focused() const { return focused_; }
    // True once the window was asked to close.
    bool closeRequested() const { return closeRequested_; }

private:
    void UpdateScreenSize();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    EventHandler handler_;
    bool focused_ = true;
    bool closeRequested_ = false;
};

}  // namespace engine
