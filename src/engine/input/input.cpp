/*
 * Turns queued input events into per-frame state: keys, buttons, touches, text, wheel and one
 * pointer position. Inject only queues; BeginFrame applies what fits in the frame through Apply,
 * then steps the wheel's pinch and rebuilds the touch list that readers see. EndFrame drops the
 * one-frame flags and finished touches, and BeginFrame runs it itself when the last frame is still
 * open. The left mouse button and finger 0 are one source, so a click also appears as a touch and
 * a touch as a click. The pressed, released and waiting sets keep two conflicting changes of one
 * source out of the same frame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>

#include "engine/input/input_state.h"

namespace engine {

namespace {

// Emulated two-finger gestures: pan fingers follow a middle-button drag,
// pinch fingers open or close around the pointer with the wheel.
constexpr int kPanFingerA = 100;
// Emulated fingers live in the same map as real touches, so readers find them in the touch list as
// ordinary touches.
constexpr int kPanFingerB = 101;
constexpr int kPinchFingerA = 102;
constexpr int kPinchFingerB = 103;
// Half the distance between emulated fingers, in inches, so gestures feel alike on any screen.
constexpr float kGestureHalfSpanInches = 0.5f;
// Each wheel step opens (or closes) the pinch by this factor.
constexpr float kPinchStepFactor = 1.1f;

// Bits of one key's or button's state. A press sets held and down (3), which EndFrame cuts to held
// (1); a release leaves up (4), which EndFrame cuts to 0.
enum : std::uint8_t { kHeld = 1, kDown = 2, kUp = 4 };

// Clamps an id from an event so that it can index buttons_: 7 becomes 2 and -1 becomes 0.
int ButtonIndex(int id) { return std::clamp(id, 0, 2); }

}  // namespace

// Looks a key up by name, ignoring case; a name not in the table gives Key::Unknown. The table is
// built once, on the first call.
Key KeyFromName(const std::string& name) {
    static const std::unordered_map<std::string, Key> names = [] {
        std::unordered_map<std::string, Key> m = {
            {"escape", Key::Escape},       {"return", Key::Return},       {"enter", Key::Return},
            {"backspace", Key::Backspace}, {"delete", Key::Delete},       {"tab", Key::Tab},
            {"space", Key::Space},         {"left", Key::Left},           {"right", Key::Right},
            {"up", Key::Up},               {"down", Key::Down},           {"home", Key::Home},
            {"end", Key::End},             {"left ctrl", Key::LeftCtrl},  {"right ctrl", Key::RightCtrl},
            {"left shift", Key::LeftShift}, {"right shift", Key::RightShift}, {"left alt", Key::LeftAlt},
            {"right alt", Key::RightAlt}};
        // The three loops count up from the first key of a run, so letters, digits and function
        // keys must each stay consecutive in Key. "f5", for example, is i = 4 and gives F1 + 4.
        for (int i = 0; i < 26; ++i)
            m[std::string(1, static_cast<char>('a' + i))] = static_cast<Key>(static_cast<int>(Key::A) + i);
        for (int i = 0; i < 10; ++i)
            m[std::string(1, static_cast<char>('0' + i))] = static_cast<Key>(static_cast<int>(Key::Num0) + i);
        for (int i = 0; i < 12; ++i) m["f" + std::to_string(i + 1)] = static_cast<Key>(static_cast<int>(Key::F1) + i);
        return m;
    }();
    std::string lower = name;
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const auto it = names.find(lower);
    return it == names.end() ? Key::Unknown : it->second;
}

Input::Input() : impl_(std::make_unique<Impl>()) { RefreshFromSystem(); }
// Defaulted here, where Impl is a complete type, as unique_ptr needs in order to delete it.
Input::~Input() = default;

// Gives null when no such finger is down. The pointer goes into touches_, which BeginFrame
// refills, so don't keep it across frames.
const Touch* Input::FindTouch(int fingerId) const {
    for (const Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::GetMouseButtonDown(MouseButton b) const { return buttons_[ButtonIndex(static_cast<int>(b))] & kDown; }
bool Input::GetMouseButton(MouseButton b) const { return buttons_[ButtonIndex(static_cast<int>(b))] & kHeld; }
bool Input::GetMouseButtonUp(MouseButton b) const { return buttons_[ButtonIndex(static_cast<int>(b))] & kUp; }

// Key::Count is the end marker and not a key, so these three answer false for it before indexing.
bool Input::GetKeyDown(Key k) const { return k != Key::Count && (keys_[static_cast<int>(k)] & kDown); }
bool Input::GetKey(Key k) const { return k != Key::Count && (keys_[static_cast<int>(k)] & kHeld); }
bool Input::GetKeyUp(Key k) const { return k != Key::Count && (keys_[static_cast<int>(k)] & kUp); }

void Input::Inject(const InputEvent& e) { impl_->queue.push_back(e); }

void Input::EndFrame() {
    Impl& s = *impl_;
    s.frameOpen = false;
    for (auto& k : keys_) k &= kHeld;
    for (auto& b : buttons_) b &= kHeld;
    text_.clear();
    wheel_ = 0.f;
    // Ended and canceled touches live for the frame they end in only.
    std::erase_if(s.fingers, [](const auto& f) { return f.second.ended || f.second.canceled; });
    for (auto& [id, f] : s.fingers) {
        f.began = false;
        // The next frame's deltaPosition is measured from here, so it covers one frame's movement
        // and not the whole drag.
        f.frameStart = f.position;
    }
    s.pressed.clear();
    s.released.clear();
    // With waiting emptied, the events put off in this frame get another try in the next.
    s.waiting.clear();
}

void Input::BeginFrame(float deltaTime) {
    Impl& s = *impl_;
    if (s.frameOpen) EndFrame();
    s.frameOpen = true;

    // Cancelling comes before the queue is read, since it also drops the events queued so far.
    if (s.cancelAll) {
        s.cancelAll = false;
        CancelEverything();
    }

    // Events that cannot happen in this frame without losing one (a release
    // after a press, a move after a press) wait for the next.
    std::deque<InputEvent> later;
    // Every event is tried once, and those put off keep their order. A press, release and press of
    // one key queued together therefore take three frames, one change in each.
    while (!s.queue.empty()) {
        InputEvent e = std::move(s.queue.front());
        s.queue.pop_front();
        if (!Apply(e)) later.push_back(std::move(e));
    }
    s.queue = std::move(later);

    // Runs after the events so that this frame's wheel steps already count.
    StepPinch();

    touches_.clear();
    for (const auto& [id, f] : s.fingers) {
        Touch t;
        t.fingerId = id;
        t.position = f.position;
        t.deltaPosition = f.began ? glm::vec2(0.f) : f.position - f.frameStart;
        t.deltaTime = deltaTime;
        // The order of the tests matters: a canceled finger is also marked ended, so canceled must
        // be asked first.
        t.phase = f.began      ? TouchPhase::Began
                  : f.canceled ? TouchPhase::Canceled
                  : f.ended    ? TouchPhase::Ended
                  : t.deltaPosition != glm::vec2(0.f) ? TouchPhase::Moved
                                                      : TouchPhase::Stationary;
        touches_.push_back(t);
    }
    // A touch takes precedence over the mouse, even in the frame in which it ends.
    pointer_ = touches_.empty() ? mouse_ : touches_.front().position;
}

// Returns false when the event must wait for a later frame. Each case asks blocked before it
// changes any state, so a refused event can be applied again whole.
bool Input::Apply(const InputEvent& e) {
    Impl& s = *impl_;
    // A source that was pressed in this frame takes nothing more; one that was released takes no
    // new press. Once one of its events waits, the later ones that ask must wait too, or they
    // would overtake it.
    const auto blocked = [&](InputSource src, bool isPress) {
        if (s.waiting.count(src) || s.pressed.count(src) || (isPress && s.released.count(src))) {
            s.waiting.insert(src);
            return true;
        }
        return false;
    };
    const InputSource primary{InputSource::Kind::Finger, 0};
    const InputSource middle{InputSource::Kind::Button, static_cast<int>(MouseButton::Middle)};

    switch (e.kind) {
        case InputEvent::Kind::TouchDown: {
            const InputSource src{InputSource::Kind::Finger, e.id};
            if (blocked(src, true)) return false;
            FingerDown(e.id, e.position);
            if (e.id == 0) {
                mouse_ = e.position;
                mouseFollowsFinger_ = true;
                PressButton(MouseButton::Left);
            }
            return true;
        }
        case InputEvent::Kind::TouchMove: {
            const InputSource src{InputSource::Kind::Finger, e.id};
            if (blocked(src, false)) return false;
            // A move for an unknown finger creates none, and a move after the lift leaves the end
            // position alone.
            if (auto it = s.fingers.find(e.id); it != s.fingers.end() && !it->second.ended) it->second.position = e.position;
            if (e.id == 0) {
                mouse_ = e.position;
                mouseFollowsFinger_ = true;
            }
            return true;
        }
        case InputEvent::Kind::TouchUp: {
            const InputSource src{InputSource::Kind::Finger, e.id};
            if (blocked(src, false)) return false;
            FingerUp(e.id, e.position);
            if (e.id == 0) {
                mouse_ = e.position;
                mouseFollowsFinger_ = true;
                ReleaseButton(MouseButton::Left);
            }
            return true;
        }
        case InputEvent::Kind::MouseDown:
        case InputEvent::Kind::MouseUp: {
            const bool down = e.kind == InputEvent::Kind::MouseDown;
            const auto button = static_cast<MouseButton>(ButtonIndex(e.id));
            // Left uses finger 0's source, so mouse and touch events for the primary contact wait
            // on each other.
            const InputSource src = button == MouseButton::Left
                                        ? primary
                                        : InputSource{InputSource::Kind::Button, static_cast<int>(button)};
            if (blocked(src, down)) return false;
            mouse_ = e.position;
            mouseFollowsFinger_ = false;
            if (button == MouseButton::Left) {
                if (down) {
                    FingerDown(0, e.position);
                    PressButton(button);
                } else {
                    FingerUp(0, e.position);
                    ReleaseButton(button);
                }
                return true;
            }
            if (down) {
                PressButton(button);
                if (button == MouseButton::Middle && emulateGestures_) {
                    s.panAnchor = e.position;
                    const glm::vec2 half(kGestureHalfSpanInches * dpi_, 0.f);
                    FingerDown(kPanFingerA, e.position - half);
                    FingerDown(kPanFingerB, e.position + half);
                }
            } else {
                ReleaseButton(button);
                if (button == MouseButton::Middle) {
                    // Done whether or not gestures are still being emulated, so turning that off
                    // in mid-drag leaves no finger down; FingerUp ignores fingers that are not
                    // there.
                    FingerUp(kPanFingerA, std::nullopt);
                    FingerUp(kPanFingerB, std::nullopt);
                }
            }
            return true;
        }
        case InputEvent::Kind::MouseMove: {
            const bool dragging = buttons_[0] & kHeld;
            const bool panning = s.fingers.count(kPanFingerA) && !s.fingers[kPanFingerA].ended;
            // A move waits only while it drags something; plain hovering goes through at once.
            if ((dragging && blocked(primary, false)) || (panning && blocked(middle, false))) return false;
            mouse_ = e.position;
            mouseFollowsFinger_ = false;
            if (dragging) s.fingers[0].position = e.position;
            if (panning) {
                const glm::vec2 shift = e.position - s.panAnchor;
                const glm::vec2 half(kGestureHalfSpanInches * dpi_, 0.f);
                // Both fingers get the same shift, so their distance holds. With the anchor at x =
                // 300, 100 dpi and the mouse at 320, they sit at 270 and 370.
                s.fingers[kPanFingerA].position = s.panAnchor - half + shift;
                s.fingers[kPanFingerB].position = s.panAnchor + half + shift;
            }
            return true;
        }
        case InputEvent::Kind::Wheel:
            wheel_ += e.amount;
            if (emulateGestures_) {
                // The centre is taken at the first step and then kept, so moving the mouse during
                // the pinch doesn't drag it along.
                if (!s.pinch.active && s.pinch.pendingSteps == 0.f) s.pinch.center = mouse_;
                s.pinch.pendingSteps += e.amount;
            }
            return true;
        case InputEvent::Kind::KeyDown:
        case InputEvent::Kind::KeyUp: {
            if (e.key == Key::Unknown || e.key == Key::Count) return true;
            const bool down = e.kind == InputEvent::Kind::KeyDown;
            const InputSource src{InputSource::Kind::Key, static_cast<int>(e.key)};
            std::uint8_t& k = keys_[static_cast<int>(e.key)];
            // A held key with a waiting event is no repeat: after down, up, down in one frame the
            // release is still waiting, and the second down must queue behind it or be lost.
            if (down && (k & kHeld) && !s.waiting.count(src)) return true;  // auto-repeat
            if (blocked(src, down)) return false;
            if (down) {
                k |= kHeld | kDown;
                s.pressed.insert(src);
            } else if (k & kHeld) {
                k = static_cast<std::uint8_t>((k & ~kHeld) | kUp);
                s.released.insert(src);
            }
            return true;
        }
        case InputEvent::Kind::Text:
            text_ += e.text;
            return true;
    }
    return true;
}

// Starts the finger afresh, replacing any entry with this id.
void Input::FingerDown(int id, glm::vec2 position) {
    Impl& s = *impl_;
    Impl::Finger f;
    f.position = f.frameStart = position;
    f.began = true;
    s.fingers[id] = f;
    s.pressed.insert({InputSource::Kind::Finger, id});
}

// Marks the finger ended but leaves it in the map until EndFrame, so the touch list can report the
// end. Without a position it lifts where it last was.
void Input::FingerUp(int id, std::optional<glm::vec2> position) {
    Impl& s = *impl_;
    auto it = s.fingers.find(id);
    if (it == s.fingers.end() || it->second.ended) return;
    if (position) it->second.position = *position;
    it->second.ended = true;
    s.released.insert({InputSource::Kind::Finger, id});
}

void Input::PressButton(MouseButton b) {
    buttons_[static_cast<int>(b)] |= kHeld | kDown;
    // Left is left out because its callers go through FingerDown, which has already recorded
    // finger 0 as the source.
    if (b != MouseButton::Left) impl_->pressed.insert({InputSource::Kind::Button, static_cast<int>(b)});
}

void Input::ReleaseButton(MouseButton b) {
    std::uint8_t& state = buttons_[static_cast<int>(b)];
    // A release without a press is ignored, such as the real one that arrives after
    // CancelEverything has let go of the button.
    if (!(state & kHeld)) return;
    state = static_cast<std::uint8_t>((state & ~kHeld) | kUp);
    if (b != MouseButton::Left) impl_->released.insert({InputSource::Kind::Button, static_cast<int>(b)});
}

// The wheel's pinch: fingers go down in one frame, open or close in the
// next ones while the wheel turns, and lift a frame after it stops.
void Input::StepPinch() {
    Impl::Pinch& p = impl_->pinch;
    if (p.pendingSteps != 0.f) {
        if (!p.active) {
            p.active = true;
            p.spread = kGestureHalfSpanInches * dpi_;
            FingerDown(kPinchFingerA, p.center - glm::vec2(p.spread, 0.f));
            FingerDown(kPinchFingerB, p.center + glm::vec2(p.spread, 0.f));
            return;  // the opening waits a frame: a finger that just went down has not moved
        }
        // Steps multiply: two at once widen a spread of 50 to 50 × 1.1² = 60.5, and negative steps
        // narrow it.
        p.spread *= std::pow(kPinchStepFactor, p.pendingSteps);
        p.pendingSteps = 0.f;
        impl_->fingers[kPinchFingerA].position = p.center - glm::vec2(p.spread, 0.f);
        impl_->fingers[kPinchFingerB].position = p.center + glm::vec2(p.spread, 0.f);
        return;
    }
    if (p.active) {
        p.active = false;
        FingerUp(kPinchFingerA, std::nullopt);
        FingerUp(kPinchFingerB, std::nullopt);
    }
}

// Lets go of everything held, so that keys and buttons report up and fingers Canceled in the frame
// now opening.
void Input::CancelEverything() {
    Impl& s = *impl_;
    for (auto& [id, f] : s.fingers) {
        if (f.ended) continue;
        f.ended = f.canceled = true;
    }
    for (int b = 0; b < 3; ++b) ReleaseButton(static_cast<MouseButton>(b));
    for (auto& k : keys_)
        if (k & kHeld) k = static_cast<std::uint8_t>((k & ~kHeld) | kUp);
    // Without this reset, StepPinch would go on working with the pinch fingers just canceled.
    s.pinch = {};
    s.queue.clear();
}

}  // namespace engine
