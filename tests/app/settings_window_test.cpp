/*
 * Exercises the settings window and the windows it opens against the stored profile. Open() shows
 * the window and runs two frames; a test then flips a switch, picks an entry or answers a dialog,
 * and compares the stored value with what the controls show. The later tests deal with work that
 * runs over many frames, clearing the cache and loading the designer's catalogue, and destroy the
 * window or dialog in the middle to see that the work still ends properly.
 */
#include "app/settings/settings_window.h"

#include "app/game_setup.h"
#include "app/look/language_window.h"
#include "app/look/strings.h"
#include "app/look/themes_window.h"
#include "app/look/ui_palette.h"
#include "app/ui/custom_toggle.h"
#include "app/windows/windows_manager.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/desktop/desktop_notifications.h"
#include "platform/platform.h"
#include "services/service_host.h"
#include "support/shell_fixture.h"

namespace {

class SettingsWindowTest : public shell_test::ShellTest {
protected:
    // The reference is good only while this window exists, so a test that closes the window has to
    // open another.
    SettingsWindow& Open() {
        auto* w = dynamic_cast<SettingsWindow*>(
            WindowsManager::ShowWindow(SettingsWindow::kName, WindowsManager::WindowLayer::Window, true));
        EXPECT_NE(w, nullptr);
        Frames(2);
        return *w;
    }
    static std::vector<std::string> Captions(const engine::Dropdown& list) {
        std::vector<std::string> out;
        for (const auto& o : list.options) out.push_back(o->text);
        return out;
    }
};

TEST_F(SettingsWindowTest, FrameRatesListTheStoredModeFirstAndRefuseWhatTheScreenCannotShow) {
    // The screen's rate is read through a replaceable function, so the result does not depend on
    // the display the test runs on.
    SettingsWindow::refreshRate = [] { return 60; };
    Profile::SetFrameRateMode(Profile::FrameRateMode::Target30);
    auto& w = Open();
    auto& list = *w.framerateModeDropdown;
    // The stored mode moves to the front, and the rest keep the fixed order Default, 30, 60, 90,
    // 120 without it.
    EXPECT_EQ(Captions(list), (std::vector<std::string>{"30 FPS", "Default", "60 FPS", "90 FPS", "120 FPS"}));
    list.SetValue(3);  // 90 FPS on a 60 Hz screen
    Frames(2);
    // A refused pick must leave no trace: the stored mode and the first entry stay as they were,
    // and a message tells the player.
    EXPECT_EQ(Profile::frameRateMode(), Profile::FrameRateMode::Target30);
    EXPECT_EQ(list.options[0]->text, "30 FPS");
    EXPECT_TRUE(WindowsManager::IsWindowOpened("MessageDialog"));
    // Index 2 is still 60 FPS, because the refusal did not reorder the list. Accepting it moves 60
    // FPS to the front and puts 30 FPS back between Default and 90 FPS.
    list.SetValue(2);
    EXPECT_EQ(Profile::frameRateMode(), Profile::FrameRateMode::Target60);
    EXPECT_EQ(Captions(list), (std::vector<std::string>{"60 FPS", "Default", "30 FPS", "90 FPS", "120 FPS"}));
    // The check tolerates a screen that reports slightly less than its nominal rate: 59 is enough
    // for 60 and 119 for 120, but 88 is too little for 90. The device default passes even at a
    // rate of 1.
    for (auto [mode, rate, ok] : {std::tuple{Profile::FrameRateMode::Target60, 59, true},
                                  {Profile::FrameRateMode::Target90, 88, false},
                                  {Profile::FrameRateMode::Target120, 119, true},
                                  {Profile::FrameRateMode::DeviceDefault, 1, true}})
        EXPECT_EQ(SettingsWindow::CheckScreenForFramerate(mode, rate), ok) << rate;
}

TEST_F(SettingsWindowTest, SwitchesMirrorSettingsWithoutEchoAndWriteWhenFlipped) {
    Profile::SetIsShowFill(false);
    int changes = 0;
    auto& w = Open();
    // The listener is added after the window has filled its switches, so the count of 1 belongs to
    // the flip alone.
    w.showFillCheckbox->OnValueChanged.Add([&](bool) { ++changes; });
    EXPECT_FALSE(w.showFillCheckbox->value());
    EXPECT_EQ(w.showFillCheckbox->knobX(), 0.f);
    EXPECT_FALSE(w.enableSoundRow->activeSelf());
    EXPECT_FALSE(w.touchEffectVibrationRow->activeSelf());
    w.showFillCheckbox->InvertState();
    EXPECT_TRUE(Profile::isShowFill());
    EXPECT_EQ(changes, 1);
    // The setting changes at once, but the knob needs time to slide from 0 to its far end.
    Seconds(0.5f);
    EXPECT_EQ(w.showFillCheckbox->knobX(), w.showFillCheckbox->maxXPos());
}

TEST_F(SettingsWindowTest, ATapAnywhereOnASwitchRowFlipsItsSwitchOnce) {
    Profile::SetIsShowFill(false);
    auto& w = Open();
    int changes = 0;
    w.showFillCheckbox->OnValueChanged.Add([&](bool) { ++changes; });
    engine::Node* row = w.node().Find("container/Viewport/Content/ShowFillRow");
    ASSERT_NE(row, nullptr);
    // Three taps must give on, off, on. If the row and the switch both handled one tap, the value
    // would flip twice and end where it began, which this variable brings to light.
    bool expected = false;
    for (const char* part : {"Label", "Icon", "Switch"}) {
        SCOPED_TRACE(part);
        Tap(row->Find(part)->GetComponent<engine::RectTransform>()->worldRect().center());
        expected = !expected;
        EXPECT_EQ(Profile::isShowFill(), expected);
        EXPECT_EQ(w.showFillCheckbox->value(), expected);
    }
    EXPECT_EQ(changes, 3);
}

TEST_F(SettingsWindowTest, TheNotificationsSwitchShowsWhatThePlatformAllows) {
    // Switching on asks the system; a refusal leaves the switch off and says where to change it.
    // The services read and write the player's setting, as the game links them at its start.
    auto& host = ServiceHost::Get();
    // The host is shared beyond this test, so both of its functions are kept here and put back at
    // the end.
    const auto keptRead = host.isNotificationsAllowed;
    const auto keptWrite = host.setNotificationsAllowed;
    host.isNotificationsAllowed = [] { return Profile::IsNotificationsAllowed(); };
    host.setNotificationsAllowed = [](bool v) { Profile::SetIsNotificationsAllowed(v); };
    for (const auto answer : {platform::NotificationPermission::Allowed,
                              platform::NotificationPermission::DeniedDontAskAgain}) {
        const bool allowed = answer == platform::NotificationPermission::Allowed;
        SCOPED_TRACE(allowed ? "allowed" : "denied");
        // A system that asks first (Android 13 and later), answered as this case says.
        const std::string folder = eng().options().dataDir + (allowed ? "/allowing" : "/denying");
        std::filesystem::create_directories(folder);
        auto device = std::make_unique<platform::DesktopNotifications>(eng().clock(), folder, 33);
        // The answer is set before the device is moved into the platform, because the local
        // pointer is empty afterwards.
        device->permissionAnswer = answer;
        platform::Platform::Get().SetNotifications(std::move(device));
        // The setting is off before the window opens, so the switch starts off and the flip below
        // is a request to switch on.
        Profile::SetIsNotificationsAllowed(false);
        auto& w = Open();
        auto& toggle = *w.notificationsCheckbox;
        ASSERT_FALSE(toggle.value());
        toggle.InvertState();
        // The order matters: the flip puts the question, Update() delivers the answer, and the
        // frames after it let the switch and any message follow.
        Frames(1);
        GameSetup::Update();  // the system answers, as the game loop lets it each frame
        Frames(3);
        EXPECT_EQ(Profile::IsNotificationsAllowed(), allowed);
        EXPECT_EQ(toggle.value(), allowed);
        EXPECT_EQ(WindowsManager::IsWindowOpened("MessageDialog"), !allowed);
        if (allowed) {
            toggle.InvertState();
            EXPECT_FALSE(Profile::IsNotificationsAllowed()) << "switching off needs no question";
        }
        // Closes the settings and any message, so the next round opens a window that reads the
        // setting afresh.
        WindowsManager::HideAllWindows(true);
        Frames(2);
    }
    host.isNotificationsAllowed = keptRead;
    host.setNotificationsAllowed = keptWrite;
}

TEST_F(SettingsWindowTest, PickingALanguageRelabelsTheOpenSettingsAndStoresIt) {
    auto& w = Open();
    // The same text object is read before and after the choice, so the open window has to be
    // relabelled in place; a reopened one would not do.
    auto* title = w.node().Find("container/title")->GetComponent<engine::Text>();
    EXPECT_EQ(title->text(), "Settings");
    w.OnLanguageButtonClick();
    Frames(20);
    auto* languages = dynamic_cast<LanguageWindow*>(WindowsManager::GetOpenedWindow("LanguageWindow"));
    ASSERT_NE(languages, nullptr);
    engine::Node* russian = nullptr;
    languages->node().Visit([&](engine::Node& n) {
        if (n.name() == "LanguageItem (ru)") russian = &n;
    });
    ASSERT_NE(russian, nullptr);
    // The item carries its language's own name, even while the settings are still in English.
    EXPECT_EQ(russian->Find("Label")->GetComponent<engine::Text>()->text(), "Русский");
    russian->GetComponent<LanguageItem>()->OnButtonClick();
    Frames(2);
    EXPECT_EQ(prefs().GetString("Language"), "ru");
    EXPECT_EQ(title->text(), "Настройки");
    // The captions inside the dropdown have to follow the language too, not just the plain labels.
    EXPECT_EQ(w.framerateModeDropdown->options[0]->text, "Обычная");
}

TEST_F(SettingsWindowTest, TheThemeWindowSwitchesAtOnceAndRepaintsOpenSwitches) {
    auto& w = Open();
    w.OnColorSchemeButtonClick();
    Frames(20);
    auto* themes = dynamic_cast<ThemesWindow*>(WindowsManager::GetOpenedWindow(ThemesWindow::kName));
    ASSERT_NE(themes, nullptr);
    // Opened from the settings, the window says Ok; the test after this one covers the other
    // label.
    EXPECT_EQ(themes->OkButtonLabel->text(), Tr("Button_Ok"));
    themes->node().Find("container/DarkItem")->GetComponent<ThemesWindowItem>()->SetColorScheme();
    EXPECT_EQ(prefs().GetInt("ColorScheme"), 0);
    // The settings window below is still open and must take the dark colours without being shown
    // again. The colour compared is that of a toggle that is on.
    EXPECT_EQ(w.showFillCheckbox->backColor(), UIPalette::GetColor("CustomToggle_BackOn", UIPalette::kDark));
    EXPECT_EQ(themes->node().Find("container/DarkItem")->GetComponent<ThemesWindowItem>()->border->color(),
              ThemesWindowItem::kSelectedBorder);
}

// The lobby's first offer of the themes says Continue: the opener's label outlasts the window's
// first frame, and a tap outside does not close it.
TEST_F(SettingsWindowTest, TheFirstThemeOfferKeepsItsContinueLabelAndIgnoresOutsideTaps) {
    auto* themes = WindowsManager::ShowWindow<ThemesWindow>(WindowsManager::WindowLayer::Window, true);
    ASSERT_NE(themes, nullptr);
    themes->first = true;
    themes->SetOkButtonLabelValue(Tr("Button_Continue"));
    Frames(20);
    EXPECT_EQ(themes->OkButtonLabel->text(), Tr("Button_Continue"));
    themes->OnOutsideClick();
    // Sixty frames give a closing that the tap might have started the time to finish.
    Frames(60);
    EXPECT_TRUE(WindowsManager::IsWindowOpened(ThemesWindow::kName));
}

TEST_F(SettingsWindowTest, FeedbackTextsEscapeSpacesAsPercentTwenty) {
    // The letter é takes two bytes in UTF-8, C3 and A9, and each is escaped by itself. The plus
    // sign becomes %2B so that it cannot be read back as a space.
    EXPECT_EQ(SettingsWindow::EscapeMailText("a b+c\n\"é\""), "a%20b%2Bc%0A%22%C3%A9%22");
}

}  // namespace

#include "app/dialogs/confirm_dialog.h"
#include "app/dialogs/progress_dialog.h"
#include "app/scenes/scenes_manager.h"
#include "cake/datas.h"
#include "coloring/win/episode_complete_mark.h"
#include "engine/core/node.h"

#include <algorithm>

namespace {

// Follows one clearing from the question through the cancelled work to the dialog closing by
// itself. A cancelled run still ends with full progress and the completion mark.
TEST_F(SettingsWindowTest, ClearingTheCacheShowsItsStepsAndATapOutsideCancelsWithoutClosingUnderIt) {
    auto& w = Open();
    w.ClearBundleCache();
    Frames(20);
    auto* confirm = dynamic_cast<ConfirmDialog*>(WindowsManager::GetOpenedWindow("ConfirmDialog"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->title->text(), Tr("SettingsWindow_ClearCacheTitle"));
    confirm->SelectYes();
    Frames(2);
    auto* progress = dynamic_cast<ProgressDialog*>(WindowsManager::GetOpenedWindow(ProgressDialog::kName));
    ASSERT_NE(progress, nullptr);
    // The raw pointer cannot tell that the dialog is gone. This Ref can, so it is asserted before
    // the pointer is used again after a wait.
    engine::Ref<ProgressDialog> dialog(progress);
    EXPECT_FALSE(progress->outsideClose());
    // The dialog opens blank; the first step's text is there by 0.6 s.
    EXPECT_EQ(progress->Message(), "");
    Seconds(0.6f);
    EXPECT_EQ(progress->Message(), Tr("SettingsWindow_ClearProgressMessage"));
    progress->OnOutsideClick();  // cancels the clearing, keeps the dialog
    Frames(2);
    ASSERT_TRUE(dialog);
    // This dialog carries the completion mark, which replaces the message and fills from empty.
    auto* mark = progress->node().GetComponentInChildren<EpisodeCompleteMark>(true);
    ASSERT_NE(mark, nullptr);
    // Starts at the value of a full mark and keeps the lowest one seen while the mark is showing.
    // It reaches 0 only if the mark was seen empty; a mark that appeared already full would leave
    // it at 1.
    float least = 1.f;
    for (int frame = 0; frame < 72; ++frame) {
        Frames(1);
        if (mark->node().activeInHierarchy()) least = std::min(least, mark->Value());
    }
    ASSERT_TRUE(dialog);
    EXPECT_EQ(progress->Progress(), 1.f);
    EXPECT_EQ(progress->Message(), "");
    EXPECT_TRUE(mark->node().activeSelf());
    EXPECT_EQ(least, 0.f);
    Seconds(0.5f);
    EXPECT_EQ(mark->Value(), 1.f);
    Seconds(2.f);
    EXPECT_FALSE(WindowsManager::IsWindowOpened(ProgressDialog::kName));
    // GoogleTest evaluates the streamed part only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The designer's way in closes the settings before the catalogue is loaded: the load must not
// die with the window, or the catalogue stays loading and the designer never opens.
TEST_F(SettingsWindowTest, TheDesignersCatalogueLoadOutlivesTheClosedSettings) {
    // The catalogue must not be loaded yet, or the wait below would succeed without any load.
    ASSERT_FALSE(Datas::IsInited());
    auto& w = Open();
    w.OpenLevelConstructor();
    // The window is destroyed before another frame runs, so the load has to finish without it.
    engine::DestroyImmediate(w.node());
    ASSERT_TRUE(RunUntil([] { return Datas::IsInited(); }, 2.f)) << "the load died with the window";
    EXPECT_EQ(ScenesManager::currentScene, "LevelDesign");
}

// The clearing runs on after its dialog is gone (closed by the player or by a scene change) and
// ends without touching it.
TEST_F(SettingsWindowTest, ClearingEndsQuietlyWhenItsDialogIsGone) {
    // The moments fall at different stages: 0.1 s is soon after the start, by 0.6 s the clearing
    // message is up, and 1.4 s is later still.
    for (float after : {0.1f, 0.6f, 1.4f}) {
        SCOPED_TRACE(after);
        errors.clear();
        auto& w = Open();
        w.ClearBundleCache();
        Frames(20);
        auto* confirm = dynamic_cast<ConfirmDialog*>(WindowsManager::GetOpenedWindow("ConfirmDialog"));
        ASSERT_NE(confirm, nullptr);
        confirm->SelectYes();
        Frames(2);
        auto* progress = WindowsManager::GetOpenedWindow(ProgressDialog::kName);
        ASSERT_NE(progress, nullptr);
        Seconds(after);
        // Destroys the dialog outright, with no closing steps that could warn the running work.
        engine::DestroyImmediate(progress->node());
        // Three more seconds let the clearing reach its end, where it would touch the missing
        // dialog if it did not check.
        Seconds(3.f);
        EXPECT_TRUE(errors.empty()) << errors.front();
        // The settings outlived the dialog and are closed here, so the next round starts with a
        // window of its own.
        w.Close();
        Seconds(0.5f);
    }
}

}  // namespace
