#pragma once
// Input: this frame's touches, pointer, keys and text. Real touches pass
// through; on a desktop the left button is a finger, the wheel arrives as a
// two-finger pinch and a middle-button drag as a two-finger pan. A press and
// a release inside one frame are spread over two frames, and a finger moves
// at most once a frame. Positions are pixels from the BOTTOM left.
// The developer driver and tests inject events through the same queue.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 deltaPosition{0.f};
    TouchPhase phase = TouchPhase::Began;
    float deltaTime = 0.f;
    int tapCount = 1;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// Key names as the developer driver spells them: "escape", "left ctrl", "a", "f11", ...
enum class Key {
    Unknown, Escape, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End,
    LeftCtrl, RightCtrl, LeftShift, RightShift, LeftAlt, RightAlt,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
Key KeyFromName(const std::string& name);

// One raw event, from the window or injected.
struct InputEvent {
    enum class Kind { TouchDown, TouchMove, TouchUp, MouseDown, MouseUp, MouseMove, Wheel, KeyDown, KeyUp, Text };
    Kind kind = Kind::MouseMove;
    int id = 0;               // finger id, or MouseButton
    glm::vec2 position{0.f};  // pixels, bottom left
    float amount = 0.f;       // wheel steps
    Key key = Key::Unknown;
    std::string text;
};

class Input {
public:
    Input();
    ~Input();

    // Touches of this frame, including emulated ones.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* FindTouch(int fingerId) const;

    // The primary pointer follows the first touch (or the left button).
    glm::vec2 pointerPosition() const { return pointer_; }
    bool GetMouseButtonDown(MouseButton b) const;
    bool GetMouseButton(MouseButton b) const;
    bool GetMouseButtonUp(MouseButton b) const;
    glm::vec2 mousePosition() const { return mouse_; }
    // Whether a mouse stands at mousePosition(): not while it only follows the first finger,
    // which leaves the screen when it is lifted and hovers over nothing.
    bool mouseHovers() const { return !mouseFollowsFinger_; }
    float wheelDelta() const { return wheel_; }

    bool GetKeyDown(Key k) const;
    bool GetKey(Key k) const;
    bool GetKeyUp(Key k) const;
    // Text typed this frame (UTF-8).
    const std::string& textInput() const { return text_; }

    // Dots per inch of the screen (drag thresholds use it).
    float dpi() const { return dpi_; }
    void SetDpi(float dpi) { dpi_ = dpi; }

    // Whether multi-touch emulation by wheel and middle drag is on (the desktop default).
    void SetEmulateGestures(bool on) { emulateGestures_ = on; }

    // Queues an event for the next frame.
    void Inject(const InputEvent& e);
    // Engine hooks: builds this frame's state from the queue; clears edges at the end.
    void BeginFrame(float deltaTime);
    void EndFrame();

    // Whether the platform's on-screen keyboard is up; never on a desktop, which has none.
    bool screenKeyboardShown() const;
    // Stands in for the platform's keyboard where there is none (tests); nullopt asks it again.
    void OverrideScreenKeyboard(std::optional<bool> shown) { screenKeyboardOverride_ = shown; }

    std::string GetClipboard() const;
    void SetClipboard(const std::string& text);
    void StartTextInput();
    void StopTextInput();

private:
    // The window's event pump (and tests standing in for it) hand SDL events
    // over here; they join the same queue as injected ones.
    friend class Display;
    friend class Engine;
    friend struct InputSdlSeam;
    void HandleSdlEvent(const void* sdlEvent);
    // Reads the screen's DPI from the window system, when there is one.
    void RefreshFromSystem();

    bool Apply(const InputEvent& e);
    void FingerDown(int id, glm::vec2 position);
    void FingerUp(int id, std::optional<glm::vec2> position);
    void PressButton(MouseButton b);
    void ReleaseButton(MouseButton b);
    void StepPinch();
    void CancelEverything();

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<Touch> touches_;
    glm::vec2 pointer_{0.f};
    glm::vec2 mouse_{0.f};
    bool mouseFollowsFinger_ = false;
    float wheel_ = 0.f;
    std::string text_;
    float dpi_ = 160.f;
    bool emulateGestures_ = true;
    std::optional<bool> screenKeyboardOverride_;
    std::uint8_t keys_[static_cast<int>(Key::Count)] = {};
    std::uint8_t buttons_[3] = {};
};

}  // namespace engine
