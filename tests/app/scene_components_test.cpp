/*
 * Drives the shell's small scene components through a running engine: the exit button, the object
 * keeper, the enabling detector, the theme buttons and the debug object. The fixture registers
 * empty scenes under the two names the tests travel between, so a change runs its whole fade but
 * builds nothing. A test that loads a scene waits until the cover is gone, then acts, lets time
 * pass and compares the active scene's name with the expected one.
 */
#include "app/scene_components.h"

#include "app/debug_object.h"
#include "app/profile.h"

#include "app/dialogs/confirm_dialog.h"
#include "app/windows/windows_caller.h"
#include "app/windows/windows_manager.h"
#include "support/shell_fixture.h"

namespace shell_test {
namespace {

class SceneComponentsTest : public ShellTest {
  protected:
    SceneComponentsTest() {
        engine::SceneManager::Register("HCSilhouetteLevel", [](engine::Scene&) {});
        engine::SceneManager::Register("LevelList", [](engine::Scene&) {});
    }
    // False means the cover was still up when the limit ran out, so callers assert the result
    // before they rely on the scene.
    bool Settled() {
        return RunUntil([] { return !ScenesManager::isFadeShown; }, 20.f);
    }
    std::string active() { return engine::Scenes().activeScene()->name(); }
};

// The same question is asked three times and answered by a tap outside, by No and by Yes. Only Yes
// may change the scene; the two seconds after each refusal give a wrongly started change time to
// show.
TEST_F(SceneComponentsTest, ExitWithConfirmationLeavesTheLevelOnlyOnYes) {
    ScenesManager::LoadScene("HCSilhouetteLevel");
    ASSERT_TRUE(Settled());
    auto& exit = engine::CreateNode("Exit").AddComponent<ExitButton>();
    exit.withConfirmation = true;

    exit.OnButtonClick();
    // The cast gives null both when no such window is open and when it is of another type, so one
    // check covers both.
    auto* confirm = dynamic_cast<ConfirmDialog*>(WindowsManager::GetOpenedWindow("ConfirmDialog"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->Message(), LookHooks::Text("ConfirmDialog_ExitMessage"));
    Seconds(0.3f);
    Tap({30.f, 30.f});  // outside the question
    Seconds(2.f);
    EXPECT_EQ(active(), "HCSilhouetteLevel");
    exit.OnButtonClick();
    // The pointer is fetched anew for each question, since the one held before belongs to an
    // earlier dialog.
    confirm = dynamic_cast<ConfirmDialog*>(WindowsManager::GetOpenedWindow("ConfirmDialog"));
    Seconds(0.3f);
    confirm->SelectNo();
    Seconds(2.f);
    EXPECT_EQ(active(), "HCSilhouetteLevel");

    exit.OnButtonClick();
    confirm = dynamic_cast<ConfirmDialog*>(WindowsManager::GetOpenedWindow("ConfirmDialog"));
    Seconds(0.3f);
    confirm->SelectYes();
    // Both conditions are needed: the cover is still down just after the answer, so waiting for
    // that alone could end before the change began.
    ASSERT_TRUE(RunUntil(
        [] { return ScenesManager::currentScene == "LevelList" && !ScenesManager::isFadeShown; }));
    EXPECT_EQ(active(), "LevelList");
}

// One back press does one thing: it closes the top window, or with none open it is the scene's
// way back; never both in one press, whichever of the exit and the window manager runs first in
// a frame (here the exit runs after it, as one kept over scene changes does).
TEST_F(SceneComponentsTest, OneBackPressClosesTheTopWindowOrAsksToLeaveNeverBoth) {
    ScenesManager::LoadScene("HCSilhouetteLevel");
    ASSERT_TRUE(Settled());
    // Asking for the manager before the exit is created settles which of the two is there first.
    ASSERT_TRUE(WindowsManager::instance());
    engine::Node& holder = engine::CreateNode("Exit");
    engine::Scenes().DontDestroyOnLoad(holder);
    auto& exit = holder.AddComponent<ExitButton>();
    exit.withConfirmation = true;
    Frames(2);

    PressKey(engine::Key::Escape);
    EXPECT_EQ(WindowsManager::openedWindowsCount(), 1) << "the question to leave";
    ASSERT_TRUE(WindowsManager::IsWindowOpened("ConfirmDialog"));
    Seconds(0.3f);
    PressKey(engine::Key::Escape);
    EXPECT_EQ(WindowsManager::openedWindowsCount(), 0) << "the question closed, not asked again";
    Seconds(0.3f);

    // Without the question, a back press that reached the exit would leave the level at once. The
    // unchanged scene below therefore shows that the window alone used up the press.
    exit.withConfirmation = false;
    WindowsManager::ShowWindow("MessageDialog", WindowsManager::WindowLayer::Window, true);
    Seconds(0.3f);
    PressKey(engine::Key::Escape);
    Seconds(2.f);
    EXPECT_EQ(WindowsManager::openedWindowsCount(), 0);
    EXPECT_EQ(active(), "HCSilhouetteLevel") << "closing the window does not leave the level too";

    exit.SetEnabled(false);
    PressKey(engine::Key::Escape);
    Seconds(2.f);
    EXPECT_EQ(active(), "HCSilhouetteLevel") << "a disabled exit takes no back press";
    exit.SetEnabled(true);
    // Another exit that is put away hands the key back to the one still showing.
    engine::Node& hidden = engine::CreateNode("HiddenExit");
    // This exit would open a question if it still took the key. No window, followed by a change to
    // LevelList, shows that the press went to the visible exit, whose confirmation is off.
    hidden.AddComponent<ExitButton>().withConfirmation = true;
    hidden.SetActive(false);
    PressKey(engine::Key::Escape);
    EXPECT_EQ(WindowsManager::openedWindowsCount(), 0) << "the hidden exit's question is not asked";
    ASSERT_TRUE(RunUntil([] { return ScenesManager::currentScene == "LevelList" && !ScenesManager::isFadeShown; }));
}

TEST_F(SceneComponentsTest, KeeperAndDetectorFollowTheirObject) {
    engine::Scenes().LoadScene(ScenesManager::kTransitScene);
    auto& kept = engine::CreateNode("Kept");
    kept.AddComponent<ObjectSceneKeeper>();
    // The Ref turns false when its node is destroyed, so it can still be asked after the scene
    // change.
    engine::Ref<engine::Node> keptRef(kept);
    auto& watched = engine::CreateNode("Watched");
    // The node is off before the detector is added, so the first enabling comes after the listener
    // is in place. On, off, on then gives two calls, not three.
    watched.SetActive(false);
    auto& detector = watched.AddComponent<EnablingDetector>();
    int seen = 0;
    detector.m_EnableEvent.Add([&](engine::Node& n) {
        EXPECT_EQ(&n, &watched);
        ++seen;
    });
    watched.SetActive(true);
    watched.SetActive(false);
    watched.SetActive(true);
    EXPECT_EQ(seen, 2);
    ScenesManager::LoadScene("LevelList");
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(keptRef);
}

TEST_F(SceneComponentsTest, CallersAndThemeButtonsAskForWhatTheyName) {
    std::vector<int> schemes;
    // The hook records the number that each button passes on: dark gives 0 and light gives 1, in
    // the order of the clicks.
    LookHooks::Get().setColorScheme = [&](int s) { schemes.push_back(s); };
    ProfilePage page;
    page.OnDarkUIButtonClick();
    page.OnLightUIButtonClick();
    EXPECT_EQ(schemes, (std::vector<int>{0, 1}));
    EXPECT_STREQ(WindowsCaller::NameOf(WindowsCaller::WindowName::SettingsWindow),
                 "SettingsWindow");
    EXPECT_STREQ(WindowsCaller::NameOf(WindowsCaller::WindowName::DebugSettingsWindow),
                 "DebugSettingsWindow");
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(SceneComponentsTest, ADebugObjectFollowsDebugModeUntilItIsDestroyed) {
    engine::Node& panel = engine::CreateNode("DebugPanel");
    panel.AddComponent<Tortavia::DebugObject>();
    Frames(1);
    EXPECT_FALSE(panel.activeSelf()) << "players never see debug objects";
    // The panel is inactive at this point and must still hear the event, so its subscription
    // cannot depend on the node being active.
    Profile::OnDebugModeChanged.Invoke(true);
    EXPECT_TRUE(panel.activeSelf());
    Profile::OnDebugModeChanged.Invoke(false);
    EXPECT_FALSE(panel.activeSelf());
    // The node is gone before the next line runs, so a subscription left behind would call into a
    // destroyed object.
    engine::DestroyImmediate(panel);
    Profile::OnDebugModeChanged.Invoke(true);  // nobody left listening
}

}  // namespace
}  // namespace shell_test
