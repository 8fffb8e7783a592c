// The services' windows as the player meets them: an announcement from the
// news, the update alert that OK never closes, and the offers and notices.
#include "services/service_windows.h"

#include <gtest/gtest.h>

#include "../app/support/shell_fixture.h"
#include "app/dialogs/alert_dialog.h"
#include "app/windows/window.h"
#include "app/windows/windows_manager.h"
#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "services/ads/ad_prompt.h"
#include "services/ads/gate_windows.h"
#include "services/ads/terms_window.h"
#include "platform/links.h"
#include "platform/platform.h"
#include "services/news/announcement_manager.h"
#include "services/service_host.h"
#include "services/sharing/contact_window.h"

namespace {

using WM = WindowsManager;

// Each test opens a window through the hook, host call or window manager that leads to it, lets
// fixed time pass, and then taps nodes by path. Time must run between opening and checking, and
// again between a tap and the check that a window has closed.
class ServiceWindowsTest : public shell_test::ShellTest {
  protected:
    ServiceWindowsTest() {
        engine::Scenes().LoadScene(ScenesManager::kTransitScene);
        RegisterServiceWindows();
    }
    ~ServiceWindowsTest() override {
        // The announcement hooks and the host are shared by the whole process, so both return to
        // their empty state and no callback set by one test reaches the next.
        AnnouncementManager::windows = {};
        ServiceHost::Get() = ServiceHost{};
    }
    void TapOn(Window& w, const std::string& path) {
        engine::Node* n = w.node().Find(path);
        ASSERT_NE(n, nullptr) << path;
        // The tap goes to the centre of the node's rectangle on screen and does not call the
        // button's handler, so the test also covers that the button can be reached there.
        Tap(n->GetComponent<engine::RectTransform>()->worldRect().center());
    }
    std::string TextOf(Window& w, const std::string& path) {
        engine::Node* n = w.node().Find(path);
        return n ? n->GetComponent<engine::Text>()->text() : "<none>";
    }
};

TEST_F(ServiceWindowsTest, AnAnnouncementShowsItsTextsAndItsButtonReachesTheNews) {
    // No picture line: the holder stays hidden and nothing is fetched.
    const News::AnnouncementShared announcement(std::string("a"), std::string("New cakes are in!"),
                                                std::string("Show me"), std::nullopt,
                                                std::string("https://x.test/"));
    auto handle = AnnouncementManager::windows.showAnnouncement(announcement);
    ASSERT_NE(handle, nullptr);
    int shown = 0, pressed = 0;
    // Both handlers go on before any frame runs, so the end of the opening, which comes within the
    // next 0.4 s, is counted.
    handle->OnShowComplete.Add([&] { ++shown; });
    handle->OnButton.Add([&] { ++pressed; });
    Seconds(0.4f);
    Window* window = WM::GetOpenedWindow("AnnouncementWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->keepOnSceneChange);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(TextOf(*window, "container/message"), "New cakes are in!");
    EXPECT_EQ(TextOf(*window, "container/Button/Label"), "Show me");
    EXPECT_FALSE(window->node().Find("container/imageObj")->activeSelf());
    TapOn(*window, "container/Button");
    EXPECT_EQ(pressed, 1);
    // Pressing the button only raises OnButton. The window stays up until the holder of the handle
    // calls close(), and hidden turns true once that closing has run.
    EXPECT_FALSE(handle->hidden);
    handle->close();
    Seconds(0.5f);
    EXPECT_TRUE(handle->hidden);
    EXPECT_FALSE(WM::IsWindowOpened("AnnouncementWindow"));
}

TEST_F(ServiceWindowsTest, TheRequiredUpdateAlertStaysOpenThroughEveryOk) {
    int oks = 0;
    AnnouncementManager::windows.showRequiredUpdateAlert("Update", "Please update", "Update",
                                                         [&] { ++oks; });
    Seconds(0.4f);
    Window* alert = WM::GetOpenedWindow(AlertDialog::kName);
    ASSERT_NE(alert, nullptr);
    TapOn(*alert, "container/OkButton");
    // Escape counts as an OK here: one tap and one key press make the 2 expected below, and the
    // alert survives both.
    PressKey(engine::Key::Escape);
    Seconds(0.5f);
    EXPECT_EQ(oks, 2);
    EXPECT_TRUE(WM::IsWindowOpened(AlertDialog::kName));
}

TEST_F(ServiceWindowsTest, TheAdOfferRaisesWatchOnlyFromItsButton) {
    // Both buttons close the offer, but only the watch button raises the event: the first pass
    // expects 1 and the second 0. Each pass must end with the window closed, since the next one
    // opens it again under the same name.
    for (const bool watch : {true, false}) {
        Window* window = WM::ShowWindow("AdPrompt", WM::WindowLayer::Window, false);
        ASSERT_NE(window, nullptr);
        int watched = 0;
        window->GetComponent<AdPrompt>()->OnWatchAd.Add([&] { ++watched; });
        Seconds(0.4f);
        TapOn(*window, watch ? "container/WatchButton" : "container/CloseButton");
        Seconds(0.5f);
        EXPECT_EQ(watched, watch ? 1 : 0);
        EXPECT_FALSE(WM::IsWindowOpened("AdPrompt"));
    }
}

TEST_F(ServiceWindowsTest, TheConsentExplainerClosesByTapOutsideOnlyFromSettings) {
    for (const bool fromSettings : {false, true}) {
        Window* window = WM::ShowWindow("GDPRWindow", WM::WindowLayer::Window, false);
        ASSERT_NE(window, nullptr);
        // Set before any time runs, because the close button's visibility and the answer to a tap
        // outside both depend on it.
        window->GetComponent<GDPRWindow>()->openFromSettings = fromSettings;
        Seconds(0.4f);
        EXPECT_EQ(window->node().Find("container/CloseButton")->activeSelf(), fromSettings);
        // A point near the screen's corner, away from the window's container. With fromSettings
        // false the window must ignore this tap, and with true it must close.
        Tap({20.f, 20.f});
        Seconds(0.5f);
        EXPECT_EQ(WM::IsWindowOpened("GDPRWindow"), !fromSettings);
        // In this pass the window is still open after the outside tap. Answering Yes raises OnYes
        // once and closes it, which leaves nothing open for the second pass.
        if (!fromSettings) {
            int yes = 0;
            window->GetComponent<GDPRWindow>()->OnYes.Add([&] { ++yes; });
            TapOn(*window, "container/YesButton");
            Seconds(0.5f);
            EXPECT_EQ(yes, 1);
            EXPECT_FALSE(WM::IsWindowOpened("GDPRWindow"));
        }
    }
}

// A button with a message behind it opens the message; its one button closes it with a tap.
TEST_F(ServiceWindowsTest, AMessageButtonOpensTheMessageAndItsButtonClosesIt) {
    std::vector<std::string> sounds;
    ServiceHost::Get().playSound = [&](const std::string& s) { sounds.push_back(s); };
    auto& button = engine::CreateNode("MessageButton").AddComponent<UAMessageButton>();
    // The node is created here with just this component and has no place on screen to tap, so the
    // click is called directly.
    button.OnClick();
    Seconds(0.4f);
    Window* message = WM::GetOpenedWindow("UAMessage");
    ASSERT_NE(message, nullptr);
    TapOn(*message, "container/OkButton");
    Seconds(0.5f);
    EXPECT_FALSE(WM::IsWindowOpened("UAMessage"));
    // One sound is expected for the whole sequence of opening the message and closing it.
    EXPECT_EQ(sounds, std::vector<std::string>{"button_tap"});
}

TEST_F(ServiceWindowsTest, TheHostsMessagesAndWaitingGoThroughTheWindows) {
    auto& host = ServiceHost::Get();
    host.showMessage("Done");
    Seconds(0.4f);
    EXPECT_TRUE(WM::IsWindowOpened("MessageDialog"));
    // The waiting window opens while the message is still up, so the two must be able to stand
    // together. The returned handle is the way to close it, and its hidden flag can still be read
    // after the window has gone.
    auto waiting = host.showWaiting("Wait");
    ASSERT_NE(waiting, nullptr);
    Seconds(0.4f);
    EXPECT_TRUE(WM::IsWindowOpened("WaitingWindow"));
    waiting->close();
    Seconds(0.5f);
    EXPECT_TRUE(waiting->hidden);
}

// Both links of the terms open their page and leave the terms up; only Accept closes them.
TEST_F(ServiceWindowsTest, TheTermsLinksOpenTheirPagesAndOnlyAcceptCloses) {
    // Notes each address in place of opening it and returns true, as an opener that succeeded
    // would. It keeps a reference to the caller's list, so the list has to exist before the opener
    // is made.
    class RecordingLinks : public platform::LinkOpener {
      public:
        explicit RecordingLinks(std::vector<std::string>& opened) : opened_(opened) {}
        bool OpenUrl(const std::string& url) override {
            opened_.push_back(url);
            return true;
        }

      private:
        std::vector<std::string>& opened_;
    };
    std::vector<std::string> opened;
    platform::Platform::Get().SetLinks(std::make_unique<RecordingLinks>(opened));
    // The addresses are set before the window is opened, and the taps below must lead to exactly
    // these two.
    ServiceHost::Get().SetDeployment(engine::DeploymentSettings::FromText(
        R"({"termsUrl":"https://x.test/terms","privacyUrl":"https://x.test/privacy"})"));
    Window* window = WM::ShowWindow(TermsWindow::kName, WM::WindowLayer::Window, false);
    ASSERT_NE(window, nullptr);
    window->GetComponent<TermsWindow>()->continuesStartUp = false;
    Seconds(0.4f);
    TapOn(*window, "container/TermsButton");
    TapOn(*window, "container/PrivacyButton");
    Seconds(0.5f);
    // The exact comparison covers the order and also that each tap opens its page just once.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://x.test/terms", "https://x.test/privacy"}));
    // Asserted, not merely expected, because the Accept tap that follows needs the window to be
    // there.
    ASSERT_TRUE(WM::IsWindowOpened(TermsWindow::kName));
    TapOn(*window, "container/AcceptButton");
    Seconds(0.5f);
    EXPECT_FALSE(WM::IsWindowOpened(TermsWindow::kName));
}

}  // namespace
