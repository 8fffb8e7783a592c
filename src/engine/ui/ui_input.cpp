// The UI's side of the input system, apart from the rest of the UI system so
// that code which drives pointers by hand (tests, tools) needs no input device.
#include <optional>

#include "engine/input/input.h"
#include "engine/ui/ui_system.h"

namespace engine {

void UiSystem::ProcessInput(Input& input, float time) {
    SetDpi(input.dpi());
    std::vector<PointerSample> samples;
    for (const Touch& t : input.touches()) {
        PointerSample s;
        s.id = t.fingerId;
        s.position = t.position;
        switch (t.phase) {
            case TouchPhase::Began:
                s.phase = PointerSample::Phase::Down;
                break;
            case TouchPhase::Moved:
                s.phase = PointerSample::Phase::Move;
                break;
            case TouchPhase::Stationary:
                continue;
            case TouchPhase::Ended:
                s.phase = PointerSample::Phase::Up;
                break;
            case TouchPhase::Canceled:
                s.phase = PointerSample::Phase::Cancel;
                break;
        }
        samples.push_back(s);
    }
    const glm::vec2 mouse = input.mousePosition();
    PointerSample right{kRightButtonPointerId, MouseButton::Right, mouse,
                        PointerSample::Phase::Move};
    if (input.GetMouseButtonDown(MouseButton::Right)) {
        right.phase = PointerSample::Phase::Down;
        samples.push_back(right);
    } else if (input.GetMouseButtonUp(MouseButton::Right)) {
        right.phase = PointerSample::Phase::Up;
        samples.push_back(right);
    } else if (input.GetMouseButton(MouseButton::Right) && pointers_.count(kRightButtonPointerId)) {
        samples.push_back(right);
    }
    ProcessPointers(samples, time);
    // Only a mouse hovers: a lifted finger lights nothing under the place it left.
    if (input.touchCount() == 0)
        ProcessHover(input.mouseHovers() ? std::optional<glm::vec2>(mouse) : std::nullopt);
    if (input.wheelDelta() != 0.f) ProcessScroll(mouse, {0.f, input.wheelDelta()});

    // The platform's text entry (an on-screen keyboard on a phone) is up while a field has the
    // focus.
    if (wantsTextInput() != textInputStarted_) {
        textInputStarted_ = wantsTextInput();
        if (textInputStarted_)
            input.StartTextInput();
        else
            input.StopTextInput();
    }

    SelectionEventData keys;
    keys.text = input.textInput();
    keys.ctrl = input.GetKey(Key::LeftCtrl) || input.GetKey(Key::RightCtrl);
    for (Key k : {Key::Backspace, Key::Delete, Key::Return, Key::Escape, Key::Left, Key::Right,
                  Key::Home, Key::End, Key::Tab, Key::V, Key::C})
        if (input.GetKeyDown(k)) keys.keysDown.push_back(k);
    if (keys.ctrl && input.GetKeyDown(Key::V)) keys.text += input.GetClipboard();
    ProcessKeyboard(keys);
}

}  // namespace engine
