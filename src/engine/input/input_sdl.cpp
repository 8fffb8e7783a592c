// The window system's side of Input: SDL events become InputEvents on the
// same queue as injected ones, with y turned to grow upwards.

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/input/input_state.h"

namespace engine {

namespace {

// Only a last resort: RefreshFromSystem uses it when the display gives no DPI and dpi_ is not
// already positive.
constexpr float kFallbackDpi = 160.f;

// The three range mappings add an offset to the first key of a run, so c, two past a, gives Key::A
// + 2, which is Key::C. They hold only while A to Z, Num0 to Num9 and F1 to F12 stay unbroken,
// ascending runs in Key. A key not listed here becomes Unknown, and HandleSdlEvent drops it.
Key KeyFromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Num0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Escape;  // the phone's back key
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_TAB: return Key::Tab;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::Unknown;
    }
}

// Gives the MouseButton number that InputEvent::id carries, or -1 for further buttons such as the
// side ones. The caller must drop -1, as Input keeps state for three buttons only.
int ButtonFromSdl(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return static_cast<int>(MouseButton::Left);
        case SDL_BUTTON_RIGHT: return static_cast<int>(MouseButton::Right);
        case SDL_BUTTON_MIDDLE: return static_cast<int>(MouseButton::Middle);
        default: return -1;
    }
}

// Window points and drawable pixels differ on high-density screens.
struct Screen {
    glm::vec2 points{0.f};
    glm::vec2 pixels{0.f};
};

// Finds the window an event belongs to: by its id, else the one under the mouse, else the one with
// the keyboard. With no window at all both sizes are the fallback, so points and pixels count as
// equal.
Screen ScreenOf(Uint32 windowId, glm::vec2 fallback) {
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!w) w = SDL_GetMouseFocus();
    if (!w) w = SDL_GetKeyboardFocus();
    if (!w) return {fallback, fallback};
    int pw = 0, ph = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(w, &pw, &ph);
    SDL_GL_GetDrawableSize(w, &dw, &dh);
    // Without a usable drawable size, take one pixel per point.
    if (dw <= 0 || dh <= 0) {
        dw = pw;
        dh = ph;
    }
    return {{static_cast<float>(pw), static_cast<float>(ph)}, {static_cast<float>(dw), static_cast<float>(dh)}};
}

// SDL's window point, top left origin -> our pixel, bottom left origin.
glm::vec2 FromWindow(const Screen& s, float x, float y) {
    // A zero window size would divide by zero, so the scale is then 1. With 800x600 points on
    // 1600x1200 pixels the scale is 2, and the window point (100, 50) becomes (200, 1200 - 100) =
    // (200, 1100).
    const glm::vec2 scale = s.points.x > 0.f && s.points.y > 0.f ? s.pixels / s.points : glm::vec2(1.f);
    return {x * scale.x, s.pixels.y - y * scale.y};
}

}  // namespace

// Needs SDL's video part to be running. If the query fails, a positive dpi_ stays as it is,
// including one given through SetDpi.
void Input::RefreshFromSystem() {
    float ddpi = 0.f;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.f)
        dpi_ = ddpi;
    else if (dpi_ <= 0.f)
        dpi_ = kFallbackDpi;
}

// Translates one SDL event into at most one InputEvent. A case that breaks out of the switch
// reaches Inject at the end; a case that returns queues nothing. The pointer must be to an
// SDL_Event, and is untyped so that input.h needs no SDL header.
void Input::HandleSdlEvent(const void* sdlEvent) {
    const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
    Impl& s = *impl_;
    InputEvent e;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) return;  // a touch, already delivered as one
            const int button = ButtonFromSdl(ev.button.button);
            if (button < 0) return;
            e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
            e.id = button;
            e.position = FromWindow(ScreenOf(ev.button.windowID, s.fallbackScreen), static_cast<float>(ev.button.x),
                                    static_cast<float>(ev.button.y));
            break;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
            e.kind = InputEvent::Kind::MouseMove;
            e.position = FromWindow(ScreenOf(ev.motion.windowID, s.fallbackScreen), static_cast<float>(ev.motion.x),
                                    static_cast<float>(ev.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
            e.kind = InputEvent::Kind::Wheel;
            // A flipped wheel reports its steps with the sign reversed, so 1.5 flipped steps are
            // queued as -1.5.
            e.amount = ev.wheel.preciseY * (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL's finger ids are 64-bit and can be any value; the rest of Input works with small
            // numbers, so sdlFingers maps one to the other while the finger is down.
            const long long sdlId = static_cast<long long>(ev.tfinger.fingerId);
            int id;
            if (ev.type == SDL_FINGERDOWN) {
                // The lowest free number, so that the first finger is the primary pointer.
                const auto taken = [&](int candidate) {
                    // A number can still be in use here after SDL has lifted its finger, and
                    // injected touches hold numbers that sdlFingers knows nothing of.
                    if (s.fingers.count(candidate)) return true;
                    for (const auto& [sdl, ours] : s.sdlFingers)
                        if (ours == candidate) return true;
                    // Events still in the queue have not reached fingers yet. A finger that went
                    // down and up before the next frame has already left sdlFingers, but its
                    // queued TouchDown still holds the number. A queued left press counts as
                    // finger 0.
                    for (const InputEvent& q : s.queue) {
                        const bool leftDown = q.kind == InputEvent::Kind::MouseDown && q.id == 0;
                        if ((q.kind == InputEvent::Kind::TouchDown && q.id == candidate) || (leftDown && candidate == 0))
                            return true;
                    }
                    return false;
                };
                // With 0 and 2 taken, the new finger becomes 1.
                id = 0;
                while (taken(id)) ++id;
                s.sdlFingers[sdlId] = id;
            } else {
                auto it = s.sdlFingers.find(sdlId);
                // A move or lift of a finger whose press was not recorded has no number and is
                // dropped.
                if (it == s.sdlFingers.end()) return;
                id = it->second;
                // The number was read above, so the mapping can go now; a later press with the
                // same SDL id is numbered afresh.
                if (ev.type == SDL_FINGERUP) s.sdlFingers.erase(it);
            }
            const Screen screen = ScreenOf(ev.tfinger.windowID, s.fallbackScreen);
            e.kind = ev.type == SDL_FINGERDOWN   ? InputEvent::Kind::TouchDown
                     : ev.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp
                                               : InputEvent::Kind::TouchMove;
            e.id = id;
            // Finger positions come as fractions of the window, not points, so they scale straight
            // to pixels without FromWindow. On 1600x1200 pixels, (0.25, 0.25) from the top left
            // becomes (400, 900) from the bottom left.
            e.position = {ev.tfinger.x * screen.pixels.x, (1.f - ev.tfinger.y) * screen.pixels.y};
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat would look like a new press each time. Repeated characters still arrive
            // as SDL_TEXTINPUT.
            if (ev.key.repeat) return;
            e.kind = ev.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            e.key = KeyFromSdl(ev.key.keysym.sym);
            if (e.key == Key::Unknown) return;
            break;
        case SDL_TEXTINPUT:
            e.kind = InputEvent::Kind::Text;
            e.text = ev.text.text;
            break;
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) s.cancelAll = true;  // nothing stays held behind our back
            if (ev.window.event == SDL_WINDOWEVENT_SHOWN || ev.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                RefreshFromSystem();
            return;
        default:
            return;
    }
    Inject(e);
}

// The system clipboard comes first. The local copy answers when video is not running or the system
// holds no text.
std::string Input::GetClipboard() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        // SDL allocated this string, so SDL must free it, after it has been copied.
        SDL_free(text);
        return out;
    }
    return impl_->localClipboard;
}

// The local copy is kept in either case, so copy and paste work within the program even without a
// window system.
void Input::SetClipboard(const std::string& text) {
    impl_->localClipboard = text;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

// An override decides alone, before SDL is asked. Otherwise the keyboard belongs to a window, so
// with none focused the answer is false.
bool Input::screenKeyboardShown() const {
    if (screenKeyboardOverride_) return *screenKeyboardOverride_;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasScreenKeyboardSupport()) return false;
    SDL_Window* window = SDL_GetKeyboardFocus();
    return window && SDL_IsScreenKeyboardShown(window);
}

// Like StopTextInput, does nothing while SDL's video part is not running, so it can be called
// without a window.
void Input::StartTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void Input::StopTextInput() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

}  // namespace engine
