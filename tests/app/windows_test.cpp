/*
 * Plays windows and dialogs through their show and hide cycles and checks the manager's list of
 * open windows, the events they raise and where their content stands. Time moves on when a test
 * runs Frame, Frames or Seconds, so a test can stop in the middle of an animation and look.
 * Passing true as the last argument of ShowWindow skips the animation, which is how tests get a
 * finished window to start from. Windows are destroyed at the end of their hide, so tests that
 * look at one afterwards hold it in an engine::Ref, which then reads as false.
 */
#include "app/dialogs/alert_dialog.h"
#include "app/dialogs/confirm_dialog.h"
#include "app/dialogs/message_dialog.h"
#include "app/dialogs/progress_dialog.h"
#include "app/windows/popup_window.h"
#include "app/windows/side_window.h"
#include "app/windows/window_part_animator.h"
#include "app/windows/windows_caller.h"
#include "app/windows/windows_manager.h"
#include "engine/support/listening.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "support/shell_fixture.h"

namespace shell_test {
namespace {

using WM = WindowsManager;
using Layer = WindowsManager::WindowLayer;

// GoogleTest builds a new fixture for each test, so the scene is loaded and the event list is
// empty each time. The opened windows belong to static state of the manager, which is why the
// tests reach them through WM rather than through the fixture.
class WindowsTest : public ShellTest {
  protected:
    WindowsTest() { engine::Scenes().LoadScene(ScenesManager::kTransitScene); }
    static std::vector<std::string> Open() {
        // Keeps the manager's order and its duplicates, so a window listed twice gives its name
        // twice.
        std::vector<std::string> names;
        for (Window* w : WM::GetOpenedWindows()) names.push_back(w->type);
        return names;
    }
    // Records a window's events as "name:event".
    void Watch(Window& w) {
        // The name is copied into each handler, so none of them has to read the window while it is
        // being hidden.
        const std::string name = w.type;
        // The handlers write to the fixture through this, and record only what happens after Watch
        // is called. A show that began earlier leaves no showStart.
        w.OnShowStart.Add([this, name](Window&) { events.push_back(name + ":showStart"); });
        w.OnShowComplete.Add([this, name](Window&) { events.push_back(name + ":showComplete"); });
        w.OnHideStart.Add([this, name](Window&) { events.push_back(name + ":hideStart"); });
        w.OnHideComplete.Add([this, name](Window&) { events.push_back(name + ":hideComplete"); });
        w.OnCancel.Add([this, name](Window&) { events.push_back(name + ":cancel"); });
    }
    std::vector<std::string> events;
};

TEST_F(WindowsTest, BackKeyClosesOnlyTheTopWindowOnceItsShowHasFinished) {
    PressKey(engine::Key::Escape);  // nothing open: nothing happens
    Window* message = WM::ShowWindow("MessageDialog", Layer::Window, true);
    Window* confirm = WM::ShowWindow("ConfirmDialog", Layer::Dialog, false);
    // Watched after the show was asked for, so the list expected below begins with showComplete.
    Watch(*confirm);
    PressKey(engine::Key::Escape);  // still showing: ignored
    EXPECT_EQ(Open(), (std::vector<std::string>{"MessageDialog", "ConfirmDialog"}));
    Seconds(0.3f);
    PressKey(engine::Key::Escape);
    // The window leaves the open list as soon as its hide starts. Its hideComplete comes only
    // after the next 0.3 s, so the list and the events disagree for that time.
    EXPECT_EQ(Open(), (std::vector<std::string>{"MessageDialog"}));
    // The order matters: the back key raises cancel first and then starts the hide, so a cancel
    // handler still runs on a window that is not yet hiding.
    EXPECT_EQ(events,
              (std::vector<std::string>{"ConfirmDialog:showComplete", "ConfirmDialog:cancel",
                                        "ConfirmDialog:hideStart"}));
    Seconds(0.3f);
    EXPECT_EQ(events.back(), "ConfirmDialog:hideComplete");
    EXPECT_TRUE(message->shown());
}

TEST_F(WindowsTest, ASettingsCallerTapsAndOpensItsWindowOnTheWindowLayer) {
    engine::Node& button = engine::CreateNode("SettingsButton");
    auto& caller = button.AddComponent<WindowsCaller>();
    // One call does both things checked below: it plays the tap sound and opens the window by its
    // name.
    caller.OpenSettingsWindow();
    EXPECT_EQ(sounds, std::vector<std::string>{"button_tap"});
    EXPECT_EQ(Open(), std::vector<std::string>{"SettingsWindow"});
    Window* settings = WM::GetOpenedWindow("SettingsWindow");
    ASSERT_NE(settings, nullptr);
    // The layer decides the parent node, so a window opened on another layer would fail here
    // although its name is in the open list.
    EXPECT_EQ(settings->node().parent(), WM::instance()->windowsLayer.get());
    EXPECT_STREQ(WindowsCaller::NameOf(WindowsCaller::WindowName::DebugSettingsWindow),
                 "DebugSettingsWindow");
}

// The lift needs two things at once, a keyboard on screen and a focused field. The test takes away
// each of them in turn and expects the content to return to 0 both times.
TEST_F(WindowsTest, AnInputDialogRisesOverItsOnScreenKeyboardAndSettlesWhenItGoes) {
    auto* dialog =
        dynamic_cast<InputDialog*>(WM::ShowWindow(InputDialog::kName, Layer::Dialog, true));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->container && dialog->inputField);
    auto* content = dialog->container->GetComponent<engine::RectTransform>();
    ASSERT_EQ(content->localPosition().y, 0.f);
    auto& input = eng().input();
    // Stands in for a device keyboard. No field has focus yet, so the dialog must stay where it
    // is.
    input.OverrideScreenKeyboard(true);
    Seconds(0.3f);
    EXPECT_EQ(content->localPosition().y, 0.f) << "a keyboard for no field moves nothing";
    dialog->inputField->ActivateInputField();
    // A quarter of a second falls inside the slide, so the height is strictly between 0 and
    // kKeyboardLift. The 0.3 s that follow are enough to finish it.
    Seconds(0.25f);
    EXPECT_TRUE(dialog->keyboardShown());
    const float halfway = content->localPosition().y;
    EXPECT_GT(halfway, 0.f);
    EXPECT_LT(halfway, InputDialog::kKeyboardLift);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(content->localPosition().y, InputDialog::kKeyboardLift);
    input.OverrideScreenKeyboard(false);  // the player closed the keyboard
    Seconds(0.6f);
    EXPECT_FALSE(dialog->keyboardShown());
    EXPECT_FLOAT_EQ(content->localPosition().y, 0.f);
    // The field was not deactivated when the keyboard went, so bringing the keyboard back is
    // enough to lift the content again.
    input.OverrideScreenKeyboard(true);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(content->localPosition().y, InputDialog::kKeyboardLift);
    dialog->inputField->DeactivateInputField();  // focus gone
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(content->localPosition().y, 0.f);
    // An empty optional ends the override, and the input reports the real state again.
    input.OverrideScreenKeyboard(std::nullopt);
    EXPECT_FALSE(input.screenKeyboardShown()) << "no on-screen keyboard here";
}

TEST_F(WindowsTest, AWindowAskedForWhileItClosesIsMadeAfreshAndKeepsItsPlace) {
    // Held by Ref because the window is destroyed during the test; a plain pointer could not be
    // tested for that.
    engine::Ref<Window> first = WM::ShowWindow("MessageDialog", Layer::Window, true);
    first->Close();
    ASSERT_TRUE(first);  // hiding
    engine::Ref<Window> second = WM::ShowWindow("MessageDialog", Layer::Window, false);
    // A hiding window is not brought back. The manager makes a second object under the same name
    // while the first one still exists.
    EXPECT_NE(second.get(), first.get());
    // Long enough for the first window's hide and the second one's show, which run side by side.
    // The end of the first must not take the second out of the list.
    Seconds(0.5f);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->showComplete());
    EXPECT_EQ(WM::GetOpenedWindows(), (std::vector<Window*>{second.get()}));
    // The map still names the live one: asking again gives it back.
    EXPECT_EQ(WM::ShowWindow("MessageDialog", Layer::Window, false), second.get());
}

TEST_F(WindowsTest, AWindowShownTwiceStandsTwiceAndLeavesTheListWhenDestroyed) {
    Window* alert = WM::ShowWindow("AlertDialog", Layer::Dialog, true);
    Window* other = WM::ShowWindow("MessageDialog", Layer::Window, true);
    Watch(*alert);
    // Asking for a window that is already open returns the same object and adds another entry for
    // it, so the list below holds three entries for two windows.
    EXPECT_EQ(WM::ShowWindow("AlertDialog", Layer::Dialog, false), alert);
    EXPECT_TRUE(events.empty());  // the show did not restart
    EXPECT_EQ(Open(), (std::vector<std::string>{"AlertDialog", "MessageDialog", "AlertDialog"}));
    EXPECT_EQ(WM::GetOpenedWindow("AlertDialog"), alert);
    WM::HideWindow(*alert, false);
    // Hiding takes away one entry, 3 - 1 = 2, and the alert's other entry stays until the object
    // is destroyed.
    EXPECT_EQ(WM::openedWindowsCount(), 2);
    Seconds(0.3f);
    // Destroyed: every entry of it is gone, the other window stays.
    EXPECT_EQ(WM::GetOpenedWindows(), (std::vector<Window*>{other}));
}

TEST_F(WindowsTest, HidingAllKeepsOnlyWindowsMarkedToStay) {
    WM::ShowWindow("MessageDialog", Layer::Window, true);
    // The flag is what HideAllWindows looks at; the alert is left out of the hide events and is
    // still open after the frame.
    WM::ShowWindow("AlertDialog", Layer::Dialog, true)->keepOnSceneChange = true;
    WM::ShowWindow("ConfirmDialog", Layer::Dialog, true);
    std::vector<std::string> hidden;
    int all = 0;
    // The event is a static member and the handler refers to locals of this test, so the
    // subscription is held by an object declared after them and destroyed before them.
    const engine::testing::Listening listening1(WM::OnWindowHide, [&](Window& w, bool immediate) {
        EXPECT_TRUE(immediate);
        hidden.push_back(w.type);
    });
    const engine::testing::Listening listening2(WM::OnAllWindowsHide, [&](bool) { ++all; });
    WM::HideAllWindows(true);
    // Windows are hidden from the last opened to the first. The event for all windows comes once,
    // however many were hidden.
    EXPECT_EQ(hidden, (std::vector<std::string>{"ConfirmDialog", "MessageDialog"}));
    EXPECT_EQ(all, 1);
    Frame();
    EXPECT_EQ(Open(), (std::vector<std::string>{"AlertDialog"}));
}

// An alert class whose name is that of another template, which carries another class.
struct AlertNamedConfirm : AlertDialog {
    // Hides the name inherited from AlertDialog, so the show by class asks for the confirm
    // template while expecting an alert.
    static constexpr const char* kName = "ConfirmDialog";
};

TEST_F(WindowsTest, ShowWindowByClassGivesNoneForAnotherClass) {
    EXPECT_NE(WM::ShowWindow<AlertDialog>(Layer::Dialog, true), nullptr);
    // A null result does not mean that nothing opened: the window was made and is open, as the
    // next check shows, but it is not of the class asked for.
    EXPECT_EQ(WM::ShowWindow<AlertNamedConfirm>(Layer::Dialog, true), nullptr);
    EXPECT_TRUE(WM::IsWindowOpened("ConfirmDialog"));
}

TEST_F(WindowsTest, CenterWindowShowsAtOnceOrAnimatesAndAHideStopsAShow) {
    auto* alert = WM::ShowWindow<AlertDialog>(Layer::Dialog, true);
    Watch(*alert);  // watched after the immediate show: it has shown already
    EXPECT_TRUE(alert->showComplete());
    EXPECT_FLOAT_EQ(alert->container->alpha, 1.f);
    EXPECT_FLOAT_EQ(alert->container->node().transform().localScale().x, 1.f);

    auto* confirm =
        dynamic_cast<ConfirmDialog*>(WM::ShowWindow("ConfirmDialog", Layer::Dialog, false));
    Watch(*confirm);
    // Three frames leave the fade partway, so the alpha is neither 0 nor 1 and the close that
    // follows interrupts a running show.
    Frames(3);
    EXPECT_GT(confirm->container->alpha, 0.f);
    EXPECT_LT(confirm->container->alpha, 1.f);
    confirm->Close();  // during the show
    Seconds(0.5f);
    // The show never completed on a closing window.
    for (const auto& e : events) EXPECT_NE(e, "ConfirmDialog:showComplete");
    EXPECT_FALSE(WM::IsWindowOpened("ConfirmDialog"));
}

TEST_F(WindowsTest, KeptBackgroundStaysVisibleToTheEndOfTheHide) {
    auto* dialog =
        dynamic_cast<CenterWindow*>(WM::ShowWindow("MessageDialog", Layer::Window, true));
    dialog->SetKeepBackgroundOnHide(true);
    // The backdrop is held by itself so the checks do not go through the dialog while it is
    // closing.
    engine::Ref<engine::CanvasGroup> backdrop = dialog->background;
    bool sawComplete = false;
    dialog->OnHideComplete.Add([&](Window&) {
        sawComplete = true;
        // Checked inside the handler because this is the end of the hide, the last point at which
        // the backdrop must still be opaque.
        EXPECT_FLOAT_EQ(backdrop->alpha, 1.f);
    });
    dialog->Close();
    // At 0.1 s the hide is still running; at 0.3 s in all it has completed.
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(backdrop->alpha, 1.f);
    Seconds(0.2f);
    EXPECT_TRUE(sawComplete);
}

// Two clocks are told apart here. With the time scale at 0 the fade still finishes, but six
// seconds use up none of the stay.
TEST_F(WindowsTest, PopUpStaysForItsTimeOfGameTime) {
    engine::Ref<Window> popup = WM::ShowWindow("PopUpWindow", Layer::Window, false);
    eng().clock().SetTimeScale(0.f);
    Seconds(6.f);  // its fade runs in real time; its stay waits for game time
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->showComplete());
    eng().clock().SetTimeScale(1.f);
    // The stay is counted from when game time runs again: shown at 2.9 s, hiding at 3.1 s. The
    // last 1.1 s let the hide finish and the window be destroyed.
    Seconds(2.9f);
    EXPECT_TRUE(popup->shown());
    Seconds(0.2f);
    EXPECT_FALSE(popup->shown());
    Seconds(1.1f);
    EXPECT_FALSE(popup);
}

TEST_F(WindowsTest, SideWindowSlidesToWhereverItsContentNowIs) {
    auto& root = engine::CreateNode("Side");
    root.AddComponent<engine::RectTransform>();
    auto& content = root.AddChild("container");
    auto& rect = content.AddComponent<engine::RectTransform>();
    auto& group = content.AddComponent<engine::CanvasGroup>();
    // Built by hand and not through the manager. The container is assigned before the window joins
    // the node, because the group is expected to refuse input right after that.
    auto made = std::make_unique<SideWindow>();
    made->container.Reset(&group);
    auto& side = static_cast<SideWindow&>(root.AddComponent(std::move(made)));
    EXPECT_FALSE(group.interactable);
    // Moved after the window was added, so the slide has to read its target when Show is called.
    rect.SetAnchoredPosition({0.f, 300.f});
    side.Show(false);
    Frame();
    // The start lies 800 below the target, 300 - 800 = -500, so after one frame the content is
    // still under 0.
    EXPECT_LT(rect.localPosition().y, 0.f);  // coming up from 800 below
    Seconds(0.6f);
    EXPECT_NEAR(rect.localPosition().y, 300.f, 1e-3f);
    EXPECT_TRUE(side.showComplete());
    EXPECT_TRUE(group.interactable);
}

TEST_F(WindowsTest, ButtonAnimatorShowsOnceAndShrinksFromWhereItIs) {
    auto& n = engine::CreateNode("Button");
    auto& animator = n.AddComponent<WindowButtonAnimator>();
    // Adding the animator already scales the button to zero, before any call to Show.
    EXPECT_EQ(n.transform().localScale(), glm::vec3(0.f));
    int shows = 0, hides = 0;
    animator.OnShowComplete.Add([&](WindowPartAnimator&) { ++shows; });
    animator.OnHideComplete.Add([&](WindowPartAnimator&) { ++hides; });
    // The second call comes while the first show is running and must not add a completion of its
    // own.
    animator.Show(false, 0.f);
    animator.Show(false, 0.f);
    Seconds(0.05f);
    const float partway = n.transform().localScale().y;
    EXPECT_GT(partway, 0.f);
    animator.Hide(false, 0.f);
    Frame();
    // The hide starts from the scale reached so far. If it started from full size, the button
    // would jump up here; the small margin allows for rounding.
    EXPECT_LT(n.transform().localScale().y, partway + 1e-4f);
    EXPECT_GT(n.transform().localScale().y, 0.f);
    Seconds(0.3f);
    EXPECT_EQ(n.transform().localScale(), glm::vec3(0.f));
    // The interrupted show never reports completion, so the counter stays at 0 until the later
    // show runs to its end.
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(hides, 1);
    animator.Show(false, 0.f);
    Seconds(0.5f);
    EXPECT_EQ(shows, 1);
    EXPECT_NEAR(n.transform().localScale().x, 1.f, 1e-4f);
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(WindowsTest, ADeferredShowWaitsATenthOfRealTimeAndAHideCancelsIt) {
    eng().clock().SetTimeScale(0.f);  // real time, not game time
    Window* waiting = WM::ShowDialogDeffered("MessageDialog", Layer::Window);
    Watch(*waiting);
    // A waiting window already counts as shown although its showStart has not been raised.
    EXPECT_TRUE(waiting->shown());
    // Checked at 0.05 s and at 0.15 s, on either side of the tenth of a second.
    Seconds(0.05f);
    EXPECT_TRUE(events.empty());
    Seconds(0.1f);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "MessageDialog:showStart");

    engine::Ref<Window> cancelled = WM::ShowDialogDeffered("AlertDialog", Layer::Dialog);
    Watch(*cancelled);
    // Drops the first window's events, so what is left to count can only come from what follows.
    events.clear();
    // Closed before the wait is over. The window is still destroyed, but its show must never
    // start.
    cancelled->Close();
    Seconds(0.5f);
    EXPECT_EQ(std::count(events.begin(), events.end(), "AlertDialog:showStart"), 0);
    EXPECT_FALSE(cancelled);
}

TEST_F(WindowsTest, InputDialogHandsOverTheTypedText) {
    auto* input = dynamic_cast<InputDialog*>(WM::ShowWindow("InputDialog", Layer::Dialog, true));
    ASSERT_NE(input, nullptr);
    std::string got;
    input->OnInput.Add([&](InputDialog&, const std::string& text) { got = text; });
    input->inputField->SetText("Berry tart");
    // One click hands the text to the listeners at once, plays the tap and starts the hide, so the
    // text is checked before time moves and the closing after it.
    input->OnOkButtonClick();
    EXPECT_EQ(got, "Berry tart");
    EXPECT_EQ(sounds, (std::vector<std::string>{"button_tap"}));
    Seconds(0.3f);
    EXPECT_FALSE(WM::IsWindowOpened("InputDialog"));
}

}  // namespace
}  // namespace shell_test
