// Frames of input built from queued events: edges, coalescing and the
// desktop's stand-ins for touch gestures.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/input/input.h"

namespace engine {
// Stands in for the window's event pump.
struct InputSdlSeam {
    // Hands one event straight to the input, past SDL's own queue, so a test decides exactly which
    // events a frame sees and in which order.
    static void Feed(Input& input, const SDL_Event& e) { input.HandleSdlEvent(&e); }
};
}  // namespace engine

using namespace engine;

namespace {

// Handed to every BeginFrame() here, so frame length is fixed and no expectation depends on real
// time passing.
constexpr float kStep = 1.f / 60.f;

// For mouse buttons the id is the button: 0 left, 1 right, 2 middle. For touches it is the finger,
// which FindTouch() later looks up.
InputEvent Ev(InputEvent::Kind kind, int id = 0, glm::vec2 position = {0, 0}) {
    InputEvent e;
    e.kind = kind;
    e.id = id;
    e.position = position;
    return e;
}
InputEvent KeyEv(InputEvent::Kind kind, Key key) {
    InputEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}
// Carries no position of its own: the pinch it causes is centred where the last mouse move left
// the pointer.
InputEvent WheelEv(float steps) {
    InputEvent e;
    e.kind = InputEvent::Kind::Wheel;
    e.amount = steps;
    return e;
}

class InputFrames : public testing::Test {
protected:
    // Closes the last frame before opening the next, so on return a frame is open and its edges
    // can be checked. Events injected before the call belong to the frame it opens. The first call
    // ends a frame that was never begun, which the input has to accept.
    void Frame() {
        input.EndFrame();
        input.BeginFrame(kStep);
    }
    // Picks out the fingers made up from the wheel and the middle button, told from real ones by
    // an id of 100 or more. The pointers lead into the input's own touch list, so tests ask again
    // after each Frame().
    std::vector<const Touch*> Emulated() const {
        std::vector<const Touch*> out;
        for (const Touch& t : input.touches())
            if (t.fingerId >= 100) out.push_back(&t);
        return out;
    }
    Input input;
};

}  // namespace

// A tap shorter than a frame still shows its press and its release, a frame
// apart, whether it came from the mouse or a finger.
TEST_F(InputFrames, PressAndReleaseInOneFrameSpreadOverTwo) {
    struct Case {
        const char* name;
        InputEvent down, up;
    } cases[] = {
        {"left button", Ev(InputEvent::Kind::MouseDown, 0, {10, 20}), Ev(InputEvent::Kind::MouseUp, 0, {10, 20})},
        {"touch", Ev(InputEvent::Kind::TouchDown, 0, {10, 20}), Ev(InputEvent::Kind::TouchUp, 0, {10, 20})},
    };
    // Both cases run on the same input, so each must end with no touch and no edge left over, or
    // the next would count two touches.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.Inject(c.down);
        input.Inject(c.up);
        // Both events are already queued, yet this frame may take only the press. Taking both
        // would leave a tap that was never seen as held.
        Frame();
        ASSERT_EQ(input.touchCount(), 1);
        EXPECT_EQ(input.touches()[0].phase, TouchPhase::Began);
        // Checked for the touch case as well: finger 0 also drives the left mouse button, and the
        // left button also makes a touch.
        EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
        EXPECT_TRUE(input.GetMouseButton(MouseButton::Left));
        EXPECT_FALSE(input.GetMouseButtonUp(MouseButton::Left));
        EXPECT_EQ(input.pointerPosition(), glm::vec2(10, 20));

        // Nothing new was injected: the release seen here is the one held back from the frame
        // before.
        Frame();
        ASSERT_EQ(input.touchCount(), 1) << "the touch is still there in its release frame";
        EXPECT_EQ(input.touches()[0].phase, TouchPhase::Ended);
        EXPECT_FALSE(input.GetMouseButtonDown(MouseButton::Left));
        EXPECT_FALSE(input.GetMouseButton(MouseButton::Left));
        EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));

        Frame();
        EXPECT_EQ(input.touchCount(), 0) << "ended touches do not carry over";
        EXPECT_FALSE(input.GetMouseButtonUp(MouseButton::Left));
    }

    // Right button: held, then released this frame.
    input.Inject(Ev(InputEvent::Kind::MouseDown, 1));
    input.Inject(Ev(InputEvent::Kind::MouseUp, 1));
    Frame();
    // The button reads as held although its release is already waiting in the queue.
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Right));
    EXPECT_EQ(input.touchCount(), 0) << "only the left button is a finger";
    Frame();
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Right));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Right));
}

// Many motion events make one move a frame; a move in the press frame waits,
// so a new touch always begins where it went down, with no delta.
TEST_F(InputFrames, OneMovePerFingerPerFrame) {
    input.Inject(Ev(InputEvent::Kind::TouchDown, 3, {100, 100}));
    input.Inject(Ev(InputEvent::Kind::TouchMove, 3, {105, 100}));
    // Queued behind finger 3's waiting move on purpose: if that move blocked the whole queue
    // instead of its own finger, finger 4 would not begin in this frame.
    input.Inject(Ev(InputEvent::Kind::TouchDown, 4, {300, 300}));
    Frame();
    ASSERT_EQ(input.touchCount(), 2);
    const Touch* a = input.FindTouch(3);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->phase, TouchPhase::Began);
    EXPECT_EQ(a->position, glm::vec2(100, 100));
    EXPECT_EQ(a->deltaPosition, glm::vec2(0, 0));
    EXPECT_EQ(input.FindTouch(4)->phase, TouchPhase::Began) << "other fingers are not held back";

    // The move to (105, 100) is still waiting, so this frame has three moves of finger 3 to fold
    // into one.
    input.Inject(Ev(InputEvent::Kind::TouchMove, 3, {110, 104}));
    input.Inject(Ev(InputEvent::Kind::TouchMove, 3, {120, 90}));
    Frame();
    a = input.FindTouch(3);
    EXPECT_EQ(a->phase, TouchPhase::Moved);
    EXPECT_EQ(a->position, glm::vec2(120, 90));
    // Measured from where the finger stood in the last frame, not from the last event: (120, 90) -
    // (100, 100) = (20, -10).
    EXPECT_EQ(a->deltaPosition, glm::vec2(20, -10));
    // Finger 4 is down but had no event since its press, so it is reported as resting and not left
    // out.
    EXPECT_EQ(input.FindTouch(4)->phase, TouchPhase::Stationary);

    Frame();
    EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Stationary);
    EXPECT_EQ(input.FindTouch(3)->deltaPosition, glm::vec2(0, 0));
}

// One turn of the wheel plays out over four frames: two fingers begin, move apart or together,
// end, and are gone.
TEST_F(InputFrames, WheelIsAPinchAroundThePointer) {
    for (float steps : {1.f, -2.f}) {
        SCOPED_TRACE(steps);
        // Sets the centre of the pinch, so it has to be queued before the wheel event.
        input.Inject(Ev(InputEvent::Kind::MouseMove, 0, {200, 300}));
        input.Inject(WheelEv(steps));
        Frame();
        EXPECT_EQ(input.wheelDelta(), steps);
        auto fingers = Emulated();
        ASSERT_EQ(fingers.size(), 2u);
        for (const Touch* t : fingers) {
            EXPECT_EQ(t->phase, TouchPhase::Began);
            EXPECT_EQ(t->deltaPosition, glm::vec2(0, 0));
        }
        // The spacing in the first frame is the yardstick; only its ratio to the next frame's
        // spacing is fixed, not the spacing itself.
        const float before = glm::distance(fingers[0]->position, fingers[1]->position);
        EXPECT_EQ((fingers[0]->position + fingers[1]->position) * 0.5f, glm::vec2(200, 300));

        Frame();
        fingers = Emulated();
        ASSERT_EQ(fingers.size(), 2u);
        for (const Touch* t : fingers) EXPECT_EQ(t->phase, TouchPhase::Moved);
        const float after = glm::distance(fingers[0]->position, fingers[1]->position);
        // Each step scales the spacing by 1.1: one step up gives 1.1, two steps down give 1 /
        // 1.21, about 0.826.
        EXPECT_NEAR(after / before, std::pow(1.1f, steps), 1e-4f) << "wheel up spreads the fingers";
        EXPECT_EQ((fingers[0]->position + fingers[1]->position) * 0.5f, glm::vec2(200, 300));

        // The pinch has to end by itself, as a wheel sends no release. Fingers left behind would
        // spoil the count in the next round.
        Frame();
        fingers = Emulated();
        ASSERT_EQ(fingers.size(), 2u);
        for (const Touch* t : fingers) EXPECT_EQ(t->phase, TouchPhase::Ended);
        Frame();
        EXPECT_TRUE(Emulated().empty());
    }
}

// The pan follows the button: the fingers begin on its press, move with the mouse and end on its
// release.
TEST_F(InputFrames, MiddleDragIsATwoFingerPan) {
    input.Inject(Ev(InputEvent::Kind::MouseDown, 2, {100, 100}));
    Frame();
    auto fingers = Emulated();
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_EQ(fingers[0]->phase, TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(0), nullptr) << "the middle button is no finger of its own";

    // Two moves fold into one step from (100, 100) to (150, 60), that is (50, -40). Both fingers
    // get the same delta, so their spacing stays the same and the drag is no pinch.
    input.Inject(Ev(InputEvent::Kind::MouseMove, 0, {130, 80}));
    input.Inject(Ev(InputEvent::Kind::MouseMove, 0, {150, 60}));
    Frame();
    fingers = Emulated();
    ASSERT_EQ(fingers.size(), 2u);
    for (const Touch* t : fingers) {
        EXPECT_EQ(t->phase, TouchPhase::Moved);
        EXPECT_EQ(t->deltaPosition, glm::vec2(50, -40));
    }

    input.Inject(Ev(InputEvent::Kind::MouseUp, 2, {150, 60}));
    Frame();
    for (const Touch* t : Emulated()) EXPECT_EQ(t->phase, TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(Emulated().empty());

    // Switching the gestures off takes away only the made-up fingers; the middle button itself is
    // still reported as held.
    input.SetEmulateGestures(false);
    input.Inject(Ev(InputEvent::Kind::MouseDown, 2, {100, 100}));
    input.Inject(WheelEv(1));
    Frame();
    EXPECT_TRUE(Emulated().empty());
    EXPECT_TRUE(input.GetMouseButton(MouseButton::Middle));
}

TEST_F(InputFrames, KeysHaveDownHeldAndUpEdges) {
    input.Inject(KeyEv(InputEvent::Kind::KeyDown, Key::LeftShift));
    Frame();
    EXPECT_TRUE(input.GetKeyDown(Key::LeftShift));
    EXPECT_TRUE(input.GetKey(Key::LeftShift));

    // A second press with no release between them must not make a new down edge, while the key
    // goes on being held.
    input.Inject(KeyEv(InputEvent::Kind::KeyDown, Key::LeftShift));  // auto-repeat
    Frame();
    EXPECT_FALSE(input.GetKeyDown(Key::LeftShift));
    EXPECT_TRUE(input.GetKey(Key::LeftShift));

    // Shift's release can show at once because its press was in an earlier frame. Escape is
    // pressed and released within this frame, so its release waits for the next one, as with a
    // short tap.
    input.Inject(KeyEv(InputEvent::Kind::KeyUp, Key::LeftShift));
    input.Inject(KeyEv(InputEvent::Kind::KeyDown, Key::Escape));
    input.Inject(KeyEv(InputEvent::Kind::KeyUp, Key::Escape));
    Frame();
    EXPECT_TRUE(input.GetKeyUp(Key::LeftShift));
    EXPECT_FALSE(input.GetKey(Key::LeftShift));
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    EXPECT_FALSE(input.GetKeyUp(Key::Escape));
    // Escape's delayed release comes out now, and Shift's up edge is gone after its single frame.
    Frame();
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_FALSE(input.GetKeyUp(Key::LeftShift));

    EXPECT_EQ(KeyFromName("left ctrl"), Key::LeftCtrl);
    EXPECT_EQ(KeyFromName("F11"), Key::F11);
    EXPECT_EQ(KeyFromName("7"), Key::Num7);
    // A name that matches no key gives Key::Unknown instead of failing.
    EXPECT_EQ(KeyFromName("hyper"), Key::Unknown);
}

TEST_F(InputFrames, TextAndClipboard) {
    InputEvent text;
    text.kind = InputEvent::Kind::Text;
    // Letters outside ASCII take several bytes each in UTF-8 and must come through whole. The
    // pieces of one frame are joined in the order they came.
    text.text = "Торт";
    input.Inject(text);
    text.text = " 1";
    input.Inject(text);
    Frame();
    EXPECT_EQ(input.textInput(), "Торт 1");
    Frame();
    // Text belongs to one frame only; left in place, it would be typed again in the next.
    EXPECT_EQ(input.textInput(), "");

    input.SetClipboard("{\"l\":[1]}");
    EXPECT_EQ(input.GetClipboard(), "{\"l\":[1]}");
}

// Real SDL events from a window 540 x 960: y grows upwards, touches are
// numbered from 0, and SDL's mouse copies of touches are not counted twice.
TEST(InputSdl, TranslatesWindowEvents) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // Hidden, but real: the events name this window, and its size is needed to turn their
    // coordinates round and to scale the touch.
    SDL_Window* window = SDL_CreateWindow("input", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    Input input;
    EXPECT_GT(input.dpi(), 0.f);

    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    // SDL counts y from the top: 60 down in a window 960 high is 900 from the bottom.
    e.button.y = 60;
    InputSdlSeam::Feed(input, e);
    // The same event again, now marked as SDL's mouse copy of a touch. It uses the right button so
    // that, if it were let through, it would show as a button nothing else here presses.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_RIGHT;
    InputSdlSeam::Feed(input, e);

    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.windowID = SDL_GetWindowID(window);
    // SDL's finger ids can be any number, so the input has to map them to small ones and remember
    // the mapping until the finger lifts.
    f.tfinger.fingerId = 987654321;
    // Finger positions are fractions of the window: 0.5 * 540 = 270, and 0.25 from the top is 0.75
    // * 960 = 720 from the bottom.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    InputSdlSeam::Feed(input, f);

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    InputSdlSeam::Feed(input, k);

    input.BeginFrame(kStep);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.FindTouch(0)->position, glm::vec2(10, 900));
    ASSERT_NE(input.FindTouch(1), nullptr) << "the left button holds finger 0, so the touch takes 1";
    EXPECT_EQ(input.FindTouch(1)->position, glm::vec2(270, 720));
    EXPECT_FALSE(input.GetMouseButton(MouseButton::Right)) << "a touch's mouse copy is dropped";
    EXPECT_TRUE(input.GetKeyDown(Key::Escape));
    input.EndFrame();

    // The same SDL finger id as in the press, so the release must find its way back to finger 1.
    f.type = SDL_FINGERUP;
    InputSdlSeam::Feed(input, f);
    input.BeginFrame(kStep);
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Ended);
    input.EndFrame();

    // Losing focus lets go of everything: nothing stays held behind the game's back.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    InputSdlSeam::Feed(input, focus);
    input.BeginFrame(kStep);
    // Finger 1 ended a frame ago, so only the left button's finger is left to cancel.
    ASSERT_EQ(input.touchCount(), 1);
    // Canceled and not Ended, so a game can tell a lost touch from a finished tap, although the
    // mouse button reports an ordinary release.
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(input.GetMouseButtonUp(MouseButton::Left));
    EXPECT_TRUE(input.GetKeyUp(Key::Escape));
    EXPECT_FALSE(input.GetKey(Key::Escape));
    input.EndFrame();
    // A canceled touch lasts one frame, just as an ended one does.
    input.BeginFrame(kStep);
    EXPECT_EQ(input.touchCount(), 0);
    input.EndFrame();

    input.StartTextInput();
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::strcpy(t.text.text, "é");
    InputSdlSeam::Feed(input, t);
    input.BeginFrame(kStep);
    EXPECT_EQ(input.textInput(), "é");
    input.EndFrame();
    input.StopTextInput();

    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
