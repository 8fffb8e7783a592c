/*
 * Opens dialogs through WindowsManager, works them by taps and the Escape key, then checks which
 * events were raised and whether the window is still open. Tests subscribe to the returned window
 * after opening it and only then tap. Answers collect in said in the order they were raised, so a
 * check on it covers order and number. The waits before the checks give a closing window time to
 * go.
 */
#include "app/dialogs/alert_dialog.h"
#include "app/dialogs/confirm_dialog.h"
#include "app/dialogs/message_dialog.h"
#include "app/dialogs/progress_dialog.h"
#include "app/windows/windows_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "support/shell_fixture.h"

namespace shell_test {
namespace {

using WM = WindowsManager;
using Layer = WindowsManager::WindowLayer;

class DialogsTest : public ShellTest {
  protected:
    DialogsTest() { engine::Scenes().LoadScene(ScenesManager::kTransitScene); }
    // Taps the middle of a node of a window's template.
    void TapOn(Window& w, const char* path) {
        Frame();  // laid out
        engine::Node* n = w.node().Find(path);
        // A failed ASSERT leaves only this helper: the test is marked failed but goes on without
        // the tap.
        ASSERT_NE(n, nullptr) << path;
        Tap(n->GetComponent<engine::RectTransform>()->worldRect().center());
    }
    // A point on the backdrop, outside every dialog card.
    void TapOutside() { Tap({40.f, 40.f}); }
    std::vector<std::string> said;
};

TEST_F(DialogsTest, EveryWayOutOfAnAlertSaysOk) {
    AlertDialog* alert = WM::Alert("Error", "Something broke", "OK");
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Title(), "Error");
    alert->OnCancel.Add([&](Window&) { said.push_back("cancel"); });
    alert->OnOk.Add([&](AlertDialog&) { said.push_back("ok"); });
    Seconds(0.3f);
    // Escape raises OnCancel first and OnOk after it, with a single tap sound for both.
    PressKey(engine::Key::Escape);
    EXPECT_EQ(said, (std::vector<std::string>{"cancel", "ok"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"button_tap"}));
    Seconds(0.3f);
    EXPECT_FALSE(WM::IsWindowOpened("AlertDialog"));

    // Kept open: OK is said on every press and the alert stays.
    alert = WM::Alert("Wait", "Not yet", "OK");
    // Now the OK button and a tap on the backdrop raise OnOk once each, which makes two, and
    // neither closes the alert.
    alert->allowClose = false;
    int oks = 0;
    alert->OnOk.Add([&](AlertDialog&) { ++oks; });
    Seconds(0.3f);
    TapOn(*alert, "container/OkButton");
    TapOutside();
    Seconds(0.3f);
    EXPECT_EQ(oks, 2);
    EXPECT_TRUE(WM::IsWindowOpened("AlertDialog"));
}

TEST_F(DialogsTest, ConfirmAnswersOnlyByItsButtons) {
    ConfirmDialog* confirm = WM::ShowConfirm("Leave?", Layer::Dialog, false);
    confirm->OnYes.Add([&](ConfirmDialog&) { said.push_back("yes"); });
    confirm->OnNo.Add([&](ConfirmDialog&) { said.push_back("no"); });
    confirm->OnClose.Add([&](ConfirmDialog&) { said.push_back("close"); });
    Seconds(0.3f);
    // A tap on the backdrop closes this dialog without any of the three answers, so a caller must
    // not count on getting one.
    TapOutside();
    Seconds(0.3f);
    EXPECT_TRUE(said.empty());
    EXPECT_FALSE(WM::IsWindowOpened("ConfirmDialog"));

    const std::pair<const char*, const char*> buttons[] = {{"container/YesButton", "yes"},
                                                           {"container/NoButton", "no"},
                                                           {"container/CloseButton", "close"}};
    for (auto [button, answer] : buttons) {
        // Both lists are cleared so that nothing from the round before can satisfy the checks. A
        // button that raised two answers would show as an extra entry.
        said.clear();
        sounds.clear();
        confirm = WM::ShowConfirm("Leave?", Layer::Dialog, false);
        confirm->OnYes.Add([&](ConfirmDialog&) { said.push_back("yes"); });
        confirm->OnNo.Add([&](ConfirmDialog&) { said.push_back("no"); });
        confirm->OnClose.Add([&](ConfirmDialog&) { said.push_back("close"); });
        Seconds(0.3f);
        TapOn(*confirm, button);
        Seconds(0.3f);
        EXPECT_EQ(said, (std::vector<std::string>{answer}));
        EXPECT_EQ(sounds, (std::vector<std::string>{"button_tap"}));
        EXPECT_FALSE(WM::IsWindowOpened("ConfirmDialog")) << button;
    }
}

TEST_F(DialogsTest, DialogsThatStayOpenWhenAsked) {
    MessageDialog* message = WM::ShowMessage("Hello", Layer::Window, true);
    EXPECT_EQ(message->Message(), "Hello");
    // This keeps the window open, but OnOk is still raised.
    message->closeOnOk = false;
    int oks = 0;
    message->OnOk.Add([&] { ++oks; });
    TapOn(*message, "container/OkButton");
    EXPECT_EQ(oks, 1);
    EXPECT_TRUE(WM::IsWindowOpened("MessageDialog"));

    auto* progress =
        dynamic_cast<ProgressDialog*>(WM::ShowWindow("ProgressDialog", Layer::Window, true));
    // This stops the closing, not the event: the backdrop tap still counts as outside. The tap on
    // the card counts only as inside, so both end at 1.
    progress->SetOutsideClose(false);
    int inside = 0, outside = 0;
    progress->OnClickInside.Add([&] { ++inside; });
    progress->OnClickOutside.Add([&] { ++outside; });
    TapOn(*progress, "container");
    TapOutside();
    Seconds(0.6f);
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 1);
    EXPECT_TRUE(WM::IsWindowOpened("ProgressDialog"));
    // The setting also works on a window that is already open: the next tap outside closes it.
    progress->SetOutsideClose(true);
    TapOutside();
    Seconds(0.6f);
    EXPECT_FALSE(WM::IsWindowOpened("ProgressDialog"));

    // No setting is changed here: the waiting window stays through both Escape and the backdrop as
    // it comes.
    WM::ShowWindow("WaitingWindow", Layer::Window, true);
    PressKey(engine::Key::Escape);
    TapOutside();
    Seconds(0.3f);
    EXPECT_TRUE(WM::IsWindowOpened("WaitingWindow"));
}

TEST_F(DialogsTest, WaitingWindowButtonIsHiddenUntilShownAndReportsClicks) {
    auto* waiting = dynamic_cast<WaitingWindowWithButton*>(
        WM::ShowWindow("WaitingWindowWithButton", Layer::Window, true));
    ASSERT_NE(waiting, nullptr);
    Frame();
    // The template holds the button but keeps it inactive; the caller switches it on through
    // button(), and a tap then raises OnButtonClick.
    EXPECT_FALSE(waiting->button()->activeSelf());
    int clicks = 0;
    waiting->OnButtonClick.Add([&] { ++clicks; });
    waiting->button()->SetActive(true);
    Frame();
    TapOn(*waiting, "container/m_button");
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace shell_test
