#include "engine/input/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace engine::test {
namespace {

// The UI fed from the input system as the engine feeds it: events injected, one frame each.
class UiInputTest : public UiTest {
protected:
    void Step(std::initializer_list<InputEvent> events) {
        for (const auto& e : events) Engine::Get().input().Inject(e);
        Frame();
    }
    static InputEvent Mouse(InputEvent::Kind kind, MouseButton b, glm::vec2 p) {
        InputEvent e;
        e.kind = kind;
        e.id = static_cast<int>(b);
        e.position = p;
        return e;
    }
};

TEST_F(UiInputTest, MouseAndKeysReachTheControls) {
    Canvas& canvas = MakeCanvas();
    UiImage& img = Panel(canvas.node(), "button", {300, 120}, {0, 300});
    auto& button = img.node().AddComponent<Button>();
    int clicks = 0;
    button.OnClick.Add([&] { ++clicks; });
    const glm::vec2 onButton = img.rectTransform().worldRect().center();

    // A left click is a finger: press and release, a frame apart.
    Step({Mouse(InputEvent::Kind::MouseDown, MouseButton::Left, onButton)});
    EXPECT_TRUE(ui().IsPointerOverUI(0));
    Step({Mouse(InputEvent::Kind::MouseUp, MouseButton::Left, onButton)});
    EXPECT_EQ(clicks, 1);

    // The right button is a pointer of its own that the button ignores.
    Step({Mouse(InputEvent::Kind::MouseDown, MouseButton::Right, onButton)});
    ASSERT_TRUE(ui().pointer(UiSystem::kRightButtonPointerId));
    EXPECT_EQ(ui().pointer(UiSystem::kRightButtonPointerId)->button, MouseButton::Right);
    Step({Mouse(InputEvent::Kind::MouseUp, MouseButton::Right, onButton)});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui().pointer(UiSystem::kRightButtonPointerId));

    // Hovering without a button highlights.
    Step({Mouse(InputEvent::Kind::MouseMove, MouseButton::Left, onButton)});
    EXPECT_TRUE(button.isPointerInside());

    // A focused field takes typed text and editing keys.
    UiImage& box = Panel(canvas.node(), "field", {600, 100}, {0, -300});
    auto& field = box.node().AddComponent<InputField>();
    Text& label = Box(box.node(), "text", {600, 100}).node().AddComponent<Text>();
    field.SetTextComponent(&label);
    field.ActivateInputField();
    InputEvent typed;
    typed.kind = InputEvent::Kind::Text;
    typed.text = "Торт!";
    Step({typed});
    InputEvent back;
    back.kind = InputEvent::Kind::KeyDown;
    back.key = Key::Backspace;
    Step({back});
    EXPECT_EQ(field.text(), "Торт");
}

// A lifted finger leaves no hover behind: neither the control it tapped nor one that later comes
// under the place it left is lit, while a mouse over a control still lights it.
TEST_F(UiInputTest, ALiftedFingerLeavesNoHoverBehind) {
    Canvas& canvas = MakeCanvas();
    UiImage& img = Panel(canvas.node(), "tapped", {300, 120}, {0, 300});
    auto& tapped = img.node().AddComponent<Button>();
    const glm::vec2 at = img.rectTransform().worldRect().center();
    InputEvent finger;
    finger.kind = InputEvent::Kind::TouchDown;
    finger.position = at;
    Step({finger});
    EXPECT_TRUE(tapped.isPointerInside());
    finger.kind = InputEvent::Kind::TouchUp;
    Step({finger});
    Step({});
    EXPECT_FALSE(tapped.isPointerInside());

    img.node().SetActive(false);
    auto& below = Panel(canvas.node(), "below", {300, 120}, {0, 300}).node().AddComponent<Button>();
    Step({});
    EXPECT_FALSE(below.isPointerInside());

    Step({Mouse(InputEvent::Kind::MouseMove, MouseButton::Left, at)});
    EXPECT_TRUE(below.isPointerInside());
}

}  // namespace
}  // namespace engine::test
